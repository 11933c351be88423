#include "windows/recording/RecordingWindow.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/DateOrderQuestion.h"
#include "base/UserTexts.h"
#include "common/Cp1252.h"
#include "common/FileDate.h"
#include "common/LocaleDates.h"
#include "common/SaveName.h"
#include "common/Twips.h"
#include "design/AxisColours.h"
#include "design/DesignFont.h"
#include "model/EventEditing.h"
#include "model/FilledNotice.h"
#include "model/MeasurementSession.h"
#include "probe/DurIraLink.h"
#include "recording/BufferFiles.h"
#include "recording/ByteFile.h"
#include "recording/ChartCursor.h"
#include "recording/RecordingBreakdown.h"
#include "recording/RecordingCsv.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingRecovery.h"
#include "recording/RecordingStatistics.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/WindowCapture.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/ClassNightPage.h"
#include "windows/recording/RecordingChart.h"
#include "windows/recording/RecordingFileCommands.h"
#include "windows/recording/RecordingNoteDialog.h"
#include "windows/recording/RecordingValueColumn.h"
#include "windows/recording/StatisticsPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace orma {

namespace {

using Control = MainFrame::Control;

constexpr int BoxLeft = 60, BoxTop = 540, BoxWidth = 13350, BoxHeight = 8745;
constexpr int ColumnLeft = 11220, ColumnWidth = 1725;
constexpr int ArrowTwips = 255;
// The time left, and the end of the recording, between the chart's heading and its grid icons.
constexpr int ProgressLeft = 5760, ProgressTop = 645, ProgressWidth = 2460, ProgressHeight = 285;
// The print buffer box picPrinter, which the chart box's picture is placed into for printing.
constexpr int PrinterWidth = 13405, PrinterHeight = 9720;

const QString ErrorTitle = QStringLiteral("ORMA : Error");

const QColor StartColour(0, 0, 255);      // &HFF0000&, lblZeit0 and its arrow
const QColor FrameGrey(0xC0, 0xC0, 0xC0); // &HC0C0C0&
const QColor AlarmColour(0xb0, 0x00, 0x00);
// Value boxes while the probe gives nothing fresh: the figures are old, or there are none.
const QColor StaleColour(0x90, 0x90, 0x90);
const QString NoValue = QStringLiteral("---");
const QColor CursorBack(0xff, 0xff, 0xe1); // a tool tip's pale yellow
// The cursor's label stands this far right of and below the pointer.
constexpr int CursorOffset = 14;
// Colour keys of E, x, y, z: the colours of their curves.
const QColor KeyColours[4] = {AxisColours::E, AxisColours::X, AxisColours::Y, AxisColours::Z};

} // namespace

