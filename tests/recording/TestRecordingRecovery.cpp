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
    BufferFiles files{dir.path()};
    SampleBuffer samples;

    explicit Buffer(int count) {
        files.startDataFile(columnHeads());
        for (int i = 0; i < count; ++i)
            tick(i);
    }
    void tick(int i) {
        samples.set(i, {1000 + i, -i, i, 0, 36673 + i});
        HeaderText h;
        h.last = numberField(i);
        files.writeHeader(headerText(h));
        files.appendSample(samples, i, columnHeads());
    }
    void appendBytes(const QByteArray& bytes) {
        QFile f(files.dataPath());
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
};

void TestRecordingRecovery::nothingToOffer_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("no files") << "none";
    QTest::newRow("started, no sample") << "started";
    QTest::newRow("no data folder") << "nofolder";
}

void TestRecordingRecovery::nothingToOffer() {
    QFETCH(QString, state);
    QTemporaryDir dir;
    BufferFiles files(dir.path());
    if (state == "started")
        files.startDataFile(columnHeads());
    QVERIFY(!RecordingRecovery::pending(state == "nofolder" ? QString() : dir.path()));
}

void TestRecordingRecovery::offeredUntilSaved() {
    Buffer b(3);
    const auto offer = RecordingRecovery::pending(b.dir.path());
    QVERIFY(offer.has_value());
    QCOMPARE(offer->samples, 3);
    QCOMPARE(offer->start, QStringLiteral("05.03.2024 10:11:13"));

    QVERIFY(!RecordingRecovery::markSaved(b.dir.path()));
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
    QCOMPARE(RecordingRecovery::pending(b.dir.path())->samples, 4);
    QVERIFY(!RecordingRecovery::markSaved(b.dir.path()));
    QVERIFY(!RecordingRecovery::pending(b.dir.path()));

    // A new start holds a recording nobody saved, whatever its size.
    QVERIFY(!b.files.startDataFile(columnHeads()));
    QVERIFY(!QFileInfo::exists(b.files.savedMarkerPath()));
    for (int i = 0; i < 4; ++i)
        b.tick(i);
    QVERIFY(RecordingRecovery::pending(b.dir.path()).has_value());
}

void TestRecordingRecovery::theDataFileDecidesTheCount() {
    // The program stopped after writing the header of sample 3 and before its line.
    Buffer b(3);
    HeaderText h;
    h.last = numberField(3);
    b.files.writeHeader(headerText(h));
    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    QVERIFY2(r.ok(), qPrintable(r.error->text()));
    QCOMPARE(r.samples, 3);
    QCOMPARE(r.header.lastIndex, 2);
    QCOMPARE(r.header.operatorName, QStringLiteral("Jörg"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(into.at(i), b.samples.at(i));
}

void TestRecordingRecovery::tornLastLineIsLeftOut() {
    Buffer b(5);
    b.appendBytes("10:11:18       10");
    QCOMPARE(RecordingRecovery::pending(b.dir.path())->samples, 5);
    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    QVERIFY(r.headerRead);
    QCOMPARE(r.samples, 5);
    QVERIFY(r.tornLastLine);
    QCOMPARE(r.error->file, QDir::toNativeSeparators(b.files.dataPath()));
    QCOMPARE(r.error->line, 7); // the heads, five samples, then the torn one
    QCOMPARE(into.at(4), b.samples.at(4));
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
        writeFile(b.files.headerPath(), header == "empty" ? QByteArray() : whole.left(40));
    }

    const auto offer = RecordingRecovery::pending(b.dir.path());
    QVERIFY(offer.has_value());
    QCOMPARE(offer->samples, 3);
    QVERIFY(offer->headerLost);
    QCOMPARE(offer->start, QStringLiteral("10:11:13"));

    SampleBuffer into;
    const RecordingFileRead r = RecordingRecovery::read(b.dir.path(), into, {});
    QVERIFY2(r.ok(), qPrintable(r.error->text()));
    QVERIFY(r.headerRead);
    QVERIFY(r.headerLost);
    QCOMPARE(r.samples, 3);
    QCOMPARE(r.rangeIndex, -1);
    QCOMPARE(r.filterIndex, -1);
    QCOMPARE(r.header.lastIndex, 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(into.at(i), b.samples.at(i));

    // Saved, it is no longer offered.
    QVERIFY(!RecordingRecovery::markSaved(b.dir.path()));
    QVERIFY(!RecordingRecovery::pending(b.dir.path()));
}

int runRecordingRecoveryTests(int argc, char** argv) {
    TestRecordingRecovery t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingRecovery.moc"
