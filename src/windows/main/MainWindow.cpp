/*
 * Builds the main window and routes the commands of menus, toolbar and side menu to the working
 * window of the session's mode. The session holds mode, data and settings; this window hands it
 * the box selections and, on each stateChanged, brings controls, panels and the recent files into
 * line. Mode switches and starts go through imgMenu_Click, which asks about unsaved data, closes
 * the old windows and makes a new one, while opening a file keeps a window already there. The
 * controls have to be built before captions and selections are applied to them.
 */
#include "windows/main/MainWindow.h"

#include "report/SurveyAssessment.h"
#include "survey/SurveyFlow.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"
#include "common/LocaleDates.h"
#include "common/Twips.h"
#include "probe/HidTransport.h"
#include "recording/BufferFiles.h"
#include "recording/MeasurementFileCheck.h"
#include "recording/RecordingRecovery.h"
#include "report/SessionReport.h"
#include "windows/calibration/CalibrationWindow.h"
#include "windows/display/DisplayWindow.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/SvgPixmap.h"
#include "windows/grid/GridWindow.h"
#include "windows/main/AxisPanelText.h"
#include "windows/main/SideMenu.h"
#include "windows/main/StatusPanel.h"
#include "windows/probe/ConnectionTestWindow.h"
#include "windows/probe/DiagnosisWindow.h"
#include "windows/recording/RecordingWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace orma {

namespace {

// The boxes that imgMenuDispatch and mnuAnwKalib_Click make visible again. box() returns a widget
// for each of these five, so both loops use its result without a null test.
constexpr FrameControl SettingBoxes[] = {FrameControl::cmbMessTyp, FrameControl::cmbMessBereich,
                                         FrameControl::cmbMessFilter, FrameControl::cmbMessDT,
                                         FrameControl::cmbMessT};

// The call must name orma::svgIcon in full: inside this unnamed namespace the plain name finds
// this one-argument function and hides the other, which takes the sizes.
QIcon svgIcon(const char* resource) {
    return orma::svgIcon(QString::fromLatin1(resource), {16, 24, 32, 48});
}

} // namespace

// Where the services bring no viewer, the window's own systemViewer_ takes its place. The body
// loads the kept settings, builds the controls, applies the selections and ends with the
// connection test in front; the recovery offer and the survey wait for the event loop.
MainWindow::MainWindow(const Services& services, const BoxSelections& selections,
                       const QStringList& startupNotes, QWidget* parent)
    : QMainWindow(parent), app_(services.app), dialogs_(services.dialogs), clock_(services.clock),
      random_(services.random), hid_(services.hid),
      viewer_(services.viewer ? *services.viewer : systemViewer_),
      session_(services.app, services.clock, services.random, services.hid, services.monotonic,
               services.acquisition, services.bufferWriting),
      mdi_(new QMdiArea(this)), keeper_(services.app, services.dialogs) {
    setObjectName(QStringLiteral("MDIForm1"));
    // Before any window reads the night span; lines that were skipped go to the notices.
    QStringList notes = startupNotes;
    notes << keeper_.load();
    // The name is handed over before operatorChanged is connected, so what was just loaded does
    // not go straight back into keepOperator.
    session_.setOperatorName(keeper_.operatorName());
    connect(&session_, &MeasurementSession::operatorChanged, this,
            [this](const QString& name) { keeper_.keepOperator(name); });
    setWindowTitle(baseTitle_);
    setWindowIcon(svgIcon(":/img/app.svg"));

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sideMenu = new SideMenu(central);
    row->addWidget(sideMenu);
    row->addWidget(mdi_, 1);
    mdi_->setBackground(QColor(0xd8, 0xdd, 0xe6));
    // Where the working window cannot shrink any further, the working area scrolls.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets eventFilter see the area's resizes, on which the working windows are scaled anew.
    mdi_->installEventFilter(this);
    setCentralWidget(central);
    connect(sideMenu, &SideMenu::itemClicked, this, &MainWindow::imgMenu_Click);
    connect(&session_, &MeasurementSession::sampleRead, this, &MainWindow::showSample);
    connect(&session_, &MeasurementSession::unitChecked, this, [this](const LangText& why) {
        if (!why.isEmpty())
            showNotice(describe(why, app_));
    });
    // These four run in the order of their connection: the controls, the calibration panel, the
    // recent files, then the clearing of panel 3 when recording mode is left.
    connect(&session_, &MeasurementSession::stateChanged, this, &MainWindow::applyControlStates);
    connect(&session_, &MeasurementSession::stateChanged, this, &MainWindow::showCalibrationState);
    connect(&session_, &MeasurementSession::stateChanged, this, &MainWindow::noteHeldFiles);
    connect(&session_, &MeasurementSession::stateChanged, this, &MainWindow::followMode);

    // These three come before setCaptions, which writes into the actions, boxes and panels they
    // make and reads the menu shortcuts for the tool tips.
    buildMenus();
    buildToolbar();
    buildStatusBar();
    setCaptions();

    // The state steps of the start, in their order.
    resize(tw(15360), tw(11520));
    fitToScreen();
    FillPortKinds();
    cmbMessT->clear();
    cmbMessT->addItems(DurationEntries(app_));
    // The defaults go in first, then the selections passed in; in the second call a box emits a
    // change just where its index differs from the default.
    applySelections(BoxSelections{});
    applySelections(selections);
    // Called by hand because a box whose index stays the same emits nothing, and FillPortKinds
    // fills its box silently; without this the session could be left without the full set.
    selectionChanged();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1_Timer);
    Timer1->start();
    // Run once by hand so that date and time are there at once and not a second later.
    Timer1_Timer();

    // The connection test is the first working window to be shown; the session's mode is left as
    // it is.
    mnuAnschluss_Click();

    if (!notes.isEmpty())
        showNotice(notes.join(QStringLiteral("; ")));
    // Asked once the window is on the screen, not while it is being built.
    QTimer::singleShot(0, this, &MainWindow::offerRecordingRecovery);
    QTimer::singleShot(0, this, &MainWindow::reopenSurvey);
}

MainWindow::~MainWindow() = default;

// --- building -----------------------------------------------------------------------------