RecordingWindow::RecordingWindow(MainFrame& main, QWidget* parent)
    : WorkingWindow(main, QStringLiteral("frmAktMess"), parent), chkBuffer(new QCheckBox(this)),
      chart_(new RecordingChart(*this, main.session().recordingRun(), main.app())) {
    picPrint = chart_->picPrint;
    shpRaster = chart_->shpRaster;
    Label13 = chart_->Label13;
    lblxraster = chart_->lblxraster;
    Image3 = chart_->Image3;
    Image4 = chart_->Image4;
    imgPfeil0 = chart_->imgPfeil0;
    imgPfeil1 = chart_->imgPfeil1;
    lblZeit0 = chart_->lblZeit0;
    lblZeit1 = chart_->lblZeit1;
    lblCursor = chart_->lblCursor;
    cmdleft = chart_->cmdleft;
    Slider1 = chart_->Slider1;
    cmdRight = chart_->cmdRight;
    cmdAlles = chart_->cmdAlles;
    chkSkala = chart_->chkSkala;
    tmrArrow = chart_->tmrArrow;
    connect(chart_, &RecordingChart::sampleShown, this, [this](int index) {
        const RecordingSample& s = cycle().samples().at(index);
        showValues({QString::number(s.E), QString::number(s.X), QString::number(s.Y),
                    QString::number(s.Z)});
        judge(s.E);
    });
    connect(chart_, &RecordingChart::viewChanged, this, &RecordingWindow::refreshStatistics);

    chkBuffer->setObjectName(QStringLiteral("chkBuffer"));
    chkBuffer->setGeometry(tw(8640), tw(150), tw(4725), tw(225));
    WorkingWindow::setColours(chkBuffer, Qt::white, Qt::transparent, false);
    chkBuffer->setChecked(true);
    chkBuffer->raise();
    connect(chkBuffer, &QCheckBox::toggled, this, &RecordingWindow::chkBuffer_Click);

    prgDauer = new QProgressBar(this);
    prgDauer->setObjectName(QStringLiteral("prgDauer"));
    // Over the free end of the chart's heading row, as a child of the window and not of the
    // chart box: copies and printouts keep the chart as it is.
    prgDauer->setGeometry(tw(ProgressLeft), tw(ProgressTop), tw(ProgressWidth), tw(ProgressHeight));
    prgDauer->setRange(0, 1000);
    prgDauer->setFont(designFont(8.25, true));
    prgDauer->setAlignment(Qt::AlignCenter);
    prgDauer->hide();
    lblBeendet = new QLabel(this);
    lblBeendet->setObjectName(QStringLiteral("lblBeendet"));
    lblBeendet->setGeometry(tw(ProgressLeft), tw(ProgressTop), tw(ProgressWidth),
                            tw(ProgressHeight));
    lblBeendet->setAlignment(Qt::AlignCenter);
    lblBeendet->setFont(designFont(8.25, true));
    WorkingWindow::setColours(lblBeendet, Qt::white, QColor(0x1b, 0x7a, 0x3a), true);
    lblBeendet->hide();

    lblTitelE = addLabel(QStringLiteral("lblTitelE"), 1500, 90, 7905, 315);
    lblTitelE->setFont(designFont(12, true));

    column_ = std::make_unique<RecordingValueColumn>(picPrint);
    const RecordingValueColumn& column = *column_;
    lblGes = column.lblGes;
    lblErsatzFSt = column.lblErsatzFSt;
    Picture10 = column.Picture10;
    lblX = column.lblX;
    lblxWert = column.lblxWert;
    Picture7 = column.Picture7;
    lblY = column.lblY;
    lblyWert = column.lblyWert;
    Picture8 = column.Picture8;
    lblZ = column.lblZ;
    lblzWert = column.lblzWert;
    Picture9 = column.Picture9;
    lblBeginn = column.lblBeginn;
    lblAufzeichnungsbeginn = column.lblAufzeichnungsbeginn;
    lblDauer = column.lblDauer;
    lblZeit = column.lblZeit;
    lblHinweis = column.lblHinweis;
    lblStatus = column.lblStatus;

    // Over the chart's empty corner, outside the chart box, so copies and printouts keep the
    // chart as it is.
    cmdStatistik = new QPushButton(this);
    cmdStatistik->setObjectName(QStringLiteral("cmdStatistik"));
    cmdStatistik->setCheckable(true);
    cmdStatistik->setGeometry(tw(60), tw(600), tw(1500), tw(360));
    statistics = new StatisticsPanel(mainFrame().app(), this);
    statistics->hide();
    connect(statistics, &StatisticsPanel::scopeChanged, this, &RecordingWindow::refreshStatistics);
    connect(statistics, &StatisticsPanel::nightChanged, this, [this](const NightSpan& night) {
        mainFrame().app().Night = night;
        refreshStatistics();
    });
    connect(cmdStatistik, &QPushButton::toggled, this, [this](bool on) {
        statistics->setVisible(on);
        refreshStatistics();
    });

    cmdInfo = new QPushButton(this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    cmdInfo->setGeometry(tw(11580), tw(9300), tw(1845), tw(405));
    cmdInfo->setFont(designFont(9.75));
    // In the right column below the status, outside the chart box (copies and printouts keep
    // the chart as it is) and right of where the last time label can stand.
    cmdEreignis = new QPushButton(this);
    cmdEreignis->setObjectName(QStringLiteral("cmdEreignis"));
    cmdEreignis->setGeometry(tw(11580), tw(8220), tw(1725), tw(405));
    cmdEreignis->setFont(designFont(9.75));
    cmdEreignisse = new QPushButton(this);
    cmdEreignisse->setObjectName(QStringLiteral("cmdEreignisse"));
    cmdEreignisse->setGeometry(tw(11580), tw(8685), tw(1725), tw(405));
    cmdEreignisse->setFont(designFont(9.75));
    cmdEreignisse->setMenu(new QMenu(cmdEreignisse));
    // One key, whatever has the focus in the main window; a text box takes its letters first.
    keyEreignis = new QShortcut(QKeySequence(Qt::Key_M), this);
    connect(cmdEreignis, &QPushButton::clicked, this, &RecordingWindow::cmdEreignis_Click);
    connect(keyEreignis, &QShortcut::activated, this, &RecordingWindow::cmdEreignis_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &RecordingWindow::cmdInfo_Click);

    // The session records; this window shows what it reports.
    RecordingRun& recording = main.session().recordingRun();
    connect(&recording, &RecordingRun::cleared, this, &RecordingWindow::MessungLoeschen);
    connect(&recording, &RecordingRun::ticked, this, &RecordingWindow::showTick);
    connect(&recording, &RecordingRun::finished, this, &RecordingWindow::showFinished);
    connect(&recording, &RecordingRun::bufferingStopped, this,
            &RecordingWindow::showBufferingStopped);
    connect(&recording, &RecordingRun::eventsChanged, this, &RecordingWindow::showEvents);
    connect(&recording, &RecordingRun::noteChanged, this, &RecordingWindow::showNoteChange);

    placeContentBox(picPrint, BoxLeft, BoxTop, BoxWidth, BoxHeight);
    chart_->canvas().setSize(picPrint->size(), devicePixelRatioF());
    Form_Load();
    // A dialog open from the last recording now edits and saves this one.
    showNoteChange();
    showEvents();
    showFilled();
}

const ChartCanvas& RecordingWindow::chart() const {
    return chart_->canvas();
}

const ChartNavigation& RecordingWindow::navigation() const {
    return chart_->navigation();
}

RecordingRun& RecordingWindow::run() const {
    return mainFrame().session().recordingRun();
}

const RecordingCycle& RecordingWindow::cycle() const {
    return run().cycle();
}

const RecordingNote& RecordingWindow::note() const {
    return run().data().note;
}

RecordingNoteDialog* RecordingWindow::findNoteDialog() const {
    // The dialog belongs to the main window, which outlives every recording window.
    return window()->findChild<RecordingNoteDialog*>(QStringLiteral("frmInfoLangzeitMess"),
                                                     Qt::FindDirectChildrenOnly);
}

RecordingNoteDialog* RecordingWindow::noteDialog() {
    RecordingNoteDialog* dialog = findNoteDialog();
    if (!dialog)
        dialog = new RecordingNoteDialog(mainFrame().app(), window());
    dialog->attach(this, run());
    // The note is the recording's: it leaves the screen with the recording window.
    connect(this, &QObject::destroyed, dialog, &QWidget::hide, Qt::UniqueConnection);
    return dialog;
}

void RecordingWindow::showNoteChange() {
    if (RecordingNoteDialog* dialog = findNoteDialog())
        dialog->attach(this, run());
}

RecordingWindow::~RecordingWindow() {
    tmrArrow->stop();
}

QLabel* RecordingWindow::addLabel(const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(picPrint);
    label->setObjectName(name);
    label->setGeometry(tw(left), tw(top), tw(width), tw(height));
    return label;
}

void RecordingWindow::Form_Load() {
    const AppState& app = mainFrame().app();
    lblWindow()->setText(app.T(46));
    chkBuffer->setText(app.T(185));
    lblTitelE->setText(app.T(166));
    column_->setTexts(app);
    cmdInfo->setText(app.T(57));
    cmdInfo->setToolTip(app.T(64));
    cmdStatistik->setText(app.T(591));
    cmdEreignis->setText(app.T(600));
    cmdEreignis->setToolTip(app.T(601));
    cmdEreignisse->setText(app.T(584));
    cmdEreignisse->setToolTip(app.T(602));
    limitsChanged();

    run().load();
    chkBuffer->setChecked(run().buffering());
    chart_->setTexts();
    chart_->blankLinDiagram(RecordingChart::TimeDivisions, QStringLiteral("E"));
}

void RecordingWindow::limitsChanged() {
    const AppState& app = mainFrame().app();
    std::vector<double> lines;
    QStringList labels;
    for (const LimitMark& m : FieldLimits::marks(app.Limits)) {
        lines.push_back(m.nT);
        labels << FieldLimits::markLabel(app.Limits.set, m, app);
    }
    chart_->setLimitLines(std::move(lines), std::move(labels));
    judge(judged_);
    refreshStatistics();
}

void RecordingWindow::refreshStatistics() {
    if (!statistics->isVisible())
        return;
    const AppState& app = mainFrame().app();
    // A few milliseconds for twelve hours, and only while the panel is open.
    int first = 0, count = cycle().SampleCount();
    if (statistics->showsSpan()) {
        const ChartGeometry::Window shown = chart_->canvas().window();
        first = shown.first;
        count = shown.last >= shown.first ? shown.last - shown.first + 1 : 0;
    }
    const std::optional<double> limit = FieldLimits::activeLimit(app.Limits);
    statistics->show(RecordingStatistics::summarize(cycle().samples(), first, count, limit,
                                                    run().data().gaps,
                                                    statistics->includesFilled()),
                     app.Limits, app.T(statistics->showsSpan() ? 593 : 592));
    statistics->classesAndNight->setNight(app.Night);
    statistics->showBreakdown(RecordingBreakdown::of(cycle().samples(), first, count, app.Limits,
                                                     limit, app.Night, run().data().gaps,
                                                     statistics->includesFilled()),
                              app.Limits);
    // The panel's size is taken as design pixels and shown at the window's factor; its texts
    // are already at their shown size, so ask for the size they need before that factor.
    const qreal factor = DesignScale::of(statistics);
    const QSize needed = statistics->sizeHint();
    statistics->resize(qCeil(needed.width() / factor), qCeil(needed.height() / factor));
    statistics->move(tw(3600), tw(1500));
    statistics->raise();
}

int RecordingWindow::eventSample() const {
    const int count = cycle().SampleCount();
    if (count <= 0)
        return -1;
    return run().running() ? count - 1 : chart_->sliderSample();
}

void RecordingWindow::cmdEreignis_Click() {
    // Taken before the question: the recording runs on while the text is typed.
    EventEditing::add(mainFrame().session(), mainFrame().dialogs(), eventSample());
}

void RecordingWindow::editEvent(int index) {
    EventEditing::edit(mainFrame().session(), mainFrame().dialogs(), index);
}

void RecordingWindow::showEvents() {
    const MeasurementSession& session = mainFrame().session();
    const QList<RecordingEvent>& events = session.recording().events;
    std::vector<EventMark> marks;
    marks.reserve(static_cast<std::size_t>(events.size()));
    for (const RecordingEvent& e : events)
        marks.push_back({e.sample, e.text});
    chart_->setEventMarks(std::move(marks));
    // The list is made anew; an entry chosen from it may be what runs this.
    QMenu* menu = cmdEreignisse->menu();
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        a->deleteLater();
    }
    for (int i = 0; i < events.size(); ++i) {
        QAction* a = menu->addAction(EventEditing::listText(session, i));
        connect(a, &QAction::triggered, this, [this, i] { editEvent(i); });
    }
    cmdEreignisse->setEnabled(!events.isEmpty());
    // Nothing to mark before the first sample.
    cmdEreignis->setEnabled(session.recording().count > 0);
    // The key marks only where the button would.
    keyEreignis->setEnabled(cmdEreignis->isEnabled());
}

