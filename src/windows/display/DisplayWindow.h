#pragma once

#include "design/AxisColours.h"
#include "model/DisplayCycle.h"
#include "windows/frame/WorkingWindow.h"

#include <QColor>
#include <QFont>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace orma {

// The display window (MeasMode 4): the resultant and the three components in large figures,
// each component's share as percentage and bar, one reading per second while measuring.
// The print buffer box `picprint` of the design is not needed: printing grabs the window.
class DisplayWindow : public WorkingWindow {
    Q_OBJECT
public:
    explicit DisplayWindow(MainFrame& main, QWidget* parent = nullptr);

    // The value labels' font: the design sans at 48 pt.
    static QFont valueFont(qreal pointSize = 48);
    // Shows `text` in a value label, shrinking its font below 48 pt when the text would not fit.
    static void setValueText(QLabel* label, const QString& text);

    // Colours of the value texts (&H0080FFFF&) and of the bars, which are those of E, x, y and
    // z in every window.
    static constexpr QColor ResultantColour{0, 255, 0};
    static constexpr QColor ComponentColour{255, 255, 128};
    static constexpr QColor BarEColour = AxisColours::E;
    static constexpr QColor BarXColour = AxisColours::X;
    static constexpr QColor BarYColour = AxisColours::Y;
    static constexpr QColor BarZColour = AxisColours::Z;
    // The value labels' text while the probe gives nothing fresh.
    static constexpr QColor StaleColour{128, 128, 128};

    // Controls, by their names in the design. Label4 uses indexes 8 to 13.
    QWidget* picPrinter;
    std::array<QLabel*, 14> Label4{};
    QLabel* lblErsatzFSt;
    QLabel* lblxWert;
    QLabel* lblyWert;
    QLabel* lblzWert;
    QLabel* lblE;
    QLabel* lblX;
    QLabel* lblY;
    QLabel* lblZ;
    QLabel* lblEProzent;
    QLabel* lblXProzent;
    QLabel* lblYProzent;
    QLabel* lblZProzent;
    QLabel* lblStatus;
    // With a limit set: the class of the resultant, named on its colour.
    QLabel* lblVerdict;
    // The track the resultant's bar runs in while it is drawn on the limits' scale.
    QLabel* barTrackE;
    // The highest resultant since the start, with its time, and the button that clears it.
    QLabel* lblMaxHold;
    QPushButton* cmdMaxHoldReset;

    // The main window's commands in this mode.
    void startMeasurement() override;
    void stopMeasurement() override;

    void portKindChanged() override { StopMessung(); }
    void printWindow() override { PrintDisplay(); }
    void limitsChanged() override { showLimits(); }
    void rangeChanged() override { showLimits(); }

    // The chosen limits on the resultant's bar, at their place on the range's full scale:
    // a line across the bar and its value below it, lowest first; none beyond the range.
    struct LimitMarkWidgets {
        QFrame* line;
        QLabel* value;
    };
    const QList<LimitMarkWidgets>& limitMarks() const { return limitMarks_; }

public slots:
    void StartMessung();
    void StopMessung();
    // What a second of the measurement brought.
    void showReading(const orma::DisplayCycleResult& result);
    // The print pattern with the whole window as its picture.
    void PrintDisplay();
    // The run's highest resultant, as it now stands.
    void showMaxHold();

private:
    void Form_Load();
    QLabel* addLabel(const QString& name, int left, int top, int width, int height);
    QLabel* addValueLabel(const QString& name, int top, int height, const QColor& colour);
    QLabel* addBar(const QString& name, int top, int height, const QColor& colour);
    void setBarWidth(QLabel* bar, double fraction);
    void setStatus(const QString& text, bool alarm);
    // Greys the value labels while the reading is not fresh; dashes when there never was one.
    void showStale(bool stale, bool neverRead);
    void placeLimitMarks();
    // Marks, bar scale and verdict for the chosen limit set.
    void showLimits();
    // The resultant's bar: full length without a limit set, on the limits' scale with one.
    void showResultantBar();
    // The class of the resultant last read, or the plain value where there is none to judge.
    void showVerdict();
    // The full scale of the range measured in, or of the one the next start measures in.
    int fullScale() const;

    QList<LimitMarkWidgets> limitMarks_;
    // The resultant last read fresh and within the range: what the verdict and the bar judge.
    std::optional<double> judged_;
};

} // namespace orma