void MainWindow::buildMenus() {
    // Entries whose text comes from the language table are made empty here and get it in
    // setCaptions. The order of the calls is the order in the menu.
    QMenuBar* bar = menuBar();
    mnuDatei = bar->addMenu(QString());
    mnuReplay = mnuDatei->addAction(QString(), this, &MainWindow::mnuReplay_Click);
    mnuReplay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuZuletzt = mnuDatei->addMenu(QString());
    mnuZuletzt->setObjectName(QStringLiteral("mnuZuletzt"));
    // Filled anew at each opening, so that a file deleted or opened since the last time shows its
    // present state.
    connect(mnuZuletzt, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    mnuSpeichern = mnuDatei->addAction(QString(), this, &MainWindow::mnuSpeichern_Click);
    mnuSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuExportCsv = mnuDatei->addAction(QString(), this, &MainWindow::mnuExportCsv_Click);
    mnuExportCsv->setObjectName(QStringLiteral("mnuExportCsv"));
    mnuBildSpeichern = mnuDatei->addAction(QString(), this, &MainWindow::mnuBildSpeichern_Click);
    mnuBildSpeichern->setObjectName(QStringLiteral("mnuBildSpeichern"));
    mnuDatei->addSeparator();
    mnuDrucken = mnuDatei->addAction(QString(), this, &MainWindow::mnuDrucken_Click);
    mnuDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuDruckenPdf = mnuDatei->addAction(QString(), this, &MainWindow::mnuDruckenPdf_Click);
    // Whoever enables or disables printing, the PDF entry follows it.
    connect(mnuDrucken, &QAction::enabledChanged, mnuDruckenPdf, &QAction::setEnabled);
    mnuBerichtPdf = mnuDatei->addAction(QString(), this, &MainWindow::mnuBerichtPdf_Click);
    mnuBerichtPdf->setObjectName(QStringLiteral("mnuBerichtPdf"));
    mnuDatei->addSeparator();
    mnuNeueBegehung = mnuDatei->addAction(QString(), this, &MainWindow::mnuNeueBegehung_Click);
    mnuNeueBegehung->setObjectName(QStringLiteral("mnuNeueBegehung"));
    mnuBegehungOeffnen =
        mnuDatei->addAction(QString(), this, &MainWindow::mnuBegehungOeffnen_Click);
    mnuBegehungOeffnen->setObjectName(QStringLiteral("mnuBegehungOeffnen"));
    mnuBegehungMessungen = mnuDatei->addMenu(QString());
    mnuBegehungMessungen->setObjectName(QStringLiteral("mnuBegehungMessungen"));
    mnuBegehungAufnehmen =
        mnuDatei->addAction(QString(), this, &MainWindow::mnuBegehungAufnehmen_Click);
    mnuBegehungAufnehmen->setObjectName(QStringLiteral("mnuBegehungAufnehmen"));
    mnuBegehungBewerten =
        mnuDatei->addAction(QString(), this, &MainWindow::mnuBegehungBewerten_Click);
    mnuBegehungBewerten->setObjectName(QStringLiteral("mnuBegehungBewerten"));
    mnuBegehungSchliessen =
        mnuDatei->addAction(QString(), this, &MainWindow::mnuBegehungSchliessen_Click);
    mnuBegehungSchliessen->setObjectName(QStringLiteral("mnuBegehungSchliessen"));
    // The survey commands do not touch the menu themselves: they act on the survey, whose signal
    // brings the member list, the enabled entries and the window title up to date.
    connect(&session_.survey(), &OpenSurvey::changed, this, &MainWindow::surveyChanged);
    mnuDatei->addSeparator();
    mnuBeenden = mnuDatei->addAction(QString(), this, &QWidget::close);

    mnuEdit = bar->addMenu(QString());
    mnuCopy = mnuEdit->addAction(QString(), this, &MainWindow::mnuCopy_Click);

    mnuMess = bar->addMenu(QString());
    mnuDisplay = mnuMess->addAction(QString(), this, [this] { imgMenu_Click(1); });
    mnuAnwLangzeit = mnuMess->addAction(QString(), this, [this] { imgMenu_Click(3); });
    mnuAnwRechteck = mnuMess->addAction(QString(), this, [this] { imgMenu_Click(4); });
    mnuMess->addSeparator();
    mnuMessStart = mnuMess->addAction(QString(), this, [this] {
        // Events already waiting are handled before imgMenu_Click reads the mode, so a switch
        // still in the queue takes effect before the start.
        QCoreApplication::processEvents();
        imgMenu_Click(5);
    });
    mnuMessStart->setShortcut(QKeySequence(Qt::Key_F5));
    mnuMessStop = mnuMess->addAction(QString(), this, [this] {
        QCoreApplication::processEvents();
        imgMenu_Click(6);
    });
    mnuMessStop->setShortcut(QKeySequence(Qt::Key_F6));

    mnuExtras = bar->addMenu(QString());
    mnuAnwKalib = mnuExtras->addAction(QString(), this, &MainWindow::mnuAnwKalib_Click);
    mnuTest = mnuExtras->addAction(QString(), this, &MainWindow::mnuTest_Click);
    // Qt does not fire the shortcut of a hidden action, which is why the diagnosis has a QShortcut
    // of its own at the end of this function.
    mnuTest->setVisible(false);
    mnuAnschluss = mnuExtras->addAction(QString(), this, &MainWindow::mnuAnschluss_Click);
    mnuGrenzwerte = mnuExtras->addMenu(QString());
    // An action group is exclusive by default, so a click on one entry unchecks the former one
    // without code here.
    auto* limitGroup = new QActionGroup(this);
    for (int set = 0; set < LimitSetCount; ++set) {
        QAction* a =
            mnuGrenzwerte->addAction(QString(), this, [this, set] { chooseLimitSet(set); });
        a->setCheckable(true);
        limitGroup->addAction(a);
        // The index is the numeric value of the LimitSet; setCaptions and chooseLimitSet find an
        // entry by casting the set.
        mnuLimit[static_cast<std::size_t>(set)] = a;
    }
    mnuExtras->addSeparator();
    mnuSaveSetup = mnuExtras->addAction(QString(), this, &MainWindow::SaveComboBoxes);

    mnuHilfe = bar->addMenu(QStringLiteral("?"));
    mnuHilfe->addAction(QStringLiteral("Hilfe zu RKT40"));
    mnuHilfe->addAction(QStringLiteral("Über..."));
    mnuHilfe->menuAction()->setVisible(false);

    // The diagnosis entry is hidden; service staff reach it by its key combination.
    auto* diagnosis = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")), this);
    connect(diagnosis, &QShortcut::activated, this, &MainWindow::mnuTest_Click);
}

// The buttons call the same slots as their menu entries, so a command behaves alike from both
// places. The setting boxes sit in one holder of fixed width, which keeps the toolbar's layout
// independent of the length of their entries.
void MainWindow::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    tlbEnd = Toolbar1->addAction(svgIcon(":/img/tb-end.svg"), QString(), this, &QWidget::close);
    Toolbar1->addSeparator();
    tlbReplay = Toolbar1->addAction(svgIcon(":/img/tb-open.svg"), QString(), this,
                                    &MainWindow::mnuReplay_Click);
    tlbSpeichern = Toolbar1->addAction(svgIcon(":/img/tb-save.svg"), QString(), this,
                                       &MainWindow::mnuSpeichern_Click);
    tlbDrucken = Toolbar1->addAction(svgIcon(":/img/tb-print.svg"), QString(), this,
                                     &MainWindow::mnuDrucken_Click);
    tlbDruckenPdf = Toolbar1->addAction(svgIcon(":/img/tb-pdf.svg"), QString(), this,
                                        &MainWindow::mnuDruckenPdf_Click);
    tlbDruckenPdf->setObjectName(QStringLiteral("tlbDruckenPdf"));
    // The PDF button has no control of its own in action(): it follows the print button, just as
    // the PDF menu entry follows mnuDrucken.
    connect(tlbDrucken, &QAction::enabledChanged, tlbDruckenPdf, &QAction::setEnabled);
    Toolbar1->addSeparator();

    auto* holder = new QWidget(Toolbar1);
    holder->setObjectName(QStringLiteral("Placeholder"));
    holder->setFixedWidth(tw(9700));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(6);
    // Each box joins the row with stretch 1, so the five share the holder's width evenly as far as
    // their own minimum widths allow.
    auto makeBox = [&](const char* name) {
        auto* b = new QComboBox(holder);
        b->setObjectName(QString::fromLatin1(name));
        b->setEditable(false);
        QFont f = b->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        b->setFont(f);
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(b, 1);
        return b;
    };
    cmbMessTyp = makeBox("cmbMessTyp");
    cmbMessBereich = makeBox("cmbMessBereich");
    cmbMessFilter = makeBox("cmbMessFilter");
    cmbMessDT = makeBox("cmbMessDT");
    cmbMessT = makeBox("cmbMessT");
    Toolbar1->addWidget(holder);

    // The range entries need no language texts and go in before any slot is connected, so this
    // fill calls nothing. The filter and interval boxes wait for setCaptions.
    cmbMessBereich->addItems(RangeEntries());
    connect(cmbMessTyp, &QComboBox::currentIndexChanged, this, &MainWindow::cmbMessTyp_Click);
    // The session knows the selections before any box reacts to its own change.
    for (QComboBox* b : {cmbMessTyp, cmbMessBereich, cmbMessFilter, cmbMessDT, cmbMessT})
        connect(b, &QComboBox::currentIndexChanged, this, &MainWindow::selectionChanged);
    connect(cmbMessTyp, &QComboBox::currentIndexChanged, this, &MainWindow::cmbMessTyp_Click);
    connect(cmbMessBereich, &QComboBox::currentIndexChanged, this,
            &MainWindow::cmbMessBereich_Click);
}