void RecordingWindow::showValues(const std::array<QString, 4>& texts) {
    column_->showValues(texts);
}

void RecordingWindow::showStale(bool stale, bool neverRead) {
    column_->showStale(stale, neverRead);
}

void RecordingWindow::judge(std::optional<double> resultant) {
    judged_ = resultant;
    const AppState& app = mainFrame().app();
    column_->showVerdict(judged_ ? FieldVerdict::of(app.Limits, *judged_, app) : std::nullopt);
}

void RecordingWindow::MessungLoeschen() {
    judge(std::nullopt);
    showEvents();
    showNoteChange();
    lblAufzeichnungsbeginn->clear();
    lblZeit->clear();
    chart_->clear(RecordingFormat::clockText(
        RecordingFormat::secondsOfDay(mainFrame().clock().now().time())));
    probeNotice_.clear();
    probeTip_.clear();
    probeAlarm_ = false;
    bufferNotice_.clear();
    lblBeendet->hide();
    showFilled();
}

void RecordingWindow::startMeasurement() {
    const MeasurementSettings& s = mainFrame().session().settings();
    lblStatus[1]->setText(s.rangeText.trimmed() + QLatin1Char('\n') + s.filterText);
}

void RecordingWindow::stopMeasurement() {
    StopMessung();
}

