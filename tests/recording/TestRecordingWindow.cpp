/*
 * Runs a recording window over a fake main frame with a stepped clock and a simulated probe, then
 * compares what it shows, what it keeps in memory and what it writes to its two buffer files. The
 * Recording fixture sets up session and boxes, makes the window and plays the timer by hand, so
 * two minutes or thirty hours of recording need no waiting. A tick adds a sample to the cycle, and
 * slider, value boxes, chart and files follow from it. Order matters: the boxes are set before the
 * window is made, and the session begins before the window starts measuring. The first tick yields
 * sample 0, so n ticks give n samples, a last index of n - 1 and n + 1 lines in the data file,
 * until the duration or the buffer ends the run.
 */
#include "FakeMainFrame.h"
#include "SystemTexts.h"
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "base/RecordingNote.h"
#include "common/DiskWrite.h"
#include "common/Twips.h"
#include "design/ClassColour.h"
#include "windows/frame/DesignScale.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/RecordingChart.h"
#include "windows/recording/RecordingWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;
using Fault = SimulatedDurIra::Fault;

namespace {

// Pads to 14 characters and cuts nothing, so a longer text would push the later columns to the
// right. "10:11:13" takes 8 places and gets 6 blanks, which puts the next column at 15.
QString zone(const QString& text) {
    return text.leftJustified(14, QLatin1Char(' '));
}

// A sample line as the readers take it: time, then E, X, Y, Z at columns 15, 29, 43, 57.
QString line(const QTime& t, int e, int x, int y, int z) {
    // The first place is kept for the sign and one blank closes the number: -56 gives "-56 " and
    // 789 gives " 789 ", so the digits line up whatever the sign.
    const auto number = [](int v) {
        return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(v)) +
               QLatin1Char(' ');
    };
    // Z is the last column and is not padded: the line ends after the number's own blank. The data
    // file is compared byte for byte, so one blank more would fail the test.
    return zone(t.toString(QStringLiteral("HH:mm:ss"))) + zone(number(e)) + zone(number(x)) +
           zone(number(y)) + number(z);
}

// The last line gets its CR LF too. Latin-1 makes one byte of each umlaut, so "Jörg" is expected
// as four bytes, not the five of UTF-8.
QByteArray bytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

// A file that cannot be opened gives the same empty array as an empty file, so a missing buffer
// file shows up as a failed comparison and not as an error of its own.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList fileLines(const QString& path) {
    // The CR LF at the end of the file leaves an empty piece after the last split, which is
    // dropped so that the size equals the number of lines. A missing file splits into one empty
    // piece and so gives an empty list.
    QStringList lines = QString::fromLatin1(fileBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Markers are centred on whole pixels, so they may stand half a pixel off the exact place.
bool near(int actual, double expected) {
    // The difference is a double, so fractions count: 100 against 100.9 passes, 100 against 101.5
    // does not.
    return std::abs(actual - expected) <= 1.0;
}

// The buffer files flush every line to the disk; on tmpfs that costs nothing, so the tests
// stay fast and still write real files.
QString scratchRoot() {
    // The X's are the part QTemporaryDir replaces to get a folder of its own. Where /dev/shm is
    // missing or not writable, the null string makes QTemporaryDir use its default place, so the
    // tests still run, with real disk flushes.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() + QStringLiteral("/orma-rec-XXXXXX")
                                           : QString();
}

const QString Heads =
    QStringLiteral("Uhrzeit       Ersatz [nT]   X [nT]        Y [nT]        Z [nT]");

// A recording window over the fake main window, started the way "Start Messung" does it.
struct Recording {
    // Declared first and so destroyed last: the folder is removed after the window and the main
    // frame that work in it are gone.
    QTemporaryDir dir{scratchRoot()};
    QString folder;
    FakeMainFrame main;
    const RecordingNote& note() const { return main.sessionModel.recording().note; }
    // Types into the recording's note, as the note dialog does.
    void type(QString RecordingNote::*field, const QString& text) {
        // The note is taken as a copy, changed in one field and set back whole, so the other
        // fields keep what was typed before and the run learns of the change through setNote.
        RecordingNote n = note();
        n.*field = text;
        main.sessionModel.recordingRun().setNote(n);
    }
    // Declared after main and so destroyed before it, because the window is built on a reference
    // to main.
    std::unique_ptr<RecordingWindow> w;

    // The numbers are rows of the combo boxes, not minutes: interval 0 is the one-minute chart,
    // duration 0 is two minutes and duration 9 twelve hours.
    explicit Recording(bool demo = true, int interval = 0, int duration = 0) {
        folder = QDir(dir.path()).filePath(QStringLiteral("ORMA_300"));
        QDir().mkpath(folder);
        main.state.DataFolder = folder;
        main.sessionModel.setMode(MeasMode::Recording);
        main.setDemo(demo);
        main.select(Control::cmbMessTyp, demo ? 0 : 1);
        main.select(Control::cmbMessDT, interval);
        main.select(Control::cmbMessT, duration);
        if (!demo) {
            // The fixed raw values of axes 0, 1 and 2. In the range "2000 nT" they are tenths of a
            // nanotesla, so -560 and 7890 are shown as -56 and 789. A test that needs another
            // field sets them again after construction.
            main.unit.setFixedRaw(0, -560);
            main.unit.setFixedRaw(1, 7890);
            main.unit.setFixedRaw(2, 0);
        }
        // Last, because the window takes mode, folder and box rows from main as it is built;
        // loadState checks the result without any further call.
        create();
    }
    // If a window is still held, the new one is built before the old one is destroyed, so for a
    // moment both share main. Call w.reset() first where that must not happen.
    void create() { w = std::make_unique<RecordingWindow>(main); }
    // As "Start Messung" does it: the session first, then the window.
    void start() {
        main.begin(MeasMode::Recording);
        w->startMeasurement();
    }
    // A second passes and the timer fires.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the handler runs, so the first sample lies one second after
            // the start: 10:11:13 in most tests, 23:59:01 for a start at 23:59:00. The handler is
            // called directly and runs even when the timer is stopped.
            main.stepSeconds();
            w->run().Timer2_Timer();
        }
    }
    QString dataPath() const { return QDir(folder).filePath(QStringLiteral("~A0000.TMP")); }
    QString headerPath() const { return QDir(folder).filePath(QStringLiteral("~H0000.TMP")); }
    QTime sampleTime(int index) const {
        // Sample times are whole seconds since midnight while QTime counts milliseconds: 36673
        // becomes 10:11:13.
        return QTime::fromMSecsSinceStartOfDay(w->cycle().samples().at(index).Time * 1000);
    }
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in this order. A slot
// ending in _data fills the table for the slot of the same name, which then runs once for each
// row. Tests that need a window make their own Recording, so no samples, notes or files pass from
// one test to the next.
class TestRecordingWindow : public QObject {
    Q_OBJECT

private slots:
    void loadState_data();
    void loadState();
    void newTextsInEveryLanguage();
    void twoMinuteRecording_data();
    void twoMinuteRecording();
    void startReplacesTheLastBufferAndClearsTheNote();
    void stopAfterTenSamples();
    void chartScrollsAtIndex61();
    void navigationAfterTheRecording_data();
    void navigationAfterTheRecording();
    void arrowButtonsRepeatAndStop();
    void nothingMovesWhileRecording();
    void rangeChangeKeepsTheRecording();
    void uncheckingBufferMidRecording();
    void bufferFolderDisappears();
    void missingFolderAtStart();
    void fullDiskStopsBufferingOnce_data();
    void fullDiskStopsBufferingOnce();
    void fullDiskWhileTheLastSecondsAreFilled();
    void recordingOverMidnight();
    void probeUnpluggedForFiveTicks();
    void staleValuesShowAsSuch_data();
    void staleValuesShowAsSuch();
    void bufferFull();
    void timeMarkersNeverCoverEachOther_data();
    void timeMarkersNeverCoverEachOther();
    void verdictBesideTheChart_data();
    void verdictBesideTheChart();
};