// A notice stays for 15 seconds, and a new one starts the time afresh. In recording mode the text
// is dropped, not kept for later. The tool tip takes the full text because the panel shortens what
// does not fit.
void MainWindow::showNotice(const QString& text) {
    // Panel 3 belongs to the recording; elsewhere it carries short notices. A status-bar
    // message would hide the reading panels, which must stay in view.
    if (session_.mode() == MeasMode::Recording)
        return;
    setStatusPanel(3, text);
    Panels[3]->setToolTip(text);
    noticeTimer_->start();
}

void MainWindow::buildStatusBar() {
    // Index 0 is a filler here and in the widths, so that 1 to 7 are the panel numbers the rest of
    // the class uses. Panel 3 alone has a stretch factor and takes the width the others leave.
    const QStringList designTexts{QString(),   QString(),   app_.T(349), QString(),
                                  app_.T(350), app_.T(351), app_.T(352), app_.T(353)};
    const int widths[8] = {0, 90, 80, 160, 80, 80, 80, 130};
    for (int i = 1; i <= 7; ++i) {
        // Panel 3 carries messages of any length: they end in "..." rather than mid-word.
        auto* panel = new StatusPanel(
            designTexts[i], i == 3 ? StatusPanel::Overflow::Elide : StatusPanel::Overflow::Grow,
            statusBar());
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        panel->setAlignment(i == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        statusBar()->addWidget(panel, i == 3 ? 1 : 0);
        Panels[static_cast<std::size_t>(i)] = panel;
    }
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(15000);
    connect(noticeTimer_, &QTimer::timeout, this, [this] {
        // The mode is tested again because recording may have been entered during the 15 seconds;
        // the panel then holds the sample count, which must not be wiped.
        if (session_.mode() != MeasMode::Recording)
            setStatusPanel(3, QString());
    });
}

// Needs menus, toolbar and status bar to be there. Filling the filter and interval boxes emits
// their changes, so selectionChanged already runs from here while other boxes are still empty; the
// constructor applies the wanted selections afterwards.
void MainWindow::setCaptions() {
    const AppState& a = app_;
    mnuDatei->setTitle(a.T(1));
    mnuReplay->setText(a.T(2));
    mnuSpeichern->setText(a.T(3));
    mnuExportCsv->setText(a.T(196));
    mnuDrucken->setText(a.T(4));
    mnuDruckenPdf->setText(a.T(195));
    mnuBerichtPdf->setText(a.T(SessionReport::MenuText));
    mnuNeueBegehung->setText(a.T(SurveyFlow::NewText));
    mnuBegehungOeffnen->setText(a.T(SurveyFlow::OpenText));
    mnuBegehungMessungen->setTitle(a.T(SurveyFlow::MembersText));
    mnuBegehungAufnehmen->setText(a.T(SurveyFlow::TakeInText));
    mnuBegehungBewerten->setText(a.T(SurveyAssessment::MenuText));
    mnuBegehungSchliessen->setText(a.T(SurveyFlow::CloseText));
    // Sets the member list, the survey entries and the title for the state at the start, when no
    // change of the survey has been signalled yet.
    surveyChanged();
    mnuBeenden->setText(a.T(5));
    mnuEdit->setTitle(a.T(6));
    mnuCopy->setText(a.T(7));
    mnuMess->setTitle(a.T(8));
    mnuDisplay->setText(a.T(9));
    mnuAnwLangzeit->setText(a.T(10));
    mnuAnwRechteck->setText(a.T(11));
    mnuMessStart->setText(a.T(12));
    mnuMessStop->setText(a.T(13));
    mnuExtras->setTitle(a.T(14));
    mnuAnwKalib->setText(a.T(15));
    mnuTest->setText(a.T(16));
    mnuAnschluss->setText(a.T(17));
    mnuSaveSetup->setText(a.T(18));
    mnuGrenzwerte->setTitle(a.T(571));
    for (int set = 0; set < LimitSetCount; ++set) {
        QAction* limit = mnuLimit[static_cast<std::size_t>(set)];
        limit->setText(a.T(FieldLimits::nameText(static_cast<LimitSet>(set))));
        limit->setToolTip(a.T(FieldLimits::sourceText(static_cast<LimitSet>(set))));
        limit->setChecked(static_cast<int>(a.Limits.set) == set);
    }
    sideMenu->Command1()->setText(a.T(8));
    // Item 1 takes text 9 and items 3 to 6 take 10 to 13 (item 3: 3 + 7 = 10), the same texts as
    // the matching entries of the measurement menu. Item 2 is left out.
    for (int i : {1, 3, 4, 5, 6})
        sideMenu->lblMenu(i)->setText(a.T(i == 1 ? 9 : i + 7));
    mnuZuletzt->setTitle(a.T(902));
    mnuBildSpeichern->setText(a.T(907));
    tlbEnd->setToolTip(a.T(20));
    // The toolbar's buttons name the keys of their menu entries.
    tlbReplay->setToolTip(withShortcut(a.T(21), mnuReplay->shortcut()));
    tlbSpeichern->setToolTip(withShortcut(a.T(22), mnuSpeichern->shortcut()));
    tlbDrucken->setToolTip(withShortcut(a.T(23), mnuDrucken->shortcut()));
    sideMenu->imgMenu(5)->setToolTip(withShortcut(a.T(12), mnuMessStart->shortcut()));
    sideMenu->imgMenu(6)->setToolTip(withShortcut(a.T(13), mnuMessStop->shortcut()));
    tlbEnd->setText(a.T(20));
    tlbReplay->setText(a.T(21));
    tlbSpeichern->setText(a.T(22));
    tlbDrucken->setText(a.T(23));
    tlbDruckenPdf->setToolTip(a.T(195));
    tlbDruckenPdf->setText(a.T(195));
    cmbMessTyp->setToolTip(a.T(24));
    cmbMessBereich->setToolTip(a.T(25));
    cmbMessFilter->setToolTip(a.T(26));
    cmbMessDT->setToolTip(a.T(28));
    cmbMessT->setToolTip(a.T(29));
    // addItems appends, so the box is emptied first; otherwise a second run would double the
    // entries.
    cmbMessFilter->clear();
    cmbMessFilter->addItems(FilterEntries(a));
    cmbMessDT->clear();
    cmbMessDT->addItems(IntervalEntries(a));
    cmbMessDT->setCurrentIndex(0);
    // A 0 means that no tip is set here: index 0 is no panel, and panel 3 gets its tip from
    // showNotice. Panel 7's 150 is also the tip showCalibrationState goes back to.
    const int tips[8] = {0, 74, 75, 0, 144, 145, 146, 150};
    for (int i = 1; i <= 7; ++i)
        if (tips[i] != 0)
            Panels[static_cast<std::size_t>(i)]->setToolTip(a.T(tips[i]));
}

// The boxes must be filled beforehand, since in an empty one any index leaves -1. Each index that
// changes emits at once, so the session sees mixtures of old and new selections until the last box
// is set.
void MainWindow::applySelections(const BoxSelections& s) {
    cmbMessT->setCurrentIndex(s.MessT);
    cmbMessTyp->setCurrentIndex(s.MessTyp);
    cmbMessBereich->setCurrentIndex(s.MessBereich);
    cmbMessFilter->setCurrentIndex(s.MessFilter);
    cmbMessDT->setCurrentIndex(s.MessDT);
}

// --- MainFrame ----------------------------------------------------------------------------

QComboBox* MainWindow::box(Control control) const {
    // A null result tells the callers that the control is no box; applyControlStates and
    // isControlEnabled then go on to action() and sideMenuItem().
    switch (control) {
    case Control::cmbMessTyp:
        return cmbMessTyp;
    case Control::cmbMessBereich:
        return cmbMessBereich;
    case Control::cmbMessFilter:
        return cmbMessFilter;
    case Control::cmbMessDT:
        return cmbMessDT;
    case Control::cmbMessT:
        return cmbMessT;
    default:
        return nullptr;
    }
}

int MainWindow::listIndex(Control control) const {
    // The -1 returned below stands for a control that is no box as well as for a box without a
    // selection; listText gives an empty text in both cases.
    const QComboBox* b = box(control);
    return b ? b->currentIndex() : -1;
}

QString MainWindow::listText(Control control) const {
    const QComboBox* b = box(control);
    return b ? b->currentText() : QString();
}

QAction* MainWindow::action(Control control) const {
    switch (control) {
    case Control::mnuAnschluss:
        return mnuAnschluss;
    case Control::mnuAnwKalib:
        return mnuAnwKalib;
    case Control::mnuTest:
        return mnuTest;
    case Control::tlbReplay:
        return tlbReplay;
    case Control::tlbSpeichern:
        return tlbSpeichern;
    case Control::tlbDrucken:
        return tlbDrucken;
    case Control::mnuReplay:
        return mnuReplay;
    case Control::mnuSpeichern:
        return mnuSpeichern;
    case Control::mnuDrucken:
        return mnuDrucken;
    case Control::mnuExportCsv:
        return mnuExportCsv;
    case Control::mnuBerichtPdf:
        return mnuBerichtPdf;
    case Control::mnuCopy:
        return mnuCopy;
    case Control::mnuBildSpeichern:
        return mnuBildSpeichern;
    case Control::mnuRecent:
        // A submenu is represented in its parent menu by its menuAction; disabling that greys the
        // whole submenu.
        return mnuZuletzt->menuAction();
    case Control::mnuDisplay:
        return mnuDisplay;
    case Control::mnuAnwLangzeit:
        return mnuAnwLangzeit;
    case Control::mnuAnwRechteck:
        return mnuAnwRechteck;
    case Control::mnuMessStart:
        return mnuMessStart;
    case Control::mnuMessStop:
        return mnuMessStop;
    default:
        return nullptr;
    }
}

namespace {

// Side-menu item 1..6 of an imgMenu control, 0 for any other control.
int sideMenuItem(MainFrame::Control control) {
    // Counts from imgMenu1: that control gives 1, the one five places further gives 6, and the
    // next would give 7 and so yields 0. This relies on the six side-menu controls standing next
    // to each other in the enumeration.
    const int item = static_cast<int>(control) - static_cast<int>(MainFrame::Control::imgMenu1) + 1;
    return item >= 1 && item <= 6 ? item : 0;
}

} // namespace

void MainWindow::selectListIndex(Control control, int index) {
    QComboBox* b = box(control);
    // QComboBox drops its selection when given an index outside its list; here such an index
    // leaves the selection as it is.
    if (b && index >= 0 && index < b->count())
        b->setCurrentIndex(index);
}

void MainWindow::applyControlStates() {
    // The state is taken once, so that every control of this pass is judged by the same one. A
    // control that is neither box, action nor side-menu item is passed over, and the PDF entries
    // follow through enabledChanged.
    const UiState state = session_.uiState();
    for (int c = 0; c < FrameControlCount; ++c) {
        const auto control = static_cast<Control>(c);
        const bool on = enabled(control, state);
        if (QComboBox* b = box(control))
            b->setEnabled(on);
        else if (QAction* a = action(control))
            a->setEnabled(on);
        else if (const int item = sideMenuItem(control))
            sideMenu->setItemEnabled(item, on);
    }
}

bool MainWindow::isControlEnabled(Control control) const {
    // The diagnosis entry is hidden, and Qt reports a hidden action as disabled; its key
    // combination still follows the table.
    if (control == Control::mnuTest)
        return enabled(control, session_.uiState());
    // From here on the answer is the state of the widget or action itself, as applyControlStates
    // last set it, and not a fresh look at the table.
    if (const QComboBox* b = box(control))
        return b->isEnabled();
    if (const QAction* a = action(control))
        return a->isEnabled();
    if (const int item = sideMenuItem(control))
        return sideMenu->isItemEnabled(item);
    return false;
}

QString MainWindow::statusPanel(int panel) const {
    // No label is made for panel 0 or beyond 7, so reading such a number gives an empty text, and
    // setStatusPanel ignores it.
    if (panel < 1 || panel > 7)
        return QString();
    return Panels[static_cast<std::size_t>(panel)]->text();
}

void MainWindow::setStatusPanel(int panel, const QString& text) {
    if (panel >= 1 && panel <= 7)
        Panels[static_cast<std::size_t>(panel)]->setText(text);
}

// --- working windows ----------------------------------------------------------------------

WorkingWindow* MainWindow::activeWorkingWindow() const {
    // With no current sub-window the topmost one counts, which is the last in stacking order. With
    // no sub-window at all the index is 0 - 1 = -1, for which value() returns the null default
    // instead of reaching outside the list.
    const QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub)
        sub = mdi_->subWindowList(QMdiArea::StackingOrder)
                  .value(mdi_->subWindowList().size() - 1, nullptr);
    return sub ? qobject_cast<WorkingWindow*>(sub->widget()) : nullptr;
}

