// The offer to open an unsaved recording, made by the real main window after it has loaded.
#include "RecordingFileSupport.h"
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "base/DataFolderLock.h"
#include "base/LanguageTexts.h"
#include "base/RecordingNote.h"
#include "base/Startup.h"
#include "common/DiskWrite.h"
#include "probe/SimulatedDurIra.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingRecovery.h"
#include "windows/main/MainWindow.h"
#include "windows/recording/RecordingNoteDialog.h"
#include "windows/recording/RecordingWindow.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orma;
using namespace orma::test;
using Answer = Dialogs::Answer;

namespace {

struct Start {
    AppState app;
    ScriptedDialogs dialogs;
    SteppingClock clock;
    FixedRandom random{{0.25, 0.75, 0.5, 0.9}};
    SimulatedDurIra unit{random};
    std::unique_ptr<MainWindow> main;

    // `locked`: the folder is taken as the program's start takes it; refused, no window opens.
    Start(const QString& folder, QList<Answer> answers, bool locked = false,
          QStringList files = {}) {
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        dialogs.answers = std::move(answers);
        dialogs.files = std::move(files);
        if (locked) {
            StartupOptions options;
            options.dataFolder = folder;
            if (!PrepareDataFolder(app, options, dialogs))
                return;
        } else {
            app.DataFolder = folder;
        }
        main = std::make_unique<MainWindow>(MainWindow::Services{app, dialogs, clock, random, unit},
                                            BoxSelections{});
        main->show();
        QCoreApplication::processEvents();
    }
    int asked() const { return dialogs.count(QStringLiteral("ask")); }
    // "Start Messung" in the recording's mode.
    void startRecording() {
        main->imgMenu_Click(3);
        main->imgMenu_Click(5);
    }
    void tick() {
        clock.step();
        main->recordingWindow()->run().Timer2_Timer();
    }
};

struct BufferBytes {
    QByteArray header;
    QByteArray data;
    explicit BufferBytes(const QString& folder) {
        const BufferFiles files(folder);
        header = readBytes(files.headerPath());
        data = readBytes(files.dataPath());
    }
    bool operator==(const BufferBytes&) const = default;
};

// What a recording of five samples leaves behind when the computer stops while it writes the
// sixth line.
QString crashedRecording(const QTemporaryDir& dir) {
    const BufferFiles files(dir.path());
    HeaderText h;
    h.last = QStringLiteral(" 5 ");
    h.elapsed = QStringLiteral("00:00:05");
    writeFile(files.headerPath(), crlf(headerText(h)));
    writeFile(files.dataPath(),
              crlf(QStringList{columnHeads()} + sampleTexts(5)) + "10:11:18       1005");
    return dir.path();
}

} // namespace

class TestRecordingRecoveryOffer : public QObject {
    Q_OBJECT

private slots:
    void acceptedOpensItToBeSaved();
    void declinedLeavesTheBufferFiles();
    void headerLostIsSaid();
    void recoveredStartIsKnown();
    void nothingToOffer();
    void secondProgramNeverTouchesTheBuffer_data();
    void secondProgramNeverTouchesTheBuffer();
    void declinedThenStartAsks_data();
    void declinedThenStartAsks();
    void discardedIsNotOfferedAgain();
    void savedIsNotOfferedAgainWhenItsMarkFailsBeside();
    void anotherRecordingOfTheSameSizeIsOffered();
    void cleanup();
};

