// The recording window with its files: saving (buffer copy and from memory), opening, the
// note dialog, the print heading and the CSV export, driven as a user does over the fake main
// window.
#include "NonRegularFiles.h"
#include "RecordingFileSupport.h"
#include "base/RecordingNote.h"
#include "base/SampleBuffer.h"
#include "common/FileKind.h"
#include "common/SaveName.h"
#include "common/Twips.h"
#include "grid/GridFile.h"
#include "recording/MeasurementFileCheck.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingRecovery.h"
#include "survey/OpenSurvey.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/RecordingNoteDialog.h"
#include "windows/recording/RecordingWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;

namespace {

// A fresh directory name under /dev/shm keeps the many small test files in memory where that
// folder exists and is writable; QTemporaryDir replaces the XXXXXX with a unique suffix. Elsewhere
// the null string makes QTemporaryDir fall back to its default place in the system's temporary
// folder.
QString scratchRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() + QStringLiteral("/orma-files-XXXXXX")
                                           : QString();
}

// Decodes as Windows-1252 and splits at CRLF. A file that ends with CRLF yields an empty last
// part, which is dropped, so the size equals the number of written lines: "a\r\nb\r\n" gives 2. An
// empty file gives an empty list. A lone \n does not split, so a wrong line ending shows up as a
// wrong count.
QStringList linesOf(const QString& path) {
    QStringList lines = Cp1252::decode(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Allows one pixel either way, because widget geometry is whole pixels while the chart calculates
// in fractions.
bool near(double actual, double expected) {
    return std::abs(actual - expected) <= 1.0;
}

// A recording window in the fake main window.
struct Window {
    // Declared first and so destroyed last: the directory is removed after the widgets and the
    // fake main window, which work on files inside it, are gone.
    QTemporaryDir dir{scratchRoot()};
    QString folder;
    FakeMainFrame main;
    const RecordingNote& note() const { return main.sessionModel.recording().note; }
    // Types into the recording's note, as the note dialog does.
    void type(QString RecordingNote::*field, const QString& text) {
        // The model takes a whole note, so the current one is copied, one field is changed and the
        // copy is set. Building a new RecordingNote here would empty the other fields.
        RecordingNote n = note();
        n.*field = text;
        main.sessionModel.recordingRun().setNote(n);
    }
    // Parent of the recording window and of the note dialog. Being the parent, it owns both; w is
    // a plain pointer into it and must not be deleted after host is gone.
    std::unique_ptr<QWidget> host; // where the main window's MDI area would hold the window
    RecordingWindow* w = nullptr;

    // The order matters: the data folder, the mode and the box selections are set before create(),
    // so that the window finds them when it is constructed.
    Window() {
        folder = QDir(dir.path()).filePath(QStringLiteral("ORMA_300"));
        QDir().mkpath(folder);
        main.state.DataFolder = folder;
        main.sessionModel.setMode(MeasMode::Recording);
        main.setDemo(true);
        // 0 is the decimal comma and 1 the decimal point, as the rows of csvOverMidnight show.
        // Tests that need the point set it themselves.
        main.state.DecimalMode = 0;
        // Values that differ from tick to tick.
        main.fixedRandom = FixedRandom({0.1, 0.7, 0.4, 0.9, 0.3, 0.6, 0.2});
        // The first entries give a chart 60 samples wide and a run that ends by itself after two
        // minutes. Expected values such as the window 60 to 120 rest on this choice.
        main.select(Control::cmbMessDT, 0);
        main.select(Control::cmbMessT, 0);
        host = std::make_unique<QWidget>();
        create();
    }
    // The widgets go while main is still complete, since the recording window holds a reference to
    // it.
    ~Window() { host.reset(); }
    // A new window, as every start and mode switch makes one.
    void create() {
        // On the first call w is null and the delete does nothing. Later the old window goes
        // before the new one is made, so host has one recording window at a time. The note dialog
        // is a child of host, not of w, and survives this.
        delete w;
        w = new RecordingWindow(main, host.get());
        host->resize(w->size());
    }
    // Started as "Start Messung" does it: the session first, then the window.
    void start() {
        main.begin(MeasMode::Recording);
        w->startMeasurement();
    }
    // Records without waiting: each round moves the fake clock on and calls the timer slot by
    // hand, so n ticks give n samples with the indices 0 to n-1, as long as the run's set duration
    // is not reached.
    void record(int ticks) {
        start();
        for (int i = 0; i < ticks; ++i) {
            main.stepSeconds();
            w->run().Timer2_Timer();
        }
        // A run that reached its set duration has already stopped itself, and stopping it again
        // would not be what a user can do.
        if (w->run().running())
            w->stopMeasurement();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString file(const QString& name, const QByteArray& bytes) const {
        return writeFile(path(name), bytes);
    }
    // Queues the name as the answer to the next file dialog, then saves. Where the save ends
    // before that dialog, the name stays queued and would answer a later one; saveFailures clears
    // it for that reason.
    bool save(const QString& name) {
        main.scriptedDialogs.files << path(name);
        return w->AufzeichnungSpeichern();
    }
    // Returns nothing, because a refused file is reported in a dialog; the tests judge the opening
    // by messages() and by the samples in the window.
    void open(const QString& path) {
        main.scriptedDialogs.files << path;
        w->AufzeichnungOeffnen();
    }
    // Copies the samples by value, so they can still be compared after create() has deleted the
    // window or an opening has replaced its recording.
    std::vector<RecordingSample> samples() const {
        std::vector<RecordingSample> all;
        for (int i = 0; i < w->cycle().SampleCount(); ++i)
            all.push_back(w->cycle().samples().at(i));
        return all;
    }
    // The text of the dialog shown last, whatever its kind, so it can also be a question. Check
    // messages() as well where a message is expected.
    QString lastMessage() const { return main.scriptedDialogs.lastText(); }
    // Counts plain messages; the questions, file dialogs and other kinds are counted under their
    // own names such as "ask", "save" and "open".
    int messages() const { return main.scriptedDialogs.count(QStringLiteral("message")); }
};

// A sample's Time is in seconds since midnight, so 36001 reads 10:00:01. The expected label texts
// are derived from the samples this way instead of being written out.
QString clock(const RecordingSample& s) {
    return QTime::fromMSecsSinceStartOfDay(s.Time * 1000).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

class TestRecordingFiles : public QObject {
    Q_OBJECT

private slots:
    void saveAndReopenTwoMinutes_data();
    void saveAndReopenTwoMinutes();
    void twentySamples();
    void chartWidth300();
    void decimalModes_data();
    void decimalModes();
    void rangeAndFilterFromTheFile_data();
    void rangeAndFilterFromTheFile();
    void damagedFiles_data();
    void damagedFiles();
    void saveFailures();
    void openedRecordingIsSavedFromMemory();
    void openedFileOfTheSameLengthIsSavedAsItself();
    void rebufferingAfterOpeningLeavesTheBuffer();
    void rebufferingKeepsTheRecordedSettings_data();
    void rebufferingKeepsTheRecordedSettings();
    void nothingOpensWhileRecording();
    void printHeadingAndPage();
    void csvOverMidnight_data();
    void csvOverMidnight();
    void startThatReadsTwoWaysIsAskedOnce_data();
    void startThatReadsTwoWaysIsAskedOnce();
    void startOfAnotherSystemIsShownInThis();
    void savedNameIsTheMeantOne_data();
    void savedNameIsTheMeantOne();
    void measurementFilesAreKnown_data();
    void measurementFilesAreKnown();
    void exportNeverReplacesAMeasurement_data();
    void exportNeverReplacesAMeasurement();
    void specialFilesNeverHoldTheWindow_data();
    void specialFilesNeverHoldTheWindow();
    void unstorableNoteCharactersStopTheSave_data();
    void unstorableNoteCharactersStopTheSave();
    void noteDialogLayout();
    void noteDialogTyping();
    void noteTypedBeforeAStartBelongsToThatRecording();
    void savedIntoTheOpenSurvey();
    void noteDialogSaveKeepsItOpen();
    void noteDialogCloseAndCloseBox();
    void startEmptiesLocationAndComment();
};

// The same recording is saved by both routes. They must give the same file apart from the duration
// line, where the one from memory has an extra space.
void TestRecordingFiles::saveAndReopenTwoMinutes_data() {
    QTest::addColumn<bool>("buffering");
    QTest::newRow("buffer files copied") << true;
    QTest::newRow("from memory") << false;
}

// Records a full run, saves it, reads the file line by line, opens it in a new window with other
// settings and saves it once more. Comparing all samples after the opening proves that nothing is
// lost on the way through the text format.
void TestRecordingFiles::saveAndReopenTwoMinutes() {
    QFETCH(bool, buffering);
    Window r;
    r.start();
    // Set after the start, so the buffer files already exist; with false they keep their headings
    // but receive no samples.
    r.w->chkBuffer->setChecked(buffering);
    r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
    r.type(&RecordingNote::location, QStringLiteral("Halle 3"));
    r.type(&RecordingNote::comment, QStringLiteral("Trafo Süd"));
    // One tick more than the run needs. At one sample a second, two minutes take the indices 0 to
    // 120, which is 121 samples; the run must have stopped itself by then and the 122nd tick must
    // add nothing.
    for (int i = 0; i < 122; ++i) {
        r.main.stepSeconds();
        r.w->run().Timer2_Timer();
    }
    QVERIFY(!r.w->run().running());
    QCOMPARE(r.w->cycle().SampleCount(), 121);
    r.type(&RecordingNote::comment,
           QStringLiteral("Trafo Süd, nachher")); // the save takes the texts it finds
    // Taken before the window is replaced further down, as the reference for the reopened
    // recording.
    const std::vector<RecordingSample> recorded = r.samples();

    QVERIFY(r.save(QStringLiteral("zwei.txt")));
    const auto& shown = r.main.scriptedDialogs.shown.last();
    QCOMPARE(shown.kind, QStringLiteral("save"));
    QCOMPARE(shown.title, QStringLiteral("Aufzeichnung speichern"));
    // The dialog is offered a folder, not a file name, and the next check makes sure that this
    // folder has been created by then. The scripted answer lies elsewhere on purpose.
    QCOMPARE(shown.text, QDir(r.folder).filePath(QStringLiteral("Aufzeichnung")));
    QVERIFY(QFileInfo(shown.text).isDir());
    QCOMPARE(r.w->lblStatus[2]->text(), QDir::toNativeSeparators(r.path("zwei.txt")));
    QCOMPARE(r.messages(), 0);

    const QStringList lines = linesOf(r.path("zwei.txt"));
    // Fifteen header lines come before the samples, so sample i stands in lines[15 + i].
    QCOMPARE(lines.size(), 15 + 121);
    QVERIFY(lines[11].startsWith(QStringLiteral("Letzter Index  :")));
    // The header names the last index, not the count: 121 samples give 120. The spaces around the
    // number belong to the format, and the HeaderText values in the other tests carry them too.
    QVERIFY(lines[11].endsWith(QStringLiteral(" 120 ")));
    // The chart width in samples, which the opening below uses to set cmbMessDT again.
    QVERIFY(lines[12].endsWith(QStringLiteral(" 60 ")));
    QCOMPARE(lines[3], QStringLiteral("Bearbeiter  :\tJörg"));
    QCOMPARE(lines[4], QStringLiteral("Ort         :\tHalle 3"));
    QCOMPARE(lines[5], QStringLiteral("Kommentar   :\tTrafo Süd, nachher"));
    QCOMPARE(lines[7], QStringLiteral("Messbereich\t2000 nT"));
    // The buffer copy keeps the duration of its last tick; memory writes what lblZeit shows.
    QCOMPARE(lines[2], buffering ? QStringLiteral("Dauer       :\t00:02:00")
                                 : QStringLiteral("Dauer       :\t 00:02:00"));
    if (buffering)
        QCOMPARE(lines.mid(15), linesOf(r.w->cycle().bufferFiles().dataPath()).mid(1));
    else
        QCOMPARE(linesOf(r.w->cycle().bufferFiles().dataPath()).size(), 1);

    // A new window, other settings, an empty note: opening brings everything back.
    r.create();
    // Without these four changes the checks after the opening would pass even if the file's header
    // were ignored, because the values from the recording would still be in place.
    r.main.sessionModel.recordingRun().setNote({});
    r.main.select(Control::cmbMessBereich, 0);
    r.main.select(Control::cmbMessFilter, 2);
    r.main.select(Control::cmbMessDT, 2);
    r.open(r.path("zwei.txt"));
    RecordingWindow& w = *r.w;
    QCOMPARE(r.messages(), 0);
    QCOMPARE(r.main.scriptedDialogs.shown.last().title, QStringLiteral("Aufzeichnung öffnen"));
    QCOMPARE(w.cycle().SampleCount(), 121);
    // Compares all fields of all 121 samples, times included.
    QVERIFY(r.samples() == recorded);
    QCOMPARE(w.lblAufzeichnungsbeginn->text(), QStringLiteral("05.03.2024 10:11:13"));
    QCOMPARE(w.lblZeit->text().trimmed(), QStringLiteral("00:02:00"));
    QCOMPARE(r.note().operatorName, QStringLiteral("Jörg"));
    QCOMPARE(r.note().location, QStringLiteral("Halle 3"));
    QCOMPARE(r.note().comment, QStringLiteral("Trafo Süd, nachher"));
    QCOMPARE(r.note().date, QStringLiteral("05.03.2024 10:11:13"));
    // The boxes are found by the texts in the file: "2000 nT" is entry 1 of the range box, "BP
    // 16.7 Hz" entry 0 of the filter box, and a width of 60 entry 0 of cmbMessDT. All three differ
    // from what was selected before the opening.
    QCOMPARE(r.main.listIndex(Control::cmbMessBereich), 1);
    QCOMPARE(r.main.listIndex(Control::cmbMessFilter), 0);
    QCOMPARE(r.main.listIndex(Control::cmbMessDT), 0);
    QCOMPARE(w.cycle().ChartCapacity(), 60);
    // The step shrinks as the width grows, so the chart keeps its total width: 60 samples times 10
    // is 600, as is 300 times 2 in chartWidth300. The grid label follows in the same way, with 10
    // samples times 10 and 50 times 2 both giving 100.
    QCOMPARE(w.cycle().ChartStep(), 10);
    QCOMPARE(w.lblxraster->text(), QStringLiteral("10"));
    QCOMPARE(w.lblStatus[1]->text(), QStringLiteral("2000 nT\nBP 16.7 Hz"));
    QCOMPARE(w.lblStatus[2]->text(), QDir::toNativeSeparators(r.path("zwei.txt")));
    QCOMPARE(w.Slider1->maximum(), 120);
    // The slider stands on the last sample after an opening, which is why the value labels below
    // are compared with sample 120.
    QCOMPARE(w.Slider1->value(), 120);
    QCOMPARE(w.lblErsatzFSt->text(), QString::number(recorded[120].E));
    QCOMPARE(w.lblzWert->text(), QString::number(recorded[120].Z));
    // The window ends at the last sample and starts one chart width earlier: 120 - 60 = 60. The
    // two time labels belong to these end points.
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{60, 120}));
    QCOMPARE(w.lblZeit0->text(), clock(recorded[60]));
    QCOMPARE(w.lblZeit1->text(), clock(recorded[120]));
    QVERIFY(!w.lblZeit0->isHidden());
    QCOMPARE(r.main.panels[3], QStringLiteral(" 120"));

    // Saved again from memory, the file is the same recording.
    QVERIFY(r.save(QStringLiteral("wieder.txt")));
    SampleBuffer again;
    const RecordingFileRead back = RecordingFile::read(r.path("wieder.txt"), again, {});
    QVERIFY(back.ok());
    QCOMPARE(back.samples, 121);
    // A sample from the middle, read by RecordingFile directly. It shows that the second file is
    // right in itself and not just to the window that wrote it.
    QCOMPARE(again.at(77), recorded[77]);
    QCOMPARE(back.header.comment, QStringLiteral("Trafo Süd, nachher"));
    QCOMPARE(back.header.range, QStringLiteral("2000 nT"));
}

// A recording shorter than the chart: the window starts at 0 and ends at the last sample, so the
// right-hand arrow stands inside the chart instead of at its edge.
void TestRecordingFiles::twentySamples() {
    Window r;
    HeaderText h;
    // Twenty samples have the indices 0 to 19. The header must agree with the number of lines that
    // follow, otherwise the file counts as damaged.
    h.last = QStringLiteral(" 19 ");
    r.open(r.file("zwanzig.txt", crlf(headerText(h) + sampleTexts(20))));
    RecordingWindow& w = *r.w;
    QCOMPARE(r.messages(), 0);
    QCOMPARE(w.cycle().SampleCount(), 20);
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{0, 19}));
    QCOMPARE(w.chart().step(), 10);
    const ChartGeometry& g = w.chart().geometry();
    // The last sample is 19 steps of 10 from the left, hence 190. The arrow is centred on that
    // point, so its middle is compared and not its left edge.
    QVERIFY(near(w.imgPfeil1->geometry().center().x(), g.pixelX(190)));
    QVERIFY(near(w.imgPfeil0->geometry().center().x(), g.pixelX(0)));
    QCOMPARE(w.lblZeit0->text(), QStringLiteral("10:11:13"));
    // The samples are one second apart, so the last one is 19 seconds after 10:11:13.
    QCOMPARE(w.lblZeit1->text(), QStringLiteral("10:11:32"));
    QCOMPARE(w.Slider1->maximum(), 19);
    // sampleTexts counts in a fixed pattern: sample i has 1000 + i as its first value and -500 +
    // 3i as X. For i = 19 that is 1019 and -443.
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("1019"));
    QCOMPARE(w.lblxWert->text(), QStringLiteral("-443"));
}