void MainWindow::showWorkingWindow(WorkingWindow* window) {
    // Looks for the sub-window that already holds this window. A window shown before is then just
    // fitted again and brought to the front; adding it twice would wrap it in a second one.
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->widget() == window)
            sub = s;
    if (!sub) {
        sub = mdi_->addSubWindow(window, Qt::FramelessWindowHint);
        // Closing the sub-window deletes it, and the working window goes with it as its child.
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    fitWorkingWindow(sub);
    sub->move(0, 0);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    sub->raise();
    // The connection test counts as shown while it is in front; a file opened from it covers
    // it with the measurement's own window.
    session_.setConnectionTestShown(window == frmWAnschluss_);
}

// maximumViewportSize is the area without scroll bars, so a bar that comes or goes does not change
// the factor. A sub-window whose content is no WorkingWindow keeps its size.
void MainWindow::fitWorkingWindow(QMdiSubWindow* sub) {
    auto* window = qobject_cast<WorkingWindow*>(sub->widget());
    if (!window)
        return;
    // The window learns what hangs over its edges once it has been laid out: fitted twice.
    for (int pass = 0; pass < 2; ++pass)
        window->setDesignScale(DesignScale::fitFactor(
            mdi_->maximumViewportSize(), window->shownDesignSize(), WorkingWindow::SmallestScale));
    // The sub-window takes exactly the size of the scaled window. Where that is still larger than
    // the area, the scroll bars reach the rest.
    sub->setFixedSize(window->size());
}

void MainWindow::fitToScreen() {
    const QScreen* s = screen();
    if (!s)
        return;
    // The window frame the desktop adds is known once the window is shown.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
    const QSize room = s->availableGeometry().size() - frame;
    // With 1366 x 728 available and a frame of 16 x 39 the room is 1350 x 689, and a window of
    // 1024 x 768 becomes 1024 x 689. The minimum size hint is cut to the room too, so it cannot
    // push the window beyond the screen.
    const QSize fitting = size().boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room));
    if (fitting != size())
        resize(fitting);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_ && event->type() == QEvent::Resize)
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            fitWorkingWindow(sub);
    // The event is watched, not consumed: the area still receives its resize and lays itself out.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Fitted a second time, now that the frame around the window can be measured; the constructor
    // had to do without it.
    fitToScreen();
}

void MainWindow::closeWorkingWindow(WorkingWindow* window) {
    if (!window)
        return;
    // The window lives on until its deletion; what the runs report from now on is not its to
    // show (a second message box, a chart drawn unseen).
    const QObjectList runs{&session_.displayRun(), &session_.recordingRun(), &session_.gridRun()};
    for (QObject* run : runs) {
        // disconnect takes away the connections to exactly this receiver. Those that end at a
        // child of the window, such as a label or a drawing area, need the inner loop.
        run->disconnect(window);
        for (QObject* child : window->findChildren<QObject*>())
            run->disconnect(child);
    }
    for (QMdiSubWindow* s : mdi_->subWindowList()) {
        if (s->widget() == window) {
            // The area gives up the sub-window here, so nobody else would delete it. The deletion
            // is deferred because the call can come from the window's own code, as when the
            // connection test's button runs the mode switch.
            mdi_->removeSubWindow(s);
            s->hide();
            s->deleteLater();
            return;
        }
    }
    // Reached by a window that no sub-window of the area holds, for instance one made but not yet
    // shown.
    window->hide();
    window->deleteLater();
}