void RecordingWindow::rangeChanged() {
    chart_->blankLinDiagram(RecordingChart::TimeDivisions, QStringLiteral("E"));
    // The recording stays, drawn against the axis of the range it was recorded in.
    if (!run().running() && cycle().SampleCount() > 0)
        chart_->Slider1_Change(Slider1->value());
}

void RecordingWindow::StopMessung() {
    MainFrame& main = mainFrame();
    main.session().stop();
    prgDauer->hide();
    lblStatus[1]->setText(main.app().T(169));
    if (cycle().SampleCount() >= 1)
        chart_->setSlider(cycle().SampleCount() - 1, cycle().SampleCount() - 1);
}

void RecordingWindow::showTick(const RecordingTick& r) {
    const AppState& app = mainFrame().app();
    if (!r.tickText.isEmpty())
        mainFrame().setStatusPanel(3, r.tickText);
    lblZeit0->show();
    lblZeit1->show();
    lblZeit->setText(r.elapsedText);
    if (!r.ended)
        showProgress(r.progress);
    showValues(r.valueTexts);
    showStale(r.stale, r.neverRead);
    // The value as stored is judged, as the statistics judge it; an old one is not.
    if (r.stale || r.neverRead)
        judge(std::nullopt);
    else
        judge(r.storedIndex >= 0 ? cycle().samples().at(r.storedIndex).E
                                 : std::lround(r.reading.resultant));
    if (!r.probeNotice.isEmpty() || probeAlarm_ != r.probeFailing) {
        probeNotice_ = r.probeNotice;
        probeAlarm_ = r.probeFailing;
        probeTip_ = describe(r.probeProblem, app);
        showNotices();
    }
    if (r.filledSeconds > 0)
        showFilled();
    if (r.ended || r.storedIndex < 0)
        return;
    if (r.storedIndex == 0) {
        lblAufzeichnungsbeginn->setText(shownStart());
        showEvents();
    }
    chart_->showRecorded(r.storedIndex);
}