// The wider of the two chart widths tested here. The file's value must switch cmbMessDT, the step
// and the grid label together, since they describe the same scale.
void TestRecordingFiles::chartWidth300() {
    Window r;
    HeaderText h;
    h.last = QStringLiteral(" 399 ");
    h.capacity = QStringLiteral(" 300 ");
    r.open(r.file("breit.txt", crlf(headerText(h) + sampleTexts(400))));
    RecordingWindow& w = *r.w;
    QCOMPARE(r.main.listIndex(Control::cmbMessDT), 1);
    QCOMPARE(w.cycle().ChartCapacity(), 300);
    QCOMPARE(w.cycle().ChartStep(), 2);
    QCOMPARE(w.lblxraster->text(), QStringLiteral("50"));
    // 400 samples end at index 399, and 399 - 300 = 99 is the first one shown.
    QCOMPARE(w.chart().window(), (ChartGeometry::Window{99, 399}));
}

// The separator in the file and the one of this system are independent, so each is tried with the
// other: a file has to open on a system with the other setting.
void TestRecordingFiles::decimalModes_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("decimalMode");
    QTest::newRow("comma file, comma system") << QChar(',') << 0;
    QTest::newRow("comma file, point system") << QChar(',') << 1;
    QTest::newRow("point file, comma system") << QChar('.') << 0;
    QTest::newRow("point file, point system") << QChar('.') << 1;
}

