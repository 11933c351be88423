/*
 * Tests the events kept with a recording: insertion in sample order, the sidecar file
 * `<recording>.events`, and the extra CSV column. The sidecar tests write or plant that file in a
 * temporary folder of their own and then let RecordingEvents read it, remove it or set it aside.
 * Reading needs the recording's sample count, since an event must name a sample below it. Returned
 * errors are optional, so `!` before a call means that it succeeded.
 */
#include "base/SampleBuffer.h"
#include "recording/RecordingCsv.h"
#include "recording/RecordingEvents.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

class TestRecordingEvents : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsOrderAndCleansTexts();
    void badSidecars_data();
    void badSidecars();
    void noEventsRemovesAStaleSidecar();
    void unreadableSidecarIsKeptAside_data();
    void unreadableSidecarIsKeptAside();
    void csvColumn();
};

// Inserts at samples 30, 5, 30 and 0 and expects the list as 0, 5, 30, 30, so insert() alone keeps
// the order and nobody sorts afterwards.
void TestRecordingEvents::roundTripKeepsOrderAndCleansTexts() {
    QTemporaryDir dir;
    const QString rec = dir.filePath("Messung.txt");
    QList<RecordingEvent> events;
    RecordingEvents::insert(events, {30, "Zug"});
    // A sidecar line is a number, a TAB and the text, so a TAB or line end within a text would
    // break it. The inner TAB becomes a space and the outer blanks go.
    RecordingEvents::insert(events, {5, "  Heizung\tan\r\n"});
    RecordingEvents::insert(events, {30, "Tür zu"});
    RecordingEvents::insert(events, {0, QString(100, QLatin1Char('x'))});
    QCOMPARE(events.size(), 4);
    QCOMPARE(events[1], (RecordingEvent{5, "Heizung an"}));
    // Same sample: the order they were set in.
    QCOMPARE(events[2].text, QString("Zug"));
    QCOMPARE(events[3].text, QString("Tür zu"));
    QCOMPARE(events[0].text.size(), RecordingEvents::MaxTextLength);

    QVERIFY(!RecordingEvents::write(rec, events));
    QVERIFY(QFileInfo::exists(rec + ".events"));
    // 31 is the smallest count that accepts an event at sample 30.
    const RecordingEventsRead back = RecordingEvents::read(rec, 31);
    QVERIFY(!back.error);
    QCOMPARE(back.events, events);
    // A recording without a sidecar simply has no events.
    const RecordingEventsRead none = RecordingEvents::read(dir.filePath("other.txt"), 31);
    QVERIFY(!none.error);
    QVERIFY(none.events.isEmpty());
}

void TestRecordingEvents::badSidecars_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::newRow("beyond the recording") << QByteArray("3\tA\r\n10\tB\r\n") << 2;
    QTest::newRow("negative sample") << QByteArray("-1\tA\r\n") << 1;
    QTest::newRow("no TAB") << QByteArray("3 A\r\n") << 1;
    QTest::newRow("huge number") << QByteArray("99999999999999999999\tA\r\n") << 1;
    QTest::newRow("binary") << QByteArray("\x00\x01\t\xff", 4) << 0;
}

void TestRecordingEvents::badSidecars() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QTemporaryDir dir;
    const QString rec = dir.filePath("Messung.txt");
    QFile f(rec + ".events");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const RecordingEventsRead r = RecordingEvents::read(rec, 10);
    QVERIFY(r.error.has_value());
    QVERIFY(r.events.isEmpty()); // nothing half-read
    QVERIFY2(r.error->text().contains("Messung.txt.events"), qPrintable(r.error->text()));
    if (line > 0)
        QCOMPARE(r.error->line, line);
}

void TestRecordingEvents::noEventsRemovesAStaleSidecar() {
    QTemporaryDir dir;
    const QString rec = dir.filePath("Messung.txt");
    QVERIFY(!RecordingEvents::write(rec, {{1, "alt"}}));
    // An empty list must delete the file; otherwise the events of an earlier recording would
    // reappear with the new one.
    QVERIFY(!RecordingEvents::write(rec, {}));
    QVERIFY(!QFileInfo::exists(rec + ".events"));
}

void TestRecordingEvents::unreadableSidecarIsKeptAside_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty: no sidecar
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("none") << QByteArray() << false;
    QTest::newRow("readable") << QByteArray("3\tA\r\n9\tB\r\n") << false;
    QTest::newRow("beyond the recording") << QByteArray("3\tA\r\n10\tB\r\n") << true;
    QTest::newRow("no TAB") << QByteArray("3\tA\r\n4 B\r\n") << true;
}

void TestRecordingEvents::unreadableSidecarIsKeptAside() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, keptAside);
    QTemporaryDir dir;
    const QString rec = dir.filePath("Messung.txt");
    const QString sidecar = rec + ".events";
    // The QFile closes when the lambda returns, so the bytes are on disk before keepUnreadable()
    // looks at them.
    const auto put = [&] {
        QFile f(sidecar);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    if (!bytes.isEmpty())
        put();
    const RecordingEvents::KeptSidecar kept = RecordingEvents::keepUnreadable(rec, 10);
    QVERIFY(!kept.error);
    QCOMPARE(!kept.keptAs.isEmpty(), keptAside);
    // The sidecar stays in place only if there was one and it could be read; a damaged one is
    // moved, not copied.
    QCOMPARE(QFileInfo::exists(sidecar), !bytes.isEmpty() && !keptAside);
    if (!keptAside)
        return;
    QCOMPARE(kept.keptAs, sidecar + ".damaged");
    QFile aside(kept.keptAs);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    // A second one does not take the place of the first.
    put();
    const RecordingEvents::KeptSidecar again = RecordingEvents::keepUnreadable(rec, 10);
    QCOMPARE(again.keptAs, sidecar + ".damaged-2");
    QVERIFY(QFileInfo::exists(kept.keptAs));
}

void TestRecordingEvents::csvColumn() {
    SampleBuffer samples;
    // 43200 seconds are 12:00:00, so sample 1 appears as 12:00:01 with the value 11.
    for (int i = 0; i < 3; ++i)
        samples.set(i, {10 + i, 1, 2, 3, 43200 + i});
    const QStringList heads{"Zeit", "E", "X", "Y", "Z"};
    const QByteArray plain =
        RecordingCsv::compose(heads, samples, 3, QDate(2025, 1, 2), QLatin1Char(';'));
    QVERIFY(plain.contains("2025-01-02 12:00:01;11;1;2;3\r\n"));
    // Two events on sample 1 share a cell, joined by " / ". That cell is quoted because it
    // contains the separator. Sample 0 has no event but keeps its empty last column.
    const QByteArray withEvents =
        RecordingCsv::compose(heads + QStringList{"Ereignis"}, samples, 3, QDate(2025, 1, 2),
                              QLatin1Char(';'), {{1, "Zug"}, {1, "Tür; zu"}, {2, "Heizung an"}});
    QVERIFY(withEvents.contains("Zeit;E;X;Y;Z;Ereignis\r\n"));
    QVERIFY(withEvents.contains("2025-01-02 12:00:00;10;1;2;3;\r\n"));
    QVERIFY(withEvents.contains("2025-01-02 12:00:01;11;1;2;3;\"Zug / Tür; zu\"\r\n"));
    QVERIFY(withEvents.contains("2025-01-02 12:00:02;12;1;2;3;Heizung an\r\n"));
}

// Returns the result of qExec, which is 0 when every test passed.
int runRecordingEventsTests(int argc, char** argv) {
    TestRecordingEvents t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingEvents.moc"