void RecordingWindow::showProgress(const RecordingProgress& progress) {
    const AppState& app = mainFrame().app();
    prgDauer->setValue(progress.permille());
    prgDauer->setFormat(app.T(900).arg(SecondsToClock(progress.left())));
    prgDauer->setToolTip(
        app.T(914).arg(SecondsToClock(progress.elapsed), SecondsToClock(progress.total)));
    prgDauer->setVisible(run().running());
    prgDauer->raise();
}

void RecordingWindow::showFinished(const QString& durationText, bool bufferFull) {
    // Said where it stays in view: nobody need be there when an unattended night ends.
    prgDauer->hide();
    lblBeendet->setText(mainFrame().app().T(901));
    lblBeendet->setToolTip(mainFrame().app().T(914).arg(SecondsToClock(run().progress().elapsed),
                                                        SecondsToClock(run().progress().total)));
    lblBeendet->show();
    lblBeendet->raise();
    lblZeit->setText(durationText);
    if (cycle().SampleCount() >= 1)
        chart_->setSlider(cycle().SampleCount() - 1, cycle().SampleCount() - 1);
    if (bufferFull)
        mainFrame().dialogs().message(mainFrame().app().T(63), mainFrame().app().T(173),
                                      Dialogs::Icon::Critical);
}