void TestRecordingWindow::loadState_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("duration");
    // The expected text is a sixth of the chart's time span in seconds: 60 / 6 = 10, 300 / 6 = 50
    // and 600 / 6 = 100.
    QTest::addColumn<QString>("raster");
    QTest::addColumn<int>("seconds");
    QTest::newRow("1 min, 2 min") << 0 << 0 << "10" << 120;
    QTest::newRow("5 min, 1 std") << 1 << 4 << "50" << 3600;
    QTest::newRow("10 min, 12 std") << 2 << 9 << "100" << 43200;
}

void TestRecordingWindow::loadState() {
    QFETCH(int, interval);
    QFETCH(int, duration);
    QFETCH(QString, raster);
    QFETCH(int, seconds);
    Recording r(true, interval, duration);
    RecordingWindow& w = *r.w;
    QCOMPARE(w.objectName(), QStringLiteral("frmAktMess"));
    QCOMPARE(w.size(), QSize(tw(13405), tw(9720)));
    QCOMPARE(w.contentBox(), static_cast<QWidget*>(w.picPrint));
    QCOMPARE(w.picPrint->geometry(), QRect(tw(60), tw(540), tw(13350), tw(8745)));
    QCOMPARE(w.lblWindow()->text(), QStringLiteral(" Aufzeichnung"));
    QCOMPARE(w.chkBuffer->text(), QStringLiteral("Pufferung auf Festplatte "));
    QVERIFY(w.chkBuffer->isChecked());
    QCOMPARE(w.lblTitelE->text(), QStringLiteral("Magnetische Flussdichte B in nT"));
    // isHidden() and not isVisible(): the window is not shown in this test, and a child of an
    // unshown window is not visible even if nobody hid it.
    QVERIFY(!w.lblTitelE->isHidden());
    QCOMPARE(w.lblGes->text(), QStringLiteral("Ersatzfeldstärke"));
    QCOMPARE(w.lblZ->text(), QStringLiteral("z-Wert"));
    QCOMPARE(w.cmdInfo->text(), QStringLiteral("Notiz"));
    QCOMPARE(w.cmdInfo->toolTip(), QStringLiteral("Notiz zur Aufzeichnung"));
    QCOMPARE(w.lblxraster->text(), raster);
    QCOMPARE(w.cycle().RecordingDuration(), seconds);
    // The chart is 600 units wide whatever its time span, so samples per chart and units per
    // sample must multiply to 600. For the one-minute chart that is 60 x 10.
    QCOMPARE(w.cycle().ChartCapacity() * w.cycle().ChartStep(), 600);
    QCOMPARE(w.lblErsatzFSt->geometry(), QRect(tw(11220), tw(870), tw(1725), tw(345)));
    QCOMPARE(w.lblStatus[2]->geometry(), QRect(tw(1920), tw(8430), tw(8085), tw(225)));
    QCOMPARE(w.Picture9->palette().color(QPalette::Window), QColor(0, 255, 0));
    QVERIFY(!w.run().running());
    // The timer already has its one-second interval but is not started; starting it belongs to
    // startMeasurement().
    QCOMPARE(w.run().timer().interval(), 1000);
    // A file can be opened; there is nothing to save yet.
    for (Control c : {Control::tlbReplay, Control::mnuReplay})
        QVERIFY(r.main.isControlEnabled(c));
    for (Control c : {Control::tlbSpeichern, Control::mnuSpeichern, Control::mnuExportCsv})
        QVERIFY(!r.main.isControlEnabled(c));
    // The empty chart: both markers at the time axis's start, the right one over the left.
    QCOMPARE(w.imgPfeil1->pos(), w.imgPfeil0->pos());
    QCOMPARE(w.lblZeit0->text(), QStringLiteral("00:00:00"));
    QVERIFY(!w.chart().window().hasSegments());
    // The axis for the range "2000 nT" ends at 3000. rangeChangeKeepsTheRecording relies on the
    // same number to tell the recording's axis from that of the box.
    QCOMPARE(w.chart().geometry().axis().maximum, 3000.0);
}