void TestRecordingFiles::decimalModes() {
    QFETCH(QChar, separator);
    QFETCH(int, decimalMode);
    // The values are picked for the rounding to whole numbers, in which halves go to the even
    // neighbour: 1234,5 becomes 1234 but 1235,5 becomes 1236, -2,5 becomes -2 but -3,5 becomes -4,
    // and 0,5 becomes 0. 0,51 lies above the half and gives 1, and 7,4999 gives 7.
    Window r;
    r.main.state.DecimalMode = static_cast<short>(decimalMode);
    HeaderText h;
    h.last = QStringLiteral(" 1 ");
    QStringList samples{zone("10:00:00") + zone(" 1234,5") + zone("-2,5") + zone(" 0,51") +
                            " 7,4999",
                        zone("10:00:01") + zone(" 1235,5") + zone("-3,5") + zone(" 12") + " 0,5"};
    // The samples are written with commas and changed here for the rows with the point. A value
    // without decimals, such as 12, is the same in both.
    for (QString& s : samples)
        s.replace(QLatin1Char(','), separator);
    r.open(r.file("dezimal.txt", crlf(headerText(h) + samples)));
    // A separator that is not the system's must be read without any message.
    QCOMPARE(r.messages(), 0);
    QCOMPARE(r.w->cycle().SampleCount(), 2);
    QCOMPARE(r.w->cycle().samples().at(0), (RecordingSample{1234, -2, 1, 7, 36000}));
    QCOMPARE(r.w->cycle().samples().at(1), (RecordingSample{1236, -4, 12, 0, 36001}));
}

// The last row has texts that no box entry matches: the boxes then keep the entries selected
// before the opening, 0 and 2, while the status still shows the file's own words.
void TestRecordingFiles::rangeAndFilterFromTheFile_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("rangeIndex");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("status");
    QTest::newRow("2000 nT") << "2000 nT"
                             << "HP 50 Hz" << 1 << 1 << "2000 nT\nHP 50 Hz";
    QTest::newRow("20000 nT") << "20000 nT"
                              << "HP 2 kHz" << 0 << 2 << "20000 nT\nHP 2 kHz";
    QTest::newRow("200 nT") << "200 nT"
                            << "BP 16.7 Hz" << 2 << 0 << "200 nT\nBP 16.7 Hz";
    // The status names the recording's settings as its file does, whatever the boxes say.
    QTest::newRow("English file") << "200 nT"
                                  << "Broadband" << 2 << 3 << "200 nT\nBroadband";
    QTest::newRow("nothing known") << "5 T"
                                   << "Tiefpass" << 0 << 2 << "5 T\nTiefpass";
}

void TestRecordingFiles::rangeAndFilterFromTheFile() {
    QFETCH(QString, range);
    QFETCH(QString, filter);
    QFETCH(int, rangeIndex);
    QFETCH(int, filterIndex);
    QFETCH(QString, status);
    Window r;
    // Sets a known start, so that an unknown text in the file can be told from one that was found.
    // Entries 0 and 2 are also what "20000 nT" and "HP 2 kHz" select.
    r.main.select(Control::cmbMessBereich, 0);
    r.main.select(Control::cmbMessFilter, 2);
    HeaderText h;
    h.range = range;
    h.filter = filter;
    h.last = QStringLiteral(" 2 ");
    r.open(r.file("bereich.txt", crlf(headerText(h) + sampleTexts(3))));
    // The file's range must reach the main window's box, because the axis checked below follows
    // the selected entry.
    QCOMPARE(r.main.listIndex(Control::cmbMessBereich), rangeIndex);
    QCOMPARE(r.main.listIndex(Control::cmbMessFilter), filterIndex);
    QCOMPARE(r.w->lblStatus[1]->text(), status);
    // The chart's axis is the selected range's: 200 nT reaches 300 at the top.
    QCOMPARE(r.w->chart().geometry().axis().maximum, rangeIndex == 2   ? 300.0
                                                     : rangeIndex == 1 ? 3000.0
                                                                       : 30000.0);
}

// Each row holds the file's bytes, the number of samples that remain usable and the text that must
// be in the message. The line numbers in the texts count from 1 and include the 15 header lines.
void TestRecordingFiles::damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<int>("samples");      // -1: the window keeps its recording
    QTest::addColumn<QString>("message");
    HeaderText h;
    h.last = QStringLiteral(" 19 ");
    QStringList notARecording = headerText(h);
    // Index 6 is the seventh line of the file, the one the message names. With a wrong header
    // nothing is taken over, unlike the damage further down, which costs only the rest of the
    // samples.
    notARecording[6] = QStringLiteral("Messbereich\t2000 nT");
    QTest::newRow("not a recording")
        << crlf(notARecording + sampleTexts(20)) << -1
        << "Die Datei konnte nicht gelesen werden. Die bisherigen Werte bleiben erhalten:\n\n"
           "%1, Zeile 7: keine Aufzeichnungsdatei";
    QTest::newRow("missing") << QByteArray() << -1 << "%1: Datei nicht gefunden";
    QStringList bad = sampleTexts(20);
    bad[7].replace(42, 14, zone(QStringLiteral(" x1x")));
    QTest::newRow("bad value") << crlf(headerText(h) + bad) << 7
                               << "Die Aufzeichnung ist beschädigt. Geöffnet wurden die ersten 7 "
                                  "Messwerte; der Rest kann nicht gelesen werden:\n\n"
                                  "%1, Zeile 23: der Wert Y \"x1x\" ist keine Zahl";
    QTest::newRow("too short") << crlf(headerText(h) + sampleTexts(12)) << 12
                               << "%1, Zeile 28: die Datei endet nach 12 Messwerten; Zeile 12 "
                                  "nennt 20";
    QByteArray torn = crlf(headerText(h) + sampleTexts(20));
    // Takes off the CRLF and two more characters, so the last line, 15 + 20 = 35, is incomplete. A
    // number cut short could still look valid; the sample is therefore dropped and 19 remain.
    torn.chop(4);
    QTest::newRow("torn") << torn << 19 << "%1, Zeile 35: die Zeile ist unvollständig";
}

void TestRecordingFiles::damagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, samples);
    QFETCH(QString, message);
    Window r;
    // A recording must already be there, otherwise the rows with -1 could not show that a refused
    // file leaves it alone.
    r.record(5);
    const std::vector<RecordingSample> before = r.samples();
    // The row without bytes creates no file and opens a name that does not exist.
    const QString path = bytes.isEmpty() ? r.path("fehlt.txt") : r.file("kaputt.txt", bytes);
    r.open(path);
    QCOMPARE(r.messages(), 1);
    QVERIFY2(r.lastMessage().contains(message.arg(QDir::toNativeSeparators(path))),
             qPrintable(r.lastMessage()));
    // The file was refused as a whole: samples, status and chart must be those of the five
    // recorded before, with the indices 0 to 4.
    if (samples < 0) {
        QVERIFY(r.samples() == before);
        QCOMPARE(r.w->lblStatus[2]->text(), QString());
        QCOMPARE(r.w->chart().window(), (ChartGeometry::Window{0, 4}));
        return;
    }
    QCOMPARE(r.w->cycle().SampleCount(), samples);
    QCOMPARE(r.w->Slider1->maximum(), samples - 1);
    QCOMPARE(r.w->cycle().samples().at(samples - 1).E, 1000 + samples - 1);
    // The place after the last good sample must be empty. In the row with the bad Y the values
    // before it in that line were readable, and they must not remain as half a sample.
    QCOMPARE(r.w->cycle().samples().at(samples), RecordingSample{});
}

