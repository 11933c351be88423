/*
 * Runs the window of a nine-point grid measurement: points are captured one at a time, listed in a
 * value table and interpolated into a colour map. The session's GridRun holds the values and the
 * note; this window asks it to capture, save or open, and refreshes itself from its data when its
 * signals arrive. Hovering over a marker selects the point and moves the probe icon there, and a
 * click on the icon captures it. SetScale must run after a change of range and before drawing,
 * because map, legend and limit marks share scale_. Saving starts in the note dialog, which can
 * outlive this window.
 */
#include "windows/grid/GridWindow.h"

#include "survey/SurveyFlow.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Cp1252.h"
#include "common/Dialogs.h"
#include "common/LocaleDates.h"
#include "common/SaveName.h"
#include "common/Twips.h"
#include "design/LimitColour.h"
#include "grid/FieldMap.h"
#include "grid/GridPicture.h"
#include "grid/GridPictureFile.h"
#include "model/FieldVerdict.h"
#include "model/MeasurementSession.h"
#include "probe/DurIraLink.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/SvgPixmap.h"
#include "windows/frame/WindowCapture.h"
#include "windows/grid/ClickLabel.h"
#include "windows/grid/GridDrawingArea.h"
#include "windows/grid/GridMarker.h"
#include "windows/grid/GridNoteDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orma {

namespace {

using Control = MainFrame::Control;

// The print area and the value table, in twips.
constexpr int BoxLeft = 60, BoxTop = 540, BoxWidth = 13305, BoxHeight = 8745;
// Point k starts at 1080 + 1110 * (k - 1) twips, so point 9 starts at 9960 and ends at 11025,
// inside the table's frame, which ends at 11115.
constexpr int ColumnLeft = 1080, ColumnStep = 1110, ColumnWidth = 1065;
// The option buttons use these tops as well, so each one stands on the row of the quantity it
// selects.
constexpr int RowTops[4] = {1050, 1350, 1650, 1950};
constexpr int RowHeadTops[4] = {1080, 1380, 1680, 1980};
constexpr int RowHeadLeft = 465;
constexpr int LegendLeft = 1020, LegendTop = 2400, LegendWidth = 11505, LegendHeight = 315;
// The ticks run from 2400 to 2750 twips and so reach 35 twips below the strip, which ends at 2715.
constexpr int TickBottom = 2750, LegendLabelTop = 2745;

// Label40 indexes of the column heads of points 1..9.
constexpr int ColumnHeads[9] = {0, 4, 5, 6, 7, 8, 14, 15, 16};

const QString ErrorTitle = QStringLiteral("ORMA : Error");
// "Point %1: %2": the last captured point and its class.
constexpr int PointVerdict = 876;
// A letter's position is its table row, its option's id and its component index. Files store the
// letter, so a changed order would make saved files open with another quantity.
const QString QuantityLetters = QStringLiteral("GXYZ");

const QColor TableFrame(0x9a, 0xa4, 0xb2);
const QColor TableBackground(0xf3, 0xf5, 0xf8);

// The grid files' folder: DataFolder and the sub-folder of entry 105.
QString gridFolder(const AppState& app) {
    // Without a data folder the result is empty and no folder is made. With a blank entry 105 the
    // data folder itself is used; surrounding blanks are dropped, so " Grid " under "data" gives
    // "data/Grid".
    if (app.DataFolder.isEmpty())
        return {};
    const QString folder = app.T(105).trimmed().isEmpty()
                               ? app.DataFolder
                               : QDir(app.DataFolder).filePath(app.T(105).trimmed());
    EnsureFolder(folder);
    return folder;
}

} // namespace