void TestRecordingWindow::newTextsInEveryLanguage() {
    for (int language = 0; language < LanguageCount; ++language) {
        // A fresh, empty table for each language, so a text missing in one file cannot be covered
        // by the one loaded before it.
        TextTableData table{};
        const QString path = sourceDir() + QStringLiteral("/lang/") + languageFileName(language);
        // QVERIFY2 leaves the test at the first failure, so its message carries the path and,
        // further down, the text number; without them nobody could tell which language is
        // incomplete.
        QVERIFY2(LoadLanguage(path, table).entries > 0, qPrintable(path));
        for (int n = 58; n <= 67; ++n)
            QVERIFY2(!table[n].isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(path).arg(n)));
        // What a recovery without the buffer's header file cannot restore.
        for (const int n : {27, 35})
            QVERIFY2(!table[n].isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(path).arg(n)));
        // A translation that loses a placeholder still loads, but QString::arg() then has no place
        // for the value and the notice appears without it. That is why the places are checked and
        // not just that a text is there.
        QVERIFY(table[58].contains(QStringLiteral("%1")));
        QVERIFY(table[59].contains(QStringLiteral("%1")) &&
                table[59].contains(QStringLiteral("%2")));
        // Filled seconds: notice, span, check box, file messages, report line, CSV head.
        for (int n = 800; n <= 813; ++n)
            QVERIFY2(!table[n].isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(path).arg(n)));
        QVERIFY(table[801].contains(QStringLiteral("%1")) &&
                table[801].contains(QStringLiteral("%2")) &&
                table[801].contains(QStringLiteral("%3")));
    }
}

void TestRecordingWindow::twoMinuteRecording_data() {
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QList<int>>("values"); // E, X, Y, Z of every sample
    // Demo, random 0.5: x = 0.5 x 2000 x 0.5, y = 0.8 of it, z = 0.1.
    QTest::newRow("demo") << true << QList<int>{642, 500, 400, 50};
    // Raw -560, 7890, 0 in the range "2000 nT".
    QTest::newRow("probe") << false << QList<int>{791, -56, 789, 0};
}

void TestRecordingWindow::twoMinuteRecording() {
    QFETCH(bool, demo);
    QFETCH(QList<int>, values);
    Recording r(demo);
    RecordingWindow& w = *r.w;
    r.start();
    // Typed after the start, so the header must take up a note that changes while the recording
    // runs.
    r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
    r.type(&RecordingNote::location, QStringLiteral("Halle 3"));
    r.type(&RecordingNote::comment, QStringLiteral("Trafo Süd"));
    QVERIFY(w.run().running());
    QVERIFY(!r.main.isControlEnabled(Control::tlbSpeichern));
    QVERIFY(!r.main.isControlEnabled(Control::imgMenu5));
    QCOMPARE(w.lblStatus[1]->text(), QStringLiteral("2000 nT\nBP 16.7 Hz"));

    r.tick();
    // The start itself takes no sample. The first tick gives sample 0, and its time becomes the
    // beginning of the recording.
    QCOMPARE(w.cycle().SampleCount(), 1);
    QCOMPARE(w.lblAufzeichnungsbeginn->text(), QStringLiteral("05.03.2024 10:11:13"));
    QCOMPARE(r.main.panels[3], QStringLiteral(" 0"));
    // Entry 11 is the header's twelfth line. value() returns an empty string if the file is
    // shorter, so a missing header fails the comparison without stopping the program.
    QCOMPARE(fileLines(r.headerPath()).value(11), QStringLiteral("Letzter Index  : 0 "));
    QCOMPARE(w.lblxWert->text(), QStringLiteral("%1 nT").arg(values[1]));

    // 120 seconds need 121 samples, 0 to 120, as both ends count. The run is still on after the
    // last of them.
    r.tick(120);
    QCOMPARE(w.cycle().SampleCount(), 121);
    QVERIFY(w.run().running());
    // While recording, the slider stands at the number of samples, here 121. After the end it
    // holds an index, and its maximum drops to 120.
    QCOMPARE(w.Slider1->maximum(), 121);
    QCOMPARE(w.Slider1->value(), 121);
    QCOMPARE(r.main.panels[3], QStringLiteral(" 120"));

    r.tick(); // the 122nd
    // This tick adds no sample; it finds the duration reached and ends the run.
    QVERIFY(!w.run().running());
    QCOMPARE(w.cycle().SampleCount(), 121);
    QCOMPARE(w.lblZeit->text(), QStringLiteral(" 00:02:00"));
    QCOMPARE(w.Slider1->maximum(), 120);
    QCOMPARE(w.Slider1->value(), 120);
    // After the end the boxes show the sample the slider points at as a plain number. The unit "
    // nT" appears while values come in live.
    QCOMPARE(w.lblErsatzFSt->text(), QString::number(values[0]));
    QCOMPARE(w.lblxWert->text(), QString::number(values[1]));
    // At its end the recording is finished, not running: saved, exported or started anew, with
    // the settings free, and nothing to stop.
    QCOMPARE(r.main.sessionModel.runState(MeasMode::Recording), RunState::Finished);
    for (Control c : {Control::tlbReplay, Control::tlbSpeichern, Control::mnuReplay,
                      Control::mnuSpeichern, Control::mnuExportCsv, Control::imgMenu5,
                      Control::mnuMessStart, Control::cmbMessBereich, Control::cmbMessT})
        QVERIFY(r.main.isControlEnabled(c));
    for (Control c : {Control::imgMenu6, Control::mnuMessStop})
        QVERIFY(!r.main.isControlEnabled(c));
    QCOMPARE(r.main.scriptedDialogs.shown.size(), 0);

    // One heading and 121 lines, from 10:11:13 to 10:13:13. Comparing the whole file also catches
    // a line written twice or a different line ending.
    QStringList data{Heads};
    for (int i = 0; i <= 120; ++i)
        data << line(QTime(10, 11, 13).addSecs(i), values[0], values[1], values[2], values[3]);
    QCOMPARE(fileBytes(r.dataPath()), bytes(data));
    const QString blanks(18, QLatin1Char(' '));
    // Fifteen lines in a fixed order. The tests that read entry 11 for the last index depend on
    // it, so a line added above it moves that entry.
    const QStringList header{QStringLiteral("Titel       :\tMagnetische Flussdichte B in nT"),
                             QStringLiteral("Beginn      :\t05.03.2024 10:11:13"),
                             QStringLiteral("Dauer       :\t00:02:00"),
                             QStringLiteral("Bearbeiter  :\tJörg"),
                             QStringLiteral("Ort         :\tHalle 3"),
                             QStringLiteral("Kommentar   :\tTrafo Süd"),
                             QStringLiteral("-------------"),
                             QStringLiteral("Messbereich\t2000 nT"),
                             QStringLiteral("Messfilter\tBP 16.7 Hz"),
                             QStringLiteral("-------------"),
                             blanks,
                             QStringLiteral("Letzter Index  : 120 "),
                             QStringLiteral("Diagrammbreite : 60 "),
                             blanks,
                             Heads};
    QCOMPARE(fileBytes(r.headerPath()), bytes(header));
    // Only the two buffer files are in the folder: no temporary file is left behind.
    QCOMPARE(QDir(r.folder).entryList(QDir::Files).size(), 2);
}