// Goes through three ways of not saving: nothing recorded, a target that cannot be written, and a
// cancelled dialog. The first two give a message, the last one none.
void TestRecordingFiles::saveFailures() {
    Window r;
    // Nothing recorded: nothing to save, and no file dialog.
    QVERIFY(!r.save(QStringLiteral("leer.txt")));
    QCOMPARE(r.lastMessage(), r.main.state.T(73));
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("save")), 0);
    // The save ended before its file dialog, so "leer.txt" is still queued. Left there, it would
    // be taken as the answer to the next dialog.
    r.main.scriptedDialogs.files.clear();

    r.record(5);
    QVERIFY(r.save(QStringLiteral("gut.txt")));
    // Kept to show that a failed save to another place touches neither the earlier file nor the
    // status that names it.
    const QByteArray good = readBytes(r.path("gut.txt"));
    const QString status = r.w->lblStatus[2]->text();
    // A folder that is a file: the save must fail, and say where.
    const QString blocked = r.file("afile", "x") + QStringLiteral("/x.txt");
    // "afile" is an ordinary file, so no path below it can be created. This fails for any user,
    // while a folder without write permission would not stop root.
    r.main.scriptedDialogs.files << blocked;
    QVERIFY(!r.w->AufzeichnungSpeichern());
    const auto& shown = r.main.scriptedDialogs.shown.last();
    QCOMPARE(shown.title, QStringLiteral("ORMA : Error"));
    QCOMPARE(shown.icon, Dialogs::Icon::Critical);
    QVERIFY2(shown.text.startsWith(r.main.state.T(198) + QStringLiteral("\n\n") +
                                   QDir::toNativeSeparators(blocked)),
             qPrintable(shown.text));
    QCOMPARE(r.w->lblStatus[2]->text(), status);
    QCOMPARE(readBytes(r.path("gut.txt")), good);

    // A cancelled dialog says nothing.
    const int messages = r.messages();
    // The list of file answers is empty here, and the scripted dialog then behaves as cancelled.
    QVERIFY(!r.w->AufzeichnungSpeichern());
    QCOMPARE(r.messages(), messages);
}

// After an opening, the window and the buffer files hold two different recordings. The save must
// write the one shown, and must not mark the one in the buffer as saved.
void TestRecordingFiles::openedRecordingIsSavedFromMemory() {
    Window r;
    r.record(3); // the buffer files hold these three
    // An unsaved recording is waiting in the buffer files of the data folder. The checks below
    // follow this state: it survives the saving of an opened file and ends when the buffer's own
    // recording is saved.
    QVERIFY(RecordingRecovery::pending(r.folder).has_value());
    HeaderText h;
    h.last = QStringLiteral(" 19 ");
    r.open(r.file("zwanzig.txt", crlf(headerText(h) + sampleTexts(20))));
    // Buffering is switched on, which would normally mean a copy of the buffer files. The three
    // samples in them are not the twenty shown, so the copy would be the wrong recording.
    QVERIFY(r.w->chkBuffer->isChecked());
    QVERIFY(r.save(QStringLiteral("kopie.txt")));
    QCOMPARE(linesOf(r.path("kopie.txt")).mid(15), sampleTexts(20));
    // The buffer's recording is still unsaved.
    QVERIFY(RecordingRecovery::pending(r.folder).has_value());

    r.create();
    // The new run replaces what the buffer held. Saving it saves the buffer's own recording, so
    // nothing is left to recover.
    r.record(4);
    QVERIFY(r.save(QStringLiteral("vier.txt")));
    QVERIFY(!RecordingRecovery::pending(r.folder).has_value());
}

// A saved recording says what was measured: its own start, range, filter and samples, never
// those of another recording that happens to be as long, nor what the boxes show now.
void TestRecordingFiles::openedFileOfTheSameLengthIsSavedAsItself() {
    Window r;
    // The same number of samples as in the file opened below, so a comparison of counts could not
    // tell the two recordings apart.
    r.record(5); // the buffer files hold these five
    HeaderText h;
    h.start = QStringLiteral("04.03.2024 09:00:00");
    h.range = QStringLiteral("20000 nT");
    h.filter = QStringLiteral("HP 50 Hz");
    h.last = QStringLiteral(" 4 ");
    const QStringList older = sampleTexts(5, QTime(9, 0, 0));
    r.open(r.file("aelter.txt", crlf(headerText(h) + older)));
    QCOMPARE(r.w->cycle().SampleCount(), 5);
    QVERIFY(r.save(QStringLiteral("kopie.txt")));
    const QStringList lines = linesOf(r.path("kopie.txt"));
    QCOMPARE(lines.mid(15), older);
    QCOMPARE(lines.value(1), QStringLiteral("Beginn      :\t04.03.2024 09:00:00"));
    QCOMPARE(lines.value(7), QStringLiteral("Messbereich\t20000 nT"));
    QCOMPARE(lines.value(8), QStringLiteral("Messfilter\tHP 50 Hz"));
    // This is the state that tells the two cases apart: although the lengths match, the buffer
    // does not hold the recording shown.
    QVERIFY(!r.w->cycle().bufferHoldsRecording());
}

void TestRecordingFiles::rebufferingAfterOpeningLeavesTheBuffer() {
    Window r;
    r.record(5);
    // A reference into the current window's cycle, which must not be used after a create().
    const BufferFiles& buffer = r.w->cycle().bufferFiles();
    // Both files are compared byte for byte later, since a header rewritten with the opened file's
    // data would be as wrong as changed samples.
    const QByteArray header = readBytes(buffer.headerPath());
    const QByteArray data = readBytes(buffer.dataPath());
    HeaderText h;
    h.last = QStringLiteral(" 19 ");
    r.open(r.file("zwanzig.txt", crlf(headerText(h) + sampleTexts(20))));
    // Switching buffering off and on again rewrites the files from memory when the buffer belongs
    // to the recording shown, as the next test expects. Here it belongs to another one, and the
    // files must stay as they are.
    r.w->chkBuffer->setChecked(false);
    r.w->chkBuffer->setChecked(true);
    // The buffer still holds the recording made here, which may not be saved yet.
    QCOMPARE(readBytes(buffer.headerPath()), header);
    QCOMPARE(readBytes(buffer.dataPath()), data);
    QCOMPARE(r.messages(), 0);
}

// line is the index of the setting in the header, counted from 0: 7 is the range and 8 the filter.
// entry is a box entry other than the one the recording is made with.
void TestRecordingFiles::rebufferingKeepsTheRecordedSettings_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("line");
    QTest::newRow("range") << int(Control::cmbMessBereich) << 0 << 7;
    QTest::newRow("filter") << int(Control::cmbMessFilter) << 2 << 8;
}

void TestRecordingFiles::rebufferingKeepsTheRecordedSettings() {
    QFETCH(int, box);
    QFETCH(int, entry);
    QFETCH(int, line);
    Window r;
    r.start();
    r.main.stepSeconds();
    r.w->run().Timer2_Timer();
    const QString headerPath = r.w->cycle().bufferFiles().headerPath();
    // Read from the header while the run goes on, so the expected text is what was really recorded
    // and need not be repeated in the test. It must not be empty, or the comparison at the end
    // would prove nothing.
    const QString recorded = linesOf(headerPath).value(line);
    QVERIFY(!recorded.isEmpty());
    // The second sample is taken with buffering off, so it exists in memory alone. Switching it on
    // again must bring the files up to date.
    r.w->chkBuffer->setChecked(false);
    r.main.stepSeconds();
    r.w->run().Timer2_Timer();
    r.w->stopMeasurement();
    // After the stop the box names another setting; the recording was made with the old one.
    r.main.select(static_cast<Control>(box), entry);
    r.w->rangeChanged();
    r.w->chkBuffer->setChecked(true);
    const QStringList header = linesOf(headerPath);
    QCOMPARE(header.value(line), recorded);
    // Last index 1, so two samples: the one taken while buffering was off has been added. It also
    // shows that the header really was rewritten and did not keep the right setting by being left
    // alone.
    QCOMPARE(header.value(11), QStringLiteral("Letzter Index  : 1 "));
}

// Checks the lock twice: the controls are disabled, and a direct call of openMeasurement() is
// refused as well.
void TestRecordingFiles::nothingOpensWhileRecording() {
    Window r;
    r.start();
    r.main.stepSeconds();
    r.w->run().Timer2_Timer();
    QVERIFY(!r.main.isControlEnabled(Control::tlbReplay));
    QVERIFY(!r.main.isControlEnabled(Control::mnuReplay));
    // Queued so that a dialog, if one appeared, would be answered and not cancelled.
    r.main.scriptedDialogs.files << r.path("egal.txt");
    r.w->openMeasurement();
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("open")), 0);
    // The sample of the running measurement is still there. After the stop both controls must be
    // usable again.
    QCOMPARE(r.w->cycle().SampleCount(), 1);
    r.w->stopMeasurement();
    QVERIFY(r.main.isControlEnabled(Control::tlbReplay));
    QVERIFY(r.main.isControlEnabled(Control::mnuReplay));
}

void TestRecordingFiles::printHeadingAndPage() {
    Window r;
    r.record(5);
    r.type(&RecordingNote::operatorName, QStringLiteral("Team A"));
    r.type(&RecordingNote::location, QStringLiteral("Halle 3"));
    // The note's date is empty until a recording is opened, which leaves nothing between "Notiz:"
    // and the next comma. The print date comes from the fake clock and is fixed.
    QCOMPARE(r.w->printHeadingLine(),
             QStringLiteral("Druckdatum: 05.03.2024, Notiz: , Team A, Halle 3"));

    HeaderText h;
    h.last = QStringLiteral(" 19 ");
    r.open(r.file("zwanzig.txt", crlf(headerText(h) + sampleTexts(20))));
    QCOMPARE(r.w->printHeadingLine(),
             QStringLiteral("Druckdatum: 05.03.2024, Notiz: 05.03.2024 10:11:13, Jörg, Halle 3"));

    r.host->show();
    const QString pdf = r.path("druck.pdf");
    r.main.scriptedDialogs.files << pdf;
    r.w->printWindowToPdf();
    // The signature is enough to show that a PDF was written; its content is not compared.
    QVERIFY(readBytes(pdf).startsWith("%PDF"));
    // The clipboard keeps the chart box as captured.
    const QImage copied = QGuiApplication::clipboard()->image();
    // The image is in device pixels, so its size is divided by the pixel ratio to compare it with
    // the widget on a screen of any density. The captured part is 4 pixels lower than picPrint.
    QCOMPARE(copied.size() / copied.devicePixelRatio(),
             QSize(r.w->picPrint->width(), r.w->picPrint->height() - 4));
}

