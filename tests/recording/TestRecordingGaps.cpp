/*
 * Checks how the spans of filled-in samples of a recording are built from single marks, counted,
 * stored beside the recording and read back. Some tests work on span lists in memory, others write
 * real ".gaps" files into a temporary folder, and one hands its lines straight to the parser. A
 * span is a pair of sample numbers with both ends included, and reading also takes the recording's
 * sample count, since a span must lie inside it. The tests share no state, so they can run in any
 * order.
 */
#include "base/SampleBuffer.h"
#include "recording/RecordingGaps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

// The macro specialises a Qt template, so it has to stand at global scope and not inside namespace
// orma.
Q_DECLARE_METATYPE(orma::FilledSpan)

namespace orma {
// How a failed comparison names a span.
inline char* toString(const FilledSpan& span) {
    // The span {3, 5} prints as 3..5. QTest::toString allocates the text and QCOMPARE frees it
    // with delete[], so a literal or a local buffer must not be returned here.
    return QTest::toString(QStringLiteral("%1..%2").arg(span.first).arg(span.last));
}
} // namespace orma

using Spans = QList<FilledSpan>;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a missing file and an empty one look
    // the same to the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed QVERIFY returns from this helper alone: the test counts as failed, but its caller
    // runs on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestRecordingGaps : public QObject {
    Q_OBJECT

private slots:
    void marksJoinTouchingSeconds_data();
    void marksJoinTouchingSeconds();
    void roundTrip();
    void nothingFilledRemovesAStaleSidecar();
    void damagedLines_data();
    void damagedLines();
    void buffersMarksAheadOfTheSamplesAreCut();
    void unreadableSidecarIsKeptAside();
};

void TestRecordingGaps::marksJoinTouchingSeconds_data() {
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<Spans>("spans");
    QTest::newRow("one run") << QList<int>{3, 4, 5} << Spans{{3, 5}};
    QTest::newRow("two runs") << QList<int>{3, 4, 8} << Spans{{3, 4}, {8, 8}};
    QTest::newRow("twice the same") << QList<int>{7, 7} << Spans{{7, 7}};
    // 2 and 4 stand apart as {2, 2} and {4, 4} until 3 touches both and the two spans become one.
    QTest::newRow("gap closed") << QList<int>{2, 4, 3} << Spans{{2, 4}};
    // The marks arrive in falling order: 1 has to go in front of 9, and 0 then extends that span
    // downwards, so the list stays sorted.
    QTest::newRow("before the first") << QList<int>{9, 1, 0} << Spans{{0, 1}, {9, 9}};
    QTest::newRow("grows backwards") << QList<int>{5, 4} << Spans{{4, 5}};
    // Were -1 taken as a sample, it would touch 0 and give {-1, 0}.
    QTest::newRow("negative ignored") << QList<int>{-1, 0} << Spans{{0, 0}};
}

void TestRecordingGaps::marksJoinTouchingSeconds() {
    QFETCH(QList<int>, marked);
    QFETCH(Spans, spans);
    Spans got;
    for (int i : marked)
        RecordingGaps::mark(got, i);
    QCOMPARE(got, spans);
    // Starts below the first legal number and ends past 9, the highest mark in the rows, so both
    // outer edges of the spans are asked about.
    for (int i = -1; i < 12; ++i)
        QCOMPARE(RecordingGaps::isFilled(got, i),
                 i >= 0 && std::count(marked.begin(), marked.end(), i) > 0);
}

void TestRecordingGaps::roundTrip() {
    QTemporaryDir dir;
    const QString rec = dir.filePath("Wohnzimmer.txt");
    const Spans spans{{0, 0}, {3, 17}, {40, 41}};
    QVERIFY(!RecordingGaps::write(rec, spans));
    // Beside the recording, Windows-1252 text with CR LF like the events.
    QCOMPARE(fileBytes(dir.filePath("Wohnzimmer.txt.gaps")),
             QByteArray("0\t0\r\n3\t17\r\n40\t41\r\n"));
    // 42 is the smallest count that holds the last span: samples count from 0, so sample 41 is the
    // 42nd.
    const RecordingGapsRead back = RecordingGaps::read(rec, 42);
    QVERIFY(!back.error);
    QCOMPARE(back.spans, spans);
    // 1 + 15 + 2 samples, as both ends of each span count.
    QCOMPARE(RecordingGaps::total(back.spans), 18);
    // Of 10 to 40, both included, the span 3..17 gives eight samples (10 to 17) and 40..41 gives
    // one.
    QCOMPARE(RecordingGaps::countIn(back.spans, 10, 40), 9);
    // Without a sidecar nothing is filled, and that is no error.
    const RecordingGapsRead none = RecordingGaps::read(dir.filePath("Küche.txt"), 42);
    QVERIFY(!none.error);
    QVERIFY(none.spans.isEmpty());
}

