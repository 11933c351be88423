// The offer to open an unsaved recording, made by the real main window after it has loaded.
#include "RecordingFileSupport.h"
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/RecordingNote.h"
#include "probe/SimulatedDurIra.h"
#include "recording/BufferFiles.h"
#include "windows/main/MainWindow.h"
#include "windows/recording/RecordingNoteDialog.h"
#include "windows/recording/RecordingWindow.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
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

    Start(const QString& folder, QList<Answer> answers) {
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.DataFolder = folder;
        dialogs.answers = std::move(answers);
        main = std::make_unique<MainWindow>(MainWindow::Services{app, dialogs, clock, random, unit},
                                            BoxSelections{});
        main->show();
        QCoreApplication::processEvents();
    }
    int asked() const { return dialogs.count(QStringLiteral("ask")); }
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

int runRecordingRecoveryOfferTests(int argc, char** argv) {
    TestRecordingRecoveryOffer t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingRecoveryOffer.moc"