// With a decimal comma the columns are separated by semicolons, with a decimal point by commas, so
// the separator cannot be confused with the decimal sign.
void TestRecordingFiles::csvOverMidnight_data() {
    QTest::addColumn<int>("decimalMode");
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("decimal comma") << 0 << QByteArray(";");
    QTest::newRow("decimal point") << 1 << QByteArray(",");
}

void TestRecordingFiles::csvOverMidnight() {
    QFETCH(int, decimalMode);
    QFETCH(QByteArray, separator);
    Window r;
    r.main.state.DecimalMode = static_cast<short>(decimalMode);
    // Nothing has been recorded or opened yet: the export gives the same message as a save without
    // samples.
    r.w->exportMeasurement();
    QCOMPARE(r.lastMessage(), r.main.state.T(73));

    HeaderText h;
    // The samples hold just a time of day. The date of each row is counted from this start and
    // must move on by a day where the time falls from 23:59:59 to 00:00:00, here into a new year
    // as well.
    h.start = QStringLiteral("31.12.2024 23:59:58");
    h.last = QStringLiteral(" 3 ");
    r.open(r.file("silvester.txt", crlf(headerText(h) + sampleTexts(4, QTime(23, 59, 58)))));
    const QString csv = r.path("silvester.csv");
    r.main.scriptedDialogs.files << csv;
    r.w->exportMeasurement();
    const auto& dialogsShown = r.main.scriptedDialogs.shown;
    // A reference into the list of shown dialogs, so it must be used before the next dialog is
    // added.
    const auto& shown = dialogsShown[dialogsShown.size() - 2]; // the save dialog, then the notice
    QCOMPARE(shown.kind, QStringLiteral("save"));
    QCOMPARE(shown.title, QStringLiteral("Aufzeichnung als CSV exportieren"));
    // The three bytes are the UTF-8 mark, by which spreadsheet programs recognise the encoding.
    // Dates are written year first, independent of the system's locale.
    QByteArray expected = "\xEF\xBB\xBF"
                          "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT]\r\n"
                          "2024-12-31 23:59:58;1000;-500;0;0\r\n"
                          "2024-12-31 23:59:59;1001;-497;2;-1\r\n"
                          "2025-01-01 00:00:00;1002;-494;4;-2\r\n"
                          "2025-01-01 00:00:01;1003;-491;6;-3\r\n";
    // The expected text is written with semicolons; in the row for the decimal point they become
    // commas. None of the values contains a semicolon, so the separators are all that changes.
    expected.replace(';', separator);
    QCOMPARE(readBytes(csv), expected);
    // The CSV is a copy: the window still names the recording it shows, and says where the
    // copy went.
    QCOMPARE(r.w->lblStatus[2]->text(), QDir::toNativeSeparators(r.path("silvester.txt")));
    QCOMPARE(r.lastMessage(), r.main.state.T(202).arg(QDir::toNativeSeparators(csv)));

    // The export must report a path that cannot be written too, naming it in the message.
    r.main.scriptedDialogs.files << r.file("afile", "x") + QStringLiteral("/x.csv");
    r.w->exportMeasurement();
    QVERIFY2(r.lastMessage().contains(QStringLiteral("afile")), qPrintable(r.lastMessage()));
}

// A recording that a US system wrote on 5 March ("3/5/2024") or on 3 May: opening it asks
// which date is meant, with both in full. The answer dates the start label, the note's date
// and the CSV rows, and is remembered by the file's path in Einstellungen.cfg: opened again,
// it asks nothing. The file is not changed. Cancelled, the label keeps the file's text and the
// export asks once more.
void TestRecordingFiles::startThatReadsTwoWaysIsAskedOnce_data() {
    // Yes stands for the first button, the day-first reading, and No for the second, the
    // month-first one. The third row cancels at the opening and answers No at the export.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown"); // label and note after opening
    QTest::addColumn<QByteArray>("csvDate");
    QTest::newRow("5 March") << int(Dialogs::Answer::No) << "05.03.2024 10:11:13"
                             << QByteArray("2024-03-05");
    QTest::newRow("3 May") << int(Dialogs::Answer::Yes) << "03.05.2024 10:11:13"
                           << QByteArray("2024-05-03");
    QTest::newRow("cancelled, then 5 March at the export")
        << int(Dialogs::Answer::Cancel) << "3/5/2024 10:11:13" << QByteArray("2024-03-05");
}

void TestRecordingFiles::startThatReadsTwoWaysIsAskedOnce() {
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QByteArray, csvDate);
    Window r;
    HeaderText h;
    // Both numbers are at most 12, so the text fits 5 March as well as 3 May and nothing in the
    // file decides between them.
    h.start = QStringLiteral("3/5/2024 10:11:13");
    h.last = QStringLiteral(" 3 ");
    const QByteArray bytes = crlf(headerText(h) + sampleTexts(4));
    const QString file = r.file("us.txt", bytes);
    r.main.scriptedDialogs.answers << Dialogs::Answer(answer);
    r.open(file);
    auto& dialogs = r.main.scriptedDialogs;
    QCOMPARE(dialogs.count(QStringLiteral("ask")), 1);
    // Copied, not referenced, because later dialogs are added to the same list.
    const auto question = dialogs.shown[1]; // after the open dialog
    QCOMPARE(question.title, r.main.state.T(186));
    QVERIFY2(question.text.contains(QStringLiteral("\"3/5/2024 10:11:13\"")),
             qPrintable(question.text));
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(file)), qPrintable(question.text));
    // Both dates are spelled out with weekday and month name, since a numeric form would be as
    // unclear as the file's own. The order of the buttons must match the answers in the rows.
    QCOMPARE(question.buttons.mid(0, 2), QStringList({QStringLiteral("Freitag, 3. Mai 2024"),
                                                      QStringLiteral("Dienstag, 5. März 2024")}));
    QCOMPARE(r.w->cycle().SampleCount(), 4);
    QCOMPARE(r.w->lblAufzeichnungsbeginn->text(), shown);
    QCOMPARE(r.note().date, shown);

    const QString csv = r.path("us.csv");
    dialogs.files << csv;
    dialogs.answers << Dialogs::Answer::No; // asked again only when cancelled at the opening
    r.w->exportMeasurement();
    // An answer given at the opening also holds for the export. After a cancelled question the
    // start is still unknown, and the export needs a date for its rows, so it asks a second time.
    QCOMPARE(dialogs.count(QStringLiteral("ask")), answer == int(Dialogs::Answer::Cancel) ? 2 : 1);
    QCOMPARE(readBytes(csv).split('\n').value(1).left(19), csvDate + " 10:11:13");
    QCOMPARE(readBytes(file), bytes);
    // Answered at last, the start is known: the label shows it as any other.
    const QString meant =
        QString::fromLatin1(csvDate.mid(8, 2) + '.' + csvDate.mid(5, 2) + '.' + csvDate.left(4)) +
        QStringLiteral(" 10:11:13");
    QCOMPARE(r.w->lblAufzeichnungsbeginn->text(), meant);
    const QByteArray settings = readBytes(QDir(r.folder).filePath("Einstellungen.cfg"));
    // Compares the whole settings file: one line with the order chosen, mdy for 5 March and dmy
    // for 3 May, and the file's path. In the cancelled row it is the export's answer that is
    // stored.
    QCOMPARE(settings, (QStringLiteral("DateOrder=") + (csvDate == "2024-03-05" ? "mdy " : "dmy ") +
                        QDir::toNativeSeparators(file) + QStringLiteral("\r\n"))
                           .toUtf8());

    // Another window, the same file: nothing is asked.
    r.create();
    // In the rows answered at the opening, the answer queued for the export was not used. It is
    // removed here, and the list of shown dialogs is emptied so that the count starts at zero.
    dialogs.answers.clear();
    dialogs.shown.clear();
    r.open(file);
    QCOMPARE(dialogs.count(QStringLiteral("ask")), 0);
    QCOMPARE(r.w->lblAufzeichnungsbeginn->text(), meant);
}