// Builds all controls first, because Form_Load at the end writes texts and states into them.
GridWindow::GridWindow(MainFrame& main, QWidget* parent)
    : WorkingWindow(main, QStringLiteral("frmRFMess"), parent), picPrinter(new QWidget(this)),
      options_(new QButtonGroup(this)) {
    setFont(GridPicture::font(8));
    picPrinter->setObjectName(QStringLiteral("picPrinter"));
    WorkingWindow::setColours(picPrinter, Qt::black, Qt::white, true);

    lblTitel = addLabel(picPrinter, QStringLiteral("lblTitel"), 420, 60, 10695, 315);
    lblTitel->setFont(GridPicture::font(12, true));
    lblTitel->setAlignment(Qt::AlignCenter);

    buildValueTable();
    buildLegend();
    buildDrawingArea();
    buildProbeWord();

    Label3 = addLabel(picPrinter, QStringLiteral("Label3"), 4140, 8160, 690, 225);
    Label3->setText(main.app().T(354));
    lblStatus = addLabel(picPrinter, QStringLiteral("lblStatus"), 4830, 8160, 1935, 225);
    lblBeginn = addLabel(picPrinter, QStringLiteral("lblBeginn"), 7500, 8160, 960, 225);
    lblAufzeichnungsbeginn =
        addLabel(picPrinter, QStringLiteral("lblAufzeichnungsbeginn"), 8460, 8160, 2595, 225);
    lblDatei = addLabel(picPrinter, QStringLiteral("lblDatei"), 4110, 8400, 8085, 225);
    // Lies on the same spot as lblDatei but stays hidden: it holds the path of the file last saved
    // or opened, while lblDatei shows the path of an opened one.
    lblFilename = addLabel(picPrinter, QStringLiteral("lblFilename"), 4110, 8400, 8085, 225);
    lblFilename->hide();

    // Covers the legend while it is shown. It is created after the legend, which puts it above it
    // in the stacking order.
    lblMsg = addLabel(picPrinter, QStringLiteral("lblMsg"), 330, 2340, 12645, 735);
    lblMsg->setFont(GridPicture::font(18, true));
    lblMsg->setAlignment(Qt::AlignCenter);
    WorkingWindow::setColours(lblMsg, QColor(255, 0, 0), Qt::white, true);
    lblMsg->hide();

    // This box and the two buttons are children of the window, not of picPrinter, and lie below it
    // (it ends at 540 + 8745 = 9285 twips), so copies and prints do not contain them.
    chkMode = new QCheckBox(this);
    chkMode->setObjectName(QStringLiteral("chkMode"));
    // Wider than designed to the left, so that longer translations of its text fit.
    chkMode->setGeometry(tw(7620), tw(9390), tw(2655), tw(285));
    cmdDrawPicture = new QPushButton(this);
    cmdDrawPicture->setObjectName(QStringLiteral("cmdDrawPicture"));
    cmdDrawPicture->setGeometry(tw(10320), tw(9330), tw(1515), tw(405));
    cmdInfo = new QPushButton(this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    cmdInfo->setGeometry(tw(11880), tw(9330), tw(1515), tw(405));
    // Outside the print area: it speaks to the user, not about the measurement.
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setGeometry(tw(BoxLeft), tw(9390), tw(7500), tw(285));
    lblHinweis->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    connect(cmdDrawPicture, &QPushButton::clicked, this, &GridWindow::cmdDrawPicture_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &GridWindow::cmdInfo_Click);

    placeContentBox(picPrinter, BoxLeft, BoxTop, BoxWidth, BoxHeight);
    Form_Load();
}

GridWindow::~GridWindow() = default;

QLabel* GridWindow::addLabel(QWidget* parent, const QString& name, int left, int top, int width,
                             int height) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(tw(left), tw(top), tw(width), tw(height));
    return label;
}

void GridWindow::buildValueTable() {
    // This label is also the table's frame and background. It is created before the cells, since
    // later siblings lie above earlier ones; made last, it would hide them.
    QLabel* caption = addLabel(picPrinter, QStringLiteral("Label40_13"), 450, 480, 10665, 1770);
    caption->setText(QStringLiteral("B [nT]"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setFont(GridPicture::font(9, true));
    caption->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; background: %2; "
                                          "padding: 3px 5px; }")
                               .arg(TableFrame.name(), TableBackground.name()));
    Label40[13] = caption;

    // Centred where designed, wide enough for longer translations.
    lblMP = addLabel(picPrinter, QStringLiteral("lblMP_8"), 4480, 510, 3000, 285);
    lblMP->setAlignment(Qt::AlignCenter);
    lblMP->setFont(GridPicture::font(9, true));

    // Kept as a member because showVerdict puts the cells back to this look.
    valueStyle_ = QStringLiteral("QLabel { background: white; color: black; "
                                 "border: 1px solid %1; }")
                      .arg(TableFrame.name());
    const QString& valueStyle = valueStyle_;
    for (int k = 1; k <= 9; ++k) {
        const int left = ColumnLeft + ColumnStep * (k - 1);
        // The label indexes are not consecutive: point 4 has Label40[6] and point 7 has
        // Label40[14]. Indexes 9 to 12 belong to the row heads and 13 to the caption.
        const int head = ColumnHeads[k - 1];
        QLabel* h = addLabel(picPrinter, QStringLiteral("Label40_%1").arg(head), left, 810,
                             ColumnWidth, 195);
        h->setText(QString::number(k));
        h->setAlignment(Qt::AlignCenter);
        h->setFont(GridPicture::font(8, true));
        Label40[static_cast<std::size_t>(head)] = h;

        // The arrays are indexed by point number, 1 to 9; no label is made for slot 0. The order
        // of the rows is that of QuantityLetters.
        std::array<QLabel*, 10>* rows[4] = {&lblGes, &lblX, &lblY, &lblZ};
        const char* names[4] = {"lblGes", "lblX", "lblY", "lblZ"};
        for (int row = 0; row < 4; ++row) {
            // Taller than designed, up to the next row: the framed box keeps the 12 pt
            // figures' full line at any scale, a decimal comma's tail included.
            QLabel* v =
                addLabel(picPrinter, QStringLiteral("%1_%2").arg(QLatin1String(names[row])).arg(k),
                         left, RowTops[row], ColumnWidth, 300);
            v->setAlignment(Qt::AlignCenter);
            v->setFont(GridPicture::font(12));
            v->setStyleSheet(valueStyle);
            (*rows[row])[static_cast<std::size_t>(k)] = v;
        }
    }
    for (int row = 0; row < 4; ++row) {
        // All four end just before the first column; they start at the table's frame.
        QLabel* h = addLabel(picPrinter, QStringLiteral("Label40_%1").arg(9 + row), RowHeadLeft,
                             RowHeadTops[row] - 30, ColumnLeft - 30 - RowHeadLeft, 255);
        h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->setFont(GridPicture::font(8, true));
        Label40[static_cast<std::size_t>(9 + row)] = h;
    }

    // On the caption's row, right of the heading.
    lblVerdict = addLabel(picPrinter, QStringLiteral("lblVerdict"), 7560, 510, 3480, 285);
    lblVerdict->setAlignment(Qt::AlignCenter);
    lblVerdict->hide();

    lblGrafik = addLabel(picPrinter, QStringLiteral("lblGrafik"), 11160, 810, 1200, 195);
    lblGrafik->setFont(GridPicture::font(8, true));
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(picPrinter);
        option->setObjectName(QStringLiteral("optPicture_%1").arg(i));
        option->setGeometry(tw(11370), tw(RowTops[i]), tw(300), tw(255));
        // The id equals the table row, and optPicture_Click passes it on as the component index.
        options_->addButton(option, i);
        optPicture[static_cast<std::size_t>(i)] = option;
    }
    // idClicked comes from a user's click, not from setChecked. Code that checks an option itself
    // has to call optPicture_Click if the component should change too.
    connect(options_, &QButtonGroup::idClicked, this, &GridWindow::optPicture_Click);
}

