// Drives the real main window as a user would: the connection test, mode switches, start and
// stop, over the simulated DUR-Ira. No test waits for the clock: the display's cycle is called.
#include "MainWindowParts.h"
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/Startup.h"
#include "common/Cp1252.h"
#include "common/TextFile.h"
#include "grid/GridFile.h"
#include "grid/GridPicture.h"
#include "probe/FaultPlan.h"
#include "probe/SimulatedDurIra.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingStatistics.h"
#include "windows/calibration/CalibrationWindow.h"
#include "windows/display/DisplayWindow.h"
#include "windows/frame/DesignScale.h"
#include "windows/grid/GridDrawingArea.h"
#include "windows/grid/GridWindow.h"
#include "windows/main/AxisPanelText.h"
#include "windows/main/MainWindow.h"
#include "windows/main/SideMenu.h"
#include "windows/main/StartSequence.h"
#include "windows/main/StartWindow.h"
#include "windows/main/StatusPanel.h"
#include "windows/probe/ConnectionTestWindow.h"
#include "windows/probe/DiagnosisWindow.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/ChartCanvas.h"
#include "windows/recording/ClassNightPage.h"
#include "windows/recording/RecordingWindow.h"
#include "windows/recording/StatisticsPanel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>
#include <optional>

using namespace orma;
using C = MainFrame::Control;
using Fault = SimulatedDurIra::Fault;

// QTest keeps table cells in QVariants, and a column's type has to be registered as a metatype for
// that. Without this line axisPanelTextForTheCounts_data could not have a column that holds either
// a count or no value.
Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {

// The length is given explicitly, so all 8 bytes of the report are taken, blanks included. This is
// why the expected texts below are padded: "MV2\r" has 4 characters and 4 blanks follow.
QByteArray bytesOf(const HidTransport::Report& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), 8);
}

// Turns the unit's log into a list that can be compared as a whole, which checks the order and
// number of reports as well as their content. Tests call the unit's clearLog first when they want
// to see what one step alone has sent.
QByteArrayList reportsOf(const SimulatedDurIra& unit) {
    QByteArrayList list;
    for (const auto& r : unit.writtenReports())
        list << bytesOf(r);
    return list;
}

// A main window together with the parts it was built from. The window is a member and the parts
// are the base class, so C++ builds the parts first and destroys them last. The window can still
// reach them while it goes.
struct Fixture : test::MainWindowParts {
    std::unique_ptr<MainWindow> main;

    // The defaults give a Demo run whose readings are made on the calling thread, so the result of
    // a Timer2_Timer call can be checked on the next line. `language` sets the index alone; the
    // texts are the built-in German ones whatever its value.
    explicit Fixture(BoxSelections selections = {}, int language = 0,
                     MeasurementSession::Acquisition acquisition =
                         MeasurementSession::Acquisition::OnCallersThread) {
        // Texts, language index and data folder have to be in place before the window is built
        // below, since tests look at captions right after construction.
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.LanguageIndex = static_cast<short>(language);
        app.DataFolder = dir.path();
        MainWindow::Services s = services();
        s.acquisition = acquisition;
        main = std::make_unique<MainWindow>(s, selections);
        main->show();
    }