// A file from a system of other conventions is read as meant and shown in this one's: the
// label, the note's date and the print heading follow the system's locale, never the file's
// text; saved again, the file holds the start in its own form.
void TestRecordingFiles::startOfAnotherSystemIsShownInThis() {
    // Made before the locale is changed, so the setup runs under the same locale as in the other
    // tests.
    Window r;
    HeaderText h;
    h.start = QStringLiteral("5 Mar 2024 22:00:00"); // a C locale's
    h.last = QStringLiteral(" 3 ");
    const QLocale before;
    // A failing QCOMPARE returns from the function at once. The guard puts the default locale back
    // on that path too; otherwise the tests that follow would see American dates.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    r.open(r.file("c.txt", crlf(headerText(h) + sampleTexts(4, QTime(22, 0, 0)))));
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("ask")), 0);
    // The model holds a real date and time, and the label, note and heading are formatted from it.
    // That is why 22:00 in the file can appear as 10:00:00 PM.
    QCOMPARE(r.main.sessionModel.recording().start, QDateTime(QDate(2024, 3, 5), QTime(22, 0, 0)));
    QCOMPARE(r.w->lblAufzeichnungsbeginn->text(), QStringLiteral("3/5/2024 10:00:00 PM"));
    QVERIFY2(r.w->printHeadingLine().startsWith(
                 QStringLiteral("Druckdatum: 3/5/2024, Notiz: 3/5/2024 10:00:00 PM, ")),
             qPrintable(r.w->printHeadingLine()));
    QVERIFY(r.save("wieder.txt"));
    // The file's form is fixed, day first with 24 hours, even though the locale in force is
    // American. Written in the local form, the start would read two ways again.
    QCOMPARE(linesOf(r.path("wieder.txt")).value(1),
             QStringLiteral("Beginn      :\t05.03.2024 22:00:00"));
}

// The name typed, a file already there, the answer to the question about replacing it.
void TestRecordingFiles::savedNameIsTheMeantOne_data() {
    // The answer 0 in the first rows is a filler: no file is there, so no question is asked.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written"); // empty: nothing written
    QTest::newRow("extension added") << "wohnzimmer"
                                     << "" << 0 << "wohnzimmer.txt";
    QTest::newRow("own extension kept") << "x.TXT"
                                        << "" << 0 << "x.TXT";
    // The dot counts as an extension left empty: the result is "keller.txt", not "keller..txt".
    QTest::newRow("trailing dot") << "keller."
                                  << "" << 0 << "keller.txt";
    QTest::newRow("extended name exists, kept") << "alt"
                                                << "alt.txt" << int(Dialogs::Answer::No) << "";
    QTest::newRow("extended name exists, replaced")
        << "alt"
        << "alt.txt" << int(Dialogs::Answer::Yes) << "alt.txt";
}

void TestRecordingFiles::savedNameIsTheMeantOne() {
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(QString, written);
    Window r;
    r.record(3);
    if (!existing.isEmpty())
        r.file(existing, "older");
    r.main.scriptedDialogs.answers << Dialogs::Answer(answer);
    // save() must report false when the user declines to replace the file, just as it does for a
    // cancelled dialog.
    QCOMPARE(r.save(typed), !written.isEmpty());
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("ask")), existing.isEmpty() ? 0 : 1);
    if (!existing.isEmpty()) {
        // The question names the file that would be replaced, not the name as typed.
        QVERIFY(
            r.main.scriptedDialogs.lastText().contains(QDir::toNativeSeparators(r.path(existing))));
    }
    if (written.isEmpty()) {
        // Declined, the older file must still have its bytes, not merely exist.
        QCOMPARE(readBytes(r.path(existing)), QByteArray("older"));
    } else {
        QCOMPARE(linesOf(r.path(written)).size(), 15 + 3);
        QCOMPARE(r.w->lblStatus[2]->text(), QDir::toNativeSeparators(r.path(written)));
    }
    // No second file, not even an empty one, may appear under the name as typed.
    if (!written.isEmpty() && written != typed)
        QVERIFY(!QFile::exists(r.path(typed)));
}

// Recordings and grids are both "*.txt": what a file is comes from its content. A recording
// whose samples are damaged is still one (opening it names the line); anything else is neither,
// and says so with the file's name.
void TestRecordingFiles::measurementFilesAreKnown_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected"); // MeasurementKind
    const int none = int(MeasurementKind::None), recording = int(MeasurementKind::Recording),
              grid = int(MeasurementKind::Grid);
    QTest::newRow("recording") << "recording" << recording;
    QTest::newRow("recording with a damaged sample") << "damaged recording" << recording;
    QTest::newRow("grid") << "grid" << grid;
    // Unlike a recording, whose header is enough to know it by, a grid cut in half is no longer
    // taken for a measurement.
    QTest::newRow("grid cut short") << "damaged grid" << none;
    QTest::newRow("csv export") << "csv" << none;
    QTest::newRow("empty file") << "empty" << none;
    QTest::newRow("binary") << "binary" << none;
    QTest::newRow("no file") << "none" << none;
    QTest::newRow("folder") << "folder" << none;
}

void TestRecordingFiles::measurementFilesAreKnown() {
    QFETCH(QString, kind);
    QFETCH(int, expected);
    Window r;
    const QString path = r.path(QStringLiteral("ziel"));
    // The save adds ".txt" to the name, so the file is renamed back to "ziel". Without an
    // extension the kind can come from the content alone.
    if (kind == QLatin1String("recording") || kind == QLatin1String("damaged recording")) {
        r.record(2);
        QVERIFY(r.save(QStringLiteral("ziel")));
        QVERIFY(QFile::rename(r.path(QStringLiteral("ziel.txt")), path));
        if (kind == QLatin1String("damaged recording")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            // An extra line after the last sample; the header stays valid.
            f.write("kaputt\r\n");
        }
    } else if (kind == QLatin1String("grid") || kind == QLatin1String("damaged grid")) {
        GridFileContent content;
        const AppState& app = r.main.state;
        // write() returns an error or nothing, so the negation means that it succeeded. A default
        // GridFileContent is enough to make a file that is recognised.
        QVERIFY(!GridFile::write(path, content, [&app](int n) { return app.T(n); }));
        if (kind == QLatin1String("damaged grid")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        }
    } else if (kind == QLatin1String("csv")) {
        r.record(2);
        r.main.scriptedDialogs.files << path;
        r.w->exportMeasurement();
        // Makes sure that the export wrote something, otherwise the row would test a missing or
        // empty file.
        QVERIFY(QFileInfo(path + QStringLiteral(".csv")).size() > 0);
        QVERIFY(QFile::rename(path + QStringLiteral(".csv"), path));
    } else if (kind == QLatin1String("empty")) {
        r.file(QStringLiteral("ziel"), QByteArray());
    } else if (kind == QLatin1String("binary")) {
        QByteArray bytes;
        // 37 is odd, so the low byte runs through all 256 values before it repeats: zero bytes,
        // control characters and bytes above 127 each occur 16 times in the 4096.
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 37) & 0xff);
        r.file(QStringLiteral("ziel"), bytes);
    } else if (kind == QLatin1String("folder")) {
        // A folder exists but cannot be read as a file. For the kind "none" no branch applies and
        // nothing is created.
        QVERIFY(QDir().mkpath(path));
    }
    const MeasurementKindRead read = KindOfMeasurement(path, r.main.state);
    QCOMPARE(int(read.kind), expected);
    // The short form must agree with the full one, and a reason is given exactly when the kind is
    // None.
    QCOMPARE(HoldsMeasurement(path, r.main.state), expected != int(MeasurementKind::None));
    // Neither: the reason names the file.
    QCOMPARE(read.error.has_value(), expected == int(MeasurementKind::None));
    if (read.error)
        QVERIFY2(read.error->text().contains(QStringLiteral("ziel")),
                 qPrintable(read.error->text()));
}

void TestRecordingFiles::exportNeverReplacesAMeasurement_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("measurementThere");
    QTest::newRow("recording file named in full") << "messung.txt" << true;
    QTest::newRow("older export replaced") << "export" << false;
}

void TestRecordingFiles::exportNeverReplacesAMeasurement() {
    QFETCH(QString, typed);
    QFETCH(bool, measurementThere);
    Window r;
    r.record(3);
    QVERIFY(r.save(QStringLiteral("messung.txt")));
    r.file(QStringLiteral("export.csv"), "older export");
    // The name the export will really use. "messung.txt" has an extension and keeps it, so it
    // still means the recording saved above; "export" becomes "export.csv", the file written just
    // before.
    const QString target = SaveName::withExtension(r.path(typed), QStringLiteral("csv"));
    const QByteArray before = readBytes(target);
    const int messages = r.messages();
    // Even a user who says yes to replacing keeps the measurement.
    r.main.scriptedDialogs.answers << Dialogs::Answer::Yes;
    r.main.scriptedDialogs.files << r.path(typed);
    r.w->exportMeasurement();
    // The usual question about replacing comes in both rows, so the refusal is a separate check
    // after the user's yes.
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("ask")), 1);
    if (measurementThere) {
        QCOMPARE(r.messages(), messages + 1);
        QCOMPARE(r.lastMessage(), r.main.state.T(37).arg(QDir::toNativeSeparators(target)));
        // Compared by content, since a refusal that came after the file had been emptied would
        // still show the right message.
        QCOMPARE(readBytes(target), before);
    } else {
        QCOMPARE(r.messages(), messages + 1);
        QCOMPARE(r.lastMessage(), r.main.state.T(202).arg(QDir::toNativeSeparators(target)));
        // The older export did not begin with the UTF-8 mark, so its presence proves that the file
        // was replaced.
        QVERIFY(readBytes(target).startsWith("\xEF\xBB\xBF"));
    }
}

