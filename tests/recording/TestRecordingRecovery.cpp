/*
 * Checks what becomes of a recording left in the buffer files: whether it is offered, how many
 * samples are read back, and which start and duration they get. `Buffer` writes the header file
 * and the data file tick by tick, and the tests then cut, extend or delete these files before they
 * ask for the offer or read the samples. What was written stays in memory to be compared with what
 * comes back. Saving leaves a mark beside the buffer files, and the recording is offered again
 * once the data has grown past it.
 */
#include "RecordingFileSupport.h"
#include "base/SampleBuffer.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingRecovery.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;
using namespace orma::test;

namespace {

// Buffer files as a recording leaves them after `samples` ticks.
struct Buffer {
    QTemporaryDir dir;
    // Built from the path of dir, so dir must be declared first. Destruction runs the other way
    // round, and the folder goes last.
    BufferFiles files{dir.path()};
    SampleBuffer samples;

    explicit Buffer(int count) {
        // Has to come before the first tick: it writes the column heads, the first line of the
        // data file.
        files.startDataFile(columnHeads());
        for (int i = 0; i < count; ++i)
            tick(i);
    }
    void tick(int i) {
        // E, X and Y differ from sample to sample, so a shifted or swapped one fails the
        // comparison. 36673 is 10:11:13 in seconds since midnight (36000 + 660 + 13), and each
        // sample comes one second later.
        samples.set(i, {1000 + i, -i, i, 0, 36673 + i});
        // The header goes first, so a stop between the two writes leaves a header one sample ahead
        // of the data. Some tests below build exactly that state.
        writeHeaderOf(i);
        files.appendSample(samples, i, columnHeads());
    }
    // The header as the recording writes it for sample i, its duration i seconds.
    void writeHeaderOf(int i) {
        HeaderText h;
        h.last = numberField(i);
        h.elapsed = RecordingFormat::clockText(i);
        files.writeHeader(headerText(h));
    }
    void appendBytes(const QByteArray& bytes) {
        QFile f(files.dataPath());
        // Adds the bytes as they are, with no line end, which is how a line cut short looks.
        QVERIFY(f.open(QIODevice::Append));
        f.write(bytes);
    }
};

} // namespace

class TestRecordingRecovery : public QObject {
    Q_OBJECT

private slots:
    void nothingToOffer_data();
    void nothingToOffer();
    void offeredUntilSaved();
    void theDataFileDecidesTheCount();
    void tornLastLineIsLeftOut();
    void samplesOutliveALostHeader_data();
    void samplesOutliveALostHeader();
    void durationIsThatOfTheSamplesRead_data();
    void durationIsThatOfTheSamplesRead();
};

void TestRecordingRecovery::nothingToOffer_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("no files") << "none";
    // The data file then holds its column heads and no sample, which is not worth an offer.
    QTest::newRow("started, no sample") << "started";
    QTest::newRow("no data folder") << "nofolder";
}

void TestRecordingRecovery::nothingToOffer() {
    QFETCH(QString, state);
    QTemporaryDir dir;
    BufferFiles files(dir.path());
    if (state == "started")
        files.startDataFile(columnHeads());
    // An empty path stands for the missing data folder.
    QVERIFY(!RecordingRecovery::pending(state == "nofolder" ? QString() : dir.path()));
}

void TestRecordingRecovery::offeredUntilSaved() {
    Buffer b(3);
    const auto offer = RecordingRecovery::pending(b.dir.path());
    QVERIFY(offer.has_value());
    QCOMPARE(offer->samples, 3);
    // With the header in place the start has its date. Without it only the time is known, see
    // samplesOutliveALostHeader.
    QCOMPARE(offer->start, QStringLiteral("05.03.2024 10:11:13"));

    QVERIFY(
        !RecordingRecovery::markSaved(b.dir.path(), b.dir.filePath(QStringLiteral("saved.txt"))));
    QVERIFY(!RecordingRecovery::pending(b.dir.path()));
    // The marker lies beside the buffer files and leaves their lines as they were.
    QVERIFY(QFileInfo::exists(b.files.savedMarkerPath()));
    QCOMPARE(readBytes(b.files.dataPath()),
             crlf(QStringList{columnHeads()} +
                  QStringList{RecordingFormat::sampleLine(b.samples.at(0)),
                              RecordingFormat::sampleLine(b.samples.at(1)),
                              RecordingFormat::sampleLine(b.samples.at(2))}));

    // Saved while it ran: what came after the save is not saved.
    b.tick(3);
    // One more sample and the mark no longer fits. The offer covers the whole recording of four,
    // not just the new sample.
    QCOMPARE(RecordingRecovery::pending(b.dir.path())->samples, 4);
    QVERIFY(
        !RecordingRecovery::markSaved(b.dir.path(), b.dir.filePath(QStringLiteral("saved.txt"))));
    QVERIFY(!RecordingRecovery::pending(b.dir.path()));

    // A new start holds a recording nobody saved, whatever its size.
    QVERIFY(!b.files.startDataFile(columnHeads()));
    // Starting a data file also removes the old mark.
    QVERIFY(!QFileInfo::exists(b.files.savedMarkerPath()));
    // Four samples, as many as were saved last: a mark compared by size alone would hide this new
    // recording.
    for (int i = 0; i < 4; ++i)
        b.tick(i);
    QVERIFY(RecordingRecovery::pending(b.dir.path()).has_value());
}