void GridWindow::buildLegend() {
    Label2 = addLabel(picPrinter, QStringLiteral("Label2"), 450, 2430, 450, 225);
    Label2->setText(QStringLiteral("nT"));
    imgLegende = addLabel(picPrinter, QStringLiteral("imgLegende"), LegendLeft, LegendTop,
                          LegendWidth, LegendHeight);
    // The strip picture is stretched to the label's size, whatever size it was made in.
    imgLegende->setScaledContents(true);
    imgLegende->setPixmap(QPixmap::fromImage(ColourScale::legendStrip()));
    const int stripLeft = tw(LegendLeft);
    const int stripRight = stripLeft + imgLegende->width() - 1;
    for (std::size_t i = 0; i < Line4.size(); ++i) {
        auto* tick = new QFrame(picPrinter);
        tick->setObjectName(QStringLiteral("Line4_%1").arg(i));
        // Tick positions are pixels from the strip's left edge. The limit keeps a tick on the
        // strip's last pixel when rounding makes the strip narrower than the tick's position.
        const int x = std::min(stripLeft + ColourScale::LegendTicks[i], stripRight);
        tick->setGeometry(x, tw(LegendTop), 1, tw(TickBottom) - tw(LegendTop));
        WorkingWindow::setColours(tick, Qt::black, GridPicture::LineColour, true);
        Line4[i] = tick;
    }
    for (std::size_t i = 0; i < lblLegende.size(); ++i) {
        // The left position of 0 is a placeholder; placeLegendLabels sets the real one.
        lblLegende[i] = addLabel(picPrinter, QStringLiteral("lblLegende_%1").arg(i), 0,
                                 LegendLabelTop, 900, 225);
    }
    placeLegendLabels();
}

void GridWindow::placeLegendLabels() {
    for (std::size_t i = 0; i < lblLegende.size(); ++i) {
        // Not every tick needs a label: LabelTicks[i] names the tick that label i belongs to, and
        // LegendTicks gives that tick's pixel. The label starts 30 twips to the right of it.
        const int tick =
            ColourScale::LegendTicks[static_cast<std::size_t>(ColourScale::LabelTicks[i])];
        lblLegende[i]->move(tw(LegendLeft) + tick + tw(30), tw(LegendLabelTop));
    }
}

void GridWindow::buildDrawingArea() {
    picRF = new GridDrawingArea(picPrinter);
    picRF->move(tw(1020), tw(3030));
    // The icon first, so that the markers lie above it: a click on a marker hits the marker,
    // a click on the icon's ring around it hits the icon.
    imgWuerfel = new ClickLabel(picRF);
    imgWuerfel->setObjectName(QStringLiteral("imgWürfel"));
    // Rendered for the screen's pixel ratio, so the icon stays sharp on a high-resolution display.
    imgWuerfel->setPixmap(svgPixmap(QStringLiteral(":/img/probe.svg"),
                                    QSize(GridGeometry::IconSize, GridGeometry::IconSize),
                                    devicePixelRatioF()));
    imgWuerfel->setCursor(Qt::PointingHandCursor);
    connect(imgWuerfel, &ClickLabel::clicked, this, &GridWindow::imgWuerfel_Click);
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        auto* marker = new GridMarker(k, picRF);
        marker->setGeometry(GridGeometry::markerRect(k));
        // Both signals carry the point's number, so one slot serves all markers.
        connect(marker, &GridMarker::hovered, this, &GridWindow::lblMessPunkt_MouseMove);
        connect(marker, &GridMarker::clicked, this, &GridWindow::lblMessPunkt_Click);
        lblMessPunkt[static_cast<std::size_t>(k)] = marker;
    }
}

