/*
 * Runs the chart of a recording: it turns new samples, slider moves, wheel, keys and drags into
 * the stretch of samples to show, and keeps axis, time markers, grid figure and cursor label in
 * step with it. Input handlers change navigation_ or followEnd_ and then call showChart(), which
 * asks navigation_ for window and scale, hands both to canvas_ and has picPrint repaint. The view
 * either follows followEnd_ or stays where the user moved it. The slider both drives the chart and
 * is set by it, so the code blocks its signals when it moves the handle to match the view.
 */
#include "windows/recording/RecordingChart.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "common/Twips.h"
#include "design/DesignFont.h"
#include "model/RecordingRun.h"
#include "recording/ChartCursor.h"
#include "recording/RecordingFormat.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/WorkingWindow.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/RecordingIcons.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace orma {

namespace {

constexpr int ArrowTwips = 255;
const QColor StartColour(0, 0, 255);       // &HFF0000&, lblZeit0 and its arrow
const QColor FrameGrey(0xC0, 0xC0, 0xC0);  // &HC0C0C0&
const QColor CursorBack(0xff, 0xff, 0xe1); // a tool tip's pale yellow
// The cursor's label stands this far right of and below the pointer.
constexpr int CursorOffset = 14;
// "%1 above the scale": a limit the value axis leaves out.
constexpr int OffScaleText = 875;

} // namespace