void TestRecordingRecoveryOffer::acceptedOpensItToBeSaved() {
    QTemporaryDir dir;
    Start s(crashedRecording(dir), {Answer::Yes});
    QCOMPARE(s.asked(), 1);
    const auto& ask = s.dialogs.shown.first();
    QCOMPARE(ask.title, QStringLiteral("ORMA: Aufzeichnung"));
    QCOMPARE(ask.text, s.app.T(69).arg(QStringLiteral("05.03.2024 10:11:13"), QStringLiteral("5")));
    QCOMPARE(ask.icon, Dialogs::Icon::Question);

    RecordingWindow* w = s.main->recordingWindow();
    QVERIFY(w);
    QCOMPARE(s.main->activeWorkingWindow(), w);
    QCOMPARE(s.main->session().mode(), MeasMode::Recording);
    QCOMPARE(w->cycle().SampleCount(), 5);
    QCOMPARE(w->Slider1->value(), 4);
    QCOMPARE(w->lblAufzeichnungsbeginn->text(), QStringLiteral("05.03.2024 10:11:13"));
    QCOMPARE(w->note().operatorName, QStringLiteral("Jörg"));
    // The torn sixth line is left out, and the user is told; five samples last 4 s.
    QCOMPARE(s.dialogs.shown.last().text, s.app.T(72).arg(5));
    QCOMPARE(w->lblZeit->text(), QStringLiteral("00:00:04"));
    QVERIFY(s.main->mnuSpeichern->isEnabled());
    QVERIFY(s.main->mnuExportCsv->isEnabled());
    QCOMPARE(s.main->mnuExportCsv->text(), QStringLiteral("Exportieren (CSV)"));
    // The recovered recording prints like any other, without a mode switch first.
    for (const QAction* print :
         {s.main->mnuDrucken, s.main->mnuDruckenPdf, s.main->tlbDrucken, s.main->tlbDruckenPdf})
        QVERIFY(print->isEnabled());
    QCOMPARE(s.main->session().runState(MeasMode::Recording), RunState::Recovered);

    // Saved through the note dialog as usual; then nothing is left to offer.
    s.main->mnuSpeichern->trigger();
    RecordingNoteDialog* note = w->findNoteDialog();
    QVERIFY(note && note->isVisible());
    s.dialogs.files << dir.filePath(QStringLiteral("gerettet.txt"));
    QTest::mouseClick(note->cmdSpeichern, Qt::LeftButton);
    const QStringList saved =
        Cp1252::decode(readBytes(dir.filePath(QStringLiteral("gerettet.txt"))))
            .split(QStringLiteral("\r\n"));
    QCOMPARE(saved.mid(15, 5), sampleTexts(5));
    QVERIFY2(saved.mid(0, 15).join('|').contains(QStringLiteral("00:00:04")),
             qPrintable(saved.mid(0, 15).join('|')));
    s.dialogs.files << dir.filePath(QStringLiteral("gerettet.csv"));
    s.main->mnuExportCsv->trigger();
    QVERIFY(readBytes(dir.filePath(QStringLiteral("gerettet.csv")))
                .endsWith("2024-03-05 10:11:17;1004;-488;8;-4\r\n"));

    Start again(dir.path(), {Answer::Yes});
    QCOMPARE(again.asked(), 0);
    QVERIFY(!again.main->recordingWindow());
}

// A recording recovered from the buffer files has its start read once, from the buffer's
// header; from then on the session knows it: the offer, the window and the export show it in
// the system's form, the CSV rows carry its date, nothing is asked.
void TestRecordingRecoveryOffer::recoveredStartIsKnown() {
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    Start s(crashedRecording(dir), {Answer::Yes});
    QCOMPARE(s.asked(), 1);
    QCOMPARE(s.dialogs.shown.first().text,
             s.app.T(69).arg(QStringLiteral("3/5/2024 10:11:13 AM"), QStringLiteral("5")));
    QCOMPARE(s.main->session().recording().start, QDateTime(QDate(2024, 3, 5), QTime(10, 11, 13)));
    QCOMPARE(s.main->recordingWindow()->lblAufzeichnungsbeginn->text(),
             QStringLiteral("3/5/2024 10:11:13 AM"));
    s.dialogs.files << dir.filePath(QStringLiteral("gerettet.csv"));
    s.main->mnuExportCsv->trigger();
    QCOMPARE(s.asked(), 1);
    const QList<QByteArray> rows =
        readBytes(dir.filePath(QStringLiteral("gerettet.csv"))).split('\n');
    QCOMPARE(rows.size(), 7);
    QVERIFY2(rows[5].startsWith("2024-03-05 10:11:17"), rows[5].constData());
}

void TestRecordingRecoveryOffer::declinedLeavesTheBufferFiles() {
    QTemporaryDir dir;
    crashedRecording(dir);
    const BufferFiles files(dir.path());
    const QByteArray header = readBytes(files.headerPath());
    const QByteArray data = readBytes(files.dataPath());
    {
        Start s(dir.path(), {Answer::No});
        QCOMPARE(s.asked(), 1);
        QVERIFY(!s.main->recordingWindow());
        QCOMPARE(s.main->session().mode(), MeasMode::None);
        QVERIFY(!s.main->mnuExportCsv->isEnabled());
        s.main->offerRecordingRecovery(); // once per start
        QCOMPARE(s.asked(), 1);
    }
    QCOMPARE(readBytes(files.headerPath()), header);
    QCOMPARE(readBytes(files.dataPath()), data);
    // Still unsaved at the next start, so it is offered again.
    Start next(dir.path(), {Answer::No});
    QCOMPARE(next.asked(), 1);
}