void GridWindow::buildProbeWord() {
    Image1 = addLabel(picPrinter, QStringLiteral("Image1_0"), 150, 6360, 855, 2295);
    Image1->setPixmap(QPixmap::fromImage(GridPicture::axesDrawing(Image1->size())));
    Image1->lower();
    // One top for each element of Label1; a longer Label1 would need more entries here. The steps
    // between them are uneven.
    const int tops[6] = {4530, 4800, 5100, 5490, 5850, 6240};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        QLabel* letter =
            addLabel(picPrinter, QStringLiteral("Label1_%1").arg(i), 570 - 90, tops[i], 480, 330);
        letter->setFont(GridPicture::font(13.5, true));
        letter->setAlignment(Qt::AlignCenter);
        Label1[i] = letter;
    }
}

// Fills the texts, sets the starting state and then connects to the session's run. Values already
// held there are shown at once, since no signal will come for them.
void GridWindow::Form_Load() {
    MainFrame& main = mainFrame();
    AppState& app = main.app();

    lblWindow()->setText(app.T(88));
    lblTitel->setText(app.T(88));
    lblBeginn->setText(app.T(175));
    lblAufzeichnungsbeginn->setText(QStringLiteral(" "));
    lblMP->setText(app.T(89));
    cmdDrawPicture->setText(app.T(90));
    lblGrafik->setText(app.T(90));
    chkMode->setText(app.T(91));
    fitRowHeads({app.T(500), app.T(93), app.T(94), app.T(95)});
    cmdInfo->setText(app.T(96));
    // Entry 96 names the button; the tool tip says what it belongs to.
    cmdInfo->setToolTip(app.T(356));
    for (std::size_t i = 0; i < Label1.size(); ++i)
        Label1[i]->setText(app.T(97 + static_cast<int>(i)));
    lblMsg->setText(app.T(103));

    SetScale();
    imgWuerfel->hide();
    UpdateFactors(app.Factors);
    // Has to name the same point as CurrentPoint at the end of this method, because a click on the
    // icon captures CurrentPoint, not the point under the icon.
    centreIconOn(1);

    chkMode->setChecked(true);
    cmdDrawPicture->setEnabled(false);
    cmdInfo->setEnabled(false);

    // What the session holds is what the window shows: a grid kept for the report comes back
    // with the window.
    GridRun& run = mainFrame().session().gridRun();
    // With this window as receiver, Qt drops the connections when it is destroyed, so the
    // session's run cannot call into a window that is gone.
    connect(&run, &GridRun::captured, this, &GridWindow::showCaptured);
    connect(&run, &GridRun::refused, this, &GridWindow::showRefused);
    connect(&run, &GridRun::cleared, this, [this] {
        // Reset before showVerdict, which then hides the verdict and puts the cells back to their
        // plain look.
        verdictPoint_ = 0;
        showAllPoints();
        showVerdict();
    });
    showAllPoints();
    // latestPoint is used as an index below, so it is asked for only once a point is known to be
    // captured.
    if (run.data().anyCaptured()) {
        const GridRangeFilter held = run.rangeFilter();
        lblStatus->setText(held.rangeText.trimmed() + QStringLiteral(", ") +
                           held.filterText.trimmed());
        const GridData& grid = run.data();
        // The time shown is that of the latest captured point. If it has no valid time, the date
        // in the note is shown instead.
        const QDateTime& when = grid.points[static_cast<std::size_t>(grid.latestPoint())].when;
        lblAufzeichnungsbeginn->setText(when.isValid() ? LocaleDates::dateTime(when)
                                                       : LocaleDates::fileDateTime(grid.note.date));
        // Its map can be drawn and its note saved, as after opening its file.
        cmdDrawPicture->setEnabled(true);
        cmdInfo->setEnabled(true);
    }
    lblFilename->setText(run.data().file);
    CurrentPoint = 1;
}

void GridWindow::fitRowHeads(const QStringList& texts) {
    // The row heads have little room: a longer translation gets a smaller font, the same for
    // all four, rather than being cut off.
    const int room = DesignScale::designContentsRect(Label40[9]).width() - 2;
    const auto fits = [&texts, room](const QFont& f) {
        for (const QString& t : texts)
            if (QFontMetrics(f).horizontalAdvance(t) > room)
                return false;
        return true;
    };
    QFont f = GridPicture::font(8, true);
    // Tries 8 bold, 8 plain, 7.5 bold and so on down to 5.5 plain, twelve fonts at most, and stops
    // at the first in which all four texts fit. If none fits, 5.5 plain remains.
    for (qreal size = 8; size >= 5.5; size -= 0.5) {
        f.setPointSizeF(size);
        f.setBold(true);
        if (fits(f))
            break;
        f.setBold(false);
        if (fits(f))
            break;
    }
    for (int row = 0; row < 4; ++row) {
        Label40[static_cast<std::size_t>(9 + row)]->setFont(f);
        // The order of the texts is the order of the rows. value() gives an empty text if the list
        // is shorter than four.
        Label40[static_cast<std::size_t>(9 + row)]->setText(texts.value(row));
    }
}

GridTable GridWindow::table() const {
    return mainFrame().session().gridRun().table();
}

GridRangeFilter GridWindow::rangeFilter() {
    return mainFrame().session().gridRun().rangeFilter();
}

void GridWindow::SetScale() {
    // The range comes from the run, not from the main window's box, so the scale belongs to the
    // measurement held and not to a new selection.
    scale_.SetScale(rangeFilter().rangeIndex);
    const QStringList& labels = scale_.legendLabels();
    for (std::size_t i = 0; i < lblLegende.size(); ++i)
        lblLegende[i]->setText(labels.value(static_cast<qsizetype>(i)));
    // The marks' positions depend on the scale just set, so they are placed anew each time.
    placeLimitMarks();
}