RecordingChart::RecordingChart(WorkingWindow& window, RecordingRun& run, const AppState& app)
    : QObject(&window), window_(window), run_(run), app_(app) {
    picPrint = new ChartBox(canvas_, run.data().samples, &window);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    WorkingWindow::setColours(picPrint, Qt::black, window.palette().color(QPalette::Window), false);

    shpRaster = new QFrame(picPrint);
    shpRaster->setObjectName(QStringLiteral("shpRaster"));
    // Wider than designed and a little further left, so "[s]" stays clear of the chart icon at
    // the readable font size.
    shpRaster->setGeometry(tw(9045), tw(120), tw(1620), tw(255));
    shpRaster->setFrameStyle(QFrame::Box | QFrame::Plain);
    WorkingWindow::setColours(shpRaster, FrameGrey, FrameGrey, false);
    Label13 = addLabel(QStringLiteral("Label13"), 9090, 150, 1560, 285);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblxraster = addLabel(QStringLiteral("lblxraster"), 9690, 150, 495, 255);
    lblxraster->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblxraster->setFont(designFont(8.25, true));
    const qreal ratio = window.devicePixelRatioF();
    Image3 = addLabel(QStringLiteral("Image3"), 8580, 30, 480, 480);
    Image3->setPixmap(RecordingIcons::stopwatchPicture(tw(480), ratio));
    Image4 = addLabel(QStringLiteral("Image4"), 10770, 30, 480, 480);
    Image4->setPixmap(RecordingIcons::gridPicture(tw(480), ratio));

    // Arrows and time labels start at 0, 0 because placeMarker() gives them their place with each
    // diagram.
    imgPfeil0 = addLabel(QStringLiteral("imgPfeil0"), 0, 0, ArrowTwips, ArrowTwips);
    imgPfeil0->setPixmap(RecordingIcons::arrowPicture(StartColour, tw(ArrowTwips), ratio));
    imgPfeil1 = addLabel(QStringLiteral("imgPfeil1"), 0, 0, ArrowTwips, ArrowTwips);
    imgPfeil1->setPixmap(RecordingIcons::arrowPicture(Qt::black, tw(ArrowTwips), ratio));
    lblZeit0 = addLabel(QStringLiteral("lblZeit0"), 0, 0, 600, 225);
    WorkingWindow::setColours(lblZeit0, StartColour, Qt::white, false);
    lblZeit1 = addLabel(QStringLiteral("lblZeit1"), 0, 0, 600, 225);
    for (QLabel* l : {lblZeit0, lblZeit1}) {
        l->setAlignment(Qt::AlignCenter);
        l->setText(QStringLiteral("00:00:00"));
    }

    cmdleft = new QPushButton(QStringLiteral("<"), &window);
    cmdleft->setObjectName(QStringLiteral("cmdleft"));
    cmdleft->setGeometry(tw(60), tw(9330), tw(225), tw(405));
    Slider1 = new QSlider(Qt::Horizontal, &window);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(tw(285), tw(9300), tw(10995), tw(375));
    // The slider has nowhere to go until setSlider() or showRecorded() raises its maximum.
    Slider1->setRange(0, 0);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(1);
    // Change comes when the handle is let go, Scroll while it is dragged.
    Slider1->setTracking(false);
    cmdRight = new QPushButton(QStringLiteral(">"), &window);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    cmdRight->setGeometry(tw(11280), tw(9330), tw(225), tw(405));

    // On the title bar, clear of the chart box, so copies and printouts show the chart alone.
    cmdAlles = new QPushButton(&window);
    cmdAlles->setObjectName(QStringLiteral("cmdAlles"));
    cmdAlles->setGeometry(tw(3390), tw(75), tw(1650), tw(345));
    cmdAlles->setFocusPolicy(Qt::NoFocus);
    connect(cmdAlles, &QPushButton::clicked, this, &RecordingChart::cmdAlles_Click);
    chkSkala = new QCheckBox(&window);
    chkSkala->setObjectName(QStringLiteral("chkSkala"));
    chkSkala->setGeometry(tw(5250), tw(150), tw(3240), tw(225));
    WorkingWindow::setColours(chkSkala, Qt::white, Qt::transparent, false);
    connect(chkSkala, &QCheckBox::toggled, this, &RecordingChart::chkSkala_Click);
    lblCursor = addLabel(QStringLiteral("lblCursor"), 0, 0, 3000, 255);
    lblCursor->setFont(designFont(8.25));
    lblCursor->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblCursor->setMargin(2);
    WorkingWindow::setColours(lblCursor, Qt::black, CursorBack, true);
    // The label lies on the chart box as its child; without this it would take the mouse events
    // wherever it comes under the pointer, and the chart would miss them.
    lblCursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblCursor->hide();

    connect(picPrint, &ChartBox::wheelTurned, this, &RecordingChart::chartWheel);
    connect(picPrint, &ChartBox::dragStarted, this, &RecordingChart::chartPress);
    connect(picPrint, &ChartBox::draggedTo, this, &RecordingChart::chartDrag);
    // With no press point left, chartDrag() ignores further moves until the next chartPress().
    connect(picPrint, &ChartBox::dragEnded, this, [this] { pressAt_.reset(); });
    connect(picPrint, &ChartBox::pointerMoved, this, &RecordingChart::chartPointer);
    connect(picPrint, &ChartBox::pointerLeft, this, &RecordingChart::chartPointerLeft);
    connect(picPrint, &ChartBox::fitPressed, this, &RecordingChart::cmdAlles_Click);
    connect(picPrint, &ChartBox::zoomPressed, this, &RecordingChart::chartZoomKey);
    connect(picPrint, &ChartBox::panPressed, this, &RecordingChart::chartPanKey);
    // A user's move of the slider first brings back the view that follows it.
    connect(Slider1, &QSlider::sliderPressed, this, &RecordingChart::sliderUsed);
    // The order matters: sliderUsed() must switch back to following first, or Slider1_Change()
    // would redraw the view the user had moved to instead of the one ending at the slider. A
    // setValue() from code arrives here too unless the slider's signals are blocked.
    connect(Slider1, &QSlider::valueChanged, this, [this](int value) {
        sliderUsed();
        Slider1_Change(value);
    });
    connect(Slider1, &QSlider::sliderMoved, this, [this](int value) {
        sliderUsed();
        Slider1_Scroll(value);
    });
    // Press and release are used rather than a click, because holding the button down repeats the
    // step through tmrArrow.
    connect(cmdleft, &QPushButton::pressed, this, &RecordingChart::cmdleft_MouseDown);
    connect(cmdleft, &QPushButton::released, this, &RecordingChart::cmdleft_MouseUp);
    connect(cmdRight, &QPushButton::pressed, this, &RecordingChart::cmdRight_MouseDown);
    connect(cmdRight, &QPushButton::released, this, &RecordingChart::cmdRight_MouseUp);
    tmrArrow = new QTimer(this);
    tmrArrow->setObjectName(QStringLiteral("tmrArrow"));
    connect(tmrArrow, &QTimer::timeout, this, &RecordingChart::tmrArrow_Timer);
}