void MainWindow::unloadWindow(QWidget* window) {
    auto* w = qobject_cast<WorkingWindow*>(window);
    // Without the null test, a widget that is no WorkingWindow would equal an empty frmWAnschluss_
    // and reset the connection test's state. Each branch clears its member before the window is
    // closed, so that modeWindow() no longer hands out a window about to go.
    if (w && w == frmWAnschluss_) {
        frmWAnschluss_ = nullptr;
        session_.setConnectionTestShown(false);
        // A test still running ends unseen; its window no longer waits for it.
        session_.setConnectionTesting(false);
    } else if (w == frmWTest_)
        frmWTest_ = nullptr;
    else if (w == frmKalibF_)
        frmKalibF_ = nullptr;
    else if (w == frmDisplay_)
        frmDisplay_ = nullptr;
    else if (w == frmAktMess_)
        frmAktMess_ = nullptr;
    else if (w == frmRFMess_)
        frmRFMess_ = nullptr;
    closeWorkingWindow(w);
}

void MainWindow::closeSixWindows() {
    // A measurement does not outlive its window.
    session_.stop();
    // The list copies the pointers first, so unloadWindow may clear the members while the loop is
    // running. Windows that are not open are null and skipped.
    for (WorkingWindow* w : std::initializer_list<WorkingWindow*>{
             frmWAnschluss_, frmWTest_, frmKalibF_, frmDisplay_, frmAktMess_, frmRFMess_})
        if (w)
            unloadWindow(w);
}

void MainWindow::openSavedMeasurement(MeasMode measMode) {
    // A cancelled question leaves mode and window as they are. For a mode other than recording or
    // grid, measuringWindow returns null and no window is opened.
    if (!mayReplaceMeasurement())
        return;
    session_.setMode(measMode);
    if (WorkingWindow* window = measuringWindow(measMode)) {
        showWorkingWindow(window);
        window->openMeasurement();
    }
    applyControlStates();
}

// Keeps a window that is already there, unlike imgMenuDispatch, which replaces it. A new one gets
// its sub-window from showWorkingWindow, which the callers run next. Modes without saved files get
// null.
WorkingWindow* MainWindow::measuringWindow(MeasMode measMode) {
    // The window is made when it is not there; it opens the file.
    if (measMode == MeasMode::Recording) {
        if (!frmAktMess_)
            frmAktMess_ = new RecordingWindow(*this);
        return frmAktMess_;
    }
    if (measMode == MeasMode::Grid) {
        if (!frmRFMess_)
            frmRFMess_ = new GridWindow(*this);
        return frmRFMess_;
    }
    return nullptr;
}

// --- setting boxes ------------------------------------------------------------------------

void MainWindow::FillPortKinds() {
    // Keeps clear() and addItems() from reporting -1 and then 0 as if the user had chosen them.
    // The caller has to pass the selection on afterwards, as the constructor does with
    // selectionChanged.
    const QSignalBlocker quiet(cmbMessTyp);
    cmbMessTyp->clear();
    cmbMessTyp->addItems(PortKindEntries());
}

void MainWindow::SaveComboBoxes() {
    const BoxSelections s{cmbMessTyp->currentIndex(), cmbMessBereich->currentIndex(),
                          cmbMessFilter->currentIndex(), cmbMessDT->currentIndex(),
                          cmbMessT->currentIndex()};
    // Without a data folder the selections cannot be kept; the start said so once, but the
    // user asked for them to be saved now.
    LangText folderError;
    if (app_.DataFolder.isEmpty() || !EnsureFolder(app_.DataFolder, &folderError)) {
        const QString reason =
            app_.DataFolder.isEmpty() ? app_.T(328) : describe(folderError, app_);
        dialogs_.message(app_.T(18).trimmed(), app_.T(740) + QStringLiteral("\n\n") + reason,
                         Dialogs::Icon::Warning);
        return;
    }
    const QString path = QDir(app_.DataFolder).filePath(SettingsFile::FileName());
    auto error = SettingsFile::write(path, s);
    // The limits are written after the box settings and only if those went well. Either failure
    // ends in the same message, and success is told only when both writes returned no error.
    if (!error)
        error =
            LimitFile::write(QDir(app_.DataFolder).filePath(LimitFile::FileName()), app_.Limits);
    if (error)
        dialogs_.message(QStringLiteral("ORMA : Error"), describe(*error, app_),
                         Dialogs::Icon::Critical);
    else // in every mode: during a recording its status panel is not free for a notice
        dialogs_.message(app_.T(18).trimmed(), app_.T(201).arg(QDir::toNativeSeparators(path)),
                         Dialogs::Icon::Information);
}

void MainWindow::chooseLimitSet(int set) {
    if (set < 0 || set >= LimitSetCount)
        return;
    // The user's own value is carried along whichever set is chosen, so it is offered again when
    // the user set is picked later.
    LimitChoice choice{static_cast<LimitSet>(set), app_.Limits.userNT};
    if (choice.set == LimitSet::User) {
        const auto value = dialogs_.askNumber(app_.T(571), app_.T(556) + QStringLiteral(" (nT)"),
                                              app_.Limits.userNT, FieldLimits::UserMinimum,
                                              FieldLimits::UserMaximum);
        if (!value) {
            // The click has already checked the user entry while app_.Limits is unchanged, so the
            // mark goes back to the set still in force.
            mnuLimit[static_cast<std::size_t>(app_.Limits.set)]->setChecked(true);
            return;
        }
        choice.userNT = *value;
    }
    app_.Limits = choice;
    // Kept at once: the next start compares with the same limits.
    keeper_.keepLimits(app_.Limits);
    mnuLimit[static_cast<std::size_t>(set)]->setChecked(true);
    // Comes after app_.Limits holds the new choice, which the windows then show. A window outside
    // the present mode is told as well, so that it does not keep the marks of the old limits.
    for (WorkingWindow* w :
         {static_cast<WorkingWindow*>(frmAktMess_), static_cast<WorkingWindow*>(frmDisplay_),
          static_cast<WorkingWindow*>(frmRFMess_)})
        if (w)
            w->limitsChanged();
}

WorkingWindow* MainWindow::modeWindow() const {
    // The mode can be set while its window is not open, and then the member returned is null. That
    // is why the callers test the result before using it.
    switch (session_.mode()) {
    case MeasMode::Grid:
        return frmRFMess_;
    case MeasMode::Recording:
        return frmAktMess_;
    case MeasMode::Display:
        return frmDisplay_;
    case MeasMode::Calibration:
        return frmKalibF_;
    case MeasMode::Diagnosis:
        return frmWTest_;
    case MeasMode::None:
        return nullptr;
    }
    return nullptr;
}

void MainWindow::cmbMessTyp_Click() {
    // The port kind concerns just these two windows here; in the other modes the change reaches
    // the session through selectionChanged alone.
    if (session_.mode() == MeasMode::Recording || session_.mode() == MeasMode::Display)
        if (WorkingWindow* w = modeWindow())
            w->portKindChanged();
}

void MainWindow::cmbMessBereich_Click() {
    // The recording draws its empty chart for the range; the display puts the limit marks on
    // the new full scale; an empty grid's legend follows the box.
    if (isMeasuringMode(session_.mode()))
        if (WorkingWindow* w = modeWindow())
            w->rangeChanged();
}

void MainWindow::sendRangeAndFilterUnlessDemo() {
    session_.sendRangeAndFilter(session_.selected());
}

void MainWindow::selectionChanged() {
    // All five boxes are read at each change, so the session gets a whole set and not a
    // difference. A box still empty gives -1, which happens while setCaptions fills the filter
    // box; fromSelections has to cope with that.
    session_.select(MeasurementSettings::fromSelections(
        app_, cmbMessTyp->currentIndex(), cmbMessBereich->currentIndex(),
        cmbMessFilter->currentIndex(), cmbMessDT->currentIndex(), cmbMessT->currentIndex()));
}