void GridWindow::placeLimitMarks() {
    // The marks are rebuilt from nothing. The list must be cleared after the deletion, or the next
    // call would delete the same frames again.
    qDeleteAll(limitMarks_);
    limitMarks_.clear();
    const AppState& app = mainFrame().app();
    const int stripTop = tw(LegendTop);
    const int stripHeight = tw(LegendTop + LegendHeight) - stripTop;
    for (const LimitMark& m : FieldLimits::marks(app.Limits)) {
        // A limit without a position on the current scale gets no mark.
        const std::optional<int> x = GridPicture::limitPixel(scale_, m.nT);
        if (!x)
            continue;
        auto* mark = new QFrame(picPrinter);
        mark->setObjectName(QStringLiteral("limitMark_%1").arg(m.nT));
        // Red with a white edge, so that it stands out from the reds of the scale.
        mark->setGeometry(tw(LegendLeft) + *x - 2, stripTop - GridPicture::LimitOverhang, 5,
                          stripHeight + 2 * GridPicture::LimitOverhang);
        mark->setFrameStyle(QFrame::Box | QFrame::Plain);
        mark->setLineWidth(1);
        WorkingWindow::setColours(mark, Qt::white, LimitColour, true);
        mark->setToolTip(FieldLimits::markDescription(app.Limits.set, m, app));
        // A child created while its parent is already visible stays hidden until it is shown, and
        // marks are often rebuilt in an open window.
        mark->show();
        limitMarks_ << mark;
    }
}

// Copies the point's ready-made texts from the session, so the run must have stored a capture
// before this is called.
void GridWindow::showPoint(int k) {
    const auto i = static_cast<std::size_t>(k);
    const auto& texts = mainFrame().session().grid().points[i].texts;
    lblGes[i]->setText(texts[GridTable::Resultant]);
    lblX[i]->setText(texts[GridTable::X]);
    lblY[i]->setText(texts[GridTable::Y]);
    lblZ[i]->setText(texts[GridTable::Z]);
}

void GridWindow::showAllPoints() {
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        showPoint(k);
    showMapLabels();
}

void GridWindow::showMapLabels() {
    const GridData& grid = mainFrame().session().grid();
    // Before a quantity is chosen, the resultant, as the table's first row.
    const auto row = static_cast<std::size_t>(
        grid.componentIndex >= 0 && grid.componentIndex < GridTable::RowCount ? grid.componentIndex
                                                                              : 0);
    std::array<QString, GridGeometry::PointCount> texts;
    // Points count from 1 and the drawing area's array from 0, so point 1 goes to index 0 and
    // point 9 to index 8.
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        texts[static_cast<std::size_t>(k - 1)] =
            grid.points[static_cast<std::size_t>(k)].texts[row];
    picRF->setPointValues(texts);
    // The icon's own hidden flag tells whether capturing is on. isVisible would not do, as it is
    // also false while the whole window is hidden.
    const bool capturing = !imgWuerfel->isHidden();
    // The hint appears while capturing is on and no point has a value yet. showCaptured calls this
    // method, so the first capture removes it.
    picRF->setHint(capturing && !grid.anyCaptured() ? mainFrame().app().T(911) : QString());
}

void GridWindow::centreIconOn(int k) {
    imgWuerfel->setGeometry(GridGeometry::iconRectOn(
        DesignScale::designRect(lblMessPunkt[static_cast<std::size_t>(k)])));
    // Above its marker: a user clicks on the point's number, and that click must capture.
    imgWuerfel->raise();
}

// The icon moves under the pointer, above the marker, and so receives the press and release that
// follow. CurrentPoint must change with it, or the click would capture the point hovered before.
void GridWindow::lblMessPunkt_MouseMove(int k) {
    CurrentPoint = k;
    centreIconOn(k);
}

void GridWindow::lblMessPunkt_Click(int k) {
    // This moves the icon and captures nothing; CurrentPoint follows hovering, and a capture
    // starts from a click on the icon.
    centreIconOn(k);
}

// Starts a capture and does not wait for its result here: that arrives through the run's captured
// or refused signal.
void GridWindow::imgWuerfel_Click() {
    // One point at a time: a second click while the probe is still asked changes nothing.
    mainFrame().session().gridRun().capture(CurrentPoint);
}

void GridWindow::showRefused(const LangText& problem) {
    // The first line says what failed and the second gives the reason. The grid and the table are
    // left as they are.
    mainFrame().dialogs().message(ErrorTitle,
                                  mainFrame().app().T(191) + QStringLiteral("\n") +
                                      describe(problem, mainFrame().app()),
                                  Dialogs::Icon::Warning);
}

void GridWindow::showCaptured(int n, const GridCaptureResult& r) {
    lblStatus->setText(r.status);
    lblAufzeichnungsbeginn->setText(r.when);
    // One point has changed, so one column is refreshed; the values beside the markers are passed
    // on as a whole.
    showPoint(n);
    showMapLabels();
    // Reads the run's range again, so that legend and limit marks match the values just stored.
    SetScale();
    // A resultant beyond the range is no value to judge.
    verdictPoint_ = r.texts[GridTable::Resultant] == QLatin1String("OVERFL") ? 0 : n;
    showVerdict();
}