void TestRecordingRecovery::theDataFileDecidesTheCount() {
    // The program stopped after writing the header of sample 3 and before its line.
    Buffer b(3);
    // The header now names 3 as the last sample, while the data file ends with sample 2.
    b.writeHeaderOf(3);
    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    QVERIFY2(r.ok(), qPrintable(r.error->text()));
    QCOMPARE(r.samples, 3);
    // Taken from the lines read, not from the header, which says 3.
    QCOMPARE(r.header.lastIndex, 2);
    QCOMPARE(r.header.operatorName, QStringLiteral("Jörg"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(into.at(i), b.samples.at(i));
}

void TestRecordingRecovery::tornLastLineIsLeftOut() {
    Buffer b(5);
    // 10:11:18 is the time that sample 5 would have, five seconds after 10:11:13. The line stops
    // within its values.
    b.appendBytes("10:11:18       10");
    QCOMPARE(RecordingRecovery::pending(b.dir.path())->samples, 5);
    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    // The torn line sets r.error although the samples before it are good, so ok() is not asked
    // here.
    QVERIFY(r.headerRead);
    QCOMPARE(r.samples, 5);
    QVERIFY(r.tornLastLine);
    QCOMPARE(r.error->file, QDir::toNativeSeparators(b.files.dataPath()));
    QCOMPARE(r.error->line, 7); // the heads, five samples, then the torn one
    QCOMPARE(into.at(4), b.samples.at(4));
    // The torn line must not leave half a sample behind: the place after the last good one is
    // still at its default.
    QCOMPARE(into.at(5), RecordingSample{});
}

void TestRecordingRecovery::samplesOutliveALostHeader_data() {
    QTest::addColumn<QString>("header");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("torn") << "torn";
}

void TestRecordingRecovery::samplesOutliveALostHeader() {
    QFETCH(QString, header);
    Buffer b(3);
    if (header == "missing") {
        QVERIFY(QFile::remove(b.files.headerPath()));
    } else {
        const QByteArray whole = readBytes(b.files.headerPath());
        // A header that is empty or ends after 40 bytes has to count as lost, just like a missing
        // one.
        writeFile(b.files.headerPath(), header == "empty" ? QByteArray() : whole.left(40));
    }

    const auto offer = RecordingRecovery::pending(b.dir.path());
    QVERIFY(offer.has_value());
    QCOMPARE(offer->samples, 3);
    QVERIFY(offer->headerLost);
    // The time of the first sample. The data lines carry no date, so none is shown.
    QCOMPARE(offer->start, QStringLiteral("10:11:13"));

    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    QVERIFY2(r.ok(), qPrintable(r.error->text()));
    QVERIFY(r.headerRead);
    QVERIFY(r.headerLost);
    QCOMPARE(r.samples, 3);
    // Range and filter stand in the header alone. Lost with it, they read as -1, not as some valid
    // choice.
    QCOMPARE(r.rangeIndex, -1);
    QCOMPARE(r.filterIndex, -1);
    // Counted from the data, as there is no header to say it.
    QCOMPARE(r.header.lastIndex, 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(into.at(i), b.samples.at(i));

    // Saved, it is no longer offered.
    QVERIFY(
        !RecordingRecovery::markSaved(b.dir.path(), b.dir.filePath(QStringLiteral("saved.txt"))));
    QVERIFY(!RecordingRecovery::pending(b.dir.path()));
}

// 35 samples are 00:00:34 from the first to the last, whatever the header file says: it was
// written for a 36th sample whose line is cut short or missing, or it is lost.
void TestRecordingRecovery::durationIsThatOfTheSamplesRead_data() {
    QTest::addColumn<QString>("stop");
    QTest::newRow("last line cut") << "torn";
    QTest::newRow("header ahead of the data") << "ahead";
    QTest::newRow("header lost") << "lost";
    QTest::newRow("stopped between two seconds") << "clean";
}

void TestRecordingRecovery::durationIsThatOfTheSamplesRead() {
    QFETCH(QString, stop);
    Buffer b(35);
    if (stop == "torn") {
        // A header for sample 35 claims 00:00:35, one second more than the 35 complete lines
        // cover.
        b.writeHeaderOf(35);
        // The line of sample 35 begun and cut: 10:11:13 plus 35 seconds is 10:11:48.
        b.appendBytes("10:11:48       10");
    } else if (stop == "ahead") {
        b.writeHeaderOf(35);
    } else if (stop == "lost") {
        QVERIFY(QFile::remove(b.files.headerPath()));
    }
    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    // In the "clean" row no branch above ran, and header and data already agree. The other three
    // must come to the same result.
    QCOMPARE(r.samples, 35);
    QCOMPARE(r.tornLastLine, stop == "torn");
    QCOMPARE(r.header.lastIndex, 34);
    // Samples 0 to 34 are 34 seconds apart.
    QCOMPARE(r.header.elapsed, QStringLiteral("00:00:34"));
}

// Gives 0 when all tests passed, as QTest::qExec does.
int runRecordingRecoveryTests(int argc, char** argv) {
    TestRecordingRecovery t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingRecovery.moc"