void TestRecordingWindow::startReplacesTheLastBufferAndClearsTheNote() {
    Recording r;
    // Planted after the window was made, so it is the start that has to replace it. What remains
    // must be the heading alone, with neither of the two old lines.
    QFile old(r.dataPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("10:00:00       1 \r\n10:00:01       2 \r\n");
    old.close();
    // A note typed before the start is the coming recording's own: it stays.
    r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
    r.type(&RecordingNote::location, QStringLiteral("Halle"));
    r.type(&RecordingNote::comment, QStringLiteral("alt"));
    r.start();
    QCOMPARE(fileBytes(r.dataPath()), bytes({Heads}));
    QCOMPARE(r.note().operatorName, QStringLiteral("Jörg"));
    QCOMPARE(r.note().location, QStringLiteral("Halle"));
    QCOMPARE(r.note().comment, QStringLiteral("alt"));
    QVERIFY(r.w->cmdInfo->isEnabled());
    // Without a sample there is no time to show, so the label stays hidden from the start to the
    // first tick.
    QVERIFY(r.w->lblZeit0->isHidden());
    r.tick();
    QVERIFY(!r.w->lblZeit0->isHidden());
    // The next recording is of another place: the last one's place and comment go, the
    // operator stays.
    r.w->StopMessung();
    // The second start follows a recording, unlike the first one, and that is the case in which
    // place and comment are cleared.
    r.start();
    QCOMPARE(r.note().operatorName, QStringLiteral("Jörg"));
    QVERIFY(r.note().location.isEmpty());
    QVERIFY(r.note().comment.isEmpty());
}

void TestRecordingWindow::stopAfterTenSamples() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(10);
    // Probe type, interval and duration are locked during the run, since the samples taken so far
    // depend on them. The list after the stop checks that they are free again.
    for (Control c : {Control::cmbMessTyp, Control::cmbMessDT, Control::cmbMessT})
        QVERIFY(!r.main.isControlEnabled(c));
    QVERIFY(r.main.sessionModel.measuring());
    w.StopMessung();
    QVERIFY(!r.main.sessionModel.measuring());
    // A second stop on a recording that has already ended. The checks below must hold after both
    // calls, so stopping twice must not shorten or change anything.
    w.stopMeasurement();
    QVERIFY(!w.run().running());
    // Ten samples have the indices 0 to 9, and the slider ends on the last of them.
    QCOMPARE(w.Slider1->maximum(), 9);
    QCOMPARE(w.Slider1->value(), 9);
    QCOMPARE(w.lblStatus[1]->text(), QStringLiteral("Messung gestoppt"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("642"));
    for (Control c : {Control::cmbMessTyp, Control::cmbMessBereich, Control::cmbMessFilter,
                      Control::cmbMessDT, Control::cmbMessT, Control::tlbSpeichern,
                      Control::mnuSpeichern, Control::imgMenu5, Control::mnuMessStart})
        QVERIFY(r.main.isControlEnabled(c));
    for (Control c : {Control::imgMenu6, Control::mnuMessStop})
        QVERIFY(!r.main.isControlEnabled(c));
    r.tick(); // a stray tick after the stop changes nothing
    QCOMPARE(w.cycle().SampleCount(), 10);
    // The heading and ten samples; the stray tick has written nothing to the file either.
    QCOMPARE(fileLines(r.dataPath()).size(), 11);
}

void TestRecordingWindow::chartScrollsAtIndex61() {
    Recording r(true, 0, 0);
    RecordingWindow& w = *r.w;
    r.start();
    const ChartGeometry& g = w.chart().geometry();
    // Unit 600 is the right edge of the chart. The last marker reaches it with sample 60 and then
    // has to stay there while the window moves under it.
    const double rightEdge = g.pixelX(600);
    // 61 samples span 60 steps of 10 units and just fill the chart, so the first sample is still
    // at the left edge.
    r.tick(61); // samples 0 to 60
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{0, 60}));
    QCOMPARE(w.chart().step(), 10);
    QVERIFY(near(w.imgPfeil1->geometry().center().x(), rightEdge));
    QCOMPARE(w.lblZeit0->text(), QStringLiteral("10:11:13"));
    r.tick(); // sample 61
    // One sample too many moves both ends on by one. The left label now shows sample 1, 10:11:14,
    // and the right one sample 61, 10:12:14.
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{1, 61}));
    QCOMPARE(w.lblZeit0->text(), r.sampleTime(1).toString(QStringLiteral("HH:mm:ss")));
    QCOMPARE(w.lblZeit1->text(), QStringLiteral("10:12:14"));
    QVERIFY(near(w.imgPfeil1->geometry().center().x(), rightEdge));
    QVERIFY(near(w.lblZeit1->geometry().center().x(), rightEdge));
    // The markers stand on the time axis, the labels under them.
    QVERIFY(near(w.imgPfeil0->geometry().center().x(), g.pixelX(0)));
    // Y grows downwards: the marker begins at or above the axis line and ends below it, so it
    // straddles the axis.
    QVERIFY(w.imgPfeil0->y() <= g.pixelY(0) && w.imgPfeil0->geometry().bottom() > g.pixelY(0));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first free row
    // below the marker.
    QCOMPARE(w.lblZeit0->y(), w.imgPfeil0->geometry().bottom() + 1);
}

// The window ends at the slider's position and begins 60 samples earlier, but not before 0: 100
// gives 40, while 60 and 30 both give 0.
void TestRecordingWindow::navigationAfterTheRecording_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("first");
    QTest::newRow("start of the recording") << 30 << 0;
    QTest::newRow("exactly one chart") << 60 << 0;
    QTest::newRow("middle") << 100 << 40;
}