void GridWindow::showVerdict() {
    // All nine cells go back to the plain look first, because the cell coloured last time is not
    // remembered.
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        lblGes[static_cast<std::size_t>(k)]->setStyleSheet(valueStyle_);
    const AppState& app = mainFrame().app();
    const GridData& grid = mainFrame().session().grid();
    const auto k = static_cast<std::size_t>(verdictPoint_);
    // There is a verdict only for a captured point. The test for a number above 0 comes first,
    // since 0 stands for no point to judge.
    const std::optional<Verdict> verdict =
        verdictPoint_ > 0 && grid.points[k].captured
            ? FieldVerdict::of(app.Limits, grid.points[k].sample.resultant, app)
            : std::nullopt;
    lblVerdict->setVisible(verdict.has_value());
    if (!verdict)
        return;
    // A new style sheet replaces the old one entirely, so the border is repeated here; without it
    // the judged cell would lose its frame.
    lblGes[k]->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; "
                       "border: 1px solid %3; }")
            .arg(verdict->colour.name(), FieldVerdict::TextOnClass.name(), TableFrame.name()));
    WorkingWindow::setColours(lblVerdict, FieldVerdict::TextOnClass, verdict->colour, true);
    lblVerdict->setText(app.T(PointVerdict).arg(verdictPoint_).arg(verdict->name));
    // Comes after setText, because the font is chosen by the width of the text the label holds.
    WorkingWindow::fitFont(lblVerdict, 8, true);
}

void GridWindow::optPicture_Click(int index) {
    // Stores the choice in the session and changes the values beside the points. The colour map
    // stays as it was until it is drawn again.
    mainFrame().session().gridRun().setComponent(index);
    showMapLabels();
}

QChar GridWindow::quantityLetter() const {
    const int checked = options_->checkedId();
    // checkedId is -1 when no option is chosen, which gives K. Id 2, for example, gives Y.
    return checked >= 0 && checked < 4 ? QuantityLetters[checked] : QLatin1Char('K');
}

void GridWindow::cmdDrawPicture_Click() {
    const bool kept = chkMode->isChecked();
    // Read before the icon is hidden below, since the icon's state is the sign that capturing is
    // on.
    const bool capturing = !imgWuerfel->isHidden();
    if (kept) {
        lblMsg->show();
        lblMsg->repaint();
    } else {
        lblMsg->hide();
    }
    // The old map goes before the new one is tried, so a refused drawing leaves the area without a
    // map.
    picRF->clearMap();
    imgWuerfel->hide();
    const int component = mainFrame().session().grid().componentIndex;
    if (InterpField(component) && component >= 0 &&
        component < static_cast<int>(optPicture.size())) {
        // The map shows a quantity even when no option was chosen: its option says which, and
        // the file saved with it gets that quantity's letter rather than K.
        optPicture[static_cast<std::size_t>(component)]->setChecked(true);
    } else if (capturing) {
        // A refused drawing gives the capture back, but only to a measurement that was
        // capturing.
        imgWuerfel->show();
    }
}

// Turns the point values into a map and hands it to the drawing area. It returns false, after
// telling the user which points are missing, if the table is incomplete; no map is set then.
bool GridWindow::InterpField(int component) {
    MainFrame& main = mainFrame();
    const AppState& app = main.app();
    const GridTable table = mainFrame().session().gridRun().table();
    const QList<int> missing = table.missingPoints();
    if (!missing.isEmpty()) {
        lblMsg->hide();
        main.dialogs().message(QStringLiteral("ORMA: Error"),
                               app.T(120) + GridTable::missingList(missing),
                               Dialogs::Icon::Exclamation);
        return false;
    }
    lblMsg->show();
    // Painted at once: the interpolation runs within this same call, and an ordinary update would
    // wait for the event loop until the work was over.
    lblMsg->repaint();
    const int fullScale = MeasurementSettings::fullScaleOf(rangeFilter().rangeIndex);
    const auto values = table.pointValues(component, app.DecimalMode, fullScale);
    // The check box decides here whether the map survives the hiding of the area. Changing it
    // later does not affect a map already set.
    picRF->setMap(FieldMap::image(values, scale_), chkMode->isChecked());
    lblMsg->hide();
    return true;
}

