#pragma once

#include "design/AxisColours.h"
#include "model/DisplayCycle.h"
#include "windows/frame/WorkingWindow.h"

#include <QColor>
#include <QFont>
#include <array>

class QFrame;
class QLabel;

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

    // The main window's commands in this mode.
    void startMeasurement() override;
    void stopMeasurement() override;

    void portKindChanged() override { StopMessung(); }
    void printWindow() override { PrintDisplay(); }
    void limitsChanged() override { placeLimitMarks(); }
    void rangeChanged() override { placeLimitMarks(); }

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

    QList<LimitMarkWidgets> limitMarks_;
};

} // namespace orma