void RecordingWindow::showBufferingStopped(const FileError& error) {
    const AppState& app = mainFrame().app();
    {
        const QSignalBlocker quiet(chkBuffer);
        chkBuffer->setChecked(false);
    }
    bufferNotice_ = app.T(62);
    chkBuffer->setToolTip(describe(error, app));
    showNotices();
    mainFrame().dialogs().message(app.T(60),
                                  app.T(61) + QStringLiteral("\n\n") + describe(error, app),
                                  Dialogs::Icon::Exclamation);
}

void RecordingWindow::showFilled() {
    const AppState& app = mainFrame().app();
    const RecordingData& data = run().data();
    chart_->setFilledSpans(data.gaps);
    filledNotice_ = FilledNotice::shortText(data, app);
    filledTip_ = FilledNotice::fullText(data, app);
    showNotices();
    refreshStatistics();
}

void RecordingWindow::showNotices() {
    QStringList lines;
    // While the probe fails its notice says so; once it is over, the spans of filled seconds
    // say with their true lengths what the notice said of the last failure alone (shown both,
    // the box ran under the buttons below it).
    if (!probeNotice_.isEmpty() && (probeAlarm_ || filledNotice_.isEmpty()))
        lines << probeNotice_;
    if (!bufferNotice_.isEmpty())
        lines << bufferNotice_;
    if (!filledNotice_.isEmpty())
        lines << filledNotice_;
    lblHinweis->setText(lines.join(QStringLiteral("\n\n")));
    // The box has room for a few spans of filled seconds; its tool tip lists them all.
    QStringList tips;
    if (!probeTip_.isEmpty())
        tips << probeTip_;
    if (!filledTip_.isEmpty())
        tips << filledTip_;
    lblHinweis->setToolTip(tips.join(QStringLiteral("\n\n")));
    // Several notices at once ran out of the small box mid-sentence.
    fitWrappedFont(lblHinweis, 8.25, true);
}

void RecordingWindow::chkBuffer_Click(bool checked) {
    if (checked) {
        chkBuffer->setToolTip(QString());
        bufferNotice_.clear();
        showNotices();
    }
    run().setBuffering(checked);
}