void MainWindow::showCalibrationState() {
    // Panel 7 is written by nothing else; while neutral factors stand in for a factor file, a
    // running measurement says there that its readings are uncalibrated.
    StatusPanel* panel = Panels[7];
    // Both conditions are needed: neutral factors alone, with nothing being measured, leave the
    // panel with text 353 and tip 150, the ones it was built with.
    const bool uncalibrated = session_.measuring() && app_.Factors.Uncalibrated;
    panel->setText(uncalibrated ? app_.T(744) : app_.T(353));
    panel->setToolTip(uncalibrated ? app_.T(743) : app_.T(150));
}

void MainWindow::showSample(const ProbeSample& sample) {
    // Panels 4, 5, 6 show the last usable raw readings the read-out keeps.
    if (sample.simulated)
        return;
    // Axis 0 goes to panel 4 and axis 2 to panel 6. A held reading of -512 on axis 2 puts "-512"
    // into panel 6, while an axis whose rawHeld is false gets an empty text whatever raw contains.
    for (std::size_t axis = 0; axis < 3; ++axis)
        setStatusPanel(
            4 + static_cast<int>(axis),
            axisPanelText(sample.rawHeld[axis] ? std::optional(sample.raw[axis]) : std::nullopt));
}

// --- mode switching -----------------------------------------------------------------------

void MainWindow::imgMenu_Click(int item) {
    // The work lies in a function of its own so that each of its early returns leads back here and
    // the controls are set in every case.
    imgMenuDispatch(item);
    // The mode may have changed: the table decides anew.
    applyControlStates();
}

// Items 1, 3 and 4 switch to display, recording and grid; 5 starts and 6 stops. A start contains a
// switch: it calls imgMenu_Click again for the present mode, so a measurement begins in a new
// window. The questions come before the windows are closed, so a refusal leaves the present one in
// place.
void MainWindow::imgMenuDispatch(int item) {
    if (item < 1 || item > 6)
        return;
    // Read before anything changes. The buffer question, the inner switch and the session's start
    // all use this copy and so mean the same mode.
    const MeasMode mode = session_.mode();
    // Start and Stop belong to the three measuring modes; elsewhere (calibration, diagnosis,
    // the connection test) a measurement would run where nobody sees it.
    if ((item == 5 || item == 6) && (!isMeasuringMode(mode) || frmWAnschluss_))
        return;
    // A switch or a start replaces what is on screen: the user says what becomes of unsaved
    // data first. The start's own switch does not ask again.
    if ((item == 5 || ((item == 1 || item == 3 || item == 4) && !starting_)) &&
        !mayReplaceMeasurement())
        return;
    // A recording's start overwrites the buffer files, and with them a recording left there
    // whose offer was declined.
    if (item == 5 && mode == MeasMode::Recording && !mayOverwriteBuffer())
        return;
    sideMenu->shpMenu(item)->hide();
    for (Control c : SettingBoxes)
        box(c)->setVisible(true);

    if (item == 1 || item == 3 || item == 4) {
        session_.setMode(item == 1   ? MeasMode::Display
                         : item == 3 ? MeasMode::Recording
                                     : MeasMode::Grid);
        if (app_.ConnectionTestActive) {
            // "Weiter " clears the flag and runs this same switch itself.
            if (frmWAnschluss_) {
                // By the time this returns, the switch has been carried out from within the click.
                // Going on would close the new window and build another.
                frmWAnschluss_->Command1_Click();
                return;
            }
            // The flag can be set with no connection test window left to click, so it is cleared
            // here and the switch goes on.
            app_.ConnectionTestActive = false;
        }
        // This also closes a window of the chosen mode, which is why the cases below assign their
        // pointers without looking for an old one.
        closeSixWindows();
        // What the session holds is what the windows show: a recording its file holds goes
        // with the window that showed it.
        if (!starting_)
            session_.recordingRun().dropIfUnchanged();
        WorkingWindow* window = nullptr;
        switch (item) {
        case 1:
            frmDisplay_ = new DisplayWindow(*this);
            frmDisplay_->lblWindow()->setText(app_.T(9));
            window = frmDisplay_;
            break;
        case 3:
            frmAktMess_ = new RecordingWindow(*this);
            frmAktMess_->lblWindow()->setText(app_.T(46));
            window = frmAktMess_;
            break;
        case 4:
            frmRFMess_ = new GridWindow(*this);
            frmRFMess_->lblWindow()->setText(app_.T(88));
            window = frmRFMess_;
            break;
        }
        showWorkingWindow(window);
        sendRangeAndFilterUnlessDemo();
        return;
    }

    if (item == 5) {
        {
            // While starting_ is set, the inner switch neither asks about unsaved data again nor
            // drops the held recording. The block ends before the session starts, so the flag is
            // back to its former value by then, even after an exception.
            const QScopedValueRollback<bool> starting(starting_, true);
            // Grid mode becomes item 4, recording item 3, and display, the one measuring mode left
            // after the check above, item 1.
            imgMenu_Click(mode == MeasMode::Grid ? 4 : mode == MeasMode::Recording ? 3 : 1);
        }
        // Done before the start because showCalibrationState reads these factors as soon as the
        // session reports a running measurement.
        UpdateFactors(app_.Factors);
        // The session starts first and the window follows, and a stop keeps the same order: in
        // startMeasurement and stopMeasurement the window finds the session already in its new
        // state.
        session_.start(mode);
        if (WorkingWindow* w = modeWindow())
            w->startMeasurement();
        return;
    }

    if (item == 6) {
        session_.stop();
        if (WorkingWindow* w = modeWindow())
            w->stopMeasurement();
    }
}

void MainWindow::mnuAnwKalib_Click() {
    if (refusedWhileMeasuring(Control::mnuAnwKalib))
        return;
    for (Control c : SettingBoxes)
        box(c)->setVisible(true);
    session_.setMode(MeasMode::Calibration);
    // A calibration window that is open is replaced, so the command begins with a new one.
    // unloadWindow clears the member at once, though the old window is deleted later.
    if (frmKalibF_)
        unloadWindow(frmKalibF_);
    frmKalibF_ = new CalibrationWindow(*this);
    showWorkingWindow(frmKalibF_);
    applyControlStates();
}

void MainWindow::mnuAnschluss_Click() {
    if (refusedWhileMeasuring(Control::mnuAnschluss))
        return;
    // Unlike calibration and diagnosis, an open connection test is kept and brought to the front
    // again, and the session's mode does not change.
    if (!frmWAnschluss_)
        frmWAnschluss_ = new ConnectionTestWindow(*this);
    session_.setConnectionTestShown(true);
    showWorkingWindow(frmWAnschluss_);
    applyControlStates();
}

void MainWindow::mnuTest_Click() {
    // The key combination calls this slot directly and does not depend on the hidden menu entry
    // being enabled, so the table has to be asked here.
    if (refusedWhileMeasuring(Control::mnuTest))
        return;
    session_.setMode(MeasMode::Diagnosis);
    if (frmWTest_)
        unloadWindow(frmWTest_);
    // The diagnosis talks over the serial line; the port kind of the measurements stays as the
    // user chose it.
    frmWTest_ = new DiagnosisWindow(*this);
    showWorkingWindow(frmWTest_);
    applyControlStates();
}

// --- file commands ------------------------------------------------------------------------

void MainWindow::mnuDrucken_Click() {
    // The table is asked here too, so that the command keeps to it even when it is called by
    // another way than its greyed entry.
    if (enabled(Control::mnuDrucken, session_.uiState()))
        if (WorkingWindow* w = modeWindow())
            w->printWindow();
}

void MainWindow::mnuDruckenPdf_Click() {
    // The PDF command has no control of its own and goes by the rule for printing.
    if (enabled(Control::mnuDrucken, session_.uiState()))
        if (WorkingWindow* w = modeWindow())
            w->printWindowToPdf();
}