// Takes the place and size in twips, relative to the chart box. The box is the label's parent and
// deletes it.
QLabel* RecordingChart::addLabel(const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(picPrint);
    label->setObjectName(name);
    label->setGeometry(tw(left), tw(top), tw(width), tw(height));
    return label;
}

void RecordingChart::setTexts() {
    Label13->setText(app_.T(174));
    WorkingWindow::fitFont(Label13, 8.25);
    cmdAlles->setText(app_.T(630));
    cmdAlles->setToolTip(app_.T(631));
    chkSkala->setText(app_.T(632));
    chkSkala->setToolTip(app_.T(633));
    Slider1->setToolTip(app_.T(65));
    cmdleft->setToolTip(app_.T(66));
    cmdRight->setToolTip(app_.T(67));
    // The grid figure is the chart's capacity divided by the number of divisions, the spacing that
    // belongs to the following view; showChart() replaces it when the user has zoomed.
    showGridStep(QString::number(run_.cycle().ChartCapacity() / TimeDivisions));
}

void RecordingChart::showGridStep(const QString& text) {
    // Five figures for a whole night take a smaller font, not the heading's room; fitted when
    // the figure changes, not every second of a recording.
    if (text == lblxraster->text())
        return;
    lblxraster->setText(text);
    WorkingWindow::fitFont(lblxraster, 8.25, true);
}

void RecordingChart::follow() {
    navigation_.follow();
    pressAt_.reset();
}

int RecordingChart::sampleCount() const {
    return run_.cycle().SampleCount();
}

// The diagram is blanked before the times are set, because blankLinDiagram() puts zeit0X_ and
// zeit1X_ back to the left edge and the labels are then placed by these.
void RecordingChart::clear(const QString& clock) {
    // A new recording starts in the view that follows it.
    follow();
    blankLinDiagram(TimeDivisions, QStringLiteral("E"));
    setTimeLabel(lblZeit0, clock, zeit0X_);
    setTimeLabel(lblZeit1, clock, zeit1X_);
    lblZeit0->hide();
    lblZeit1->hide();
}

void RecordingChart::showRecorded(int index) {
    showGridStep(QString::number(run_.cycle().ChartCapacity() / TimeDivisions));
    showWindowEndingAt(index);
    if (!run_.running())
        return;
    // Were the signals let through, valueChanged would reach sliderUsed() and end a view the user
    // has zoomed or moved during the recording.
    const QSignalBlocker quiet(Slider1);
    Slider1->setMaximum(sampleCount());
    // When following, the handle stands at the sample count, one past the last index, so with 100
    // samples it is at 100 while the newest sample is 99. Otherwise it marks the last sample in
    // view.
    Slider1->setValue(navigation_.following() ? sampleCount() : canvas_.window().last);
}

// Brings the slider's value down to a valid index, as it may stand one past the end: with 100
// samples 100 becomes 99. Without samples the result is 0, which is then no valid index, so
// callers have to check the count.
int RecordingChart::sliderSample() const {
    return std::clamp(Slider1->value(), 0, std::max(0, sampleCount() - 1));
}

