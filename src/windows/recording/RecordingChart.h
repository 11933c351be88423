#pragma once

#include "recording/ChartNavigation.h"
#include "windows/recording/ChartCanvas.h"

#include <QObject>
#include <QPointF>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace orma {

struct AppState;
class ChartBox;
class RecordingRun;
class WorkingWindow;

// The recording's time chart in the recording window and the ways through it: the chart box
// with its time markers, grid spacing and pointer label, the slider and arrow buttons below
// it, "Alles zeigen" and "Autom. Skala", wheel, drag and keys over it. It draws the session's
// recording as the navigation says.
class RecordingChart : public QObject {
    Q_OBJECT
public:
    // The samples behind `window`'s chart are `run`'s; its controls are made on `window`.
    RecordingChart(WorkingWindow& window, RecordingRun& run, const AppState& app);

    ChartCanvas& canvas() { return canvas_; }
    const ChartCanvas& canvas() const { return canvas_; }
    const ChartNavigation& navigation() const { return navigation_; }

    // Controls, by their names in the design.
    ChartBox* picPrint;
    QFrame* shpRaster; // the thin frame around Label13
    QLabel* Label13;
    QLabel* lblxraster;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* imgPfeil0;
    QLabel* imgPfeil1;
    QLabel* lblZeit0;
    QLabel* lblZeit1;
    QLabel* lblCursor;
    QPushButton* cmdleft;
    QSlider* Slider1;
    QPushButton* cmdRight;
    QPushButton* cmdAlles;
    QCheckBox* chkSkala;
    QTimer* tmrArrow; // repeats an arrow button while it is held

    // Intervals of the arrow buttons' repeat: the first after the press, then each further.
    static constexpr int ArrowDelayMs = 400;
    static constexpr int ArrowRepeatMs = 30;
    // Divisions of the time axis.
    static constexpr int TimeDivisions = 6;

    // The captions of the window's language, and the grid spacing of the recording's interval.
    void setTexts();
    // The view follows the recording again.
    void follow();
    // Draws the empty chart (n divisions along the time axis; kind "E" is the only one).
    void blankLinDiagram(int n, const QString& kind);
    // The empty chart of a new recording, its markers at `clock` and hidden.
    void clear(const QString& clock);
    // Shows the chart for the window ending at sample e with its markers and time labels; a
    // view the user zoomed or panned stays as it is.
    void showWindowEndingAt(int e);
    // A sample was recorded: the chart and the slider follow the newest, unless the user moved
    // the view.
    void showRecorded(int index);
    // The slider's range and place; the chart follows the slider again.
    void setSlider(int maximum, int position);
    // The sample the slider stands on.
    int sliderSample() const;
    void setLimitLines(std::vector<double> lines, QStringList labels);
    void setEventMarks(std::vector<EventMark> marks);
    void setFilledSpans(QList<FilledSpan> spans);

public slots:
    void Slider1_Change(int value);
    void Slider1_Scroll(int value);
    void cmdleft_MouseDown();
    void cmdleft_MouseUp();
    void cmdRight_MouseDown();
    void cmdRight_MouseUp();
    void tmrArrow_Timer();
    // The whole recording; the value axis fitted to what is shown, or the range's.
    void cmdAlles_Click();
    void chkSkala_Click(bool checked);

signals:
    // The slider stands on this sample: the window shows its values.
    void sampleShown(int index);
    // Another span is shown: what is worked out over it is due again.
    void viewChanged();

private:
    QLabel* addLabel(const QString& name, int left, int top, int width, int height);
    // What the mouse and the keys do over the chart.
    void chartWheel(QPointF at, int angleDelta);
    void chartPress(QPointF at);
    void chartDrag(QPointF at);
    void chartPointer(QPointF at);
    void chartPointerLeft();
    void chartZoomKey(int angleDelta);
    void chartPanKey(int direction);
    // The slider or an arrow button was used: the chart follows the slider again.
    void sliderUsed();
    // Draws what the navigation says is shown, with its axis, time labels and slider place.
    void showChart();
    void showGridStep(const QString& text);
    void updateCursor();
    void setTimeLabel(QLabel* label, const QString& text, double xUnits);
    void placeMarker(QLabel* arrow, QLabel* time, double xUnits);
    void stepArrow();
    int sampleCount() const;
    // The text that names a limit above the value axis; empty for none.
    QString offScaleText(std::optional<double> nT) const;

    WorkingWindow& window_;
    RecordingRun& run_;
    const AppState& app_;
    ChartCanvas canvas_;
    ChartNavigation navigation_;
    // The last sample of the window the chart follows (the slider's, or the newest).
    int followEnd_ = -1;
    std::optional<QPointF> pointer_;
    std::optional<QPointF> pressAt_;
    bool dragMoved_ = false;
    int arrowDirection_ = 0;
    double zeit0X_ = 0.0;
    double zeit1X_ = 0.0;
};

} // namespace orma