void TestRecordingFiles::unstorableNoteCharactersStopTheSave_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("told"); // empty: saved
    // The ó can be stored in Windows-1252 and is not named; Ł and ź cannot.
    QTest::newRow("polish town") << "Łódź"
                                 << ""
                                 << "Ł, ź";
    // The characters are collected over both fields, location first, and each is named once
    // although Ł occurs in both.
    QTest::newRow("comment and location, each once") << "Łeba"
                                                     << "Ła ∑"
                                                     << "Ł, ∑";
    // The euro sign has a place in Windows-1252, although Latin-1 lacks it.
    QTest::newRow("german and euro") << "Müller"
                                     << "5 €"
                                     << "";
}

void TestRecordingFiles::unstorableNoteCharactersStopTheSave() {
    QFETCH(QString, location);
    QFETCH(QString, comment);
    QFETCH(QString, told);
    Window r;
    r.record(2);
    r.type(&RecordingNote::location, location);
    r.type(&RecordingNote::comment, comment);
    const bool saved = r.save(QStringLiteral("notiz.txt"));
    QCOMPARE(saved, told.isEmpty());
    if (told.isEmpty()) {
        QCOMPARE(linesOf(r.path(QStringLiteral("notiz.txt"))).value(4),
                 QStringLiteral("Ort         :\t") + location);
        return;
    }
    QCOMPARE(r.lastMessage(), r.main.state.T(121).arg(told));
    // Told before the file dialog: nothing is written and the note stays to be changed.
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("save")), 0);
    QVERIFY(!QFile::exists(r.path(QStringLiteral("notiz.txt"))));
    QCOMPARE(r.note().location, location);
    // A refused save must not mark the recording as saved, or its data could be taken for stored.
    QVERIFY(!r.main.session().recording().saved);
}

void TestRecordingFiles::noteDialogLayout() {
    Window r;
    r.host->show();
    // findNoteDialog() looks for a dialog and returns null if there is none, whereas noteDialog()
    // makes one when needed. The first is used here to show that the window does not open it by
    // itself.
    QVERIFY(!r.w->findNoteDialog());
    QTest::mouseClick(r.w->cmdInfo, Qt::LeftButton);
    RecordingNoteDialog* d = r.w->findNoteDialog();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QVERIFY(d->isWindow());
    // One dialog, kept by the main window rather than by the recording window of the moment.
    QCOMPARE(d->parentWidget(), r.host.get());
    QCOMPARE(r.w->noteDialog(), d);
    QCOMPARE(d->windowModality(), Qt::NonModal);
    QCOMPARE(d->windowTitle(), QStringLiteral("Notiz"));
    QCOMPARE(d->label2[1]->text(), QStringLiteral("Ort"));
    QCOMPARE(d->label2[2]->text(), QStringLiteral("Bearbeiter"));
    QCOMPARE(d->label2[3]->text(), QStringLiteral("Kommentar"));
    QCOMPARE(d->cmdSpeichern->text(), QStringLiteral("Speichern"));
    QCOMPARE(d->cmdAbbrechen->text(), QStringLiteral("Schließen"));
    QVERIFY(!d->txtDate->isVisible());
    QVERIFY(!d->cmdNow->isVisible());
    QVERIFY(d->txtLoc->isVisible() && d->txtWho->isVisible() && d->txtComment->isVisible());
    QCOMPARE(d->size(), QSize(tw(8070), tw(3240)));
    // Compares the distance between two boxes, so the check does not depend on where the upper one
    // starts. Both points are mapped to the dialog because the boxes may have different parents.
    QCOMPARE(d->txtComment->mapTo(d, QPoint(0, 0)).y(),
             d->txtLoc->mapTo(d, QPoint(0, 0)).y() + tw(1320) - tw(540));
    // A larger window gives the boxes the room; the buttons keep to the corner.
    d->resize(d->width() + 100, d->height() + 50);
    // Lets the resize and the layout take effect before the sizes are read.
    QCoreApplication::processEvents();
    QCOMPARE(d->txtLoc->width(), tw(6645) + 100);
    // QRect::right() is left + width - 1, which explains the -1. The button's left edge moves by
    // the 100 pixels added, and its width stays the same.
    QCOMPARE(d->cmdAbbrechen->geometry().right(), tw(6660) + tw(1245) + 100 - 1);
}

void TestRecordingFiles::noteDialogTyping() {
    Window r;
    r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
    RecordingNoteDialog* d = r.w->noteDialog();
    // The dialog was made after the name had been set, so it must fill its boxes from the note.
    QCOMPARE(d->txtWho->text(), QStringLiteral("Jörg"));
    QTest::keyClicks(d->txtLoc, QStringLiteral("Halle 3"));
    QCOMPARE(r.note().location, QStringLiteral("Halle 3"));
    QTest::keyClicks(d->txtComment, QStringLiteral("Trafo"));
    // Neither key puts a line break into the comment; the space in "Trafo Nord" comes from the
    // text typed afterwards.
    QTest::keyClick(d->txtComment, Qt::Key_Return);
    QTest::keyClick(d->txtComment, Qt::Key_Enter);
    QTest::keyClicks(d->txtComment, QStringLiteral(" Nord"));
    QCOMPARE(d->txtComment->toPlainText(), QStringLiteral("Trafo Nord"));
    QCOMPARE(r.note().comment, QStringLiteral("Trafo Nord"));
    // Pasted line breaks stay out of the file.
    d->txtComment->setPlainText(QStringLiteral("eins\nzwei"));
    // The comment has a single line in the file's header. A line break in it would push the
    // following lines down, and the file could no longer be read.
    QCOMPARE(r.note().comment, QStringLiteral("eins zwei"));
}

// The last room's place and comment do not go into the next file; what was typed after the
// last save (the surveyor standing in the next room) does.
void TestRecordingFiles::noteTypedBeforeAStartBelongsToThatRecording() {
    Window r;
    r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
    r.type(&RecordingNote::location, QStringLiteral("Keller"));
    r.type(&RecordingNote::comment, QStringLiteral("Trafo"));
    // The texts were typed before this start, so it keeps them for the recording saved next.
    r.record(2);
    QVERIFY(r.save(QStringLiteral("keller.txt")));
    QCOMPARE(linesOf(r.path("keller.txt")).value(4), QStringLiteral("Ort         :\tKeller"));

    // Nothing typed since the save: the next recording starts without place and comment.
    r.record(2);
    QCOMPARE(r.note().location, QString());
    QCOMPARE(r.note().comment, QString());
    // The operator is kept over every start, as the same person usually measures on.
    QCOMPARE(r.note().operatorName, QStringLiteral("Jörg"));

    // Typed before the start: kept for the recording that follows.
    r.type(&RecordingNote::location, QStringLiteral("Bad"));
    r.type(&RecordingNote::comment, QStringLiteral("Leitung in der Wand"));
    r.record(2);
    QCOMPARE(r.note().location, QStringLiteral("Bad"));
    QCOMPARE(r.note().comment, QStringLiteral("Leitung in der Wand"));
    QVERIFY(r.save(QStringLiteral("bad.txt")));
    QCOMPARE(linesOf(r.path("bad.txt")).value(4), QStringLiteral("Ort         :\tBad"));
}

// With a survey open, saving asks the place: it becomes the note's location, the surveyor its
// operator, the file is offered in the survey's folder under the place and the time, and the
// saved file joins the survey. Cancelling the place saves nothing.
void TestRecordingFiles::savedIntoTheOpenSurvey() {
    Window r;
    Survey visit;
    visit.client = QStringLiteral("Familie Grün");
    visit.surveyor = QStringLiteral("Anna Keller");
    const QString folder = r.path(QStringLiteral("Familie Grün 2026-12-18"));
    OpenSurvey& survey = r.main.sessionModel.survey();
    // create() returns an error or nothing; here the survey must have been created and opened.
    QVERIFY(!survey.create(folder, visit));
    r.type(&RecordingNote::operatorName, QStringLiteral("Jörg"));
    r.record(2);

    const int saves = r.main.scriptedDialogs.count(QStringLiteral("save"));
    // No text is queued, so the question for the place ends as cancelled. It comes before the file
    // dialog, which therefore must not appear.
    QVERIFY(!r.w->AufzeichnungSpeichern()); // no place given
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("save")), saves);

    // Saved a quarter of an hour after its start, it is named by its start.
    const QDateTime began = r.main.sessionModel.recording().start;
    QVERIFY(began.isValid());
    // Moves the clock on by 900 seconds. A file name made from the time of saving would now differ
    // from one made from the start.
    r.main.steppingClock.step(15 * 60);
    r.main.scriptedDialogs.texts << QStringLiteral("Schlafzimmer");
    // Serves twice: as the name the dialog should offer and as the scripted answer, so that the
    // user accepts the suggestion.
    const QString offered = QDir(folder).filePath(
        SurveyIndex::suggestedFileName(QStringLiteral("Schlafzimmer"), began) +
        QStringLiteral(".txt"));
    r.main.scriptedDialogs.files << offered;
    QVERIFY(r.w->AufzeichnungSpeichern());
    // Searched from the end, because other dialogs may have been shown after the save dialog.
    const auto saveDialog =
        std::find_if(r.main.scriptedDialogs.shown.rbegin(), r.main.scriptedDialogs.shown.rend(),
                     [](const auto& d) { return d.kind == QStringLiteral("save"); });
    QCOMPARE(saveDialog->text, offered);
    const QStringList lines = linesOf(offered);
    QCOMPARE(lines.value(3), QStringLiteral("Bearbeiter  :\tAnna Keller"));
    QCOMPARE(lines.value(4), QStringLiteral("Ort         :\tSchlafzimmer"));
    // Read back from the folder, so the member is known to be stored and not just held in the open
    // survey. It is named by its file name without a path.
    const Survey read = SurveyIndex::read(folder).survey;
    QCOMPARE(read.members.size(), 1);
    QCOMPARE(read.members[0].file, QFileInfo(offered).fileName());
    QCOMPARE(read.members[0].kind, SurveyMember::Kind::Recording);
    QCOMPARE(read.members[0].place, QStringLiteral("Schlafzimmer"));
}