void RecordingChart::setLimitLines(std::vector<double> lines, QStringList labels) {
    canvas_.setLimitLines(std::move(lines), std::move(labels));
    // The value axis may take in a limit, or name one above it.
    if (sampleCount() > 0 && followEnd_ >= 0)
        showChart();
    picPrint->update();
}

QString RecordingChart::offScaleText(std::optional<double> nT) const {
    if (!nT)
        return {};
    const std::vector<double>& lines = canvas_.limitLines();
    // The limit is looked up by exact comparison to find the label at the same index. If it is not
    // found, or has no label, value() gives an empty text and the bare number is shown instead.
    const auto at = std::find(lines.begin(), lines.end(), *nT);
    const QString label = canvas_.limitLabels().value(at - lines.begin());
    return app_.T(OffScaleText).arg(label.isEmpty() ? QString::number(*nT) : label);
}

void RecordingChart::setEventMarks(std::vector<EventMark> marks) {
    canvas_.setEventMarks(std::move(marks), designFont(8.25));
    picPrint->update();
}

void RecordingChart::setFilledSpans(QList<FilledSpan> spans) {
    canvas_.setFilledSpans(std::move(spans));
    picPrint->update();
}

// Draws an empty diagram with n time divisions and puts both markers at its left edge. For the
// kind "E" the axis comes from the run's range; for another kind the present axis stays.
void RecordingChart::blankLinDiagram(int n, const QString& kind) {
    ChartAxis axis = canvas_.geometry().axis();
    if (kind == QLatin1String("E")) {
        axis = ChartGeometry::axisForRange(run_.chartRangeIndex());
    }
    canvas_.setValueUnit(ChartTicks::unitOf(RangeEntries().value(run_.chartRangeIndex())));
    // The note about a limit above the scale belongs to a drawn window, so an empty diagram drops
    // it.
    canvas_.setOffScaleLimit({});
    canvas_.blankLinDiagram(n, axis, designFont(8.25), window_.palette().color(QPalette::Window));
    picPrint->update();
    zeit0X_ = zeit1X_ = ChartGeometry::X0;
    placeMarker(imgPfeil0, lblZeit0, zeit0X_);
    placeMarker(imgPfeil1, lblZeit1, zeit1X_);
}

// Centres the arrow on xUnits just below the plotting area and the time beneath the arrow. The
// time is kept inside the box while the arrow is not: at x = 10 a label 50 wide would start at -15
// and is moved to 0, so it no longer stands centred under its arrow.
void RecordingChart::placeMarker(QLabel* arrow, QLabel* time, double xUnits) {
    const ChartGeometry& g = canvas_.geometry();
    const double x = g.pixelX(xUnits);
    const int top = static_cast<int>(std::lround(g.pixelY(ChartGeometry::Y0 + 1.0)));
    // Places are in design pixels, whatever size the window is shown at.
    const QSize arrowSize = DesignScale::designSize(arrow);
    arrow->move(static_cast<int>(std::lround(x - arrowSize.width() / 2.0)), top);
    const QSize timeSize = DesignScale::designSizeHint(time);
    time->resize(timeSize);
    const int left = static_cast<int>(std::lround(x - timeSize.width() / 2.0));
    const int boxWidth = DesignScale::designSize(picPrint).width();
    // The inner maximum keeps the upper bound from falling below 0 when the label is wider than
    // the box, since std::clamp needs its bounds in order.
    time->move(std::clamp(left, 0, std::max(0, boxWidth - timeSize.width())),
               top + arrowSize.height());
}

void RecordingChart::setTimeLabel(QLabel* label, const QString& text, double xUnits) {
    label->setText(text);
    placeMarker(label == lblZeit0 ? imgPfeil0 : imgPfeil1, label, xUnits);
}

void RecordingChart::showWindowEndingAt(int e) {
    // The end is remembered so that later redraws, for a new limit or a change of scale, can call
    // showChart() without knowing it.
    followEnd_ = e;
    showChart();
}