void MainWindow::mnuReplay_Click() {
    if (refusedWhileMeasuring(Control::mnuReplay))
        return;
    if (session_.mode() != MeasMode::Recording && session_.mode() != MeasMode::Grid)
        return;
    // The question comes before the file dialog, and the true passed on below tells
    // openMeasurementFile that it has been answered; otherwise the user would be asked twice.
    if (!mayReplaceMeasurement())
        return;
    // One dialog for both kinds: they are both "*.txt", and the content tells them apart.
    const QString path = dialogs_.openFile(app_.T(915), measurementFolder(), app_.T(905));
    if (!path.isEmpty())
        openMeasurementFile(path, true);
}

QString MainWindow::measurementFolder() const {
    if (app_.DataFolder.isEmpty())
        return QString();
    const QDir data(app_.DataFolder);
    // In grid mode the folder is named by text 105, without surrounding blanks, and by
    // "Aufzeichnung" if that text is blank; other modes use "Aufzeichnung". If the folder is not
    // there, the dialog starts in the data folder itself.
    const QString own = session_.mode() == MeasMode::Grid && !app_.T(105).trimmed().isEmpty()
                            ? app_.T(105).trimmed()
                            : QStringLiteral("Aufzeichnung");
    return data.exists(own) ? data.filePath(own) : app_.DataFolder;
}

// The content of the file decides the mode, whatever mode the session is in. The kind is found out
// before the question about unsaved data, so a file of neither kind is refused without troubling
// the user with it. The result tells whether the window could open the file.
bool MainWindow::openMeasurementFile(const QString& path, bool asked) {
    if (!enabled(Control::mnuRecent, session_.uiState()))
        return false;
    const MeasurementKindRead kind = KindOfMeasurement(path, app_);
    if (kind.kind == MeasurementKind::None) {
        // The error is read without a test, so KindOfMeasurement has to supply one whenever it
        // returns None.
        dialogs_.message(app_.T(915), describe(*kind.error, app_), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!asked && !mayReplaceMeasurement())
        return false;
    const MeasMode mode =
        kind.kind == MeasurementKind::Recording ? MeasMode::Recording : MeasMode::Grid;
    // As the connection test opens a saved measurement: its window, made when it is not there.
    session_.setMode(mode);
    WorkingWindow* window = measuringWindow(mode);
    showWorkingWindow(window);
    const bool opened = window->openMeasurementFile(path);
    // A file that failed to open does not get into the recent list. The mode has changed by then,
    // which is why the controls are set in either case.
    if (opened)
        keeper_.addRecent(path);
    applyControlStates();
    return opened;
}

void MainWindow::openRecentFile(const QString& path) {
    if (!enabled(Control::mnuRecent, session_.uiState()))
        return;
    // The menu checked the file when it was opened, but it can vanish before the click. Such an
    // entry is reported and taken off the list.
    if (!FileExists(path)) {
        dialogs_.message(app_.T(902), app_.T(903).arg(QDir::toNativeSeparators(path)),
                         Dialogs::Icon::Exclamation);
        keeper_.removeRecent(path);
        return;
    }
    openMeasurementFile(path);
}

void MainWindow::fillRecentMenu() {
    mnuZuletzt->clear();
    const QStringList& files = keeper_.recentFiles();
    if (files.isEmpty()) {
        mnuZuletzt->addAction(app_.T(916))->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        // A copy, because the entry's lambda runs long after this loop and the keeper's list can
        // have changed by then.
        const QString path = files[i];
        // "&1 nacht.txt": the file's name with a key, its folder in the tool tip.
        QAction* a = mnuZuletzt->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this,
            [this, path] { openRecentFile(path); });
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setData(path);
        // A file that is gone stays in view, greyed, until it is chosen or pushed out.
        a->setEnabled(FileExists(path));
    }
    mnuZuletzt->setToolTipsVisible(true);
}

void MainWindow::noteHeldFiles() {
    // stateChanged comes often, so a file counts just when it differs from the one held at the
    // last call. A recording held through ten changes is added once; if the session lets it go and
    // later holds it again, the empty name in between makes it count anew.
    const QString recording = session_.recording().file;
    const QString grid = session_.grid().file;
    if (recording != heldRecording_ && !recording.isEmpty())
        keeper_.addRecent(recording);
    if (grid != heldGrid_ && !grid.isEmpty())
        keeper_.addRecent(grid);
    heldRecording_ = recording;
    heldGrid_ = grid;
}

void MainWindow::followMode() {
    // Panel 3 counts the recording's samples: in another mode, however it was reached (a
    // switch, a grid file opened), the count is not shown.
    if (shownMode_ == MeasMode::Recording && session_.mode() != MeasMode::Recording) {
        setStatusPanel(3, QString());
        Panels[3]->setToolTip(QString());
    }
    // Remembering the mode makes the clearing above happen once, on leaving the recording. Without
    // it a later state change would wipe notices that panel 3 shows in the other modes.
    shownMode_ = session_.mode();
}

