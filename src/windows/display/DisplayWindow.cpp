/*
 * Shows live readings as figures, bars and shares, and judges the resultant against the set
 * limits. The session does the measuring: its display run signals readings to showReading and
 * changes of the maximum to showMaxHold. showReading fills the figures and component bars, settles
 * in judged_ whether the value may be judged, and then has the resultant's bar and the verdict
 * redrawn from it. Overlapping widgets are stacked in the order of their creation, so the
 * constructor makes the bar area before the tracks, the tracks before their bars and the bars
 * before the percentages.
 */
#include "windows/display/DisplayWindow.h"

#include "design/DesignFont.h"
#include "probe/DurIraLink.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Twips.h"
#include "design/LimitColour.h"
#include "model/FieldVerdict.h"
#include "model/MeasurementSession.h"
#include "model/ResultantBarScale.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/WindowCapture.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace orma {

namespace {

using Control = MainFrame::Control;

// The content box and the column of the value labels, in twips.
constexpr int BoxLeft = 60, BoxTop = 540, BoxWidth = 13350, BoxHeight = 9285;
constexpr int ValueLeft = 150, ValueWidth = 6405;
// BarWidth must match the 6405 that percentLabel gives its labels, because setBarWidth takes the
// full length of a bar from lblEProzent.
constexpr int BarLeft = 6720, BarWidth = 6405;

constexpr int ValuePointSize = 48;
constexpr int SmallestValuePointSize = 8;
constexpr int ValueIndent = 10; // pixels between a figure and its label's edge

// The bar area's colours are free: a calm, light instrument panel on which the
// design's dark-blue, green, orange and red bars stand out.
const QColor BoxBackground(0xe6, 0xea, 0xf0);
const QColor BarArea(0xf7, 0xf9, 0xfc);
const QColor BarAreaBorder(0x8a, 0x97, 0xa8);
const QColor BarTrack(0xe1, 0xe6, 0xed);
const QColor Heading(0x0a, 0x3d, 0x91);
const QColor StatusNormal(0x20, 0x20, 0x20);
const QColor StatusAlarm(0xb0, 0x00, 0x00);

// The limit marks on the resultant's bar, in pixels.
constexpr int LimitLineWidth = 3;
constexpr int LimitOverhang = 4;
constexpr int LimitValueWidth = 80;
constexpr int LimitValueHeight = 16;

// Language entries of the maximum: its line, the line before a first reading, the button and
// its tool tip.
enum Text : int { MaxHoldLine = 870, MaxHoldNone = 871, MaxHoldReset = 872, MaxHoldResetTip = 873 };

// The verdict's badge on the resultant's heading row, and the maximum's row under the value,
// in twips.
constexpr int VerdictLeft = 2955, VerdictTop = 255, VerdictWidth = 3600, VerdictHeight = 420;
// The maximum's row fits between the resultant's figure, which ends at 750 + 1185 = 1935, and the
// next heading at 2310: it takes up 1965 to 2295.
constexpr int MaxHoldTop = 1965, MaxHoldHeight = 330, ResetWidth = 1050;

QFont uiFont(int pointSize, bool bold) {
    QFont f = DisplayWindow::valueFont(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace

QFont DisplayWindow::valueFont(qreal pointSize) {
    return designFont(pointSize);
}

// Writes a figure at 48 point, or smaller if it would not fit. Starting from the full size on each
// call lets a short text grow back after a long one.
void DisplayWindow::setValueText(QLabel* label, const QString& text) {
    QFont f = valueFont(ValuePointSize);
    const qreal room = DesignScale::designContentsRect(label).width() - 2.0 * ValueIndent;
    qreal width = QFontMetricsF(f).horizontalAdvance(text);
    if (width > room) {
        // Scale down in proportion, then in small steps until the figure fits.
        qreal size = std::floor(ValuePointSize * room / width);
        // The first guess is proportional: 500 pixels of text in 400 of room give floor(48 * 400 /
        // 500) = 38 point. Text width need not shrink exactly with the point size, so it is
        // measured again and lowered by half a point until it fits.
        for (; size > SmallestValuePointSize; size -= 0.5) {
            f.setPointSizeF(size);
            width = QFontMetricsF(f).horizontalAdvance(text);
            if (width <= room)
                break;
        }
        // The search ends at 8 point, and the text is then shown at that size even if it is still
        // too wide.
        f.setPointSizeF(std::max<qreal>(size, SmallestValuePointSize));
    }
    label->setFont(f);
    label->setText(text);
}

// Positions are twips from the corner of the content box. Where labels overlap, the later one lies
// on top, so the order of calls matters.
QLabel* DisplayWindow::addLabel(const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(picPrinter);
    label->setObjectName(name);
    label->setGeometry(tw(left), tw(top), tw(width), tw(height));
    return label;
}

// Right alignment keeps the last digit in place while the figure changes its length. The indent is
// the one setValueText deducts from the room.
QLabel* DisplayWindow::addValueLabel(const QString& name, int top, int height,
                                     const QColor& colour) {
    QLabel* label = addLabel(name, ValueLeft, top, ValueWidth, height);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(2);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setIndent(ValueIndent);
    label->setFont(valueFont(ValuePointSize));
    WorkingWindow::setColours(label, colour, Qt::black, true);
    return label;
}

QLabel* DisplayWindow::addBar(const QString& name, int top, int height, const QColor& colour) {
    QLabel* bar = addLabel(name, BarLeft, top, BarWidth, height);
    WorkingWindow::setColours(bar, colour, colour, true);
    return bar;
}

DisplayWindow::DisplayWindow(MainFrame& main, QWidget* parent)
    : WorkingWindow(main, QStringLiteral("frmDisplay"), parent), picPrinter(new QWidget(this)) {
    picPrinter->setObjectName(QStringLiteral("picPrinter"));
    WorkingWindow::setColours(picPrinter, Qt::black, BoxBackground, true);

    // Files the label under its design index, through which Form_Load sets the caption. Callers
    // may restyle the returned label, as the bar area and the status heading do.
    const auto heading = [this](int index, int left, int top, int width, int height) {
        QLabel* label = addLabel(QStringLiteral("Label4_%1").arg(index), left, top, width, height);
        label->setFont(uiFont(14, true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        WorkingWindow::setColours(label, Heading, BoxBackground, false);
        Label4[static_cast<std::size_t>(index)] = label;
        return label;
    };

    // The bar area first, so that everything on it is drawn above it.
    QLabel* barArea = heading(11, 6690, 180, 6465, 8175);
    // Label 11 is both the panel behind the bars and its caption, so the text moves to the top,
    // clear of the bars.
    barArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    barArea->setMargin(tw(90));
    WorkingWindow::setColours(barArea, Heading, BarArea, true);
    // A frame of its own, so that the outline can be quieter than the caption.
    auto* outline = new QFrame(picPrinter);
    outline->setObjectName(QStringLiteral("barAreaOutline"));
    outline->setGeometry(barArea->geometry());
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    WorkingWindow::setColours(outline, BarAreaBorder, BarArea, false);
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);

    heading(8, ValueLeft, 180, ValueWidth, 585);
    lblErsatzFSt = addValueLabel(QStringLiteral("lblErsatzFSt"), 750, 1185, ResultantColour);
    heading(12, ValueLeft, 2310, ValueWidth, 555);
    lblxWert = addValueLabel(QStringLiteral("lblxWert"), 2850, 1185, ComponentColour);
    heading(9, ValueLeft, 4380, ValueWidth, 585);
    lblyWert = addValueLabel(QStringLiteral("lblyWert"), 4950, 1185, ComponentColour);
    heading(10, ValueLeft, 6570, ValueWidth, 585);
    lblzWert = addValueLabel(QStringLiteral("lblzWert"), 7140, 1215, ComponentColour);

    // Empty tracks under the component bars show the full length a bar can reach.
    const int barTops[3] = {2850, 4950, 7140};
    const int barHeights[3] = {1185, 1215, 1185};
    for (int axis = 0; axis < 3; ++axis) {
        QLabel* track = addLabel(QStringLiteral("barTrack%1").arg(QChar(u'X' + axis)), BarLeft,
                                 barTops[axis], BarWidth, barHeights[axis]);
        WorkingWindow::setColours(track, BarTrack, BarTrack, true);
    }
    // Shown only while the resultant's bar is drawn on the limits' scale.
    barTrackE = addLabel(QStringLiteral("barTrackE"), BarLeft, 750, BarWidth, 1215);
    WorkingWindow::setColours(barTrackE, BarTrack, BarTrack, true);
    barTrackE->hide();
    lblE = addBar(QStringLiteral("lblE"), 750, 1215, BarEColour);
    lblX = addBar(QStringLiteral("lblX"), barTops[0], barHeights[0], BarXColour);
    lblY = addBar(QStringLiteral("lblY"), barTops[1], barHeights[1], BarYColour);
    lblZ = addBar(QStringLiteral("lblZ"), barTops[2], barHeights[2], BarZColour);

    const auto percentLabel = [this](const char* name, int left, int top, const QColor& colour) {
        QLabel* label = addLabel(QLatin1String(name), left, top, 6405, 645);
        label->setFont(uiFont(18, true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setIndent(tw(60)); // keeps the text off the bar's edge
        WorkingWindow::setColours(label, colour, BarArea, false);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    // Doubles as the ruler for setBarWidth: it keeps the full width while the bars change theirs.
    lblEProzent = percentLabel("lblEProzent", 6810, 1200, Qt::white);
    lblXProzent = percentLabel("lblXProzent", 6750, 3270, Qt::black);
    lblYProzent = percentLabel("lblYProzent", 6750, 5460, Qt::black);
    lblZProzent = percentLabel("lblZProzent", 6720, 7590, Qt::black);

    // Lies on the row of heading 8 and ends level with the value column: 2955 + 3600 and 150 +
    // 6405 both give 6555.
    lblVerdict = addLabel(QStringLiteral("lblVerdict"), VerdictLeft, VerdictTop, VerdictWidth,
                          VerdictHeight);
    lblVerdict->setAlignment(Qt::AlignCenter);
    lblVerdict->setFont(uiFont(11, true));
    lblVerdict->hide();

    lblMaxHold = addLabel(QStringLiteral("lblMaxHold"), ValueLeft, MaxHoldTop,
                          ValueWidth - ResetWidth - 75, MaxHoldHeight);
    lblMaxHold->setFont(uiFont(10, true));
    lblMaxHold->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    WorkingWindow::setColours(lblMaxHold, Heading, BoxBackground, false);
    cmdMaxHoldReset = new QPushButton(picPrinter);
    cmdMaxHoldReset->setObjectName(QStringLiteral("cmdMaxHoldReset"));
    cmdMaxHoldReset->setGeometry(tw(ValueLeft + ValueWidth - ResetWidth), tw(MaxHoldTop),
                                 tw(ResetWidth), tw(MaxHoldHeight));
    cmdMaxHoldReset->setFont(uiFont(8, false));
    cmdMaxHoldReset->setFocusPolicy(Qt::NoFocus);
    // The click resets the session's maximum and touches no widget; the row is redrawn when
    // maxHoldChanged arrives.
    connect(cmdMaxHoldReset, &QPushButton::clicked, this,
            [this] { mainFrame().session().displayRun().resetMaxHold(); });

    QLabel* statusHeading = heading(13, 180, 8550, 3795, 585);
    statusHeading->setFont(uiFont(12, true));
    lblStatus = addLabel(QStringLiteral("lblStatus"), 3150, 8520, 9165, 585);
    lblStatus->setFont(uiFont(12, true));
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    WorkingWindow::setColours(lblStatus, StatusNormal, BoxBackground, false);

    // The session measures; this window shows what each second brings.
    connect(&main.session().displayRun(), &DisplayRun::shown, this, &DisplayWindow::showReading);
    connect(&main.session().displayRun(), &DisplayRun::maxHoldChanged, this,
            &DisplayWindow::showMaxHold);

    placeContentBox(picPrinter, BoxLeft, BoxTop, BoxWidth, BoxHeight);
    Form_Load();
}

// Sets the captions and the state before a first reading: component bars empty, shares blank. The
// closing calls read the session and the limits, so a maximum or limits that already exist appear
// at once.
void DisplayWindow::Form_Load() {
    MainFrame& main = mainFrame();
    AppState& app = main.app();

    lblWindow()->setText(app.T(38));
    Label4[8]->setText(app.T(39));
    Label4[11]->setText(app.T(40));
    Label4[12]->setText(app.T(42));
    Label4[9]->setText(app.T(43));
    Label4[10]->setText(app.T(44));
    Label4[13]->setText(mainFrame().app().T(354));
    lblStatus->setText(QStringLiteral(" "));

    UpdateFactors(app.Factors);

    for (QLabel* bar : {lblX, lblY, lblZ})
        setBarWidth(bar, 0.0);
    for (QLabel* label : {lblXProzent, lblYProzent, lblZProzent})
        label->clear();
    // The resultant is the whole of the shares, so its figure is fixed at 100 % and showReading
    // leaves it alone. Mode 0 writes a decimal comma.
    lblEProzent->setText(app.DecimalMode == 0 ? QStringLiteral("100,00 %")
                                              : QStringLiteral("100.00 %"));
    cmdMaxHoldReset->setText(app.T(MaxHoldReset));
    cmdMaxHoldReset->setToolTip(app.T(MaxHoldResetTip));
    showMaxHold();
    showLimits();
}

// While measuring, the range of the running measurement counts, otherwise the selected one. A
// selection changed meanwhile does not shift the bar or its marks.
int DisplayWindow::fullScale() const {
    const MeasurementSession& session = mainFrame().session();
    return session.measuring() ? session.settings().fullScale : session.selected().fullScale;
}

void DisplayWindow::showLimits() {
    placeLimitMarks();
    showResultantBar();
    showVerdict();
}

void DisplayWindow::showResultantBar() {
    const std::optional<ResultantBarScale> scale =
        ResultantBarScale::forLimits(mainFrame().app().Limits, fullScale());
    // Without limits the resultant is the whole of the shares: a full bar at 100 %.
    lblEProzent->setVisible(!scale);
    barTrackE->setVisible(scale.has_value());
    // On the limits' scale a missing judged value is drawn as 0.0; without limits the bar is full
    // whether or not there is a reading.
    setBarWidth(lblE, scale ? scale->fraction(judged_.value_or(0.0)) : 1.0);
}

// Badge and figure take the colour of the verdict together. Without a judged value or a verdict
// for it, the badge is hidden and the figure gets its black background back.
void DisplayWindow::showVerdict() {
    const AppState& app = mainFrame().app();
    const std::optional<Verdict> verdict =
        judged_ ? FieldVerdict::of(app.Limits, *judged_, app) : std::nullopt;
    lblVerdict->setVisible(verdict.has_value());
    if (!verdict) {
        QPalette p = lblErsatzFSt->palette();
        p.setColor(QPalette::Window, Qt::black);
        // Stale values keep their grey; only the verdict's white goes.
        if (p.color(QPalette::WindowText) == FieldVerdict::TextOnClass)
            p.setColor(QPalette::WindowText, ResultantColour);
        lblErsatzFSt->setPalette(p);
        return;
    }
    WorkingWindow::setColours(lblVerdict, FieldVerdict::TextOnClass, verdict->colour, true);
    lblVerdict->setText(verdict->name);
    WorkingWindow::fitFont(lblVerdict, 11, true);
    QPalette p = lblErsatzFSt->palette();
    p.setColor(QPalette::Window, verdict->colour);
    p.setColor(QPalette::WindowText, FieldVerdict::TextOnClass);
    lblErsatzFSt->setPalette(p);
}

void DisplayWindow::showMaxHold() {
    const AppState& app = mainFrame().app();
    const std::optional<MaxHold>& max = mainFrame().session().displayRun().maxHold();
    cmdMaxHoldReset->setEnabled(max.has_value());
    if (!max) {
        lblMaxHold->setText(app.T(MaxHoldNone));
        return;
    }
    const int rangeIndex = mainFrame().session().settings().rangeIndex;
    // arg() with two values fills %1 and %2 in one pass, so the language entry needs both places:
    // the first for the value, the second for the time.
    lblMaxHold->setText(app.T(MaxHoldLine)
                            .arg(DisplayCycle::valueText(max->nT, rangeIndex, app.DecimalMode),
                                 max->at.time().toString(QStringLiteral("HH:mm:ss"))));
}

// With a full width of 400 pixels, 0.256 gives 102.4 and so 102; 1.3 is held at 400 and -0.1 at 0.
// The left edge and the height stay as they are.
void DisplayWindow::setBarWidth(QLabel* bar, double fraction) {
    const int full = DesignScale::designSize(lblEProzent).width();
    const int width = static_cast<int>(std::lround(full * fraction));
    bar->resize(std::clamp(width, 0, full), DesignScale::designSize(bar).height());
}

// Deletes the old marks and builds new ones from the current limits, so it can be called again
// after any change.
void DisplayWindow::placeLimitMarks() {
    for (const LimitMarkWidgets& m : limitMarks_) {
        delete m.line;
        delete m.value;
    }
    // Must come before the early return below; otherwise the next call would delete the same
    // widgets a second time.
    limitMarks_.clear();
    const AppState& app = mainFrame().app();
    const std::optional<ResultantBarScale> scale =
        ResultantBarScale::forLimits(app.Limits, fullScale());
    if (!scale)
        return;
    const QRect bar = DesignScale::designRect(barTrackE);
    const int full = DesignScale::designSize(lblEProzent).width();
    const QList<LimitMark> marks = FieldLimits::marks(app.Limits);
    for (const LimitMark& m : marks) {
        const std::optional<double> fraction = scale->markFraction(m.nT);
        if (!fraction)
            continue;
        const int x = bar.left() + static_cast<int>(std::lround(full * *fraction));
        const QString tip = FieldLimits::markDescription(app.Limits.set, m, app);
        auto* line = new QFrame(picPrinter);
        line->setObjectName(QStringLiteral("limitMark_%1").arg(m.nT));
        // 3 / 2 is 1 in whole numbers, so the line covers x - 1 to x + 1.
        line->setGeometry(x - LimitLineWidth / 2, bar.top() - LimitOverhang, LimitLineWidth,
                          bar.height() + 2 * LimitOverhang);
        WorkingWindow::setColours(line, LimitColour, LimitColour, true);
        line->setToolTip(tip);
        // Under the share's figure, which stays readable over it.
        line->stackUnder(lblEProzent);
        // Neighbouring limits take turns in two rows, so that their values stay readable.
        auto* value = new QLabel(QStringLiteral("%1 nT").arg(m.nT), picPrinter);
        value->setObjectName(QStringLiteral("limitValue_%1").arg(m.nT));
        value->setFont(uiFont(8, true));
        WorkingWindow::setColours(value, LimitColour, BarArea, false);
        // Counts the marks placed so far, not the position in the list, so a skipped limit does
        // not put two neighbours in the same row.
        const int row = static_cast<int>(limitMarks_.size() % 2);
        // Centred under the line, but never beyond the bar's ends.
        const int left = std::clamp(x - LimitValueWidth / 2, bar.left() - LimitOverhang,
                                    bar.right() + LimitOverhang - LimitValueWidth);
        // A label pushed inwards keeps its text on the side of its line. With a bar from 448 to
        // 847, a mark at 460 wants its label at 420 but gets 444, so the text is aligned left; one
        // at 840 wants 800, gets 771 and is aligned right.
        const Qt::Alignment along = left > x - LimitValueWidth / 2   ? Qt::AlignLeft
                                    : left < x - LimitValueWidth / 2 ? Qt::AlignRight
                                                                     : Qt::AlignHCenter;
        // bottom() is the last pixel row inside the bar, hence the + 1. The two rows start 4 and
        // 20 pixels below the bar.
        value->setGeometry(left, bar.bottom() + 1 + LimitOverhang + row * LimitValueHeight,
                           LimitValueWidth, LimitValueHeight);
        value->setAlignment(along | Qt::AlignTop);
        value->setToolTip(tip);
        // Children added to a window that is already on screen stay hidden until they are shown
        // explicitly.
        line->show();
        value->show();
        limitMarks_.append({line, value});
    }
}

// The old value must go before showLimits, which would otherwise draw and judge it again. The
// scale is redone because fullScale() may now give another range. Component bars and shares keep
// their last state until a reading brings new ones.
void DisplayWindow::StartMessung() {
    judged_.reset();
    showLimits();
    for (QLabel* label : {lblErsatzFSt, lblxWert, lblyWert, lblzWert})
        label->clear();
    setStatus(mainFrame().app().T(168), false);
}

void DisplayWindow::startMeasurement() {
    StartMessung();
}

void DisplayWindow::stopMeasurement() {
    StopMessung();
}

// Changes the status line alone, so the last figures, bars and verdict stay in view.
void DisplayWindow::StopMessung() {
    setStatus(mainFrame().app().T(169), false);
}

// Shares, bar fractions and status are optional in a result; where one is absent, the window keeps
// what it showed before.
void DisplayWindow::showReading(const DisplayCycleResult& r) {
    setValueText(lblErsatzFSt, r.ersatzFSt);
    setValueText(lblxWert, r.axisTexts[0]);
    setValueText(lblyWert, r.axisTexts[1]);
    setValueText(lblzWert, r.axisTexts[2]);
    if (r.percents) {
        lblXProzent->setText((*r.percents)[0]);
        lblYProzent->setText((*r.percents)[1]);
        lblZProzent->setText((*r.percents)[2]);
    }
    if (r.barFractions) {
        setBarWidth(lblX, (*r.barFractions)[0]);
        setBarWidth(lblY, (*r.barFractions)[1]);
        setBarWidth(lblZ, (*r.barFractions)[2]);
    }
    // Has to come before showVerdict, which puts its white over the text colour set here; the
    // other way round the white would be lost.
    showStale(r.stale, r.neverRead);
    // Only a value read now and within the range is judged.
    const bool overflow = r.overflow[0] || r.overflow[1] || r.overflow[2];
    // An overflow on one axis is enough to withhold the judgement. With judged_ empty, showVerdict
    // hides the badge.
    if (r.stale || r.neverRead || overflow)
        judged_.reset();
    else
        judged_ = r.reading.resultant;
    showResultantBar();
    showVerdict();
    if (r.status)
        setStatus(*r.status, r.alarm);
    lblStatus->setToolTip(describe(r.problem, mainFrame().app()));
}

// The colour is set on each call, so the figures get their own colour back with the first fresh
// reading. The dashes replace the texts that showReading has just written.
void DisplayWindow::showStale(bool stale, bool neverRead) {
    for (QLabel* label : {lblErsatzFSt, lblxWert, lblyWert, lblzWert}) {
        // Zeros from a probe that never answered would pass for a measured field.
        if (neverRead)
            setValueText(label, QStringLiteral("---"));
        const QColor normal = label == lblErsatzFSt ? ResultantColour : ComponentColour;
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, stale ? StaleColour : normal);
        label->setPalette(p);
    }
}

// Hands over the whole window, including what lies outside the content box.
void DisplayWindow::PrintDisplay() {
    printPage(printHeading(), CopyFormToClipboard(this));
}

// Text and colour change together, so the red of an alarm does not outlast its message.
void DisplayWindow::setStatus(const QString& text, bool alarm) {
    lblStatus->setText(text);
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::WindowText, alarm ? StatusAlarm : StatusNormal);
    lblStatus->setPalette(p);
}

} // namespace orma