// The common way to redraw, whatever changed. The sample count is passed on first because window
// and scale are worked out from navigation_, and canvas_ must hold the new axis and window before
// the markers are placed from its geometry.
void RecordingChart::showChart() {
    navigation_.setSampleCount(run_.cycle().SampleCount());
    const SampleBuffer& samples = run_.cycle().samples();
    const ChartGeometry::Window window =
        navigation_.window(followEnd_, run_.cycle().ChartCapacity());
    const ChartNavigation::Scale scale =
        navigation_.scale(samples, window, run_.chartRangeIndex(), canvas_.limitLines());
    const ChartAxis& axis = scale.axis;
    // A new value axis changes the labels beside the plotting area; otherwise only the area
    // itself changes.
    const bool newAxis = !(axis == canvas_.geometry().axis());
    if (newAxis) {
        canvas_.setValueUnit(ChartTicks::unitOf(RangeEntries().value(run_.chartRangeIndex())));
        canvas_.blankLinDiagram(TimeDivisions, axis, designFont(8.25),
                                window_.palette().color(QPalette::Window));
    }
    canvas_.setOffScaleLimit(offScaleText(scale.limitAbove));
    // The following view is drawn with the run's own chart step, while a view chosen by the user
    // is spread over the plotting area.
    if (navigation_.following())
        canvas_.showWindow(window, run_.cycle().ChartStep());
    else
        canvas_.showSpread(window);
    if (newAxis)
        picPrint->update();
    else
        picPrint->updatePlot();
    // Sent once canvas_ holds the new window, but before the grid figure, slider, cursor and time
    // markers are brought up to date.
    emit viewChanged();
    const double grid =
        navigation_.gridSeconds(window, run_.cycle().ChartCapacity(), TimeDivisions);
    // Tenths only where whole seconds would hide them; no thousands separator, as the
    // chart interval's spacing is written.
    showGridStep(grid < 10.0 && !navigation_.following() ? QLocale().toString(grid, 'f', 1)
                                                         : QString::number(std::lround(grid)));
    if (!navigation_.following()) {
        // The slider stands on the last sample shown, as it does when it moves the chart.
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(window.last);
    }
    // The pointer may be at rest while the samples move beneath it, so the cursor is worked out
    // again. This comes before the return below so that an empty window is covered too.
    updateCursor();
    // An empty window has no first or last sample whose time could be read.
    if (window.last < window.first)
        return;
    const ChartGeometry& g = canvas_.geometry();
    zeit0X_ = g.unitsAtX(canvas_.sampleX(window.first));
    zeit1X_ = g.unitsAtX(canvas_.sampleX(window.last));
    setTimeLabel(lblZeit0, RecordingFormat::clockText(samples.at(window.first).Time), zeit0X_);
    setTimeLabel(lblZeit1, RecordingFormat::clockText(samples.at(window.last).Time), zeit1X_);
    // In the first seconds both markers stand close together: the later time moves to the
    // right of the earlier one instead of covering it.
    // The comparison is made where the labels are shown: a text held at the readable size
    // takes more room than its design.
    const int gap = tw(60);
    const qreal factor = DesignScale::of(picPrint);
    // Turns the shown right edge into design pixels, rounding up so that the gap is not cut short:
    // with right() = 119 and a factor of 1.5 the edge lies at 120 / 1.5 = 80, and the last pixel
    // covered is 79.
    const int firstRight =
        static_cast<int>(std::ceil((lblZeit0->geometry().right() + 1) / factor)) - 1;
    const QRect second = DesignScale::designRect(lblZeit1);
    const int boxWidth = DesignScale::designSize(picPrint).width();
    if (second.x() < firstRight + gap)
        lblZeit1->move(std::min(firstRight + gap, boxWidth - second.width()), second.y());
}