void TestRecordingWindow::navigationAfterTheRecording() {
    QFETCH(int, position);
    QFETCH(int, first);
    Recording r;
    RecordingWindow& w = *r.w;
    // Three different readings in turn.
    r.main.fixedRandom = FixedRandom(
        {0.5, 0.5, 0.5, 0.1, 0.2, 0.3, 0.5, 0.5, 0.5, 0.4, 0.5, 0.6, 0.5, 0.5, 0.5, 0.7, 0.8, 0.9});
    r.start();
    // 121 ticks take the samples and the 122nd ends the recording, so the slider is free to read
    // them.
    r.tick(122);
    w.Slider1->setValue(position);
    const RecordingSample& s = w.cycle().samples().at(position);
    QCOMPARE(w.lblErsatzFSt->text(), QString::number(s.E));
    QCOMPARE(w.lblxWert->text(), QString::number(s.X));
    QCOMPARE(w.lblyWert->text(), QString::number(s.Y));
    QCOMPARE(w.lblzWert->text(), QString::number(s.Z));
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{first, position}));
    QCOMPARE(w.lblZeit0->text(), r.sampleTime(first).toString(QStringLiteral("HH:mm:ss")));
    QCOMPARE(w.lblZeit1->text(), r.sampleTime(position).toString(QStringLiteral("HH:mm:ss")));
    // The distance from the window's first sample in chart units. Position 30 lies at 30 x 10 =
    // 300, the middle of the chart; position 100 at (100 - 40) x 10 = 600, its right edge.
    const double markerX = w.chart().geometry().pixelX((position - first) * w.cycle().ChartStep());
    QVERIFY(near(w.imgPfeil1->geometry().center().x(), markerX));
}

void TestRecordingWindow::arrowButtonsRepeatAndStop() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(10);
    w.stopMeasurement();
    QCOMPARE(w.Slider1->value(), 9);

    w.Slider1->setValue(3);
    // The press moves the slider by one at once and starts the repeat timer; the release must stop
    // it again.
    QTest::mousePress(w.cmdleft, Qt::LeftButton);
    QCOMPARE(w.Slider1->value(), 2);
    QVERIFY(w.tmrArrow->isActive());
    // The handler is called by hand in place of waiting for the timer. Five calls are more than
    // the way that is left, so this also checks that the slider stops at 1 and does not run past
    // it.
    for (int i = 0; i < 5; ++i)
        w.chartView().tmrArrow_Timer();
    QCOMPARE(w.Slider1->value(), 1);
    QCOMPARE(w.lblErsatzFSt->text(), QString::number(w.cycle().samples().at(1).E));
    QTest::mouseRelease(w.cmdleft, Qt::LeftButton);
    QVERIFY(!w.tmrArrow->isActive());

    w.Slider1->setValue(7);
    QTest::mousePress(w.cmdRight, Qt::LeftButton);
    // The press goes from 7 to 8 and the repeats to 9, the last index, where the slider must stay
    // however often the timer fires.
    for (int i = 0; i < 5; ++i)
        w.chartView().tmrArrow_Timer();
    QCOMPARE(w.Slider1->value(), 9);
    QTest::mouseRelease(w.cmdRight, Qt::LeftButton);
    QVERIFY(!w.tmrArrow->isActive());
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{0, 9}));
}

void TestRecordingWindow::nothingMovesWhileRecording() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(5);
    const QString shown = w.lblErsatzFSt->text();
    // Slider and arrow are both tried during the run. Boxes and chart must ignore them and go on
    // showing the newest samples.
    w.Slider1->setValue(1);
    w.chartView().cmdleft_MouseDown();
    w.chartView().tmrArrow_Timer();
    w.chartView().cmdleft_MouseUp();
    QCOMPARE(w.lblErsatzFSt->text(), shown);
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{0, 4}));
    r.tick();
    // The next tick puts the slider back to the number of samples, 6, so the value 1 set by hand
    // does not last.
    QCOMPARE(w.Slider1->value(), 6);
}

void TestRecordingWindow::rangeChangeKeepsTheRecording() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(10);
    w.stopMeasurement();
    // Row 0 is the range "20000 nT". The window is then told by a direct call, and must take
    // neither axis nor samples from the new choice.
    r.main.select(Control::cmbMessBereich, 0);
    w.rangeChanged();
    // Recorded in 2000 nT, the recording keeps its own axis whatever the box says now.
    QCOMPARE(w.chart().geometry().axis().maximum, 3000.0);
    QCOMPARE(w.cycle().SampleCount(), 10);
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{0, 9}));
    QCOMPARE(w.cycle().samples().at(9).E, 642);
}

void TestRecordingWindow::uncheckingBufferMidRecording() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(5);
    w.chkBuffer->setChecked(false);
    r.tick(5);
    QCOMPARE(w.cycle().SampleCount(), 10);
    QCOMPARE(w.Slider1->value(), 10);
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{0, 9}));
    // The heading and the five samples taken while the box was checked. Memory, slider and chart
    // go on to ten, so the buffer setting touches the files alone.
    QCOMPARE(fileLines(r.dataPath()).size(), 1 + 5);
    QCOMPARE(fileLines(r.headerPath()).value(11), QStringLiteral("Letzter Index  : 4 "));
    QCOMPARE(r.main.scriptedDialogs.shown.size(), 0);

    // Turned on again, the buffer takes up what it missed, so it holds the whole recording.
    w.chkBuffer->setChecked(true);
    // The missing lines are written as the box is checked, without waiting for the next tick.
    QCOMPARE(fileLines(r.dataPath()).size(), 1 + 10);
    QCOMPARE(fileLines(r.headerPath()).value(11), QStringLiteral("Letzter Index  : 9 "));
    r.tick();
    const QStringList data = fileLines(r.dataPath());
    QCOMPARE(data.size(), 1 + 11);
    // The eleventh sample lies ten seconds after 10:11:13. It follows the caught-up lines
    // directly, so none is doubled or left out.
    QCOMPARE(data.last().left(8), QStringLiteral("10:11:23"));
}