QString MainWindow::withShortcut(const QString& tip, const QKeySequence& keys) {
    if (keys.isEmpty())
        return tip;
    // With English key names, the tip "Save" and Ctrl+S give "Save (Ctrl+S)"; the native form uses
    // the platform's own notation. An entry without a shortcut keeps its bare tip.
    return tip + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

void MainWindow::settingsChanged() {
    keeper_.keepChanged();
}

void MainWindow::mnuSpeichern_Click() {
    // Saving exists for the recording and the grid alone; in other modes the command does nothing.
    if (session_.mode() == MeasMode::Recording || session_.mode() == MeasMode::Grid)
        if (WorkingWindow* w = modeWindow())
            w->saveMeasurement();
}

void MainWindow::mnuBerichtPdf_Click() {
    if (enabled(Control::mnuBerichtPdf, session_.uiState()))
        SessionReport::writeAsked(session_, dialogs_, viewer_);
}

void MainWindow::mnuNeueBegehung_Click() {
    SurveyFlow::createAsked(session_.survey(), dialogs_, app_, SurveyFlow::surveysFolder(app_),
                            clock_.now().date());
}

void MainWindow::mnuBegehungOeffnen_Click() {
    SurveyFlow::openAsked(session_.survey(), dialogs_, app_, SurveyFlow::surveysFolder(app_));
}

void MainWindow::mnuBegehungAufnehmen_Click() {
    SurveyFlow::takeInAsked(session_.survey(), dialogs_, app_);
}

void MainWindow::mnuBegehungBewerten_Click() {
    SurveyAssessment::askFor(session_, dialogs_);
}

void MainWindow::mnuBegehungSchliessen_Click() {
    session_.survey().close();
}

void MainWindow::reopenSurvey() {
    SurveyFlow::reopen(session_.survey(), dialogs_, app_, SurveyFlow::remembered(app_));
}

void MainWindow::surveyChanged() {
    const OpenSurvey& survey = session_.survey();
    // The list is built anew at each change, and clear() also deletes the former entries along
    // with their lambdas.
    mnuBegehungMessungen->clear();
    for (const OpenSurvey::MemberState& m : survey.members()) {
        const QString path = QDir(survey.folder()).filePath(m.member.file);
        QAction* a = mnuBegehungMessungen->addAction(SurveyFlow::memberLabel(m, app_), this,
                                                     [this, path] { openMeasurementFile(path); });
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setEnabled(m.present);
    }
    // The list and the assessment need at least one member, while taking in and closing need just
    // an open survey. A survey that is open but still empty therefore offers only the latter two.
    mnuBegehungMessungen->menuAction()->setEnabled(!survey.members().isEmpty());
    mnuBegehungAufnehmen->setEnabled(survey.isOpen());
    mnuBegehungSchliessen->setEnabled(survey.isOpen());
    mnuBegehungBewerten->setEnabled(!survey.members().isEmpty());
    const QString caption = SurveyFlow::caption(survey, app_);
    setWindowTitle(caption.isEmpty() ? baseTitle_ : baseTitle_ + QStringLiteral(" – ") + caption);
    // The survey is stored only when its folder has changed, not when a member is added. This
    // matters at the start: setCaptions runs this function before reopenSurvey reads what was
    // remembered, so an unchanged folder must not be written.
    if (surveyRemembered_ != survey.folder()) {
        surveyRemembered_ = survey.folder();
        SurveyFlow::remember(survey, app_);
    }
}

void MainWindow::mnuExportCsv_Click() {
    if (enabled(Control::mnuExportCsv, session_.uiState()))
        if (WorkingWindow* w = modeWindow())
            w->exportMeasurement();
}

void MainWindow::offerRecordingRecovery() {
    // The offer is made once per run. It waits for the event loop, and if the window has been
    // closed by then, ended_ keeps a question from appearing after the end.
    if (recoveryOffered_ || ended_)
        return;
    recoveryOffered_ = true;
    // Nothing has written the buffer files yet in this run.
    BufferFiles::removeInterruptedWrites(app_.DataFolder);
    const std::optional<RecordingRecovery::Offer> offer =
        RecordingRecovery::pending(app_.DataFolder);
    // Without a recording waiting in the buffer files the start goes on with no question.
    if (!offer)
        return;
    const QString title = app_.T(368).arg(app_.T(46).trimmed());
    QString text = app_.T(69).arg(LocaleDates::fileDateTime(offer->start.trimmed()),
                                  QString::number(offer->samples));
    if (offer->headerLost)
        text += QStringLiteral("\n\n") + app_.T(35);
    // A refusal deletes nothing: the recording stays in the buffer files, and mayOverwriteBuffer
    // asks about it again before a new recording would overwrite it.
    if (dialogs_.ask(title, text, Dialogs::Icon::Question, Dialogs::Buttons::YesNo) !=
        Dialogs::Answer::Yes)
        return;
    // As the connection test's "Aufzeichnung laden" opens a saved recording.
    session_.setMode(MeasMode::Recording);
    if (!frmAktMess_)
        frmAktMess_ = new RecordingWindow(*this);
    showWorkingWindow(frmAktMess_);
    frmAktMess_->recoverRecording();
    applyControlStates();
}

void MainWindow::mnuBildSpeichern_Click() {
    if (enabled(Control::mnuBildSpeichern, session_.uiState()))
        if (WorkingWindow* w = modeWindow())
            w->saveContentPicture();
}

void MainWindow::mnuCopy_Click() {
    if (enabled(Control::mnuCopy, session_.uiState()))
        if (WorkingWindow* w = modeWindow())
            w->copyContentBox();
}

// --- clock and end ------------------------------------------------------------------------

bool MainWindow::refusedWhileMeasuring(Control control) {
    // False does not mean that the control is enabled, just that no running measurement stands in
    // the way. True is returned after the user has been told, so callers simply leave.
    if (!session_.measuring() || enabled(control, session_.uiState()))
        return false;
    dialogs_.message(QStringLiteral("ORMA"), app_.T(54), Dialogs::Icon::Information);
    return true;
}

// Returns true when nothing unsaved stands in the way any more: the data were saved, given up or
// not there. On false the caller must leave everything on screen as it is. A running measurement
// is ended on the way to true, so callers need not stop it.
bool MainWindow::mayReplaceMeasurement() {
    struct Kind {
        MeasMode mode;
        int question;
    };
    // Both kinds are looked at whatever the present mode, so an unsaved grid is asked about in
    // display mode too. With both unsaved there are two questions, and a cancel at the second does
    // not undo the answer to the first.
    for (const Kind kind : {Kind{MeasMode::Recording, 52}, Kind{MeasMode::Grid, 53}}) {
        const bool running = session_.measuringMode() == kind.mode;
        // Asked only when data would be lost: a running measurement with nothing unsaved (a
        // grid just saved, a recording before its first sample) ends without a question.
        if (!session_.hasUnsaved(kind.mode)) {
            if (running)
                imgMenu_Click(6);
            continue;
        }
        // Yes saves, No gives the data up, and Cancel returns before the stop below, so a running
        // measurement simply goes on.
        const Dialogs::Answer answer =
            dialogs_.choose(QStringLiteral("ORMA"), app_.T(kind.question), Dialogs::Icon::Question,
                            app_.T(55), app_.T(56), app_.T(47));
        if (answer == Dialogs::Answer::Cancel)
            return false;
        // Stopped before saving, so that the file is written from a finished measurement to which
        // no more samples are added.
        if (running)
            imgMenu_Click(6);
        if (answer == Dialogs::Answer::Yes) {
            WorkingWindow* window = kind.mode == MeasMode::Recording
                                        ? static_cast<WorkingWindow*>(frmAktMess_.data())
                                        : static_cast<WorkingWindow*>(frmRFMess_.data());
            // A missing window, a cancelled file dialog or a failed save all count as not saved.
            // The data are still held, and the caller's switch, start or close does not take
            // place.
            if (!window || !window->saveBeforeLeaving())
                return false;
        } else if (kind.mode == MeasMode::Recording) {
            // Discarding in the session, not just going on, keeps the same data from being asked
            // about again at the next switch or at the end.
            session_.recordingRun().discard();
        } else {
            session_.gridRun().discard();
        }
    }
    return true;
}

// The counterpart for a recording that exists just in the buffer files and not in the session,
// which is why mayReplaceMeasurement does not cover it. True allows the start to overwrite the
// files; with nothing unsaved in them there is no question.
bool MainWindow::mayOverwriteBuffer() {
    RecordingRun& run = session_.recordingRun();
    const std::optional<RecordingRecovery::Offer> offer = run.unsavedInBuffer();
    if (!offer)
        return true;
    const QString text = app_.T(775).arg(LocaleDates::fileDateTime(offer->start.trimmed()),
                                         QString::number(offer->samples));
    const Dialogs::Answer answer = dialogs_.choose(
        QStringLiteral("ORMA"), text, Dialogs::Icon::Question, app_.T(55), app_.T(56), app_.T(47));
    if (answer == Dialogs::Answer::Cancel)
        return false;
    // No removes the buffered recording at once, so the same question does not come back at the
    // next start.
    if (answer == Dialogs::Answer::No) {
        run.discardBuffer();
        return true;
    }
    // Saved as a recovered recording is: shown, then stored under the name the user gives.
    if (!frmAktMess_ || !frmAktMess_->recoverRecording())
        return false;
    applyControlStates();
    // A cancelled or failed save refuses the start; the recovered recording then stays on screen.
    return frmAktMess_->saveBeforeLeaving();
}

void MainWindow::Timer1_Timer() {
    const QDateTime now = clock_.now();
    // Both panels are written at each tick, so the date changes with the clock at midnight.
    setStatusPanel(1, LocaleDates::date(now.date()));
    setStatusPanel(2, LocaleDates::time(now.time()));
}

void MainWindow::HidShutdown() {
    // The link is reached through the session's useProbe and not directly. The step returns an
    // empty function, so it leaves no follow-up action.
    session_.useProbe(nullptr, [](DurIraLink& link) {
        link.shutdown();
        return std::function<void()>();
    });
}

void MainWindow::Exitus() {
    session_.useProbe(nullptr, [](DurIraLink& link) {
        // closeEvent has run HidShutdown before this, so the link may be closed already; it is
        // closed here if it is still open.
        if (link.isOpen())
            link.close();
        return std::function<void()>();
    });
    // The most recently opened window first.
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    // Works on a copy of the list, since closing takes sub-windows out of the area. close() gives
    // each window its own close event, which hiding or deleting would not.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A cancel or a failed save keeps the program open with probe link and windows untouched,
    // since nothing has been shut down yet.
    if (!ended_ && !mayReplaceMeasurement()) {
        event->ignore();
        return;
    }
    if (!ended_) {
        // Set before the shutdown, so a further close event during or after it is accepted at
        // once, without a second question or a second shutdown. The probe link is ended before the
        // windows are closed.
        ended_ = true;
        Timer1->stop();
        HidShutdown();
        Exitus();
    }
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Each resize of the shown window in its normal state, those made by fitToScreen included,
    // moves it to the top left corner of the free screen area, so that the fitted size lies wholly
    // on the screen. Maximized and minimized windows are left alone, and so is the hidden window
    // the constructor resizes.
    if (windowState() == Qt::WindowNoState && isVisible()) {
        if (const QScreen* s = screen())
            move(s->availableGeometry().topLeft());
    }
}

} // namespace orma
