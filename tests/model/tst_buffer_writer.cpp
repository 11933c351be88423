#include "SessionRig.h"
#include "base/SampleBuffer.h"
#include "common/DiskWrite.h"
#include "model/BufferWriter.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingRecovery.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>

using namespace orma;
using namespace orma::test;
using Mode = BufferWriter::Mode;

namespace {

const QString HeaderFile = QStringLiteral("~H0000.TMP");
const QString DataFile = QStringLiteral("~A0000.TMP");
const QString Heads = QStringLiteral("Zeit");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines of a buffer file; the data file's first holds the column heads.
int lineCount(const QString& path) {
    return static_cast<int>(fileBytes(path).count("\r\n"));
}

QStringList headerFor(int index) {
    return {QStringLiteral("Letzter Index  : %1 ").arg(index)};
}

RecordingSample sampleAt(int i) {
    return {1000 + i, -i, 2 * i, 7, 36000 + i};
}

// A recording in the program's form: the session's run with the writer on its own thread,
// in a folder of its own.
struct Recording {
    QTemporaryDir dir;
    std::unique_ptr<SessionRig> rig = std::make_unique<SessionRig>(false, Mode::OnOwnThread);

    Recording() { rig->app.DataFolder = dir.path(); }
    RecordingRun& run() { return rig->session.recordingRun(); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void start() { QVERIFY(rig->start(MeasMode::Recording, SessionRig::Demo, 1).isEmpty()); }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            run().Timer2_Timer();
            rig->step();
        }
    }
    int samplesInDataFile() const { return lineCount(path(DataFile)) - 1; }
};

// Lets the held writes go after a while, from another thread: the test's thread is the one
// that must wait for them.
std::thread releaseSoon(HeldDiskWrites& hold) {
    return std::thread([&hold] {
        hold.waitUntilHeld(5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        hold.release();
    });
}

} // namespace

class TestBufferWriter : public QObject {
    Q_OBJECT

private slots:
    void aTickDoesNotWaitForTheDisk_data();
    void aTickDoesNotWaitForTheDisk();
    void queuedSecondsEndAsIfWrittenOneByOne();
    void aFailureIsToldOnce_data();
    void aFailureIsToldOnce();
    void actsWaitForTheWritesHandedOver_data();
    void actsWaitForTheWritesHandedOver();
    void aKilledProgramLeavesEverySecondWritten();
};

void TestBufferWriter::aTickDoesNotWaitForTheDisk_data() {
    QTest::addColumn<QString>("held");
    QTest::newRow("header") << HeaderFile;
    QTest::newRow("data") << DataFile;
}

// A disk that does not answer holds the writer's thread only: the ticks go on, and the files
// get every second once it answers.
void TestBufferWriter::aTickDoesNotWaitForTheDisk() {
    QFETCH(QString, held);
    Recording r;
    r.start();
    r.tick();
    r.run().cycle().drainBuffer();
    QCOMPARE(r.samplesInDataFile(), 1);
    {
        HeldDiskWrites hold(held);
        r.tick();
        QVERIFY(hold.waitUntilHeld(5000));
        r.tick(3);
        QCOMPARE(r.run().data().count, 5);
        QCOMPARE(r.samplesInDataFile(), 1);
    }
    r.run().cycle().drainBuffer();
    QCOMPARE(r.samplesInDataFile(), 5);
    QCOMPARE(r.run().data().count, 5);
    QVERIFY(r.run().cycle().bufferHoldsRecording());
    const QStringList header =
        QString::fromLatin1(fileBytes(r.path(HeaderFile))).split(QStringLiteral("\r\n"));
    QCOMPARE(header.value(11), r.rig->app.T(177) + QStringLiteral(" 4 "));
    QVERIFY(r.run().buffering());
}

// After a stall the queued seconds go to the disk together; the files must end as if each had
// been written in its own second, a rewrite among them included.
void TestBufferWriter::queuedSecondsEndAsIfWrittenOneByOne() {
    const auto handOver = [](BufferWriter& w, HeldDiskWrites* hold) {
        w.writeSample(headerFor(0), 0, sampleAt(0), Heads);
        // The first second is on its way; everything after it waits in the queue.
        if (hold)
            QVERIFY(hold->waitUntilHeld(5000));
        for (int i = 1; i < 4; ++i)
            w.writeSample(headerFor(i), i, sampleAt(i), Heads);
        // Buffering on again after samples 4 and 5 were kept in memory only.
        std::vector<RecordingSample> all;
        for (int i = 0; i < 6; ++i)
            all.push_back(sampleAt(i));
        w.rewrite(headerFor(5), all, Heads);
        for (int i = 6; i < 9; ++i)
            w.writeSample(headerFor(i), i, sampleAt(i), Heads);
    };
    QTemporaryDir oneByOne;
    BufferWriter direct(Mode::OnCallersThread);
    direct.setFolder(oneByOne.path());
    QVERIFY(!direct.startDataFile(Heads));
    handOver(direct, nullptr);

    QTemporaryDir queued;
    BufferWriter writer(Mode::OnOwnThread);
    writer.setFolder(queued.path());
    QVERIFY(!writer.startDataFile(Heads));
    {
        HeldDiskWrites hold(DataFile);
        handOver(writer, &hold);
        QCOMPARE(lineCount(QDir(queued.path()).filePath(DataFile)), 1);
    }
    QVERIFY(writer.files().holds(9));
    for (const QString& name : {HeaderFile, DataFile})
        QCOMPARE(fileBytes(QDir(queued.path()).filePath(name)),
                 fileBytes(QDir(oneByOne.path()).filePath(name)));
    QCOMPARE(lineCount(QDir(queued.path()).filePath(DataFile)), 1 + 9);
}