void TestRecordingGaps::nothingFilledRemovesAStaleSidecar() {
    QTemporaryDir dir;
    const QString rec = dir.filePath("rec.txt");
    QVERIFY(!RecordingGaps::write(rec, {{1, 2}}));
    QVERIFY(QFileInfo::exists(rec + ".gaps"));
    QVERIFY(!RecordingGaps::write(rec, {}));
    QVERIFY(!QFileInfo::exists(rec + ".gaps"));
    // With no sidecar left to remove, writing an empty list is still no error.
    QVERIFY(!RecordingGaps::write(rec, {}));
}

void TestRecordingGaps::damagedLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one number") << QByteArray("3\t5\r\n7\r\n") << 2 << "two sample numbers";
    QTest::newRow("three fields") << QByteArray("3\t5\t6\r\n") << 1 << "two sample numbers";
    QTest::newRow("blank for TAB") << QByteArray("3 5\r\n") << 1 << "two sample numbers";
    QTest::newRow("text") << QByteArray("a\tb\r\n") << 1 << "two sample numbers";
    QTest::newRow("negative") << QByteArray("-1\t2\r\n") << 1 << "two sample numbers";
    QTest::newRow("fraction") << QByteArray("1.5\t2\r\n") << 1 << "two sample numbers";
    // Twenty nines exceed every 64-bit integer, so the conversion has to fail and must not wrap to
    // some legal number.
    QTest::newRow("huge") << QByteArray("1\t99999999999999999999\r\n") << 1 << "two sample numbers";
    QTest::newRow("first after last")
        << QByteArray("0\t1\r\n9\t4\r\n") << 2 << "the first sample 9 comes after the last, 4";
    // Ten samples are numbered 0 to 9, so 10 is the first number refused.
    QTest::newRow("beyond the samples") << QByteArray("3\t5\r\n8\t10\r\n") << 2
                                        << "names sample 10, beyond the recording's 10 samples";
    QTest::newRow("overlapping") << QByteArray("2\t6\r\n\r\n6\t8\r\n") << 3
                                 << "overlaps the span of line 1";
    QTest::newRow("overlapping, out of order")
        << QByteArray("5\t8\r\n1\t2\r\n4\t5\r\n") << 3 << "overlaps the span of line 1";
}

// A damaged line is named and costs every mark, never the recording.
void TestRecordingGaps::damagedLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString rec = dir.filePath("rec.txt");
    writeBytes(rec + ".gaps", bytes);
    // The row "beyond the samples" depends on this count of 10.
    const RecordingGapsRead read = RecordingGaps::read(rec, 10);
    QVERIFY(read.error);
    QVERIFY(read.spans.isEmpty());
    QCOMPARE(read.error->file, QDir::toNativeSeparators(rec + ".gaps"));
    QCOMPARE(read.error->line, line);
    QVERIFY2(read.error->message.contains(reason), qPrintable(read.error->text()));
}

void TestRecordingGaps::buffersMarksAheadOfTheSamplesAreCut() {
    // With ten samples the first span fits, the second is cut from 6..12 to 6..9, and the third
    // starts past sample 9 and goes altogether.
    const QStringList lines{"2\t3", "6\t12", "15\t20"};
    const RecordingGapsRead cut =
        RecordingGaps::parse(lines, 10, "~A0000.TMP.gaps", RecordingGaps::Beyond::Cut);
    QVERIFY(!cut.error);
    QCOMPARE(cut.spans, (Spans{{2, 3}, {6, 9}}));
    // Without the last argument the same lines are an error: cutting has to be asked for.
    QVERIFY(RecordingGaps::parse(lines, 10, "rec.txt.gaps").error);
}

void TestRecordingGaps::unreadableSidecarIsKeptAside() {
    QTemporaryDir dir;
    const QString rec = dir.filePath("rec.txt");
    writeBytes(rec + ".gaps", "3\tx\r\n");
    // The damaged sidecar is renamed with its bytes unchanged, which frees its name for a new one.
    const RecordingEvents::KeptSidecar kept = RecordingGaps::keepUnreadable(rec, 10);
    QVERIFY(!kept.error);
    QCOMPARE(kept.keptAs, rec + ".gaps.damaged");
    QCOMPARE(fileBytes(kept.keptAs), QByteArray("3\tx\r\n"));
    QVERIFY(!QFileInfo::exists(rec + ".gaps"));
    // A readable one stays where it is.
    QVERIFY(!RecordingGaps::write(rec, {{1, 1}}));
    // An empty keptAs says that nothing was moved.
    QVERIFY(RecordingGaps::keepUnreadable(rec, 10).keptAs.isEmpty());
    QVERIFY(QFileInfo::exists(rec + ".gaps"));
}

// Gives 0 when all tests passed, as QTest::qExec does.
int runRecordingGapsTests(int argc, char** argv) {
    TestRecordingGaps t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingGaps.moc"