void TestRecordingRecoveryOffer::headerLostIsSaid() {
    // The disk was full when the header file was to be written; the data file is complete.
    QTemporaryDir dir;
    const BufferFiles files(dir.path());
    writeFile(files.dataPath(), crlf(QStringList{columnHeads()} + sampleTexts(5)));
    Start s(dir.path(), {Answer::Yes});
    QCOMPARE(s.asked(), 1);
    QCOMPARE(s.dialogs.shown.first().text,
             s.app.T(69).arg(QStringLiteral("10:11:13"), QStringLiteral("5")) +
                 QStringLiteral("\n\n") + s.app.T(35));
    RecordingWindow* w = s.main->recordingWindow();
    QVERIFY(w);
    QCOMPARE(w->cycle().SampleCount(), 5);
    QCOMPARE(w->lblAufzeichnungsbeginn->text(), QStringLiteral("10:11:13"));
    QVERIFY(s.main->mnuSpeichern->isEnabled());
}

void TestRecordingRecoveryOffer::nothingToOffer() {
    QTemporaryDir dir;
    Start s(dir.path(), {Answer::Yes});
    QCOMPARE(s.asked(), 0);
    QVERIFY(!s.main->recordingWindow());
    QVERIFY(!s.main->mnuExportCsv->isEnabled());
}

void TestRecordingRecoveryOffer::cleanup() {
    // Marks that went to the program's own data location stay out of the user's.
    QStandardPaths::setTestModeEnabled(false);
}

// Two programs on one folder in one process: the first records; the second is told who holds
// the folder and quits or records elsewhere. The first's buffer files are byte for byte what
// the first wrote, and its save copies its own samples.
void TestRecordingRecoveryOffer::secondProgramNeverTouchesTheBuffer_data() {
    QTest::addColumn<bool>("another");
    QTest::newRow("quits") << false;
    QTest::newRow("records elsewhere") << true;
}

void TestRecordingRecoveryOffer::secondProgramNeverTouchesTheBuffer() {
    QFETCH(bool, another);
    QTemporaryDir dir;
    const QString folder = crashedRecording(dir);
    Start first(folder, {Answer::No, Answer::No}, true);
    QVERIFY(first.main);
    first.startRecording(); // the crashed one is discarded at the question
    for (int i = 0; i < 3; ++i)
        first.tick();
    const BufferBytes before(folder);
    QVERIFY(before.data.count('\n') >= 3);

    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    Start second(folder, another ? QList<Answer>{Answer::Yes} : QList<Answer>{}, true,
                 another ? QStringList{elsewhere} : QStringList{});
    QCOMPARE(second.dialogs.shown.first().kind, QStringLiteral("ask"));
    QVERIFY(second.dialogs.shown.first().text.contains(
        QString::number(QCoreApplication::applicationPid())));
    QCOMPARE(bool(second.main), another);
    if (another) {
        QCOMPARE(second.app.DataFolder, elsewhere);
        // Nothing of the first's running recording is offered as stopped.
        QCOMPARE(second.asked(), 1);
        second.startRecording();
        for (int i = 0; i < 5; ++i)
            second.tick();
        QVERIFY(QFileInfo::exists(BufferFiles(elsewhere).dataPath()));
    }
    QVERIFY(BufferBytes(folder) == before);
    first.tick();
    first.main->imgMenu_Click(6);
    first.dialogs.files << dir.filePath(QStringLiteral("first.txt"));
    QVERIFY(first.main->recordingWindow()->saveBeforeLeaving());
    const QByteArray saved = readBytes(dir.filePath(QStringLiteral("first.txt")));
    QVERIFY(saved.endsWith(
        readBytes(BufferFiles(folder).dataPath()).mid(before.data.indexOf('\n') + 1)));
}

// Declined at the start, the crashed recording waits in the buffer files; the first recording's
// start asks about it before it overwrites them.
void TestRecordingRecoveryOffer::declinedThenStartAsks_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("offeredNextTime");
    QTest::newRow("Abbrechen") << Answer::Cancel << false << true;
    QTest::newRow("Verwerfen") << Answer::No << true << false;
    QTest::newRow("Speichern") << Answer::Yes << true << false;
}