void RecordingWindow::cmdInfo_Click() {
    RecordingNoteDialog* dialog = noteDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

RecordingFileCommands RecordingWindow::files() const {
    return RecordingFileCommands(mainFrame(), run());
}

bool RecordingWindow::AufzeichnungSpeichern() {
    const RecordingFileCommands::Saved saved = files().save();
    if (!saved.shownPath.isEmpty())
        lblStatus[2]->setText(saved.shownPath);
    return saved.ok;
}

void RecordingWindow::AufzeichnungOeffnen() {
    if (run().running())
        return;
    const AppState& app = mainFrame().app();
    const QString path =
        mainFrame().dialogs().openFile(app.T(186), files().recordingFolder(), app.T(104));
    if (!path.isEmpty())
        openRecordingFile(path);
}

bool RecordingWindow::openRecordingFile(const QString& path) {
    if (run().running())
        return false;
    return showOpened(run().open(path, mainFrame().dialogs(), mainFrame().app().T(186)),
                      QDir::toNativeSeparators(path));
}

bool RecordingWindow::recoverRecording() {
    if (run().running())
        return false;
    const QString dataPath = BufferFiles(mainFrame().app().DataFolder).dataPath();
    return showOpened(run().recover(mainFrame().dialogs(), mainFrame().app().T(186)),
                      QDir::toNativeSeparators(dataPath));
}

bool RecordingWindow::showOpened(const RecordingRun::OpenOutcome& opened, const QString& name) {
    MainFrame& main = mainFrame();
    const AppState& app = main.app();
    const RecordingFileRead& read = opened.read;
    if (!opened.shown) {
        files().tellOpened(opened);
        return false;
    }
    const RecordingHeader& h = read.header;
    // The end of the recording shown before is not this file's.
    lblBeendet->hide();
    prgDauer->hide();
    chart_->follow();
    lblStatus[2]->setText(name);
    lblAufzeichnungsbeginn->setText(shownStart());
    lblZeit->setText(run().data().elapsedText);
    showNoteChange();
    // Selecting an entry runs the box's own reaction, as a user's choice does; a setting the
    // file does not name stays as it is.
    const auto select = [&main](Control box, int index) {
        if (index >= 0)
            main.selectListIndex(box, index);
    };
    select(Control::cmbMessBereich, read.rangeIndex);
    select(Control::cmbMessFilter, read.filterIndex);
    lblStatus[1]->setText(read.headerLost ? app.T(27)
                                          : h.range.trimmed() + QLatin1Char('\n') + h.filter);
    select(Control::cmbMessDT, read.intervalIndex);
    chart_->setTexts();
    chart_->blankLinDiagram(RecordingChart::TimeDivisions, QStringLiteral("E"));
    showEvents();
    showFilled();
    const int last = read.samples - 1;
    if (last >= 0) {
        lblZeit0->show();
        lblZeit1->show();
        main.setStatusPanel(3, QLatin1Char(' ') + QString::number(last));
        chart_->setSlider(last, last);
    } else {
        showValues({});
        judge(std::nullopt);
        chart_->setSlider(0, 0);
    }

    files().tellOpened(opened);
    return true;
}

QString RecordingWindow::shownStart() const {
    const RecordingData& d = run().data();
    return d.start.isValid() ? LocaleDates::dateTime(d.start) : d.startText.trimmed();
}

QString RecordingWindow::printHeadingLine() const {
    return printHeading() + QStringLiteral(", Notiz: ") + note().date + QStringLiteral(", ") +
           note().operatorName + QStringLiteral(", ") + note().location;
}

void RecordingWindow::PrintAktMess() {
    const QImage shot = CopyBoxToClipboard(picPrint);
    // The chart box's picture in the top left corner of the print buffer box, whose size
    // gives the printed picture its proportions (200 x 145 mm).
    const qreal ratio = shot.isNull() ? devicePixelRatioF() : shot.devicePixelRatio();
    QImage picture(QSize(tw(PrinterWidth), tw(PrinterHeight)) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(picPrint->palette().color(QPalette::Window));
    {
        QPainter p(&picture);
        p.drawImage(QPoint(0, 0), shot);
    }
    printPage(printHeadingLine(), picture);
}

void RecordingWindow::exportMeasurement() {
    files().exportCsv();
    // Asked during the export, the start may be known from now on.
    lblAufzeichnungsbeginn->setText(shownStart());
}

void RecordingWindow::closeEvent(QCloseEvent* event) {
    tmrArrow->stop();
    WorkingWindow::closeEvent(event);
}

} // namespace orma