void TestRecordingWindow::bufferFolderDisappears() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(3);
    // Removed while recording, so the failure comes with the next write, in the middle of a run.
    QVERIFY(QDir(r.folder).removeRecursively());
    r.tick();
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    const auto shown = r.main.scriptedDialogs.shown.first();
    QCOMPARE(shown.title, r.main.state.T(60));
    QVERIFY(shown.text.startsWith(r.main.state.T(61)));
    QVERIFY2(shown.text.contains(QStringLiteral("ORMA_300")), qPrintable(shown.text));
    // The failed write turns buffering off. This is what keeps the message from coming back with
    // the next tick, while the recording goes on in memory.
    QVERIFY(!w.chkBuffer->isChecked());
    QVERIFY(w.lblHinweis->text().contains(r.main.state.T(62)));
    QVERIFY(w.run().running());

    r.tick(3);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    // Three samples before the loss, the one whose write failed and three after it: the failed
    // tick has kept its sample too.
    QCOMPARE(w.cycle().SampleCount(), 7);
    QCOMPARE(w.Slider1->value(), 7);

    // With the folder back and buffering on again, the files hold every sample.
    QVERIFY(QDir().mkpath(r.folder));
    w.chkBuffer->setChecked(true);
    QCOMPARE(fileLines(r.dataPath()).size(), 1 + 7);
    QVERIFY(!w.lblHinweis->text().contains(r.main.state.T(62)));
}

void TestRecordingWindow::missingFolderAtStart() {
    Recording r;
    QVERIFY(QDir(r.folder).removeRecursively());
    // The files are created by the start, so it is the start that reports the missing folder. It
    // must still leave the recording running.
    r.start();
    QVERIFY(r.w->run().running());
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    QVERIFY(!r.w->chkBuffer->isChecked());
    r.tick(3);
    QCOMPARE(r.w->cycle().SampleCount(), 3);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
}

void TestRecordingWindow::fullDiskStopsBufferingOnce_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("header") << "~H0000.TMP";
    QTest::newRow("data") << "~A0000.TMP";
}

void TestRecordingWindow::fullDiskStopsBufferingOnce() {
    QFETCH(QString, file);
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(3);
    const QByteArray header = fileBytes(r.headerPath());
    const QByteArray data = fileBytes(r.dataPath());
    {
        // The shortage lasts to the end of this block and concerns the named file alone, so each
        // row fails at a different write.
        const SimulatedFreeSpace full(0, file);
        // The seconds' duration and index go into the header in place, which takes no room;
        // a new note replaces it, which does.
        if (file == QLatin1String("~H0000.TMP"))
            r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
        r.tick(3);
    }
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    const auto shown = r.main.scriptedDialogs.shown.first();
    QCOMPARE(shown.title, r.main.state.T(60));
    QVERIFY(shown.text.startsWith(r.main.state.T(61)));
    QVERIFY2(shown.text.contains(file), qPrintable(shown.text));
    QVERIFY2(test::saysNoSpaceLeft(shown.text), qPrintable(shown.text));
    QVERIFY(!w.chkBuffer->isChecked());
    QVERIFY(w.lblHinweis->text().contains(r.main.state.T(62)));
    QVERIFY(w.run().running());
    // Every sample is kept in memory; the files hold what they held before the disk was full.
    QCOMPARE(w.cycle().SampleCount(), 6);
    // In the other row the header is not compared, as its duration and index can still change in
    // place on a full disk.
    if (file == QLatin1String("~H0000.TMP"))
        QCOMPARE(fileBytes(r.headerPath()), header);
    // Holds in the header's row too, where the data file had room: the note's failed write turned
    // buffering off before the next sample came.
    QCOMPARE(fileBytes(r.dataPath()), data);

    // There is room again, but buffering stays off until someone checks the box, so no second
    // message comes and no write is tried.
    r.tick(2);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    QCOMPARE(w.cycle().SampleCount(), 8);
}

// The machine slept past the end of the recording: the tick that ends it fills the missing
// seconds, and a disk that cannot take them is told, as on any other tick.
void TestRecordingWindow::fullDiskWhileTheLastSecondsAreFilled() {
    Recording r;
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(3);
    QCOMPARE(w.cycle().RecordingDuration(), 120);
    {
        const SimulatedFreeSpace full(0, QStringLiteral("~A0000.TMP"));
        // One tick after a jump of 600 seconds, far beyond the 120 of the recording. Filling has
        // to stop at the duration and not go on to the present time.
        r.main.stepSeconds(600);
        w.run().Timer2_Timer();
    }
    QVERIFY(!w.run().running());
    // Nothing lost in memory: one sample for every second up to the end.
    QCOMPARE(w.cycle().SampleCount(), 121);
    // Samples 0 to 2 were measured, so 3 to 120 are filled: 121 - 3 = 118, from 10:11:16 to
    // 10:13:13.
    QCOMPARE(w.cycle().FilledSeconds(), 118);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    const auto shown = r.main.scriptedDialogs.shown.first();
    QCOMPARE(shown.title, r.main.state.T(60));
    QVERIFY2(test::saysNoSpaceLeft(shown.text), qPrintable(shown.text));
    QVERIFY2(w.lblHinweis->text().contains(
                 QStringLiteral("Gefüllt (Messwert wiederholt): 10:11:16–10:13:13 (118 s)")),
             qPrintable(w.lblHinweis->text()));
    // Both notices are shown whole, not cut after "mit dem".
    const QRectF room = DesignScale::designContentsRect(w.lblHinweis);
    // Measures the wrapped text at the label's width with practically no limit in height, using
    // the label's own font and alignment. The result is the height the text needs, which must fit
    // into the label.
    const QRectF needed =
        QFontMetricsF(w.lblHinweis->font())
            .boundingRect(QRectF(0, 0, room.width(), 1e6),
                          int(w.lblHinweis->alignment()) | Qt::TextWordWrap, w.lblHinweis->text());
    QVERIFY2(needed.height() <= room.height(),
             qPrintable(QStringLiteral("%1 of %2").arg(needed.height()).arg(room.height())));
}

void TestRecordingWindow::recordingOverMidnight() {
    Recording r;
    // Set before the start, so that the change of day falls inside the two minutes, between
    // samples 58 and 59.
    r.main.steppingClock.time = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 0));
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(122);
    QVERIFY(!w.run().running());
    // The time is up: the session measures no longer.
    QVERIFY(!r.main.sessionModel.measuring());
    // The clock's time of day falls from 23:59:59 to 00:00:00, yet the duration must go on growing
    // and the recording must end after two minutes.
    QCOMPARE(w.lblZeit->text(), QStringLiteral(" 00:02:00"));
    QCOMPARE(w.lblAufzeichnungsbeginn->text(), QStringLiteral("05.03.2024 23:59:01"));
    const QStringList data = fileLines(r.dataPath());
    QCOMPARE(data.size(), 122);
    // Entry 0 is the heading, so entry 59 is sample 58: 23:59:01 and 58 seconds more. The next
    // entry is the first of the new day.
    QCOMPARE(data[59].left(8), QStringLiteral("23:59:59"));
    QCOMPARE(data[60].left(8), QStringLiteral("00:00:00"));
    QCOMPARE(data.last().left(8), QStringLiteral("00:01:01"));
}