void TestRecordingRecoveryOffer::declinedThenStartAsks() {
    QFETCH(Answer, answer);
    QFETCH(bool, started);
    QFETCH(bool, offeredNextTime);
    QTemporaryDir dir;
    QTemporaryDir other;
    const QString folder = crashedRecording(dir);
    const BufferBytes before(folder);
    const QString savedAs = other.filePath(QStringLiteral("gerettet.txt"));
    {
        Start s(folder, {Answer::No, answer}, false, {savedAs});
        s.startRecording();
        QCOMPARE(s.asked(), 2);
        QCOMPARE(s.dialogs.shown[1].text,
                 s.app.T(775).arg(QStringLiteral("05.03.2024 10:11:13"), QStringLiteral("5")));
        QCOMPARE(s.dialogs.shown[1].buttons, (QStringList{s.app.T(55), s.app.T(56), s.app.T(47)}));
        QCOMPARE(s.main->session().recordingRun().running(), started);
        if (!started)
            QVERIFY(BufferBytes(folder) == before);
        QCOMPARE(QFileInfo::exists(savedAs), answer == Answer::Yes);
        if (answer == Answer::Yes)
            QCOMPARE(Cp1252::decode(readBytes(savedAs)).split(QStringLiteral("\r\n")).mid(15, 5),
                     sampleTexts(5));
        if (started) {
            s.tick();
            s.main->imgMenu_Click(6);
        }
        // A recording started here is this program's own; only the old one is asked about.
        if (started) {
            s.dialogs.answers = {Answer::Cancel};
            s.main->imgMenu_Click(5);
            QCOMPARE(s.asked(), 3);
            QCOMPARE(s.dialogs.shown.last().text, s.app.T(52));
        }
    }
    if (started)
        return; // the buffer holds the new recording now
    Start next(folder, {Answer::No});
    QCOMPARE(next.asked(), offeredNextTime ? 1 : 0);
}

// "Verwerfen" for a recovered recording, as the program ends: it is gone for good.
void TestRecordingRecoveryOffer::discardedIsNotOfferedAgain() {
    QTemporaryDir dir;
    const QString folder = crashedRecording(dir);
    {
        Start s(folder, {Answer::Yes, Answer::No});
        QVERIFY(s.main->recordingWindow());
        QVERIFY(s.main->close());
        QCOMPARE(s.asked(), 2);
        QCOMPARE(s.dialogs.shown.last().text, s.app.T(52));
    }
    Start next(folder, {Answer::Yes});
    QCOMPARE(next.asked(), 0);
}

// A full data folder cannot take the saved mark: it goes to the program's own data location,
// and the saved recording is not offered again.
void TestRecordingRecoveryOffer::savedIsNotOfferedAgainWhenItsMarkFailsBeside() {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    QTemporaryDir other;
    const QString folder = crashedRecording(dir);
    const QString elsewhere = RecordingRecovery::fallbackMarkPath(folder);
    const auto removeMark = qScopeGuard([&] { QFile::remove(elsewhere); });
    {
        Start s(folder, {Answer::Yes});
        const SimulatedFreeSpace full(0, BufferFiles::SavedMarkerFileName);
        s.main->mnuSpeichern->trigger();
        RecordingNoteDialog* note = s.main->recordingWindow()->findNoteDialog();
        QVERIFY(note);
        s.dialogs.files << other.filePath(QStringLiteral("gerettet.txt"));
        QTest::mouseClick(note->cmdSpeichern, Qt::LeftButton);
        QVERIFY(QFileInfo::exists(other.filePath(QStringLiteral("gerettet.txt"))));
        QVERIFY(!QFileInfo::exists(BufferFiles(folder).savedMarkerPath()));
        QVERIFY(QFileInfo::exists(elsewhere));
        QCOMPARE(s.dialogs.count(QStringLiteral("message")), 1); // the torn line only
    }
    Start next(folder, {Answer::Yes});
    QCOMPARE(next.asked(), 0);
}

// A mark names its recording, not only its size and start: another recording of the same
// length, size and start (its first value differs) is still offered.
void TestRecordingRecoveryOffer::anotherRecordingOfTheSameSizeIsOffered() {
    QTemporaryDir dir;
    const QString folder = crashedRecording(dir);
    QVERIFY(!RecordingRecovery::markSaved(folder, dir.filePath(QStringLiteral("a.txt"))));
    QVERIFY(!RecordingRecovery::pending(folder));
    const BufferFiles files(folder);
    QByteArray data = readBytes(files.dataPath());
    const qsizetype endOfFirst = data.indexOf('\r', data.indexOf('\n') + 1);
    QVERIFY(endOfFirst > 0);
    data[endOfFirst - 1] = data[endOfFirst - 1] == '9' ? '8' : '9';
    writeFile(files.dataPath(), data);
    QVERIFY(RecordingRecovery::pending(folder));
}

int runRecordingRecoveryOfferTests(int argc, char** argv) {
    TestRecordingRecoveryOffer t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingRecoveryOffer.moc"