// Gives up a view the user zoomed or moved, as soon as the slider is touched. Press, move and
// change all call it; after the first call the view follows again and the others return at once.
void RecordingChart::sliderUsed() {
    if (navigation_.following())
        return;
    navigation_.follow();
    // While recording the slider does not move the chart: it shows the newest samples again.
    if (run_.running()) {
        showWindowEndingAt(run_.cycle().SampleCount() - 1);
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(run_.cycle().SampleCount());
    }
}

void RecordingChart::cmdAlles_Click() {
    // Without samples there is nothing to fit, and the empty diagram stays.
    if (run_.cycle().SampleCount() <= 0)
        return;
    navigation_.setSampleCount(run_.cycle().SampleCount());
    navigation_.fit();
    showChart();
}

void RecordingChart::chkSkala_Click(bool checked) {
    navigation_.setAutoScale(checked);
    // With no samples there is no window to draw, so the empty diagram is drawn anew instead.
    if (run_.cycle().SampleCount() > 0)
        showChart();
    else
        blankLinDiagram(TimeDivisions, QStringLiteral("E"));
}

// Zooms about the sample under the pointer. navigation_ gets that sample, how far across the
// plotting area the pointer is, and the window now shown; where canvas_ finds no sample the wheel
// has no effect.
void RecordingChart::chartWheel(QPointF at, int angleDelta) {
    const std::optional<int> sample = canvas_.sampleAt(at);
    if (!sample)
        return;
    navigation_.setSampleCount(run_.cycle().SampleCount());
    navigation_.wheel(angleDelta, *sample, canvas_.fractionAt(at.x()), canvas_.window());
    showChart();
}

// A zoom key acts like the wheel turned at the middle of the plotting area, and so has no effect
// if no sample is found there.
void RecordingChart::chartZoomKey(int angleDelta) {
    const QPointF middle = canvas_.plotRect().center();
    chartWheel(middle, angleDelta);
}

void RecordingChart::chartPanKey(int direction) {
    navigation_.setSampleCount(run_.cycle().SampleCount());
    navigation_.step(direction, canvas_.window());
    showChart();
}

// A press where there is no sample leaves pressAt_ empty, which makes chartDrag() ignore the moves
// that follow.
void RecordingChart::chartPress(QPointF at) {
    pressAt_.reset();
    if (!canvas_.sampleAt(at))
        return;
    pressAt_ = at;
    dragMoved_ = false;
}

void RecordingChart::chartDrag(QPointF at) {
    if (!pressAt_)
        return;
    // A click without a move leaves the chart as it is, even while it follows a recording.
    if (!dragMoved_) {
        // Only sideways movement counts, since the chart is dragged along the time axis. Once a
        // pixel has been passed, dragMoved_ stays set, so returning to the press point also moves
        // the chart back.
        if (std::abs(at.x() - pressAt_->x()) < 1.0)
            return;
        dragMoved_ = true;
        navigation_.setSampleCount(run_.cycle().SampleCount());
        // The window at the start of the drag is handed over once, because the distances below are
        // measured from the press point and not from the last move.
        navigation_.press(canvas_.window());
    }
    // The distance is a share of the plotting area's width, positive to the right: from 200 to 350
    // in an area 600 wide gives 0.25.
    navigation_.drag((at.x() - pressAt_->x()) / canvas_.plotRect().width());
    showChart();
}

void RecordingChart::chartPointer(QPointF at) {
    // The place is kept, not just used, so that showChart() can find the sample under a resting
    // pointer again.
    pointer_ = at;
    updateCursor();
}

void RecordingChart::chartPointerLeft() {
    pointer_.reset();
    updateCursor();
}