void TestRecordingWindow::probeUnpluggedForFiveTicks() {
    Recording r(false);
    RecordingWindow& w = *r.w;
    r.start();
    r.tick(3);
    QVERIFY(w.lblHinweis->text().isEmpty());
    r.main.unit.setFault(Fault::Unplugged);
    // The fourth tick, at 10:11:16, is the first without an answer. The notice keeps this time
    // through the four silent ticks that follow.
    r.tick();
    QVERIFY2(w.lblHinweis->text().startsWith(QStringLiteral("Sonde antwortet nicht seit 10:11:16")),
             qPrintable(w.lblHinweis->text()));
    QVERIFY(!w.lblHinweis->toolTip().isEmpty());
    r.tick(4);
    QVERIFY2(w.lblHinweis->text().startsWith(QStringLiteral("Sonde antwortet nicht seit 10:11:16")),
             qPrintable(w.lblHinweis->text()));
    QVERIFY(w.run().running());
    r.main.unit.setFault(Fault::None);
    r.tick(3);
    // Once the probe answers again, the box lists the seconds that repeated the last value,
    // those the probe did not answer in, and no second length beside them.
    QVERIFY2(w.lblHinweis->text().contains(QStringLiteral("10:11:16–10:11:20 (5 s)")),
             qPrintable(w.lblHinweis->text()));
    QVERIFY2(!w.lblHinweis->text().contains(QStringLiteral("Sonde antwortete nicht")),
             qPrintable(w.lblHinweis->text()));

    QCOMPARE(w.cycle().SampleCount(), 11);
    // The recording went on with the last usable values, one line per second.
    for (int i = 0; i < 11; ++i)
        QCOMPARE(w.cycle().samples().at(i), (RecordingSample{791, -56, 789, 0, 36673 + i}));
    QCOMPARE(fileLines(r.dataPath()).size(), 12);
    QCOMPARE(r.main.scriptedDialogs.shown.size(), 0);
}

void TestRecordingWindow::staleValuesShowAsSuch_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("fromStart"); // the probe fails before its first answer
    QTest::newRow("unplugged") << int(Fault::Unplugged) << false;
    QTest::newRow("probe missing") << int(Fault::ProbeMissing) << false;
    QTest::newRow("unplugged from the start") << int(Fault::Unplugged) << true;
    QTest::newRow("probe missing from the start") << int(Fault::ProbeMissing) << true;
}

// A value box never passes off an old or missing reading as a fresh one.
void TestRecordingWindow::staleValuesShowAsSuch() {
    QFETCH(int, fault);
    QFETCH(bool, fromStart);
    Recording r(false);
    RecordingWindow& w = *r.w;
    const QList<QLabel*> boxes{w.lblErsatzFSt, w.lblxWert, w.lblyWert, w.lblzWert};
    // Reads the palettes anew at each call, so the colours before, during and after the fault can
    // be compared with one another.
    const auto colours = [&boxes] {
        QList<QColor> c;
        for (const QLabel* l : boxes)
            c << l->palette().color(QPalette::WindowText);
        return c;
    };
    // Taken before the start, while no fault has touched the boxes, so it is the measure for
    // normal colours later on.
    const QList<QColor> normal = colours();
    const QString fresh = QStringLiteral("791 nT");
    // Set before the start, so there has been no value that could be repeated and the boxes have
    // to show dashes.
    if (fromStart)
        r.main.unit.setFault(static_cast<Fault>(fault));
    r.start();
    if (!fromStart) {
        r.tick();
        QCOMPARE(w.lblErsatzFSt->text(), fresh);
        QCOMPARE(colours(), normal);
        r.main.unit.setFault(static_cast<Fault>(fault));
    }
    r.tick(2);
    for (const QLabel* l : boxes) {
        QVERIFY2(l->palette().color(QPalette::WindowText) != Qt::black,
                 qPrintable(l->objectName()));
        if (fromStart)
            QCOMPARE(l->text(), QStringLiteral("---"));
    }
    if (!fromStart)
        QCOMPARE(w.lblErsatzFSt->text(), fresh); // the last usable value, greyed

    r.main.unit.setFault(Fault::None);
    // One answered tick must bring back both text and colours; nothing of the fault may stay
    // behind.
    r.tick();
    QCOMPARE(w.lblErsatzFSt->text(), fresh);
    QCOMPARE(w.lblxWert->text(), QStringLiteral("-56 nT"));
    QCOMPARE(colours(), normal);
}

void TestRecordingWindow::bufferFull() {
    Recording r;
    // Twelve hours: time is left when the buffer is made all but full by hand.
    r.main.select(Control::cmbMessT, 9);
    r.create();
    // No duration offered reaches the buffer's end; a longer one stops there.
    MeasurementSettings longer = r.main.boxSettings();
    longer.durationSeconds = SampleBuffer::Size + 100;
    r.main.sessionModel.select(longer);
    r.main.sessionModel.start(MeasMode::Recording);
    r.w->startMeasurement();
    // Without this, some 120000 lines would be flushed to disk one by one.
    r.w->chkBuffer->setChecked(false);
    // The window comes back for the last seconds; drawing every one would take long.
    r.w.reset();
    // The run belongs to the session model and not to the window, so it goes on recording after
    // the window has been destroyed.
    RecordingRun& run = r.main.sessionModel.recordingRun();
    for (int i = 0; i < 119999; ++i) {
        // The first tick comes without a clock step, so 119999 ticks give 119999 samples. The
        // window made next finds them in the session and has two more to record.
        if (i > 0)
            r.main.stepSeconds();
        run.Timer2_Timer();
    }
    r.create();
    RecordingWindow& w = *r.w;
    r.tick();
    QVERIFY(w.run().running());
    // The sample that fills the last place is still kept, with index 120000; then the run ends
    // itself and reports it, long before the duration is up.
    r.tick();
    QVERIFY(!w.run().running());
    QCOMPARE(w.cycle().SampleCount(), 120001);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), 1);
    const auto shown = r.main.scriptedDialogs.shown.first();
    QCOMPARE(shown.text, r.main.state.T(173));
    QCOMPARE(shown.icon, Dialogs::Icon::Critical);
    QCOMPARE(w.Slider1->maximum(), 120000);
    QCOMPARE(w.Slider1->value(), 120000);
    QVERIFY(r.main.isControlEnabled(Control::tlbSpeichern));
    // The last 60 steps, as in a short recording: 120000 - 60 = 119940.
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{119940, 120000}));
    QVERIFY(!r.main.sessionModel.measuring());
}