void TestRecordingFiles::noteDialogSaveKeepsItOpen() {
    Window r;
    r.record(3);
    r.host->show();
    // This call shows the note dialog instead of saving; the file is written by the dialog's own
    // button.
    r.w->saveMeasurement(); // the main window's "Speichern" shows the dialog
    RecordingNoteDialog* d = r.w->findNoteDialog();
    QVERIFY(d && d->isVisible());
    QTest::keyClicks(d->txtLoc, QStringLiteral("Keller"));
    r.main.scriptedDialogs.files << r.path("notiz.txt");
    QTest::mouseClick(d->cmdSpeichern, Qt::LeftButton);
    QVERIFY(d->isVisible());
    QCOMPARE(linesOf(r.path("notiz.txt")).value(4), QStringLiteral("Ort         :\tKeller"));

    // The dialog saves the recording of the window made next, as a start makes one.
    r.create();
    // The dialog belongs to host and has outlived the window it was opened from. Its button must
    // reach the window of the moment, and the deleted one must not be called.
    r.record(2);
    r.main.scriptedDialogs.files << r.path("neu.txt");
    QTest::mouseClick(d->cmdSpeichern, Qt::LeftButton);
    // Fifteen header lines and the two samples of the new run; the first recording would have
    // given 18 lines.
    QCOMPARE(linesOf(r.path("neu.txt")).size(), 15 + 2);

    // Outside the recording mode the button saves nothing, and says why.
    r.main.sessionModel.setMode(MeasMode::Grid);
    // Counted before the click, because both kinds of dialog have already been shown in this test.
    const int saves = r.main.scriptedDialogs.count(QStringLiteral("save"));
    const int messages = r.main.scriptedDialogs.count(QStringLiteral("message"));
    QTest::mouseClick(d->cmdSpeichern, Qt::LeftButton);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("save")), saves);
    QCOMPARE(r.main.scriptedDialogs.count(QStringLiteral("message")), messages + 1);
    QCOMPARE(r.main.scriptedDialogs.shown.last().title, r.main.state.T(41));
    QCOMPARE(r.main.scriptedDialogs.lastText(), r.main.state.T(204));
}

void TestRecordingFiles::noteDialogCloseAndCloseBox() {
    Window r;
    r.host->show();
    r.w->cmdInfo_Click();
    RecordingNoteDialog* d = r.w->findNoteDialog();
    QTest::keyClicks(d->txtWho, QStringLiteral("Joerg"));
    QTest::keyClicks(d->txtLoc, QStringLiteral("Halle"));
    // This button hides the dialog and throws nothing away: the same object is found afterwards,
    // and showing it again brings the texts back.
    QTest::mouseClick(d->cmdAbbrechen, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(r.w->findNoteDialog(), d);
    QCOMPARE(r.note().operatorName, QStringLiteral("Joerg"));
    r.w->cmdInfo_Click();
    QVERIFY(d->isVisible());
    QCOMPARE(d->txtLoc->text(), QStringLiteral("Halle"));

    // The close box closes the dialog; what was typed stays in the recording's note.
    QTest::keyClicks(d->txtComment, QStringLiteral("Trafo"));
    // Closed by the close box, the dialog is deleted later and not just hidden, so the next call
    // has to make a new one.
    QVERIFY(d->close());
    QCOMPARE(r.note().operatorName, QStringLiteral("Joerg"));
    QCOMPARE(r.note().location, QStringLiteral("Halle"));
    QCOMPARE(r.note().comment, QStringLiteral("Trafo"));
    // Carries out the pending deletion at once. No event loop runs here that would do it, and
    // without this line the dialog would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!r.w->findNoteDialog());
    r.w->cmdInfo_Click();
    // The new dialog shows the old texts, which proves that they live in the note and not in the
    // boxes.
    QCOMPARE(r.w->findNoteDialog()->txtWho->text(), QStringLiteral("Joerg"));
    QCOMPARE(r.w->findNoteDialog()->txtLoc->text(), QStringLiteral("Halle"));

    // Typed before the start, the note is the coming recording's: the start keeps it.
    r.create();
    r.record(1);
    QCOMPARE(r.note().location, QStringLiteral("Halle"));
    QCOMPARE(r.note().comment, QStringLiteral("Trafo"));
    // The start after that one begins a new location and comment; the operator stays.
    r.create();
    // No save lies between the two starts. The note is used up by the start it was typed for,
    // whether or not that recording was stored.
    r.record(1);
    QCOMPARE(r.note().operatorName, QStringLiteral("Joerg"));
    QVERIFY(r.note().location.isEmpty());
    QVERIFY(r.note().comment.isEmpty());
    // The dialog made above is still there and must follow the note when a start changes it.
    QCOMPARE(r.w->findNoteDialog()->txtLoc->text(), QString());
}

void TestRecordingFiles::startEmptiesLocationAndComment() {
    Window r;
    HeaderText h;
    h.last = QStringLiteral(" 19 ");
    r.open(r.file("zwanzig.txt", crlf(headerText(h) + sampleTexts(20))));
    // Made after the opening, so its boxes show the file's note. The same dialog is used after the
    // start to see whether it follows.
    RecordingNoteDialog* d = r.w->noteDialog();
    QCOMPARE(d->txtDate->text(), QStringLiteral("05.03.2024 10:11:13"));
    QCOMPARE(d->txtComment->toPlainText(), QStringLiteral("Trafo Süd"));
    r.create();
    r.start();
    QCOMPARE(d->txtWho->text(), QStringLiteral("Jörg"));
    // Place and comment came from the opened file and were not typed for the coming recording, so
    // the start clears them. The operator stays.
    QCOMPARE(d->txtLoc->text(), QString());
    QCOMPARE(d->txtComment->toPlainText(), QString());
    // The date was the opened recording's; the new one is printed without it.
    QCOMPARE(d->txtDate->text(), QString());
    QCOMPARE(r.note().operatorName, QStringLiteral("Jörg"));
}

// Opening a pipe froze the window with its clock stopped until someone wrote to it; a device
// was read as a file. Both are refused at once with the file named, and an export leaves them
// as they are.
void TestRecordingFiles::specialFilesNeverHoldTheWindow_data() {
    // exporting chooses between reading from the path and writing to it; reason is the text
    // expected after the path in the message.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QString>("reason");
    QTest::newRow("open a pipe") << "fifo" << false << "ist eine Pipe (FIFO), keine Datei";
    QTest::newRow("open a device") << "device" << false << "ist ein Gerät, keine Datei";
    QTest::newRow("export onto a pipe") << "fifo" << true << "ist eine Pipe (FIFO), keine Datei";
}

void TestRecordingFiles::specialFilesNeverHoldTheWindow() {
    QFETCH(QString, kind);
    QFETCH(bool, exporting);
    QFETCH(QString, reason);
    Window r;
    r.record(3);
    const std::vector<RecordingSample> before = r.samples();
    QString path = QStringLiteral("/dev/null");
    if (kind == QLatin1String("fifo")) {
        // The name already ends in .csv, so the export does not change it and really meets the
        // pipe.
        path = r.path(QStringLiteral("rohr.csv"));
        QVERIFY(makeFifo(path));
    }
    const int messages = r.messages();
    // The helper runs the action and returns false if it waited on the path, so a hang becomes a
    // failed check instead of a test run that stops here.
    QVERIFY2(endsWithoutWaitingOn(path,
                                  [&] {
                                      if (!exporting) {
                                          r.open(path);
                                          return;
                                      }
                                      // Yes to the question about replacing what is there.
                                      r.main.scriptedDialogs.answers << Dialogs::Answer::Yes;
                                      r.main.scriptedDialogs.files << path;
                                      r.w->exportMeasurement();
                                  }),
             "the window waited on the pipe");
    // Exactly one message, so the refusal is neither silent nor reported twice.
    QCOMPARE(r.messages(), messages + 1);
    QVERIFY2(
        r.lastMessage().contains(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason),
        qPrintable(r.lastMessage()));
    QVERIFY(r.samples() == before);
    // The path must still be what it was: an export that replaced the pipe with an ordinary file
    // would fail here.
    QCOMPARE(FileKind::of(path),
             kind == QLatin1String("fifo") ? FileKind::Kind::Pipe : FileKind::Kind::Device);
}

// Lets a shared main() run this class together with others. The result is that of qExec: 0 if
// everything passed, otherwise not 0.
int runRecordingFilesTests(int argc, char** argv) {
    TestRecordingFiles t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingFiles.moc"