// Finds the sample under the pointer, marks it on the canvas and shows its values beside the
// pointer. It is called for pointer moves and after each redraw; with no pointer, samples or hit,
// mark and label both go.
void RecordingChart::updateCursor() {
    const std::optional<int> sample =
        pointer_ && run_.cycle().SampleCount() > 0 ? canvas_.sampleAt(*pointer_) : std::nullopt;
    const int before = canvas_.cursorSample();
    canvas_.setCursorSample(sample ? *sample : -1);
    // The plotting area is repainted only when the marked sample changes, so moves within one
    // sample just shift the label.
    if (canvas_.cursorSample() != before)
        picPrint->updatePlot();
    if (!sample) {
        lblCursor->hide();
        return;
    }
    lblCursor->setText(ChartCursor::text(app_.T(634), run_.cycle().samples().at(*sample)));
    const QSize size = DesignScale::designSizeHint(lblCursor);
    lblCursor->resize(size);
    // Beside the pointer inside the plotting area, turned to the pointer's other side where
    // the area ends, so that it never covers the value column or the time labels.
    const QRectF plot = canvas_.plotRect();
    double x = pointer_->x() + CursorOffset;
    double y = pointer_->y() + CursorOffset;
    // In an area ending at 600, a label 100 wide for a pointer at 580 would reach 694, so it goes
    // to 580 - 14 - 100 = 466.
    if (x + size.width() > plot.right() - 1.0)
        x = pointer_->x() - CursorOffset - size.width();
    if (y + size.height() > plot.bottom() - 1.0)
        y = pointer_->y() - CursorOffset - size.height();
    // If neither side has room, the left and top edges win and the label may run over the opposite
    // ones.
    x = std::max(x, plot.left() + 1.0);
    y = std::max(y, plot.top() + 1.0);
    lblCursor->move(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    lblCursor->show();
    lblCursor->raise();
}

// Sets range and position together. The signals are blocked so that the two steps do not each
// redraw the chart, and one direct call follows, which also redraws when the position is
// unchanged. It passes the slider's own value, already held within the range: position 80 with
// maximum 50 shows 50.
void RecordingChart::setSlider(int maximum, int position) {
    {
        const QSignalBlocker quiet(Slider1);
        Slider1->setMaximum(std::max(0, maximum));
        Slider1->setValue(position);
    }
    Slider1_Change(Slider1->value());
}

void RecordingChart::Slider1_Change(int value) {
    // During a recording the chart is driven by showRecorded(), so slider changes do not move it.
    if (run_.running() || run_.cycle().SampleCount() <= 0)
        return;
    const int v = std::clamp(value, 0, run_.cycle().SampleCount() - 1);
    // The slider can stand one past the last index, so the clamped value is what goes to both the
    // listeners and the chart.
    emit sampleShown(v);
    showWindowEndingAt(v);
}

void RecordingChart::Slider1_Scroll(int value) {
    Slider1_Change(value);
}

// Moves the slider by one sample; its valueChanged signal then redraws the chart. The left arrow
// stops at 1 and the right one at the maximum, and a direction of 0 does nothing.
void RecordingChart::stepArrow() {
    const int v = Slider1->value();
    if (arrowDirection_ < 0 && v > 1)
        Slider1->setValue(v - 1);
    else if (arrowDirection_ > 0 && v < Slider1->maximum())
        Slider1->setValue(v + 1);
}

void RecordingChart::cmdleft_MouseDown() {
    arrowDirection_ = -1;
    stepArrow();
    // The first step is made at once; the timer then waits the longer or shorter ArrowDelayMs
    // before repeating. Passing the delay here also undoes the repeat interval left by an earlier
    // hold.
    tmrArrow->start(ArrowDelayMs);
}

void RecordingChart::cmdleft_MouseUp() {
    tmrArrow->stop();
    arrowDirection_ = 0;
}

void RecordingChart::cmdRight_MouseDown() {
    arrowDirection_ = 1;
    stepArrow();
    tmrArrow->start(ArrowDelayMs);
}

void RecordingChart::cmdRight_MouseUp() {
    tmrArrow->stop();
    arrowDirection_ = 0;
}

void RecordingChart::tmrArrow_Timer() {
    // After the first wait the timer goes on at the repeat interval until the button is released.
    tmrArrow->setInterval(ArrowRepeatMs);
    stepArrow();
}

} // namespace orma