void TestBufferWriter::aFailureIsToldOnce_data() {
    QTest::addColumn<QString>("full");
    QTest::addColumn<int>("seconds");
    // The seconds' duration and index go into the header in place, which takes no room; the
    // index 10 is a digit longer and replaces the header, which does.
    QTest::newRow("header") << HeaderFile << 9;
    QTest::newRow("data") << DataFile << 4;
}

// A full disk is told once, however many seconds were queued behind the failing one; the
// recording goes on in memory, and the files hold what they held before.
void TestBufferWriter::aFailureIsToldOnce() {
    QFETCH(QString, full);
    QFETCH(int, seconds);
    Recording r;
    const QSignalSpy told(&r.run(), &RecordingRun::bufferingStopped);
    r.start();
    r.tick(2);
    r.run().cycle().drainBuffer();
    const QByteArray data = fileBytes(r.path(DataFile));
    {
        const SimulatedFreeSpace noRoom(0, full);
        r.tick(seconds);
        r.run().cycle().drainBuffer();
    }
    // Told through the event loop, as the program's windows learn it.
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.first().first().value<FileError>().file.endsWith(full),
             qPrintable(told.first().first().value<FileError>().text()));
    QVERIFY(!r.run().buffering());
    QVERIFY(r.run().running());
    r.tick(2);
    QCoreApplication::processEvents();
    QCOMPARE(told.size(), 1);
    QCOMPARE(r.run().data().count, 2 + seconds + 2);
    if (full == DataFile)
        QCOMPARE(fileBytes(r.path(DataFile)), data);

    // On again, the files take up every second and nothing more is told.
    r.run().setBuffering(true);
    r.tick();
    r.run().cycle().drainBuffer();
    QCoreApplication::processEvents();
    QCOMPARE(told.size(), 1);
    QCOMPARE(r.samplesInDataFile(), 2 + seconds + 2 + 1);
    QVERIFY(r.run().cycle().bufferHoldsRecording());
}

void TestBufferWriter::actsWaitForTheWritesHandedOver_data() {
    QTest::addColumn<QString>("act");
    QTest::newRow("stop") << "stop";
    QTest::newRow("save") << "save";
    QTest::newRow("discard") << "discard";
    QTest::newRow("shutdown") << "shutdown";
}

// What follows a stop, a save, a discard or the program's end acts on complete files: each
// waits for the seconds still on their way, without the test waiting for anything itself.
void TestBufferWriter::actsWaitForTheWritesHandedOver() {
    QFETCH(QString, act);
    Recording r;
    r.start();
    r.tick(2);
    const QString saved = r.path(QStringLiteral("saved.dat"));
    {
        HeldDiskWrites hold(DataFile);
        r.tick(3);
        std::thread releaser = releaseSoon(hold);
        if (act == QLatin1String("stop")) {
            r.rig->session.stop();
        } else if (act == QLatin1String("save")) {
            QVERIFY(!r.run().save(saved).error);
        } else if (act == QLatin1String("discard")) {
            r.run().discard();
        } else {
            r.rig.reset();
        }
        // Complete already, before the releaser is even joined.
        QCOMPARE(r.samplesInDataFile(), 5);
        releaser.join();
    }
    if (act == QLatin1String("save")) {
        // The saved file is the buffer's copy, and the buffer counts as saved.
        QCOMPARE(lineCount(saved), 15 + 5);
        QVERIFY(!RecordingRecovery::pending(r.dir.path()));
    }
    if (r.rig)
        QCOMPARE(r.run().data().count, 5);
}

// The program killed in the middle of its writes (kill -9): every second the writer had put on
// the disk is recovered, the header file is whole, and no line is cut short.
void TestBufferWriter::aKilledProgramLeavesEverySecondWritten() {
    QTemporaryDir dir;
    QProcess child;
    child.start(QStringLiteral(BUFFER_WRITER_CHILD), {dir.path()});
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
    int written = 0;
    while (written < 300 && child.waitForReadyRead(10000))
        while (child.canReadLine())
            written = child.readLine().trimmed().toInt();
    QVERIFY2(written >= 300, qPrintable(child.readAllStandardError()));
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    SampleBuffer samples;
    const RecordingFileRead r = RecordingRecovery::read(dir.path(), samples, {});
    QVERIFY2(r.ok(), qPrintable(r.error ? r.error->text() : QString()));
    QVERIFY(r.headerRead);
    QVERIFY(!r.headerLost);
    QVERIFY(!r.tornLastLine);
    QVERIFY2(r.samples >= written, qPrintable(QString::number(r.samples)));
    // One sample a second, none lost in between.
    for (int i = 1; i < r.samples; ++i)
        QCOMPARE(samples.at(i).Time, samples.at(0).Time + i);
}

QTEST_GUILESS_MAIN(TestBufferWriter)
#include "tst_buffer_writer.moc"