// Entry point for a runner that calls several test classes. qExec returns the number of failed
// tests, so 0 means that this class has passed.
int runRecordingWindowTests(int argc, char** argv) {
    TestRecordingWindow t;
    return QTest::qExec(&t, argc, argv);
}

void TestRecordingWindow::timeMarkersNeverCoverEachOther_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<qreal>("factor"); // the window's shown size against its design
    // The short recordings are the hard ones: markers of neighbouring samples stand 10 units
    // apart, far less than a label's width. The full chart has the last label at the right edge,
    // where it could leave the page.
    const std::pair<const char*, int> samples[] = {
        {"one sample", 1}, {"two samples", 2}, {"five samples", 5}, {"a full chart", 61}};
    for (const auto& [name, ticks] : samples)
        for (qreal factor : {1.0, 0.9, 1.25, 1.5, 2.0})
            QTest::addRow("%s at %g", name, factor) << ticks << factor;
}

void TestRecordingWindow::timeMarkersNeverCoverEachOther() {
    QFETCH(int, ticks);
    QFETCH(qreal, factor);
    Recording r;
    r.w->show();
    // Scaled before the start, so the markers are placed for the first time at this size.
    r.w->setDesignScale(factor);
    r.start();
    r.tick(ticks);
    const QRect first = r.w->lblZeit0->geometry();
    const QRect last = r.w->lblZeit1->geometry();
    QVERIFY2(!first.intersects(last),
             qPrintable(QStringLiteral("%1 %2").arg(first.right()).arg(last.left())));
    // Moving the labels apart must not push the right one out of the page.
    QVERIFY(r.w->picPrint->rect().contains(last));
}

void TestRecordingWindow::verdictBesideTheChart_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("rawY"); // on "20000 nT": the field in nT, the resultant alone
    QTest::addColumn<int>("cls");
    QTest::addColumn<QString>("name");
    const int B = int(LimitSet::BuildingBiology), E = int(LimitSet::Epidemiological);
    QTest::newRow("bio, 13 nT") << B << 13 << 0 << "keine Anomalie";
    QTest::newRow("bio, 945 nT") << B << 945 << 3 << "extreme Anomalie";
    QTest::newRow("epidemiology, 350 nT") << E << 350 << 1 << "über 300 nT (Epidemiologie)";
    // -1 stands for no class: the check then expects no verdict and a plain box.
    QTest::newRow("no set, 945 nT") << int(LimitSet::None) << 945 << -1 << "";
}

// The resultant beside the chart shows its class while recording and when the slider reads a
// sample afterwards; without a set it stays black on white.
void TestRecordingWindow::verdictBesideTheChart() {
    QFETCH(int, set);
    QFETCH(int, rawY);
    QFETCH(int, cls);
    QFETCH(QString, name);
    Recording r(false);
    RecordingWindow& w = *r.w;
    const LimitChoice limits{LimitSet(set), 1000};
    r.main.state.Limits = limits;
    // The window does not look at the state by itself here: it is told after each change of the
    // limits, at the end of the test as well.
    w.limitsChanged();
    r.main.select(Control::cmbMessBereich, 0);
    // The fixture has already set axis 2 to 0, so with axis 0 at 0 too the resultant equals the
    // value on axis 1. In this range a raw step is one nanotesla, not a tenth.
    r.main.unit.setFixedRaw(0, 0);
    r.main.unit.setFixedRaw(1, rawY);
    // Needed for the isVisible() check and for a picture of the painted page.
    w.show();
    auto* verdict = w.findChild<QLabel*>(QStringLiteral("lblVerdict"));
    QVERIFY(verdict);
    QVERIFY(verdict->isHidden());
    r.start();
    r.tick();
    // Used while recording and again after the stop. A QCOMPARE that fails in here leaves the
    // lambda and not the test, which is marked as failed but goes on after the call.
    const auto check = [&] {
        // The text is "945 nT" while recording and "945" when the slider reads it; the part before
        // the first blank is the number in both cases.
        QCOMPARE(w.lblErsatzFSt->text().split(QLatin1Char(' ')).first(), QString::number(rawY));
        const QColor ground = w.lblErsatzFSt->palette().color(QPalette::Window);
        if (cls < 0) {
            QVERIFY(verdict->isHidden());
            QCOMPARE(ground, QColor(Qt::white));
            QCOMPARE(w.lblErsatzFSt->palette().color(QPalette::WindowText), QColor(Qt::black));
            return;
        }
        // The colour depends on the class and on how many classes the chosen set has, so the
        // expected value is worked out from the same limits.
        const QColor colour = classColour(cls, FieldLimits::classCount(limits));
        QVERIFY(verdict->isVisible());
        QCOMPARE(verdict->text(), name);
        QCOMPARE(ground, colour);
        // The palette says what should be painted, the picture what was painted. The point 4
        // pixels inside the corner lies on the box's ground, clear of its frame and digits.
        const QImage shot = w.picPrint->grab().toImage();
        const QPoint inside = DesignScale::designRect(w.lblErsatzFSt).topLeft() + QPoint(4, 4);
        QCOMPARE(shot.pixelColor(inside), colour);
    };
    check();
    r.tick(3);
    w.StopMessung();
    // Four samples were taken, so 1 is neither the first nor the last and the verdict has to come
    // from the sample the slider reads.
    w.Slider1->setValue(1);
    QCOMPARE(w.lblErsatzFSt->text(), QString::number(rawY)); // the slider's plain number
    check();
    // Dropping the set takes the verdict off at once.
    r.main.state.Limits = {};
    w.limitsChanged();
    QVERIFY(verdict->isHidden());
    QCOMPARE(w.lblErsatzFSt->palette().color(QPalette::Window), QColor(Qt::white));
}

#include "TestRecordingWindow.moc"