    // "Weiter " on the first window.
    void weiter() {
        // A QVERIFY that fails inside a helper marks the test as failed but returns from the
        // helper alone. The test itself goes on with its next line. The same holds for activate().
        QVERIFY(main->connectionTestWindow());
        QTest::mouseClick(main->connectionTestWindow()->Command1, Qt::LeftButton);
        // Lets queued work triggered by the click run, so that tests can look for the next window
        // straight after this call.
        QCoreApplication::processEvents();
    }
    // A recording of 5 March 2024, 22:00, written into the data folder: its header names
    // `named` samples, `written` of them follow. Its path, or empty when it could not be written.
    QString writeRecording(const QString& name, int written = 3, int named = 3) const {
        // The header's duration is one less than the number of samples, because samples stand one
        // second apart and the first is at second 0. With `named` = 84 it says 83 seconds,
        // 00:01:23. A `written` smaller than `named` gives a file that was cut short.
        QStringList lines =
            RecordingFormat::headerLines(app, RecordingHeader{app.T(166),
                                                              QStringLiteral("05.03.2024 22:00:00"),
                                                              SecondsToClock(named - 1),
                                                              {},
                                                              {},
                                                              {},
                                                              QStringLiteral("2000 nT"),
                                                              QStringLiteral("BP 16.7 Hz"),
                                                              named - 1,
                                                              60});
        // The last value of a sample is its time in seconds of the day. 22 * 3600 = 79200 is the
        // 22:00:00 of the header, and one second is added per sample.
        for (int i = 0; i < written; ++i)
            lines << RecordingFormat::sampleLine({100 + i, 100, 0, 0, 22 * 3600 + i});
        const QString path = QDir(app.DataFolder).filePath(name);
        // TextFile::write returns something that tests as true when it failed, hence the empty
        // path in that case. GridFile::write in writeGrid is used the same way.
        return TextFile::write(path, lines) ? QString() : path;
    }
    // Start and Stop go through the side menu's dispatch by number: 5 starts, 6 stops, and 1, 3
    // and 4 choose Display, Recording and Grid. Being a direct call, it also reaches the dispatch
    // when the control is disabled, which some tests rely on.
    void start() { main->imgMenu_Click(5); }
    void stop() { main->imgMenu_Click(6); }
    // A recording of `seconds` + 1 samples, one tick a second by the stepping clock.
    void record(int seconds) {
        // Leaves the recording running; callers that want it ended call stop(). With `seconds` = 2
        // there are ticks at 0, 1 and 2 seconds, which makes three samples. The switch to
        // Recording may raise the question about unsaved data, so an answer has to be scripted
        // before if one is expected.
        main->imgMenu_Click(3);
        start();
        for (int i = 0; i <= seconds; ++i) {
            // The clock is stepped between ticks and not after the last one. A test that goes on
            // ticking by hand therefore has to step first, or it would take a second reading in
            // the same second.
            main->session().recordingRun().Timer2_Timer();
            if (i < seconds)
                clock.step(1);
        }
    }
    // Keys go to the window that is active, as on a desktop.
    void activate() {
        // Key sequences sent to a window that is not active would not reach its shortcuts, so the
        // test waits until the activation has really taken place.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    // The program started anew on `folder`.
    void reopen(const QString& folder) {
        // The old window is destroyed before the folder changes, so anything it does while closing
        // still concerns the old folder, and two windows do not share one set of parts. The
        // application state stays the same object; to show what survives in files alone, tests use
        // a second Fixture on the same folder.
        main.reset();
        app.DataFolder = folder;
        main = std::make_unique<MainWindow>(services(), BoxSelections{});
        main->show();
    }
    // The path is queued first, because the scripted dialog hands it out when the save asks for a
    // file name. With nothing queued the dialog counts as cancelled and the result here is an
    // empty path.
    QString saveRecording(const QString& name) {
        const QString path = QDir(app.DataFolder).filePath(name);
        dialogs.files << path;
        return main->recordingWindow()->AufzeichnungSpeichern() ? path : QString();
    }
    // Writes a grid file with its nine points filled, numbered from 1. Their first values are 100,
    // 200 and so on up to 900, so a mix-up of points would show.
    QString writeGrid(const QString& name) {
        const QString path = QDir(app.DataFolder).filePath(name);
        GridFileContent content;
        for (int k = 1; k <= 9; ++k)
            content.values.setPoint(k, {QString::number(100 * k), QStringLiteral("1"),
                                        QStringLiteral("2"), QStringLiteral("3")});
        // The file's captions come from the application's text table. The lambda passes them by
        // number, so the writer needs no application state itself.
        const AppState& a = app;
        return GridFile::write(path, content, [&a](int n) { return a.T(n); }) ? QString() : path;
    }
};

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data fills a table first, and
// the slot of the same name then runs once per row; the two are matched by name, not by position.
// Tests make their own window and parts, but the default locale, the current folder and the
// clipboard belong to the process, and tests that change the first two set them afterwards.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void loadsWithTheConnectionTestInFront() {
        Fixture f;
        MainWindow& m = *f.main;
        QCOMPARE(m.windowTitle(), QString("ORMA 3.0.0"));
        QCOMPARE(f.main->session().mode(), MeasMode::None);
        QVERIFY(m.connectionTestWindow());
        QVERIFY(m.activeWorkingWindow() == m.connectionTestWindow());
        QCOMPARE(m.mnuDatei->title(), QString("Datei"));
        QCOMPARE(m.mnuSaveSetup->text(), QString("Grundeinstellungen sichern"));
        QVERIFY(!m.mnuTest->isVisible());
        QVERIFY(!m.mnuHilfe->menuAction()->isVisible());
        QVERIFY(m.sideMenu->imgMenu(2)->isHidden());
        QCOMPARE(m.sideMenu->lblMenu(5)->text(), QString("Start Messung"));
        // No mode is chosen yet, so there is nothing to print, save, open or start. These checks
        // ask the control table, not the widgets.
        for (C c : {C::tlbDrucken, C::mnuDrucken, C::tlbReplay, C::tlbSpeichern, C::mnuMessStart,
                    C::imgMenu5, C::imgMenu6})
            QVERIFY(!m.isControlEnabled(c));
        QCOMPARE(m.cmbMessTyp->count(), 2);
        QCOMPARE(m.cmbMessFilter->itemText(3), QString("Breitband"));
        QCOMPARE(m.cmbMessT->count(), 10);
        // Untouched selections do not mean index 0 everywhere: the range box stands at index 1,
        // which is the 2000 nT range.
        QCOMPARE(m.listIndex(C::cmbMessBereich), 1);
        QCOMPARE(m.statusPanel(4), QString("X-Wert"));
        // The clock's time in the system's form ("10:11:12", "10:11:12 AM").
        QVERIFY2(m.statusPanel(2).startsWith(QStringLiteral("10:11:12")),
                 qPrintable(m.statusPanel(2)));
        // Building and showing the window must not talk to the unit. The first reports are due
        // when the user passes the connection test with the unit selected.
        QVERIFY(f.unit.writtenReports().empty());
    }

    void demoRunFromTheFirstWindowToAStoppedDisplay() {
        Fixture f;
        MainWindow& m = *f.main;
        ConnectionTestWindow* test = m.connectionTestWindow();
        // The default port kind is Demo, so the test answers with its own texts and without a
        // unit. The empty log checked further down covers this click as well.
        QTest::mouseClick(test->cmdAnschluss, Qt::LeftButton);
        QCOMPARE(test->lblMsg->text(), f.app.T(33));
        QCOMPARE(test->Label2->text(), f.app.T(34));
        // The flag stays set after the test has given its result. It is "Weiter" that clears it,
        // and until then a mode switch is led through "Weiter" too.
        QVERIFY(f.app.ConnectionTestActive);

        f.weiter();
        QVERIFY(!f.app.ConnectionTestActive);
        QVERIFY(!m.connectionTestWindow());
        QCOMPARE(f.main->session().mode(), MeasMode::Display);
        QVERIFY(m.session().selected().demo());
        QVERIFY(m.displayWindow());
        QCOMPARE(m.displayWindow()->lblWindow()->text(), QString("Display"));
        // The interval box has no use in Display and is off before anything has been started. That
        // is why it does not come back after Stop below.
        QVERIFY(!m.isControlEnabled(C::cmbMessDT));

        f.start();
        DisplayWindow* display = m.displayWindow();
        QVERIFY(display);
        QVERIFY(m.session().displayRun().running());
        for (C c : {C::cmbMessTyp, C::cmbMessBereich, C::cmbMessFilter, C::cmbMessDT, C::cmbMessT})
            QVERIFY(!m.isControlEnabled(c));
        QVERIFY(!m.isControlEnabled(C::imgMenu5));
        QVERIFY(!m.isControlEnabled(C::mnuMessStart));
        QVERIFY(m.isControlEnabled(C::imgMenu6));
        // Calls the cycle directly instead of waiting for its timer. One call takes one reading
        // and shows it.
        m.session().displayRun().Timer2_Timer();
        QVERIFY(display->lblxWert->text().endsWith(" nT"));
        // Demo talks to nobody.
        QVERIFY(f.unit.writtenReports().empty());

        f.stop();
        QVERIFY(!m.session().displayRun().running());
        QCOMPARE(display->lblStatus->text(), f.app.T(169));
        for (C c : {C::cmbMessTyp, C::cmbMessBereich, C::cmbMessFilter})
            QVERIFY(m.isControlEnabled(c));
        // Stop restores what the mode allows, not simply everything the start had locked: interval
        // and duration stay off in Display.
        QVERIFY(!m.isControlEnabled(C::cmbMessDT));
        QVERIFY(!m.isControlEnabled(C::cmbMessT));
        QVERIFY(m.isControlEnabled(C::imgMenu5));
    }

    void startWithTheUnitSendsRangeFilterThenReadings() {
        // The selections are port kind, range, filter, interval and duration. Here they mean the
        // unit, range index 1 and filter index 2, which show up as MV2 and MFH in the reports and
        // as indexes 1 and 2 in the unit at the end.
        Fixture f({1, 1, 2, 0, 0});
        f.weiter();
        // Passing the connection test opens the display and sends range and filter once. The log
        // is cleared after this, so that the start's own reports can be counted.
        QCOMPARE(reportsOf(f.unit), (QByteArrayList{"MV2\r    ", "MFH\r    "}));
        f.unit.clearLog();
        f.start();
        // The window is made afresh (which sends range and filter), then the start sends them.
        QCOMPARE(reportsOf(f.unit),
                 (QByteArrayList{"MV2\r    ", "MFH\r    ", "MV2\r    ", "MFH\r    "}));
        f.unit.clearLog();
        f.main->session().displayRun().Timer2_Timer();
        f.main->session().displayRun().Timer2_Timer();
        // One cycle asks for X, Y and Z in this order and sends neither range nor filter again.
        // Two cycles therefore make six reports.
        QCOMPARE(reportsOf(f.unit), (QByteArrayList{"MMX\r    ", "MMY\r    ", "MMZ\r    ",
                                                    "MMX\r    ", "MMY\r    ", "MMZ\r    "}));
        // The simulated unit has taken the commands in, not just logged them; its own state is
        // compared with the selections.
        QCOMPARE(f.unit.rangeIndex(), 1);
        QCOMPARE(f.unit.filterIndex(), 2);
    }

    // The columns are the fault played by the unit, the message shown, the start of the filter
    // field, and the X field. "previous" in the last column means that the X field was left
    // untouched.
    void connectionTestOutcomes_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("filterText");
        QTest::addColumn<QString>("xText");
        QTest::newRow("connected")
            << int(Fault::None) << "Verbindung zum Magnetfeldsensor steht! Messungen sind möglich!"
            << "MFA\r"
            << "123";
        QTest::newRow("unplugged")
            << int(Fault::Unplugged)
            << "Keine Verbindung mit der DUR-Ira. Bitte Kabel und Anschlüsse prüfen und ORMA "
               "neu starten!"
            << ""
            << "previous";
        QTest::newRow("no reply") << int(Fault::NoReply)
                                  << "Keine Verbindung mit der DUR-Ira. Bitte Kabel und "
                                     "Anschlüsse prüfen und ORMA neu starten!"
                                  << ""
                                  << "previous";
        QTest::newRow("probe missing")
            << int(Fault::ProbeMissing)
            << "Keine Verbindung zwischen PC und DUR-Ira und dem Magnetfeldsensor. Bitte Kabel "
               "und Anschlüsse prüfen!"
            << "D"
            << "previous";
    }
    void connectionTestOutcomes() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(QString, filterText);
        QFETCH(QString, xText);
        Fixture f({1, 1, 0, 0, 0});
        f.unit.setFixedRaw(0, 123);
        // The fault is set after the window was built and before the click, so the connection test
        // itself is the first to meet it.
        f.unit.setFault(static_cast<Fault>(fault));
        ConnectionTestWindow* w = f.main->connectionTestWindow();
        // A marker in the X field. After a test without a usable reading it must still stand
        // there, whereas a connected unit replaces it by the fixed raw value 123.
        w->Text1[1]->setText("previous");
        QTest::mouseClick(w->cmdAnschluss, Qt::LeftButton);
        QCOMPARE(w->lblMsg->text(), message);
        // Compared by its beginning, as the field may hold more than the unit's short answer. An
        // empty expectation matches any content, so the rows without a reply make no statement
        // about this field.
        QVERIFY2(w->Text1[0]->text().startsWith(filterText), qPrintable(w->Text1[0]->text()));
        QCOMPARE(w->Text1[1]->text(), xText);
        // A failed test is still an active one. The flag does not depend on the outcome.
        QVERIFY(f.app.ConnectionTestActive);
    }

    // "Weiter" returns to the mode the session is in, and None alone becomes Display. Calibration
    // has the empty name in the last column because no working window is in front there.
    void weiterSwitchesByMode_data() {
        QTest::addColumn<MeasMode>("mode");
        QTest::addColumn<MeasMode>("expectedMode");
        QTest::addColumn<QString>("window");
        QTest::newRow("none") << MeasMode::None << MeasMode::Display << "frmDisplay";
        QTest::newRow("display") << MeasMode::Display << MeasMode::Display << "frmDisplay";
        QTest::newRow("recording") << MeasMode::Recording << MeasMode::Recording << "frmAktMess";
        QTest::newRow("grid") << MeasMode::Grid << MeasMode::Grid << "frmRFMess";
        QTest::newRow("calibration") << MeasMode::Calibration << MeasMode::Calibration << "";
    }
    void weiterSwitchesByMode() {
        QFETCH(MeasMode, mode);
        QFETCH(MeasMode, expectedMode);
        QFETCH(QString, window);
        Fixture f;
        // The mode is set in the session behind the window's back, which gives the state of a
        // connection test opened from that mode without walking through it.
        f.main->session().setMode(mode);
        f.weiter();
        QCOMPARE(f.main->session().mode(), expectedMode);
        WorkingWindow* front = f.main->activeWorkingWindow();
        // A null front window is turned into an empty name, so that the calibration row can be
        // compared like the others.
        QCOMPARE(front ? front->objectName() : QString(), window);
    }

    void modeSwitchWhileTheTestIsActiveGoesThroughWeiter() {
        Fixture f;
        QTest::mouseClick(f.main->connectionTestWindow()->cmdAnschluss, Qt::LeftButton);
        QVERIFY(f.app.ConnectionTestActive);
        // The user chooses Recording without pressing "Weiter". The test window has to go and its
        // flag has to be cleared just the same, and the mode has to be the one chosen, not the
        // Display that "Weiter" would bring by itself.
        f.main->imgMenu_Click(3);
        QCoreApplication::processEvents();
        QVERIFY(!f.app.ConnectionTestActive);
        QVERIFY(!f.main->connectionTestWindow());
        QCOMPARE(f.main->session().mode(), MeasMode::Recording);
        QVERIFY(f.main->recordingWindow());
        QCOMPARE(f.main->recordingWindow()->lblWindow()->text(), f.app.T(46));
        // One window in the area: neither the connection test nor a display opened on the way has
        // been left behind.
        QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);
    }

    // Nothing may change range, filter or port kind, or talk to the unit, under a running
    // measurement; after Stop everything is there again.
    void aRunningMeasurementCannotBeChangedUnderIt_data() {
        // The numbers are the side menu's items for the three measuring modes.
        QTest::addColumn<int>("modeItem");
        QTest::newRow("display") << 1;
        QTest::newRow("recording") << 3;
        QTest::newRow("grid") << 4;
    }

    void aRunningMeasurementCannotBeChangedUnderIt() {
        QFETCH(int, modeItem);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(modeItem);
        f.start();
        QVERIFY(f.main->session().measuring());
        // These controls must be off in all three measuring modes, although some of them are off
        // in a mode even without a measurement. The list checked after Stop is shorter for that
        // reason.
        const QList<C> locked = {C::cmbMessTyp, C::cmbMessBereich, C::cmbMessFilter, C::cmbMessDT,
                                 C::cmbMessT,   C::mnuAnschluss,   C::mnuAnwKalib,   C::mnuTest,
                                 C::mnuReplay,  C::tlbReplay};
        for (C c : locked)
            QVERIFY2(!f.main->isControlEnabled(c), qPrintable(QString::number(int(c))));
        // The table and the widgets are two things. These two lines check that an entry in the
        // table has really reached a box and a menu action.
        QVERIFY(!f.main->cmbMessBereich->isEnabled());
        QVERIFY(!f.main->mnuAnwKalib->isEnabled());
        QVERIFY(f.main->isControlEnabled(C::imgMenu6));

        // The commands that would reach the unit or cover the measurement are refused, even
        // when they come by key or by program.
        const MeasMode mode = f.main->session().mode();
        // Three attempts past the disabled controls: two direct calls and the diagnosis key. Each
        // has to be refused with one message, which gives the count of 3 below, and the
        // measurement has to go on.
        f.main->mnuAnwKalib_Click();
        f.main->mnuAnschluss_Click();
        QTest::keyClick(f.main.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.main->session().mode(), mode);
        QVERIFY(!f.main->calibrationWindow());
        QVERIFY(!f.main->connectionTestWindow());
        QVERIFY(!f.main->diagnosisWindow());
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 3);
        QCOMPARE(f.dialogs.lastText(), f.app.T(54));
        QVERIFY(f.main->session().measuring());

        f.stop();
        QVERIFY(!f.main->session().measuring());
        for (C c : {C::cmbMessTyp, C::cmbMessBereich, C::cmbMessFilter, C::mnuAnschluss,
                    C::mnuAnwKalib, C::mnuTest})
            QVERIFY2(f.main->isControlEnabled(c), qPrintable(QString::number(int(c))));
    }

    // Calibration and diagnosis measure nothing: Start there would run a measurement nobody
    // sees, under windows that still change factors or talk to the probe.
    void startAndStopBelongToTheMeasuringModes() {
        // Starts from Display, a measuring mode where Start is enabled, so the disabled controls
        // below are due to the switch to Calibration.
        Fixture f;
        f.weiter();
        f.main->mnuAnwKalib->trigger();
        QCOMPARE(f.main->session().mode(), MeasMode::Calibration);
        for (C c : {C::imgMenu5, C::mnuMessStart, C::imgMenu6, C::mnuMessStop})
            QVERIFY(!f.main->isControlEnabled(c));
        // start() calls the dispatch directly, so this shows that the dispatch refuses by itself
        // and does not depend on the disabled button.
        f.start();
        QVERIFY(!f.main->session().measuring());

        // The same key that is refused during a measurement opens the diagnosis here, because
        // nothing is running.
        QTest::keyClick(f.main.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.main->session().mode(), MeasMode::Diagnosis);
        QVERIFY(!f.main->isControlEnabled(C::imgMenu5));
        f.start();
        QVERIFY(!f.main->session().measuring());

        // Back in a measuring mode, Start is there again; after a recording the diagnosis key
        // works as before.
        f.main->imgMenu_Click(3);
        QVERIFY(f.main->isControlEnabled(C::imgMenu5));
        f.start();
        // One tick gives the recording a sample. The key is then tried with recorded data present,
        // not merely after an empty run.
        f.main->session().recordingRun().Timer2_Timer();
        f.stop();
        QTest::keyClick(f.main.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.main->session().mode(), MeasMode::Diagnosis);
    }

    // The recording keeps the range it started with whatever the box says later.
    void theSnapshotHoldsWhileTheBoxesChange() {
        // Range index 1 is 2000 nT and index 2 is 200 nT. The recording is made with the first,
        // and the box is turned to the second after Stop.
        Fixture f(BoxSelections{0, 1, 0, 0, 0});
        f.weiter();
        f.main->imgMenu_Click(3);
        f.start();
        QCOMPARE(f.main->session().settings().rangeIndex, 1);
        QCOMPARE(f.main->session().settings().fullScale, 2000);
        f.main->session().recordingRun().Timer2_Timer();
        f.stop();
        f.main->cmbMessBereich->setCurrentIndex(2);
        // Three places hold a range: the selected settings follow the box, while the stored
        // recording keeps those of its start. If the recording read the box instead, its samples
        // would later be judged against a wrong full scale of 200.
        QCOMPARE(f.main->session().selected().fullScale, 200);
        QCOMPARE(f.main->session().recording().settings.fullScale, 2000);
        QCOMPARE(f.main->session().recording().settings.rangeText.trimmed(),
                 QStringLiteral("2000 nT"));
    }

    // Start, a mode switch, opening a file and closing the program with an unsaved recording
    // ask first; Cancel leaves the recording and its buffer files as they were.
    void unsavedRecordingIsNeverDiscardedWithoutAQuestion_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        const QStringList actions{"start", "display", "grid", "open", "close"};
        // Five actions with two answers each make ten rows. The answer travels as an int and is
        // turned back into the enumeration in the test.
        for (const QString& a : actions) {
            QTest::newRow(qPrintable(a + " cancel")) << a << int(Dialogs::Answer::Cancel);
            QTest::newRow(qPrintable(a + " discard")) << a << int(Dialogs::Answer::No);
        }
    }

    void unsavedRecordingIsNeverDiscardedWithoutAQuestion() {
        QFETCH(QString, action);
        QFETCH(int, answer);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.start();
        // Three ticks one second apart give three samples, so there is something to lose and
        // something in the buffer file.
        for (int i = 0; i < 3; ++i) {
            f.main->session().recordingRun().Timer2_Timer();
            f.clock.step(1);
        }
        f.stop();
        QCOMPARE(f.main->session().recording().count, 3);
        QVERIFY(f.main->session().hasUnsaved(MeasMode::Recording));
        // The buffer file is read before the question and again after Cancel. Comparing the bytes
        // shows that nothing was truncated or written anew in the meantime.
        QFile data(QDir(f.app.DataFolder).filePath(QStringLiteral("~A0000.TMP")));
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QByteArray before = data.readAll();
        data.close();
        // A QPointer becomes null when its object is deleted. After Cancel it tells a window that
        // stayed from one that was closed and built again.
        QPointer<RecordingWindow> window = f.main->recordingWindow();

        f.dialogs.answers = {Dialogs::Answer(answer)};
        // Counting from here makes the check below ask for exactly one new question: none would
        // lose data, and two would ask the user twice for one action.
        const int asked = f.dialogs.count(QStringLiteral("ask"));
        if (action == QLatin1String("start"))
            f.start();
        else if (action == QLatin1String("display"))
            f.main->imgMenu_Click(1);
        else if (action == QLatin1String("grid"))
            f.main->imgMenu_Click(4);
        else if (action == QLatin1String("open"))
            f.main->mnuReplay_Click(); // the file dialog is cancelled by the script
        else
            f.main->close();
        QCoreApplication::processEvents();
        QCOMPARE(f.dialogs.count(QStringLiteral("ask")), asked + 1);
        // Searched from the end, since another dialog may have been shown after the question. The
        // count check above has made sure that an entry of this kind exists, so the iterator may
        // be dereferenced.
        const auto question =
            std::find_if(f.dialogs.shown.rbegin(), f.dialogs.shown.rend(),
                         [](const test::ScriptedDialogs::Shown& d) { return d.kind == "ask"; });
        QCOMPARE(question->text, f.app.T(52));

        if (answer == int(Dialogs::Answer::Cancel)) {
            QVERIFY(window);
            QCOMPARE(f.main->recordingWindow(), window.data());
            QVERIFY(!f.main->session().measuring());
            QCOMPARE(f.main->session().recording().count, 3);
            QVERIFY(f.main->session().hasUnsaved(MeasMode::Recording));
            QVERIFY(f.main->isVisible());
            QVERIFY(data.open(QIODevice::ReadOnly));
            QCOMPARE(data.readAll(), before);
        } else {
            // Discard ends the unsaved state at once. In the "open" row this holds even though no
            // file is chosen afterwards.
            QVERIFY(!f.main->session().hasUnsaved(MeasMode::Recording));
        }
    }

    // Captured grid points count like a recording: asked about, kept on Cancel.
    void unsavedGridPointsAreAskedAbout_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        // "start" is asked about too, because a new run would clear the captured points. The test
        // that uses this table stands further below.
        for (const char* a : {"start", "recording", "close"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(a) + " cancel"))
                << QString::fromLatin1(a) << int(Dialogs::Answer::Cancel);
            QTest::newRow(qPrintable(QString::fromLatin1(a) + " discard"))
                << QString::fromLatin1(a) << int(Dialogs::Answer::No);
        }
    }

    // What the session holds is what the window shows: an opened recording goes with its window
    // at a switch, so nothing can mark or save a recording nobody sees. One changed since is
    // asked about first, and kept when the switch is cancelled.
    void aSwitchDropsTheOpenedRecording_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        // -1 is no answer. It is a filler for the row in which nothing is asked, and the test does
        // not convert it unless the recording was changed.
        QTest::newRow("unchanged") << false << -1 << false;
        QTest::newRow("changed, discarded") << true << int(Dialogs::Answer::No) << false;
        QTest::newRow("changed, cancelled") << true << int(Dialogs::Answer::Cancel) << true;
    }
    void aSwitchDropsTheOpenedRecording() {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        const QString path = f.writeRecording(QStringLiteral("alt.txt"));
        QVERIFY(!path.isEmpty());
        f.dialogs.files << path;
        f.main->mnuReplay_Click();
        QCOMPARE(f.main->session().recording().count, 3);
        if (changed) {
            // An event with this text is what changes the opened recording. From then on the
            // session counts it as unsaved, and the switch below has to ask.
            f.dialogs.texts << QStringLiteral("Zug");
            f.main->recordingWindow()->cmdEreignis_Click();
            QVERIFY(f.main->session().hasUnsaved(MeasMode::Recording));
            f.dialogs.answers << static_cast<Dialogs::Answer>(answer);
        }
        const int asked = f.dialogs.count(QStringLiteral("ask"));
        // Display is chosen. Without a change, or with No, the recording goes together with its
        // window; with Cancel the switch does not take place.
        f.main->imgMenu_Click(1);
        QCOMPARE(f.dialogs.count(QStringLiteral("ask")) - asked, changed ? 1 : 0);
        // If the switch went through, Recording is chosen again to look at the window a user would
        // get. If it was cancelled, the recording window is still there.
        if (!kept)
            f.main->imgMenu_Click(3);
        RecordingWindow* w = f.main->recordingWindow();
        QVERIFY(w);
        // The session's count, the window's cycle and the commands have to agree: 3 samples with
        // the commands on, or 0 samples with them off. A mixture would allow saving something that
        // is not on the screen.
        QCOMPARE(f.main->session().recording().count, kept ? 3 : 0);
        QCOMPARE(w->cycle().SampleCount(), kept ? 3 : 0);
        QCOMPARE(w->cmdEreignis->isEnabled(), kept);
        QCOMPARE(f.main->mnuSpeichern->isEnabled(), kept);
        QCOMPARE(f.main->mnuBerichtPdf->isEnabled(), kept);
    }

    void unsavedGridPointsAreAskedAbout() {
        QFETCH(QString, action);
        QFETCH(int, answer);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(4);
        f.start();
        // Captures the first point. The grid is not stopped afterwards, so the action below meets
        // a running capture with unsaved data.
        f.main->gridWindow()->imgWuerfel_Click();
        QVERIFY(f.main->session().hasUnsaved(MeasMode::Grid));
        // Asked while still capturing as well.
        f.dialogs.answers = {Dialogs::Answer(answer)};
        if (action == QLatin1String("start"))
            f.start();
        else if (action == QLatin1String("recording"))
            f.main->imgMenu_Click(3);
        else
            f.main->close();
        QCoreApplication::processEvents();
        // Counted from the start of the test, so opening the grid and starting it must not have
        // asked anything either.
        QCOMPARE(f.dialogs.count(QStringLiteral("ask")), 1);
        QCOMPARE(f.dialogs.shown.last().text, f.app.T(53));
        if (answer == int(Dialogs::Answer::Cancel)) {
            QVERIFY(f.main->gridWindow());
            QCOMPARE(f.main->session().mode(), MeasMode::Grid);
            // The captured flag belongs to the data and the label below to the window. Both have
            // to survive Cancel, or the screen and the session would tell different stories.
            QVERIFY(f.main->session().grid().points[1].captured);
            QVERIFY(f.main->session().hasUnsaved(MeasMode::Grid));
            QCOMPARE(f.main->gridWindow()->lblGes[1]->text().isEmpty(), false);
        } else {
            QVERIFY(!f.main->session().hasUnsaved(MeasMode::Grid));
        }
    }

    // "Save" at the question saves the recording before it goes.
    void theQuestionsSaveAnswerSavesFirst() {
        // Two runs with the same answer Yes: one with a file name, one without. The name decides
        // whether the switch may go on.
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.start();
        f.main->session().recordingRun().Timer2_Timer();
        f.stop();
        const QString path = QDir(f.app.DataFolder).filePath(QStringLiteral("kept.txt"));
        f.dialogs.answers = {Dialogs::Answer::Yes};
        // The queued name lets the save succeed, after which the recording is no longer unsaved
        // and the switch to Display is carried out.
        f.dialogs.files = {path};
        f.main->imgMenu_Click(1);
        QVERIFY(QFile::exists(path));
        QCOMPARE(f.main->session().mode(), MeasMode::Display);
        QVERIFY(!f.main->session().hasUnsaved(MeasMode::Recording));

        // A save that is cancelled keeps everything where it was.
        Fixture g;
        g.weiter();
        g.main->imgMenu_Click(3);
        g.start();
        g.main->session().recordingRun().Timer2_Timer();
        g.stop();
        g.dialogs.answers = {Dialogs::Answer::Yes};
        g.main->imgMenu_Click(1); // no file name: the save dialog is cancelled
        // Without a saved file the switch must be given up as a whole. Going on would drop a
        // recording that the user has just asked to keep.
        QCOMPARE(g.main->session().mode(), MeasMode::Recording);
        QVERIFY(g.main->session().hasUnsaved(MeasMode::Recording));
    }

    void connectionTestEntryAndHiddenDiagnosis() {
        Fixture f;
        f.weiter();
        // Opened from a running program, the connection test lies over the mode without changing
        // it. Start, Stop, opening, saving and printing are off as long as it is there.
        f.main->mnuAnschluss->trigger();
        QVERIFY(f.main->connectionTestWindow());
        QCOMPARE(f.main->session().mode(), MeasMode::Display); // unchanged
        for (C c : {C::tlbReplay, C::tlbSpeichern, C::tlbDrucken, C::mnuDrucken, C::imgMenu5,
                    C::imgMenu6, C::mnuMessStart, C::mnuMessStop})
            QVERIFY(!f.main->isControlEnabled(c));

        // The connection test does not block the diagnosis key; a running measurement does.
        QTest::keyClick(f.main.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.main->session().mode(), MeasMode::Diagnosis);
        QVERIFY(f.main->diagnosisWindow());
        // The diagnosis uses the serial line; the port kind stays as the user chose it.
        QCOMPARE(f.main->listIndex(C::cmbMessTyp), 0);
        QVERIFY(!f.main->isControlEnabled(C::cmbMessDT));
        QVERIFY(!f.main->isControlEnabled(C::tlbDrucken));
    }

    void hoverHighlightRules() {
        Fixture f;
        SideMenu* menu = f.main->sideMenu;
        // Sends the move straight to one widget, with no button pressed. The real cursor is not
        // involved, so its place on the desktop does not matter.
        auto moveOver = [](QWidget* w, QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(w, &move);
        };
        moveOver(menu->imgMenu(1), {5, 5});
        QVERIFY(menu->shpMenu(1)->isVisible());
        // Going from one item to the next leaves the first highlight standing, so both are visible
        // here. They are cleared when the pointer moves over the bare menu.
        moveOver(menu->imgMenu(3), {5, 5});
        QVERIFY(menu->shpMenu(1)->isVisible());
        QVERIFY(menu->shpMenu(3)->isVisible());
        // A point near the lower left corner, outside the items, stands for that bare part. After
        // it none of the six highlights may be left.
        moveOver(menu, {2, menu->height() - 2});
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!menu->shpMenu(i)->isVisible());
        // A click hides the clicked item's highlight and runs the dispatch.
        moveOver(menu->imgMenu(1), {5, 5});
        QTest::mouseClick(menu->imgMenu(1), Qt::LeftButton, {}, {5, 5});
        QCoreApplication::processEvents();
        QVERIFY(!menu->shpMenu(1)->isVisible());
        QCOMPARE(f.main->session().mode(), MeasMode::Display);
    }

    void savedSettingsAndTheEnd() {
        // The five selections differ from their defaults where it matters: the last one, 4, is
        // looked up in the duration box, and the first two, 1 and 2, are found in the file below.
        Fixture f({1, 2, 3, 1, 4});
        QCOMPARE(f.main->listIndex(C::cmbMessT), 4);
        f.main->mnuSaveSetup->trigger();
        QFile cfg(f.dir.filePath("ORMA.cfg"));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        // The file's numbers stand in columns of 14 characters: " 1 " has 3, 11 blanks fill up,
        // and " 2 " begins the next column. 3 + 11 + 3 makes the 17 bytes compared. A change of
        // this spacing changes the file format.
        QCOMPARE(cfg.readAll().left(17), QByteArray(" 1 " + QByteArray(11, ' ') + " 2 "));

        f.weiter();
        // Port kind 1 opens the unit at "Weiter". Closing the main window has to shut it down and
        // close it, so the device is free after the program ends.
        QVERIFY(f.unit.isOpen());
        f.main->close();
        QVERIFY(f.unit.isShutDown());
        QVERIFY(!f.unit.isOpen());
    }

    // Saving the settings says so, and where, in every mode: the connection test, Display,
    // Recording (whose status panel is the recording's) and Grid.
    void savingTheSettingsSaysWhere_data() {
        QTest::addColumn<int>("menuItem"); // 0: stay in the connection test
        QTest::addColumn<MeasMode>("mode");
        QTest::newRow("connection test") << 0 << MeasMode::None;
        QTest::newRow("Display") << 1 << MeasMode::Display;
        QTest::newRow("Recording") << 3 << MeasMode::Recording;
        QTest::newRow("Grid") << 4 << MeasMode::Grid;
    }
    void savingTheSettingsSaysWhere() {
        QFETCH(int, menuItem);
        QFETCH(MeasMode, mode);
        Fixture f;
        if (menuItem > 0) {
            f.weiter();
            f.main->imgMenu_Click(menuItem);
        }
        QCOMPARE(f.main->session().mode(), mode);
        // Forgets what was shown on the way into the mode, so the one message counted below is the
        // answer to the save.
        f.dialogs.shown.clear();
        f.main->mnuSaveSetup->trigger();
        QCOMPARE(f.dialogs.count("message"), 1);
        QCOMPARE(f.dialogs.shown.last().title, QString("Grundeinstellungen sichern"));
        QCOMPARE(f.dialogs.shown.last().icon, Dialogs::Icon::Information);
        // The path is shown with the separators of the platform. The expected text is converted in
        // the same way, or the test would fail on Windows.
        QCOMPARE(f.dialogs.lastText(),
                 f.app.T(201).arg(QDir::toNativeSeparators(f.dir.filePath("ORMA.cfg"))));
        QVERIFY(QFile::exists(f.dir.filePath("ORMA.cfg")));
    }

    // Without a data folder, or with one that is gone and cannot be made again, saving the
    // settings says why nothing was saved.
    void savingTheSettingsWithoutADataFolderSaysWhy_data() {
        QTest::addColumn<bool>("noFolder"); // else: a folder below a plain file
        QTest::newRow("no data folder") << true;
        QTest::newRow("data folder cannot be created") << false;
    }
    void savingTheSettingsWithoutADataFolderSaysWhy() {
        QFETCH(bool, noFolder);
        Fixture f;
        // A folder cannot be made below a plain file, whatever rights the user has. That makes the
        // second row fail in a dependable way.
        QFile plain(f.dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString folder = f.dir.filePath("plain/ORMA_300");
        f.app.DataFolder = noFolder ? QString() : folder;
        f.dialogs.shown.clear();
        f.main->mnuSaveSetup->trigger();
        QCOMPARE(f.dialogs.count("message"), 1);
        QCOMPARE(f.dialogs.shown.last().title, QString("Grundeinstellungen sichern"));
        QCOMPARE(f.dialogs.shown.last().icon, Dialogs::Icon::Warning);
        // The two failures give different reasons: one says that there is no folder, the other
        // names the folder that could not be made. Either stands below the same first sentence,
        // parted by a blank line.
        const QString reason =
            noFolder ? f.app.T(328) : f.app.T(326).arg(QDir::toNativeSeparators(folder));
        QCOMPARE(f.dialogs.lastText(), f.app.T(740) + "\n\n" + reason);
        QVERIFY(!QFile::exists(f.dir.filePath("ORMA.cfg")));
    }

    // With neutral factors standing in for a factor file, a running measurement says in the
    // status bar that its readings are uncalibrated.
    void uncalibratedMeasurementIsShownInTheStatusBar_data() {
        QTest::addColumn<bool>("uncalibrated");
        QTest::addColumn<int>("menuItem"); // the mode
        QTest::newRow("Display, uncalibrated") << true << 1;
        QTest::newRow("Recording, uncalibrated") << true << 3;
        QTest::newRow("Display, calibrated") << false << 1;
    }
    void uncalibratedMeasurementIsShownInTheStatusBar() {
        QFETCH(bool, uncalibrated);
        QFETCH(int, menuItem);
        Fixture f;
        // Both cases use neutral factors, and the next line sets the flag by itself. What the
        // status bar says thus follows from the flag and not from the factor values.
        UseNeutralFactors(f.app.Factors);
        f.app.Factors.Uncalibrated = uncalibrated;
        f.weiter();
        f.main->imgMenu_Click(menuItem);
        // Before the start the panel shows its normal caption even when uncalibrated. The remark
        // belongs to a running measurement and goes again with Stop.
        QCOMPARE(f.main->statusPanel(7), QString("Batteriespannung"));
        f.start();
        QCOMPARE(f.main->statusPanel(7),
                 uncalibrated ? QString("unkalibriert") : QString("Batteriespannung"));
        f.stop();
        QCOMPARE(f.main->statusPanel(7), QString("Batteriespannung"));
    }

    // A long message in the status bar ends in "..." where it is cut; the whole text stays.
    void longStatusMessagesAreShortenedVisibly() {
        Fixture f;
        // Four times the same sentence makes a text that is too wide for the panel.
        const QString reason = QString("DUR-Ira (USB 16C0:05DF) nicht gefunden. ").repeated(4);
        f.main->setStatusPanel(3, reason);
        // The panel keeps the whole text and shortens what it draws. Reading the panel has to give
        // the full message.
        QCOMPARE(f.main->statusPanel(3), reason);
        const auto* panel = f.main->findChild<StatusPanel*>(QStringLiteral("Panel3"));
        QVERIFY(panel);
        // Checks the premise: if the text fitted into the panel, the test for the ellipsis below
        // would say nothing.
        QVERIFY(panel->width() < panel->fontMetrics().horizontalAdvance(reason));
        QVERIFY2(panel->shownText().endsWith(QChar(0x2026)), qPrintable(panel->shownText()));
        f.main->setStatusPanel(3, QStringLiteral("kurz"));
        QCOMPARE(panel->shownText(), QStringLiteral("kurz"));
    }

    // A limit set chosen in Extras is saved with the settings and comes back at the next start;
    // the user's own value is asked for, and cancelling keeps the set that was chosen.
    void limitSetIsChosenSavedAndReadBack() {
        Fixture f;
        f.main->mnuLimit[int(LimitSet::Epidemiological)]->trigger();
        QCOMPARE(f.app.Limits.set, LimitSet::Epidemiological);
        {
            // Kept as soon as it is chosen, not only with the basic settings.
            AppState next;
            test::ScriptedDialogs dialogs;
            RunStartup(next, {QString(ORMA_DEFAULT_SOURCE_DIR) + "/lang", f.dir.path()}, 0,
                       dialogs);
            QCOMPARE(next.Limits.set, LimitSet::Epidemiological);
        }
        // An empty number is a cancelled input box. The set stays what it was, and the check mark,
        // which the click had moved to the user's entry, has to go back to the earlier one.
        f.dialogs.numbers = {std::nullopt};
        f.main->mnuLimit[int(LimitSet::User)]->trigger();
        QCOMPARE(f.app.Limits.set, LimitSet::Epidemiological);
        QVERIFY(f.main->mnuLimit[int(LimitSet::Epidemiological)]->isChecked());
        f.dialogs.numbers = {250};
        f.main->mnuLimit[int(LimitSet::User)]->trigger();
        // The set and the user's value are compared together. 250 must be stored with the choice,
        // or the set could not be used after a restart.
        QCOMPARE(f.app.Limits, (LimitChoice{LimitSet::User, 250}));
        QVERIFY(f.main->mnuLimit[int(LimitSet::User)]->isChecked());
        f.main->mnuSaveSetup->trigger();

        AppState next;
        test::ScriptedDialogs dialogs;
        RunStartup(next, {QString(ORMA_DEFAULT_SOURCE_DIR) + "/lang", f.dir.path()}, 0, dialogs);
        QCOMPARE(next.Limits, (LimitChoice{LimitSet::User, 250}));
    }

    // The display's limit marks stand on the logarithmic scale of the range the box says: on
    // 100 to 2000 nT, 300 and 400 nT at 157 and 198 px along the 427 px bar; none for 200 nT.
    void displayLimitMarksFollowTheRangeBox() {
        Fixture f;
        f.weiter();
        DisplayWindow* d = f.main->displayWindow();
        QVERIFY(d);
        // Its two limits are 300 and 400 nT, which is why two marks are expected on the 2000 nT
        // range.
        f.main->mnuLimit[int(LimitSet::Epidemiological)]->trigger();
        f.main->cmbMessBereich->setCurrentIndex(1);
        QCOMPARE(d->limitMarks().size(), 2);
        // Positions are compared in design units, counted from the left edge of the bar, so the
        // scaling of the window does not enter into them.
        const int bar = DesignScale::designRect(d->lblE).left();
        // On the logarithmic scale from 100 to 2000 nT a value v stands at 427 * ln(v / 100) / ln
        // 20. For 300 nT this is 427 * 1.099 / 2.996 = 156.6, rounded to 157; for 400 nT it is
        // 197.6, rounded to 198.
        QCOMPARE(DesignScale::designRect(d->limitMarks()[0].line).center().x(), bar + 157);
        QCOMPARE(DesignScale::designRect(d->limitMarks()[1].line).center().x(), bar + 198);
        f.main->cmbMessBereich->setCurrentIndex(2);
        // The range is 200 nT now and both limits lie above it. They are left out, not pushed to
        // the end of the bar, and return with the larger range.
        QVERIFY(d->limitMarks().isEmpty());
        f.main->cmbMessBereich->setCurrentIndex(1);
        QCOMPARE(d->limitMarks().size(), 2);
    }

    // "Statistik" shows the whole recording's figures over the chart, live while it records,
    // with the time above the chosen limit; the chart box that is copied stays as it was.
    void recordingStatisticsFollowTheRecording() {
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.main->mnuLimit[int(LimitSet::BuildingBiology)]->trigger();
        f.start();
        RecordingWindow* w = f.main->recordingWindow();
        QVERIFY(w);
        QTest::mouseClick(w->cmdStatistik, Qt::LeftButton);
        QVERIFY(w->statistics->isVisible());
        // What is copied is the content of picPrint. The panel must not be a child of it, or it
        // would appear in the copied picture.
        QVERIFY(!w->picPrint->isAncestorOf(w->statistics));
        // The clock is stepped before each tick and there is no tick at the start itself, so five
        // rounds give five samples.
        for (int i = 0; i < 5; ++i) {
            f.clock.step();
            w->run().Timer2_Timer();
        }
        // The expected figures are worked out from the window's own samples with the same
        // function. 20.0 is the limit of the set chosen above; another value would give other
        // seconds above it.
        const auto s =
            RecordingStatistics::summarize(w->cycle().samples(), 0, w->cycle().SampleCount(), 20.0);
        QCOMPARE(s.samples, 5);
        QCOMPARE(w->statistics->cellText(1, 0), QLocale().toString(s.components[0].maximum));
        QVERIFY2(w->statistics->aboveText().contains(QStringLiteral(": %1 s").arg(*s.secondsAbove)),
                 qPrintable(w->statistics->aboveText()));

        // Past the chart's 60 seconds, the span shown is no longer the whole recording.
        for (int i = 0; i < 75; ++i) {
            f.clock.step();
            w->run().Timer2_Timer();
        }
        w->statistics->setShowsSpan(true);
        const ChartGeometry::Window shown = w->chart().window();
        QVERIFY(shown.first > 0);
        // `last` is the index of the last sample shown and belongs to the span, hence the + 1 for
        // the number of samples. Without it the newest one would be left out and the means would
        // differ.
        const auto span = RecordingStatistics::summarize(w->cycle().samples(), shown.first,
                                                         shown.last - shown.first + 1, 20.0);
        const auto whole =
            RecordingStatistics::summarize(w->cycle().samples(), 0, w->cycle().SampleCount(), 20.0);
        QCOMPARE(
            w->statistics->aboveText().contains(QStringLiteral(": %1 s").arg(*span.secondsAbove)),
            true);
        QCOMPARE(w->statistics->cellText(2, 0),
                 QLocale().toString(span.components[0].mean, 'f', 1));
        // Makes sure that the span and the whole are different sets of samples. If they were
        // equal, the comparisons around this line could not tell which of the two is shown.
        QVERIFY(span.samples < whole.samples);
        w->statistics->setShowsSpan(false);
        QCOMPARE(w->statistics->cellText(2, 0),
                 QLocale().toString(whole.components[0].mean, 'f', 1));

        QTest::mouseClick(w->cmdStatistik, Qt::LeftButton);
        QVERIFY(!w->statistics->isVisible());
        f.stop();
    }

    // The night set in the statistics panel is the application's from then on, and the
    // recording's figures follow it at once: 10:00 to 06:00 takes in the recording at 10:11.
    void nightSetInTheStatisticsPanel() {
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.start();
        RecordingWindow* w = f.main->recordingWindow();
        QVERIFY(w);
        for (int i = 0; i < 5; ++i) {
            f.clock.step();
            w->run().Timer2_Timer();
        }
        f.stop();
        QTest::mouseClick(w->cmdStatistik, Qt::LeftButton);
        ClassNightPage& page = *w->statistics->classesAndNight;
        // Part 0 is the night and part 1 the day. The five samples were taken shortly after 10:11,
        // outside the night set at first, so they are counted as day.
        QCOMPARE(page.partText(ClassNightPage::Samples, 0), QString("0"));
        QCOMPARE(page.partText(ClassNightPage::Samples, 1), QString("5"));
        // Setting the field is enough; no button confirms it. The start moves to 10:00 and the end
        // stays at 06:00, a span that runs over midnight.
        page.txtNachtVon->setTime(QTime(10, 0));
        // The night is kept in minutes of the day: 10 * 60 = 600 for the start and 6 * 60 = 360
        // for the end. An end smaller than the start is valid.
        QCOMPARE(f.app.Night, (NightSpan{10 * 60, 6 * 60}));
        // Row -1 is the heading, which names the span. It has to change together with the counts
        // below it.
        QCOMPARE(page.partText(-1, 0), QString("10:00–06:00"));
        QCOMPARE(page.partText(ClassNightPage::Samples, 0), QString("5"));
        QCOMPARE(page.partText(ClassNightPage::Samples, 1), QString("0"));
    }

    // A fault plan played by the unit during a recording, seconds counted from the start: the
    // recording goes on with one sample a second, the window names the fault with the time it
    // began, says when it is over, and range and filter go to the unit again.
    void faultPlanDuringARecording_data() {
        // "@3s+3s" means from second 3 for 3 seconds. The ticks at 3, 4 and 5 seconds fail, and
        // the one at 6 seconds gets a reading again.
        QTest::addColumn<QString>("plan");
        QTest::newRow("unplugged") << "unplug@3s+3s";
        QTest::newRow("probe missing") << "noprobe@3s+3s";
        QTest::newRow("no reply") << "noreply@3s+3s";
        QTest::newRow("garbage") << "garbage@3s+3s";
        QTest::newRow("no CR") << "nocr@3s+3s";
    }
    void faultPlanDuringARecording() {
        QFETCH(QString, plan);
        const FaultPlanParse faults = FaultPlan::parse(plan);
        QVERIFY(faults.error.isEmpty());
        Fixture f({1, 1, 2, 0, 0});
        // Taken before the recording is started. The clock stands still until the first tick, so
        // the plan's second 0 is also the recording's start.
        const QDateTime planStart = f.clock.now();
        // The unit gets a function instead of a fixed fault. It looks at the clock when it is
        // called, so stepping the clock is all that moves the plan forward.
        f.unit.setFaultSource(
            [&] { return FaultPlan::at(faults.spans, planStart.msecsTo(f.clock.now())); });
        f.weiter();
        f.main->imgMenu_Click(3);
        f.start();
        RecordingWindow* w = f.main->recordingWindow();
        QVERIFY(w);
        const auto tick = [&] {
            f.clock.step();
            w->run().Timer2_Timer();
        };
        tick(); // 1 s
        tick(); // 2 s
        QVERIFY(w->lblHinweis->text().isEmpty());
        // From here the log holds what is sent during and after the fault. Range and filter found
        // in it later cannot come from the start of the recording.
        f.unit.clearLog();
        tick(); // 3 s: the fault begins
        // The time the window has to name. It must stay the same in the next failing seconds, and
        // still be there when the fault is over.
        const QString began = f.clock.now().toString(QStringLiteral("hh:mm:ss"));
        QVERIFY2(w->lblHinweis->text().contains(QStringLiteral("Sonde antwortet nicht seit")) &&
                     w->lblHinweis->text().contains(began),
                 qPrintable(w->lblHinweis->text()));
        tick();
        tick();
        QVERIFY(w->lblHinweis->text().contains(began));
        tick(); // 6 s: readings return
        // The word for "since" marks a fault that is still going on. Once readings return the word
        // has to go, but the time the fault began is still told.
        QVERIFY2(!w->lblHinweis->text().contains(QStringLiteral("seit")),
                 qPrintable(w->lblHinweis->text()));
        QVERIFY2(w->lblHinweis->text().contains(began), qPrintable(w->lblHinweis->text()));
        const QByteArrayList sent = reportsOf(f.unit);
        QVERIFY2(sent.contains("MV2\r    ") && sent.contains("MFH\r    "),
                 qPrintable(sent.join('|')));
        // After an interruption the unit may have lost its settings. This looks at the state it
        // ends up in, not just at the reports sent.
        QCOMPARE(f.unit.rangeIndex(), 1);
        QCOMPARE(f.unit.filterIndex(), 2);
        tick();
        // One sample for every second, none skipped, the failing ones holding the last value.
        QCOMPARE(w->cycle().SampleCount(), 7);
        const SampleBuffer& samples = w->cycle().samples();
        for (int i = 1; i < 7; ++i)
            QCOMPARE(samples.at(i).Time, samples.at(0).Time + i);
        // The last good reading is index 1, taken at second 2. The failing samples repeat its four
        // values, while their times go on, as checked above.
        for (int i = 2; i < 5; ++i) {
            const RecordingSample& held = samples.at(i);
            const RecordingSample& last = samples.at(1);
            QCOMPARE((std::array{held.E, held.X, held.Y, held.Z}),
                     (std::array{last.E, last.X, last.Y, last.Z}));
        }
        f.stop();
    }

    // As the program runs: the probe is read on its own thread in every measuring mode, Demo
    // and the unit alike, and what comes back lands in the window that asked. The clock is
    // not stepped here, since the probe thread reads it.
    void everyModeThroughTheProbeThread_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("portKind");
        QTest::addColumn<bool>("silent");
        // Three modes with three rows each: Demo, the unit, and a unit that does not reply. The
        // first number is the side menu's item.
        for (const auto& [name, mode] :
             {std::pair{"display", 1}, std::pair{"recording", 3}, std::pair{"grid", 4}}) {
            QTest::addRow("%s, Demo", name) << mode << 0 << false;
            QTest::addRow("%s, unit", name) << mode << 1 << false;
            QTest::addRow("%s, silent probe", name) << mode << 1 << true;
        }
    }
    void everyModeThroughTheProbeThread() {
        QFETCH(int, mode);
        QFETCH(int, portKind);
        QFETCH(bool, silent);
        Fixture f({portKind, 1, 2, 0, 0}, 0, MeasurementSession::Acquisition::OnProbeThread);
        if (silent)
            f.unit.setFault(SimulatedDurIra::Fault::NoReply);
        f.weiter();
        f.main->imgMenu_Click(mode);
        f.start();
        MeasurementSession& session = f.main->session();
        QVERIFY(session.measuring());
        if (mode == 1) {
            DisplayWindow* w = f.main->displayWindow();
            QVERIFY(w);
            // Kept so that the end of the reading can be told from the state before it. The text
            // has to become a different one.
            const QString before = w->lblxWert->text();
            // The call starts a reading and returns without its result. QTRY_VERIFY then runs the
            // event loop until the condition holds or its time is up, and the result is taken over
            // meanwhile.
            session.displayRun().Timer2_Timer();
            QVERIFY(session.readingUnderway());
            QTRY_VERIFY(!session.readingUnderway());
            if (silent)
                QTRY_VERIFY(w->lblStatus->text().contains(QStringLiteral("seit")));
            else
                QTRY_VERIFY(w->lblxWert->text() != before);
        } else if (mode == 3) {
            RecordingWindow* w = f.main->recordingWindow();
            QVERIFY(w);
            w->run().Timer2_Timer();
            // Right after the tick the sample is still missing. It comes with the probe's answer,
            // and it comes from a silent probe too, where the notice about the fault stands beside
            // it.
            QCOMPARE(w->cycle().SampleCount(), 0);
            QTRY_COMPARE(w->cycle().SampleCount(), 1);
            QCOMPARE(w->lblHinweis->text().contains(QStringLiteral("seit")), silent);
        } else {
            GridWindow* w = f.main->gridWindow();
            QVERIFY(w);
            w->imgWuerfel_Click();
            // The click asks for a point but does not capture it at once. Code that reads the
            // table directly after it would find the point still empty.
            QVERIFY(!w->table().isCaptured(1));
            if (silent) {
                // Unlike a recording, the grid takes no held value: a silent probe gives one
                // message and leaves the point free.
                QTRY_COMPARE(f.dialogs.count("message"), 1);
                QVERIFY(!w->table().isCaptured(1));
            } else {
                QTRY_VERIFY(w->table().isCaptured(1));
            }
        }
        f.stop();
        QVERIFY(!session.measuring());
    }

    // The start told that there is no data folder: the selections are not kept, and above all
    // not written into the folder the program was started from.
    void withoutADataFolderSettingsStayOutOfTheWorkingFolder() {
        Fixture f;
        f.app.DataFolder.clear();
        QTemporaryDir working;
        // The current folder belongs to the whole process. It is put back before the checks,
        // because a failing check leaves the test at once and the temporary folder is removed
        // then.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        f.main->mnuSaveSetup->trigger();
        QDir::setCurrent(before);
        // The folder has to be empty, whatever a file might be called. A relative path made from
        // an empty data folder would have ended up here.
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        // ... and says so.
        QCOMPARE(f.dialogs.count("message"), 1);
        QCOMPARE(f.dialogs.shown.last().icon, Dialogs::Icon::Warning);
    }

    void chooseALanguageAndPassTheFirstWindow_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("separator");
        QTest::newRow("German") << 0 << "Datei"
                                << ",";
        QTest::newRow("English") << 1 << "File"
                                 << ".";
    }
    void chooseALanguageAndPassTheFirstWindow() {
        QFETCH(int, button);
        QFETCH(QString, fileMenu);
        QFETCH(QString, separator);
        // Numbers are written by the default locale, so it is set to match the language of the
        // row. The separator is later looked for in a measured value.
        QLocale::setDefault(QLocale(separator == "," ? QLocale::German : QLocale::English));
        // The parts are used without a Fixture, since the start sequence builds the main window
        // itself. Giving it one that is already there would skip what is tested.
        test::MainWindowParts parts;
        AppState& app = parts.app;
        test::ScriptedDialogs& dialogs = parts.dialogs;
        StartupOptions options;
        options.programFolder = QString(ORMA_DEFAULT_SOURCE_DIR) + "/lang";
        options.dataFolder = parts.dir.filePath("ORMA_300");
        StartSequence sequence({app, dialogs, parts.clock, parts.random, parts.unit}, options);
        sequence.begin();
        QVERIFY(sequence.splash()->isVisible());
        // The button's number is the language index. The click hides the start window and brings
        // up the main window within the same call.
        QTest::mouseClick(sequence.splash()->cmdSprache(button), Qt::LeftButton);
        QVERIFY(!sequence.splash()->isVisible());
        MainWindow* m = sequence.mainWindow();
        QVERIFY(m && m->isVisible());
        QCOMPARE(dialogs.count("message"), 0);
        QCOMPARE(app.LanguageIndex, short(button));
        QCOMPARE(m->mnuDatei->title(), fileMenu);
        // The data folder holds no factor file at this first start, and the factors then in use
        // carry this serial number.
        QCOMPARE(app.Factors.ProbeSerial, QString("DEMO"));

        QTest::mouseClick(m->connectionTestWindow()->Command1, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(m->displayWindow());
        m->imgMenu_Click(5);
        m->session().displayRun().Timer2_Timer();
        QVERIFY2(m->displayWindow()->lblxWert->text().contains(separator),
                 qPrintable(m->displayWindow()->lblxWert->text()));
        // The default locale outlives the test, so it is set to the C locale for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    // A language given on the command line is as good as its button: no start window, the
    // main window in that language, Qt's own texts with it.
    void languageFromTheCommandLine_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("de") << 0 << "Datei"
                            << "Abbrechen";
        QTest::newRow("en") << 1 << "File"
                            << "Cancel";
        QTest::newRow("fr") << 2 << "Fichier"
                            << "Annuler";
        QTest::newRow("es") << 3 << "Archivo"
                            << "Cancelar";
        QTest::newRow("it") << 4 << "File"
                            << "Annulla";
    }
    void languageFromTheCommandLine() {
        QFETCH(int, language);
        QFETCH(QString, fileMenu);
        QFETCH(QString, cancel);
        test::MainWindowParts parts;
        AppState& app = parts.app;
        test::ScriptedDialogs& dialogs = parts.dialogs;
        StartupOptions options;
        options.programFolder = QString(ORMA_DEFAULT_SOURCE_DIR) + "/lang";
        options.dataFolder = parts.dir.filePath("ORMA_300");
        // An index given here takes the place of the click on a button. begin() then goes straight
        // to the main window, and no start window exists afterwards.
        options.languageIndex = language;
        StartSequence sequence({app, dialogs, parts.clock, parts.random, parts.unit}, options);
        sequence.begin();
        QVERIFY(!sequence.splash());
        MainWindow* m = sequence.mainWindow();
        QVERIFY(m && m->isVisible());
        QCOMPARE(dialogs.count("message"), 0);
        QCOMPARE(app.LanguageIndex, short(language));
        QCOMPARE(m->mnuDatei->title(), fileMenu);
        // This text comes from Qt's own catalogue, not from the program's text table. It shows
        // that the translation for Qt's standard buttons was installed along with the language.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    }

    void theAxesHaveOneColourInEveryWindow() {
        Fixture f;
        f.weiter();
        DisplayWindow* display = f.main->displayWindow();
        QVERIFY(display);
        // The order E, X, Y, Z has to be that of the curve colours, because the two are matched by
        // index.
        const QLabel* bars[] = {display->lblE, display->lblX, display->lblY, display->lblZ};
        for (std::size_t i = 0; i < 4; ++i)
            QCOMPARE(bars[i]->palette().color(QPalette::Window), ChartCanvas::CurveColours[i]);
    }

    void englishCaptions() {
        // The Fixture switches on the German texts in its constructor. The English table can
        // therefore be switched on after it, and a second window is needed, as the first already
        // has its captions.
        Fixture f({}, 1);
        TextTableData english{};
        QVERIFY(!LoadLanguage(QString(ORMA_DEFAULT_SOURCE_DIR) + "/lang/ORMA.EN", english).error);
        ActivateLanguage(english, f.app.TextTable);
        // Built on the parts of the Fixture and declared after it, so it is destroyed before them.
        MainWindow m({f.app, f.dialogs, f.clock, f.random, f.unit}, {});
        QCOMPARE(m.mnuDatei->title(), QString("File"));
        QCOMPARE(m.connectionTestWindow()->cmdAnschluss->text(), english[31]);
        QTest::mouseClick(m.connectionTestWindow()->cmdAnschluss, Qt::LeftButton);
        QCOMPARE(m.connectionTestWindow()->lblMsg->text(), english[33]);
    }

    // Status panels 4, 5, 6 for the raw counts the read-out keeps, character for character.
    void axisPanelTextForTheCounts_data() {
        QTest::addColumn<std::optional<qint32>>("counts");
        QTest::addColumn<QString>("text");
        // A number that is not negative keeps a blank where the minus sign would stand: 123
        // becomes " 123" and -12 stays "-12". No value gives an empty text, which is different
        // from " 0".
        QTest::newRow("positive: one leading blank") << std::optional<qint32>(123) << " 123";
        QTest::newRow("zero counts as not negative") << std::optional<qint32>(0) << " 0";
        QTest::newRow("negative: no blank") << std::optional<qint32>(-12) << "-12";
        // The overflow value is printed like any other count; it gets no wording of its own here.
        QTest::newRow("the overflow mark") << std::optional<qint32>(3000) << " 3000";
        QTest::newRow("largest") << std::optional<qint32>(std::numeric_limits<qint32>::max())
                                 << " 2147483647";
        QTest::newRow("smallest") << std::optional<qint32>(std::numeric_limits<qint32>::min())
                                  << "-2147483648";
        QTest::newRow("no usable reading yet") << std::optional<qint32>() << "";
    }

    void axisPanelTextForTheCounts() {
        QFETCH(std::optional<qint32>, counts);
        QFETCH(QString, text);
        QCOMPARE(axisPanelText(counts), text);
    }

    // What the panels show after a reading through the unit: its counts, the last usable
    // ones while the probe fails, nothing before the first; Demo leaves them as they were.
    void axisPanelsFollowTheReadings_data() {
        QTest::addColumn<int>("portKind");
        QTest::addColumn<bool>("answeredBefore"); // one healthy reading first
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("panels");
        const int demo = 0;
        const int hid = 1;
        // The three panels belong to X, Y and Z, for the raw values 1234, -56 and 0 set in the
        // test. One is positive, one negative and one zero, so the three forms of the text occur.
        QTest::newRow("fresh") << hid << false << int(Fault::None)
                               << QStringList{" 1234", "-56", " 0"};
        QTest::newRow("no reply repeats the last usable values")
            << hid << true << int(Fault::NoReply) << QStringList{" 1234", "-56", " 0"};
        QTest::newRow("no probe repeats the last usable values")
            << hid << true << int(Fault::ProbeMissing) << QStringList{" 1234", "-56", " 0"};
        // With no reading before the fault there is nothing to repeat, and the panels become
        // empty. In Demo they are not touched at all and keep their captions.
        QTest::newRow("no usable value yet")
            << hid << false << int(Fault::Unplugged) << QStringList{"", "", ""};
        QTest::newRow("Demo leaves the panels")
            << demo << false << int(Fault::None) << QStringList{"X-Wert", "Y-Wert", "Z-Wert"};
        QTest::newRow("Demo leaves the last raw values")
            << demo << true << int(Fault::None) << QStringList{" 1234", "-56", " 0"};
    }

    void axisPanelsFollowTheReadings() {
        QFETCH(int, portKind);
        QFETCH(bool, answeredBefore);
        QFETCH(int, fault);
        QFETCH(QStringList, panels);
        Fixture f;
        MeasurementSession& session = f.main->session();
        // Goes to the session directly, without the boxes of the window. Selecting comes before
        // starting, because the start works with the settings that are selected at that moment.
        const auto startWith = [&](int kind) {
            session.select(MeasurementSettings::fromSelections(f.app, kind, 1, 0, 0, 0));
            session.start(MeasMode::Display);
        };
        f.unit.setFixedRaw(0, 1234);
        f.unit.setFixedRaw(1, -56);
        f.unit.setFixedRaw(2, 0);
        // The healthy reading is taken through the unit before the fault is set. The rows that
        // start with it then have a last usable value to fall back on.
        if (answeredBefore) {
            startWith(1);
            QVERIFY(session.read(DemoSource::Display).fresh);
            session.stop();
        }
        f.unit.setFault(Fault(fault));
        startWith(portKind);
        session.read(DemoSource::Display);
        session.stop();
        QCOMPARE(
            (QStringList{f.main->statusPanel(4), f.main->statusPanel(5), f.main->statusPanel(6)}),
            panels);
    }

    // The keys of the commands do what the commands do, and only where the table enables them.
    void shortcutsFollowTheControlTable_data() {
        // `where` is the state before the key, `effect` what has to be found afterwards. An empty
        // effect means that the key does nothing, because the command is off in that state.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect");
        const QKeySequence f5(Qt::Key_F5), f6(Qt::Key_F6), save(Qt::CTRL | Qt::Key_S),
            open(Qt::CTRL | Qt::Key_O);
        QTest::newRow("F5 at the connection test") << "connection" << f5 << "";
        QTest::newRow("F5 in the recording") << "recording" << f5 << "measuring";
        // Expects "measuring" since the running recording goes on. A second start is not possible
        // while it runs.
        QTest::newRow("F5 while recording") << "recording running" << f5 << "measuring";
        QTest::newRow("F6 while recording") << "recording running" << f6 << "stopped";
        QTest::newRow("F6 with nothing running") << "recording" << f6 << "";
        QTest::newRow("Ctrl+S after a recording") << "recording stopped" << save << "note";
        QTest::newRow("Ctrl+S while recording") << "recording running" << save << "";
        QTest::newRow("Ctrl+O in the grid") << "grid" << open << "open";
        QTest::newRow("Ctrl+O while recording") << "recording running" << open << "";
        QTest::newRow("Ctrl+O at the connection test") << "connection" << open << "";
    }
    void shortcutsFollowTheControlTable() {
        QFETCH(QString, where);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        Fixture f;
        if (where != QLatin1String("connection"))
            f.weiter();
        if (where == QLatin1String("grid"))
            f.main->imgMenu_Click(4);
        else if (where.startsWith(QLatin1String("recording")))
            f.main->imgMenu_Click(3);
        if (where == QLatin1String("recording running") ||
            where == QLatin1String("recording stopped")) {
            // Leaves three samples and a running recording. The "stopped" rows then end it, which
            // gives them something to save.
            f.record(2);
            if (where == QLatin1String("recording stopped"))
                f.stop();
        }
        f.activate();
        const bool wasMeasuring = f.main->session().measuring();
        const int opened = f.dialogs.count(QStringLiteral("open"));
        QTest::keySequence(f.main.get(), keys);
        QCoreApplication::processEvents();
        // The note may not have been created yet, in which case this is null. The check below
        // treats a missing note like a hidden one.
        const auto* note = f.main->findChild<QWidget*>(QStringLiteral("frmInfoLangzeitMess"));
        // Measuring is expected if the key starts it, or if it was running and the key is not the
        // one that stops it. This also catches a key without effect that ends a recording by
        // accident.
        QCOMPARE(f.main->session().measuring(),
                 effect == QLatin1String("measuring") ||
                     (wasMeasuring && effect != QLatin1String("stopped")));
        QCOMPARE(note && note->isVisible(), effect == QLatin1String("note"));
        // No file name is queued, so the open dialog counts as cancelled. Its being shown is what
        // is checked.
        QCOMPARE(f.dialogs.count(QStringLiteral("open")) - opened,
                 effect == QLatin1String("open") ? 1 : 0);
        // Named in the menus and beside the buttons' tool tips.
        QVERIFY(f.main->tlbSpeichern->toolTip().endsWith(
            QStringLiteral("(") +
            f.main->mnuSpeichern->shortcut().toString(QKeySequence::NativeText) +
            QStringLiteral(")")));
        QCOMPARE(f.main->mnuMessStart->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(f.main->mnuDrucken->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(f.main->sideMenu->imgMenu(6)->toolTip().contains(QStringLiteral("F6")));
    }

    // An opened file shows the duration of what was read: a file cut short does not claim the
    // length its header names.
    void anOpenedFileShowsTheDurationRead_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("shown");
        // 84 samples span 83 seconds, which is 00:01:23. The cut file has 9 samples and spans 8
        // seconds, though its header still names 84.
        QTest::newRow("whole") << 84 << 84 << QStringLiteral("00:01:23");
        QTest::newRow("cut after 9 samples") << 9 << 84 << QStringLiteral("00:00:08");
    }
    void anOpenedFileShowsTheDurationRead() {
        QFETCH(int, written);
        QFETCH(int, named);
        QFETCH(QString, shown);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.dialogs.files << f.writeRecording(QStringLiteral("halb.txt"), written, named);
        f.main->mnuReplay_Click();
        QCOMPARE(f.main->session().recording().count, written);
        QCOMPARE(f.main->recordingWindow()->lblZeit->text(), shown);
        QCOMPARE(f.main->session().recording().elapsedText, shown);
        // Saved again, the file says the same.
        const QString copy = QDir(f.app.DataFolder).filePath(QStringLiteral("kopie.txt"));
        // The copy is written from what was read. Its duration line must give the shorter time, or
        // the wrong length would be passed on with each new file.
        f.dialogs.files << copy;
        QVERIFY(f.main->recordingWindow()->AufzeichnungSpeichern());
        const QString durationLine =
            TextFile::read(copy).lines.value(RecordingFormat::DurationLine);
        QVERIFY2(durationLine.endsWith(shown), qPrintable(durationLine));
    }

    // A recording stopped by a switch before its first sample holds nothing to save: no
    // question; with one sample it is asked about.
    void leavingARecordingAsksOnlyWithSamples_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("asked");
        QTest::newRow("before the first sample") << 0 << false;
        QTest::newRow("after two seconds") << 2 << true;
    }
    void leavingARecordingAsksOnlyWithSamples() {
        QFETCH(int, seconds);
        QFETCH(bool, asked);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        if (seconds > 0)
            f.record(seconds);
        else
            f.start();
        QVERIFY(f.main->session().measuring());
        QCOMPARE(f.main->session().recording().count > 0, asked);
        const int before = f.dialogs.count(QStringLiteral("ask"));
        // Queued in both rows, though the first must not use it. Whether it was needed is seen
        // from the number of questions.
        f.dialogs.answers << Dialogs::Answer::No;
        f.main->imgMenu_Click(1);
        QCOMPARE(f.dialogs.count(QStringLiteral("ask")) - before, asked ? 1 : 0);
        QCOMPARE(f.main->session().mode(), MeasMode::Display);
        // The switch also ends the recording that was still running. Otherwise it would go on
        // without a window.
        QVERIFY(f.main->session().measuringMode() != MeasMode::Recording);
    }

    // The status bar's sample count belongs to the recording: it leaves with it.
    void theSampleCountLeavesWithTheRecording_data() {
        QTest::addColumn<bool>("byFile");
        QTest::newRow("grid chosen") << false;
        QTest::newRow("grid file opened") << true;
    }
    void theSampleCountLeavesWithTheRecording() {
        QFETCH(bool, byFile);
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.record(3);
        f.stop();
        const auto* count = f.main->findChild<StatusPanel*>(QStringLiteral("Panel3"));
        QVERIFY(count);
        // Makes sure that a count was there at first, so that the empty panel at the end is really
        // a change.
        QVERIFY(!count->text().trimmed().isEmpty());
        f.dialogs.answers << Dialogs::Answer::No; // not kept
        if (byFile) {
            // Opening a grid file leads to the grid as well, by another way than the side menu.
            // The count has to be cleared on both.
            f.dialogs.files << f.writeGrid(QStringLiteral("flur.txt"));
            f.main->mnuReplay_Click();
        } else {
            f.main->imgMenu_Click(4);
        }
        QCOMPARE(f.main->session().mode(), MeasMode::Grid);
        QCOMPARE(count->text(), QString());
    }

    // Saving again offers the recording's own file, and a CSV is offered beside it; a recording
    // never saved is offered the recordings' folder.
    void saveOffersTheRecordingsOwnName() {
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        const QString path = f.writeRecording(QStringLiteral("schlaf1.txt"));
        QVERIFY(!path.isEmpty());
        f.dialogs.files << path;
        f.main->mnuReplay_Click();
        f.dialogs.texts << QStringLiteral("Heizung");
        f.main->recordingWindow()->cmdEreignis_Click();
        // Looks from the newest dialog backwards for the last save dialog and returns the path it
        // offered. A dialog that was cancelled is recorded too, which is what makes this work
        // without writing a file.
        const auto offered = [&f] {
            for (qsizetype i = f.dialogs.shown.size() - 1; i >= 0; --i)
                if (f.dialogs.shown[i].kind == QLatin1String("save"))
                    return f.dialogs.shown[i].text;
            return QString();
        };
        f.main->recordingWindow()->AufzeichnungSpeichern(); // cancelled: no file given
        QCOMPARE(offered(), path);
        f.main->mnuExportCsv_Click();
        // The CSV's name is made from the recording's file: schlaf1.txt gives schlaf1.csv in the
        // same folder.
        QCOMPARE(offered(), QDir(f.app.DataFolder).filePath(QStringLiteral("schlaf1.csv")));

        Fixture fresh;
        fresh.weiter();
        fresh.main->imgMenu_Click(3);
        fresh.record(2);
        fresh.stop();
        fresh.main->recordingWindow()->AufzeichnungSpeichern();
        const auto& last = fresh.dialogs.shown.last();
        QCOMPARE(last.kind, QStringLiteral("save"));
        // Without a file of its own the recording is offered a plain name in the data folder, with
        // no extension.
        QCOMPARE(last.text, QDir(fresh.app.DataFolder).filePath(QStringLiteral("Aufzeichnung")));
    }

    // A note leaves the screen with its window: it does not stand over the window a switch
    // brings, and comes back with its texts when asked for again.
    void theNoteLeavesWithItsWindow_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("note");
        QTest::newRow("recording, then grid") << 3 << QStringLiteral("frmInfoLangzeitMess");
        QTest::newRow("grid, then recording") << 4 << QStringLiteral("frmInfoRFMess");
    }
    void theNoteLeavesWithItsWindow() {
        QFETCH(int, mode);
        QFETCH(QString, note);
        Fixture f;
        f.weiter();
        // Chooses the mode and then opens its note, so it can be used again after the other mode
        // has been shown. It returns the note, found by its object name below the main window.
        const auto openNote = [&] {
            f.main->imgMenu_Click(mode);
            if (mode == 3)
                f.main->recordingWindow()->cmdInfo_Click();
            else
                f.main->gridWindow()->cmdInfo_Click();
            return f.main->findChild<QWidget*>(note);
        };
        QWidget* dialog = openNote();
        QVERIFY(dialog && dialog->isVisible());
        auto* place = dialog->findChild<QLineEdit*>(QStringLiteral("txtLoc"));
        QVERIFY(place);
        place->setText(QStringLiteral("Küche"));
        f.main->imgMenu_Click(mode == 3 ? 4 : 3);
        // Objects released with deleteLater are deleted here and not at some later point. The
        // checks below then see the state after the old window has really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog->isVisible());
        // The same object has to come back, not a new note with the same name. That is how the
        // text typed before is still in its field.
        QCOMPARE(openNote(), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(place->text(), QStringLiteral("Küche"));
    }

    // M marks the newest sample while recording, not before the first sample, and never while
    // the user types into a text field.
    void theEventKeyStaysOutOfTextFields() {
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(3);
        f.activate();
        // Nothing is recorded yet, so the key has no sample to mark and must not ask for a text.
        QTest::keyClick(f.main.get(), Qt::Key_M);
        QCOMPARE(f.dialogs.count(QStringLiteral("text")), 0);
        f.record(2);
        f.activate();
        // Takes the focus to the window itself. A text field that happened to have it would get
        // the key, and the event would not be marked.
        f.main->recordingWindow()->setFocus();
        QTest::keyClick(f.main.get(), Qt::Key_M);
        QCOMPARE(f.dialogs.count(QStringLiteral("text")), 1);
        // A text field placed in the recording window, the spot where the key would otherwise be
        // taken as a command. The letter has to arrive in the field, and the number of text
        // dialogs has to stay at 1.
        auto* field = new QLineEdit(f.main->recordingWindow());
        field->show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_M);
        QCOMPARE(f.dialogs.count(QStringLiteral("text")), 1);
        QCOMPARE(field->text(), QStringLiteral("m"));
    }

    // While recording the window shows the time left with a bar, from the run's own figures;
    // at its end "Aufzeichnung beendet" stands in the window, and no message box waits. It
    // goes with that recording: at the next start, or when a file is opened in its place.
    void progressAndTheEndOfARecording_data() {
        QTest::addColumn<bool>("thenOpen");
        QTest::newRow("then started again") << false;
        QTest::newRow("then a file opened") << true;
    }
    void progressAndTheEndOfARecording() {
        QFETCH(bool, thenOpen);
        Fixture f(BoxSelections{0, 1, 0, 0, 0}); // 2 minutes
        f.weiter();
        f.record(30);
        RecordingWindow* w = f.main->recordingWindow();
        QVERIFY(w->prgDauer->isVisible());
        QVERIFY(!w->lblBeendet->isVisible());
        // 30 of 120 seconds are over. The bar counts in thousandths, so 30 / 120 = 0.25 stands as
        // 250, and 90 seconds are left, 00:01:30.
        QCOMPARE(w->prgDauer->value(), 250);
        QCOMPARE(w->prgDauer->text(), f.app.T(900).arg(QStringLiteral("00:01:30")));
        const int messages = f.dialogs.count(QStringLiteral("message"));
        // 90 more ticks lead from second 30 to second 120, where the run ends by itself. The limit
        // of 92 keeps the loop from going on for ever if it does not.
        for (int i = 0; i < 92 && f.main->session().recordingRun().running(); ++i) {
            f.clock.step(1);
            f.main->session().recordingRun().Timer2_Timer();
        }
        QVERIFY(!f.main->session().recordingRun().running());
        QCOMPARE(f.main->session().recordingRun().progress(), (RecordingProgress{120, 120}));
        QVERIFY(!w->prgDauer->isVisible());
        QVERIFY(w->lblBeendet->isVisible());
        QCOMPARE(w->lblBeendet->text(), f.app.T(901));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), messages);
        f.dialogs.answers = {Dialogs::Answer::No}; // the ended recording is not kept
        if (thenOpen) {
            f.dialogs.files << f.writeRecording(QStringLiteral("alt.txt"));
            f.main->mnuReplay_Click();
            QCOMPARE(f.main->session().recording().count, 3);
        } else {
            f.start();
        }
        // The window is asked for again instead of using `w`, since the start or the opened file
        // may have brought a new one.
        QVERIFY(!f.main->recordingWindow()->lblBeendet->isVisible());
    }

    // Saved and opened files come back after a restart, newest first; a file that is gone is
    // greyed in the menu and, chosen, said to be gone and taken off the list. "Öffnen" takes
    // a grid while the recording is shown and switches to the grid.
    void recentFilesAcrossARestart() {
        // The folder is declared outside the block, so it outlives the first program. The second
        // one finds the files and the list there.
        QTemporaryDir folder;
        QString recording, grid;
        {
            Fixture f;
            f.reopen(folder.path());
            f.weiter();
            f.record(2);
            f.stop();
            recording = f.saveRecording(QStringLiteral("nacht.txt"));
            QVERIFY(!recording.isEmpty());
            grid = f.writeGrid(QStringLiteral("halle.txt"));
            QVERIFY(!grid.isEmpty());
            // The recording was saved just before, so opening the grid raises no question. The
            // switch to Grid follows from the content of the file.
            f.dialogs.files << grid;
            f.main->mnuReplay_Click();
            QCOMPARE(f.main->session().mode(), MeasMode::Grid);
            QVERIFY(f.main->gridWindow());
            QCOMPARE(f.main->session().grid().file, grid);
            QCOMPARE(
                f.main->keeper().recentFiles(),
                QStringList({QDir::toNativeSeparators(grid), QDir::toNativeSeparators(recording)}));
        }
        QVERIFY(QFile::remove(grid));
        Fixture g;
        g.reopen(folder.path());
        // The entries are made when the menu is about to open. The signal is sent by hand because
        // the test does not open the menu.
        emit g.main->mnuZuletzt->aboutToShow();
        const QList<QAction*> entries = g.main->mnuZuletzt->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->data().toString(), QDir::toNativeSeparators(grid));
        QVERIFY(!entries[0]->isEnabled());
        QVERIFY(entries[1]->isEnabled());
        // A greyed entry cannot be clicked, so the function behind it is called directly. It has
        // to notice the missing file itself, as a file may also vanish while the menu is open.
        g.main->openRecentFile(QDir::toNativeSeparators(grid));
        QCOMPARE(g.dialogs.lastText(), g.app.T(903).arg(QDir::toNativeSeparators(grid)));
        QCOMPARE(g.main->keeper().recentFiles(), QStringList{QDir::toNativeSeparators(recording)});
        // Chosen at the connection test, since "Weiter" was not pressed in this program. Opening
        // the file leads to Recording from there, with the three samples that were saved.
        entries[1]->trigger();
        QCOMPARE(g.main->session().mode(), MeasMode::Recording);
        QCOMPARE(g.main->session().recording().count, 3);
    }

    // The operator typed into a note is the next recording's and grid's, also after a restart.
    void theOperatorIsRemembered() {
        QTemporaryDir folder;
        {
            Fixture f;
            f.reopen(folder.path());
            f.weiter();
            f.record(1);
            f.stop();
            // The note is copied, changed and handed back through setNote. Changing the copy alone
            // would have no effect on the recording.
            RecordingNote note = f.main->session().recording().note;
            note.operatorName = QStringLiteral("Anna Berger");
            f.main->session().recordingRun().setNote(note);
            f.dialogs.answers = {Dialogs::Answer::No};
        }
        Fixture g;
        g.reopen(folder.path());
        g.weiter();
        // The last program's recording, left unsaved in the buffer files, may go.
        g.dialogs.answers = {Dialogs::Answer::No};
        g.record(1);
        QVERIFY(g.main->session().measuring());
        // Nobody has typed a name in this program. It has its own application state, so the name
        // can have come from the folder alone.
        QCOMPARE(g.main->session().recording().note.operatorName, QStringLiteral("Anna Berger"));
        g.stop();
        g.dialogs.answers = {Dialogs::Answer::No};
        g.main->imgMenu_Click(4);
        g.start();
        QCOMPARE(g.main->session().grid().note.operatorName, QStringLiteral("Anna Berger"));
        g.dialogs.answers = {Dialogs::Answer::No};
    }

    // The picture saved is the copy's: the PNG has its pixels, the SVG opens at its size.
    void chartSavedAsPicture_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("recording, PNG") << 3 << "kurve.png";
        QTest::newRow("recording, SVG") << 3 << "kurve.svg";
        // A name without an extension is saved as a PNG, and the message has to name the file with
        // the extension that was added.
        QTest::newRow("recording, no extension") << 3 << "kurve";
        QTest::newRow("grid, PNG") << 4 << "karte.png";
        QTest::newRow("grid, SVG") << 4 << "karte.svg";
    }
    void chartSavedAsPicture() {
        QFETCH(int, item);
        QFETCH(QString, name);
        Fixture f;
        f.weiter();
        if (item == 3) {
            f.record(5);
            f.stop();
        } else {
            f.main->imgMenu_Click(4);
            f.start();
            f.main->gridWindow()->imgWuerfel_Click();
        }
        QVERIFY(f.main->mnuBildSpeichern->isEnabled());
        // The copy in the clipboard is the yardstick for the saved picture, so it is taken first
        // and from the same unchanged window.
        f.main->mnuCopy_Click();
        const QImage copy = QGuiApplication::clipboard()->image();
        QVERIFY(!copy.isNull());
        f.dialogs.files << f.dir.filePath(name);
        f.main->mnuBildSpeichern->trigger();
        const QString path = f.dir.filePath(name.contains(QLatin1Char('.')) ? name : name + ".png");
        QVERIFY2(f.dialogs.lastText().contains(QDir::toNativeSeparators(path)),
                 qPrintable(f.dialogs.lastText()));
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            // An SVG has no pixels to compare. Its size is compared instead, and being valid means
            // that it could be read.
            QCOMPARE(svg.viewBoxF().size().toSize(), copy.size());
        } else {
            QImage png(path);
            // Both pictures are brought to one format without transparency. Otherwise two pictures
            // that look the same could differ in how they are stored.
            QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
                     copy.convertToFormat(QImage::Format_RGB32));
        }
    }

    // The map shows each point's value; an empty grid says how to take a point.
    void gridPointsShowTheirValues() {
        Fixture f;
        f.weiter();
        f.main->imgMenu_Click(4);
        f.start();
        GridWindow* w = f.main->gridWindow();
        QCOMPARE(w->picRF->hint(), f.app.T(911));
        w->imgWuerfel_Click();
        QCOMPARE(w->picRF->hint(), QString());
        // The list of values counts from 0 and the labels from 1, so entry 0 belongs to label 1.
        // Entry 1, the second point, has not been captured and has to stay empty.
        QCOMPARE(w->picRF->pointValues()[0], w->lblGes[1]->text());
        QVERIFY(!w->picRF->pointValues()[0].isEmpty());
        QVERIFY(w->picRF->pointValues()[1].isEmpty());
        // Readable on every colour of the map: white boxes with black figures.
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::white)}) {
            QImage map(GridGeometry::AreaSize, QImage::Format_RGB32);
            map.fill(colour);
            {
                // The inner block ends the painter before the picture is read. A picture should
                // not be read while a painter is still active on it.
                QPainter p(&map);
                GridPicture::drawPointValues(p, w->picRF->pointValues());
            }
            // The box depends on the text, as a longer value needs a wider one. Point numbers
            // count from 1 here, while the list of values counts from 0.
            const QRect box = GridPicture::valueRect(1, w->picRF->pointValues()[0].trimmed());
            QCOMPARE(QColor(map.pixel(box.left() + 1, box.top() + 1)), QColor(Qt::white));
            int black = 0;
            // Counts dark pixels inside the box, leaving out its sides so that an edge is not
            // taken for a figure. The map's colour does not enter, because the box covers it with
            // white; more than 5 dark pixels mean that something was written.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left() + 2; x < box.right() - 1; ++x)
                    black += qGray(map.pixel(x, y)) < 80 ? 1 : 0;
            QVERIFY(black > 5);
        }
        f.dialogs.answers = {Dialogs::Answer::No};
    }
};

// Supplies main(), which creates the application object and runs the slots. The class is declared
// in this source file, so the output of moc for it has to be included below.
QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