GridNoteDialog* GridWindow::noteDialog() {
    // The dialog hangs on the top-level window instead of this one, so it and its texts remain
    // when the grid window goes, and the next grid window finds it again.
    QWidget* host = window();
    // Found by its object name, which must stay the same as the one GridNoteDialog sets in its
    // constructor; otherwise each call would create another dialog.
    auto* dialog = host->findChild<GridNoteDialog*>(QStringLiteral("frmInfoRFMess"),
                                                    Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new GridNoteDialog(mainFrame(), host);
    // This method runs many times for the same dialog. Without the unique connection, one click on
    // its save button would start several saves.
    connect(dialog, &GridNoteDialog::saveRequested, this, &GridWindow::AufzeichnungSpeichern,
            Qt::UniqueConnection);
    // The note is the grid's: it leaves the screen with the grid window.
    connect(this, &QObject::destroyed, dialog, &QWidget::hide, Qt::UniqueConnection);
    return dialog;
}

void GridWindow::cmdInfo_Click() {
    GridNoteDialog* dialog = noteDialog();
    dialog->show();
    // The dialog may already be open behind another window, where show alone would not bring it
    // forward.
    dialog->raise();
    dialog->activateWindow();
}

void GridWindow::saveMeasurement() {
    // Saving begins with the note: the dialog's save button then leads to AufzeichnungSpeichern.
    cmdInfo_Click();
}

void GridWindow::startMeasurement() {
    // The run has emptied the grid and the note's place and comment; the dialog follows.
    noteDialog()->startAfresh();
    lblHinweis->clear();
    cmdDrawPicture->setEnabled(true);
    cmdInfo->setEnabled(true);
    // Shown before showMapLabels, which reads the icon's state to decide whether the hint is due.
    imgWuerfel->show();
    showMapLabels();
    SetScale();
}

void GridWindow::stopMeasurement() {
    // Hidden first, so that showMapLabels sees capturing as ended and removes the hint.
    imgWuerfel->hide();
    showMapLabels();
}

void GridWindow::showFailure(int textIndex, const FileError& error) {
    mainFrame().dialogs().message(ErrorTitle,
                                  mainFrame().app().T(textIndex) + QStringLiteral("\n") +
                                      describe(error, mainFrame().app()),
                                  Dialogs::Icon::Critical);
}

// Saves in a fixed order: warn of missing points, settle place and operator, check the characters,
// ask for a path, write the values, then write the picture. Each step up to the writing of the
// values can end it with false; after that the measurement counts as saved.
bool GridWindow::AufzeichnungSpeichern() {
    MainFrame& main = mainFrame();
    const AppState& app = main.app();
    Dialogs& dialogs = main.dialogs();
    GridNoteDialog* note = noteDialog();

    GridRun& run = main.session().gridRun();
    const QList<int> missing = run.table().missingPoints();
    // An incomplete grid may be saved, but only after the user has seen the missing points and
    // agreed.
    if (!missing.isEmpty() &&
        dialogs.ask(ErrorTitle, app.T(109) + GridTable::missingList(missing),
                    Dialogs::Icon::Warning, Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok) {
        note->hide();
        return false;
    }
    // The file is Windows-1252: a character it cannot hold would silently become "?". The
    // note stays open so the user can change it.
    GridNote typed = note->note();
    // In a survey the place names the measurement and the surveyor made it.
    OpenSurvey& survey = main.session().survey();
    // Three outcomes: no target means the typed place is used, a target with an empty place ends
    // the save, and any other target supplies the place.
    const auto target =
        SurveyFlow::askPlace(survey, dialogs, app, typed.location, main.clock().now());
    if (target && target->place.isEmpty())
        return false;
    if (target) {
        typed.location = target->place;
        // A survey without an operator's name does not wipe out the name that was typed.
        if (!target->operatorName.isEmpty())
            typed.operatorName = target->operatorName;
    }
    // Checked after the survey's place and operator have been filled in, so that those texts are
    // covered as well.
    const QStringList unstorable =
        Cp1252::unstorable(typed.location + typed.operatorName + typed.comment);
    if (!unstorable.isEmpty()) {
        dialogs.message(app.T(106), app.T(121).arg(unstorable.join(QStringLiteral(", "))),
                        Dialogs::Icon::Exclamation);
        return false;
    }
    // The suggestion is the survey's path if there is a target, otherwise the grid folder. An
    // empty answer ends the save with the note still open.
    const QString path =
        SaveName::ask(dialogs, app.T(106), target ? target->suggestedPath : gridFolder(app),
                      app.T(104), QStringLiteral("txt"), app.T(36));
    if (path.isEmpty())
        return false;

    // Taken once and used twice: in the settings written to the file and in the picture's name, so
    // that the two agree.
    const QChar letter = quantityLetter();
    // The fields are filled by position, so the order here must match GridSettings.
    const GridSettings settings{
        main.listIndex(Control::cmbMessTyp), 0,     0, 0, main.listIndex(Control::cmbMessDT),
        main.listIndex(Control::cmbMessT),   letter};
    if (const auto error = run.save(path, typed, settings, [&app](int n) { return app.T(n); })) {
        // The note stays open with its texts, so the user can try another place.
        showFailure(119, *error);
        return false;
    }
    lblFilename->setText(path);
    // The place and operator may have come from the survey; the dialog takes them over and so
    // shows what the file holds.
    note->setNote(typed);
    note->hide();
    // The survey gets the file only after it has been written, so a failed save adds no member.
    if (target)
        SurveyFlow::join(survey, dialogs, app, path, SurveyMember::Kind::Grid, target->place);

    const QImage picture = CopyBoxToClipboard(picPrinter);
    const QString picturePath = GridFile::pictureName(path, letter);
    QString where = app.T(202).arg(QDir::toNativeSeparators(path));
    // A picture that cannot be written is told to the user but does not undo the save: the values
    // are already in their file. The closing message then leaves out the picture's path.
    if (const auto error = GridPictureFile::write(picturePath, picture))
        showFailure(119, *error);
    else
        where += QLatin1Char('\n') + app.T(203).arg(QDir::toNativeSeparators(picturePath));
    dialogs.message(app.T(106), where, Dialogs::Icon::Information);
    return true;
}

// The common first steps of both ways to open a file. They run before the file is read, so
// lblDatei is empty afterwards if the opening fails or is cancelled.
void GridWindow::prepareOpening() {
    MainFrame& main = mainFrame();
    // Typed notes stay until a file actually replaces them.
    noteDialog()->keepAndHide();
    main.imgMenu_Click(6);
    cmdDrawPicture->setEnabled(true);
    cmdInfo->setEnabled(true);
    lblDatei->clear();
}

void GridWindow::AufzeichnungLaden() {
    const AppState& app = mainFrame().app();
    prepareOpening();
    // The dialog starts in the grid folder. A cancelled choice gives an empty path, and nothing is
    // loaded.
    const QString path = mainFrame().dialogs().openFile(app.T(118), gridFolder(app), app.T(104));
    if (!path.isEmpty())
        loadGridFile(path);
}

bool GridWindow::openMeasurementFile(const QString& path) {
    // The path is already known here, so no dialog asks for it; the result tells the caller
    // whether the file was taken over.
    prepareOpening();
    return loadGridFile(path);
}

bool GridWindow::loadGridFile(const QString& path) {
    MainFrame& main = mainFrame();
    const AppState& app = main.app();
    const GridFile::ReadOptions options{app.DecimalMode, app.T(19), GridFile::mainWindowLists(app)};
    const GridFileRead read =
        main.session().gridRun().open(path, options, RangeEntries(), FilterEntries(app));
    if (!read.ok()) {
        // Nothing of a damaged file is taken over: the window keeps what it showed.
        showFailure(179, *read.error);
        return false;
    }
    // Runs only after a successful open, because it reads the values, range and filter back from
    // the run.
    showOpened(read, path);
    return true;
}

void GridWindow::showOpened(const GridFileRead& read, const QString& path) {
    MainFrame& main = mainFrame();
    const GridFileContent& c = read.content;
    lblDatei->setText(QDir::toNativeSeparators(path));
    lblDatei->setToolTip(lblDatei->text());
    // The file's values were judged by nobody here: no verdict until the next capture.
    verdictPoint_ = 0;
    showVerdict();
    lblAufzeichnungsbeginn->setText(LocaleDates::fileDateTime(c.note.date));
    noteDialog()->setNote(c.note);

    const AppState& app = main.app();
    const GridSettings& s = c.settings;
    // Range and filter are taken from the run after opening, as list positions and texts, and both
    // the status line and the boxes use them.
    const GridRangeFilter held = main.session().gridRun().rangeFilter();
    const int range = held.rangeIndex;
    const int filter = held.filterIndex;
    const QString& rangeText = held.rangeText;
    const QString& filterText = held.filterText;
    lblStatus->setText(rangeText + QStringLiteral(", ") + filterText);
    showAllPoints();

    // The port kind stays as the user chose it: a Demo from the file would make the next Start
    // record random values. Range and filter are taken over for the next measurement, said so
    // where the user sees it.
    const bool changed = main.listIndex(Control::cmbMessBereich) != range ||
                         main.listIndex(Control::cmbMessFilter) != filter;
    main.selectListIndex(Control::cmbMessBereich, range);
    main.selectListIndex(Control::cmbMessFilter, filter);
    main.selectListIndex(Control::cmbMessDT, s.interval);
    main.selectListIndex(Control::cmbMessT, s.duration);
    lblHinweis->setText(changed ? app.T(45).arg(rangeText.trimmed(), filterText.trimmed())
                                : QString());
    // Has to come before the map is drawn further down, which takes its colours from scale_.
    SetScale();

    // A map of the measurement shown before would not belong to these values.
    picRF->clearMap();
    // A letter outside GXYZ, such as K, gives -1 and leads to the branch without a map. Y gives 2,
    // the third option.
    const qsizetype quantity = QuantityLetters.indexOf(s.letter);
    if (quantity >= 0) {
        lblMsg->show();
        lblMsg->repaint();
        optPicture[static_cast<std::size_t>(quantity)]->setChecked(true);
        // Called directly, since setChecked does not emit idClicked. It stores the component that
        // the drawing on the next line reads from the session.
        optPicture_Click(static_cast<int>(quantity));
        cmdDrawPicture_Click();
        lblMsg->hide();
    } else {
        // Saved again, the measurement keeps its letter K.
        options_->setExclusive(false);
        for (QRadioButton* option : optPicture)
            option->setChecked(false);
        options_->setExclusive(true);
    }
    lblFilename->setText(path);
}

void GridWindow::PrintRFMess() {
    // Uses the same picture of picPrinter that saving writes to the picture file, so print and
    // file show the same content.
    printPage(printHeading(), CopyBoxToClipboard(picPrinter));
}

void GridWindow::closeEvent(QCloseEvent* event) {
    // Drawing and the note are switched off as the window closes; startMeasurement and
    // prepareOpening switch them on again.
    cmdDrawPicture->setEnabled(false);
    cmdInfo->setEnabled(false);
    WorkingWindow::closeEvent(event);
}

} // namespace orma
