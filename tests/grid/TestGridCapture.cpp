/*
 * Checks what one grid capture makes of the probe's raw counts: the four texts, the sample, the
 * status line and the refusal when the probe does not answer. A SessionRig supplies the session
 * with a simulated unit and fixed random numbers. A test prepares the rig, starts the session,
 * where an empty return means success, and then captures through a GridCapture. The last raw
 * counts and the demo walk live in the session's read-out, so they outlast a single GridCapture.
 * The last test needs no session and settles which range and filter stand for a whole grid.
 */
#include "SessionRig.h"
#include "base/AppHelpers.h"
#include "model/GridCapture.h"
#include "model/MeasurementSession.h"

#include <QTest>

using namespace orma;
using namespace orma::test;
using Fault = SimulatedDurIra::Fault;

class TestGridCapture : public QObject {
    Q_OBJECT

private slots:
    void overflowCombinations_data();
    void overflowCombinations();
    void rangeFormats_data();
    void rangeFormats();
    void demoValuesAndWalkForTheWholeRun();
    void demoJudgesOverflowOnTheLastRawCounts();
    void probeNotAnsweringTakesNothing_data();
    void probeNotAnsweringTakesNothing();
    void rangeFilterOfTheGrid_data();
    void rangeFilterOfTheGrid();
};

void TestGridCapture::overflowCombinations_data() {
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("ry");
    QTest::addColumn<int>("rz");
    QTest::addColumn<QStringList>("texts"); // resultant, x, y, z in range "2000 nT"
    // 3000 counts is the first overflow. On this range ten counts make 1 nT, so 2999 gives 299,9,
    // and the resultant is the root of 299.9² + 40², about 302.6.
    QTest::newRow("none, 2999 is no overflow")
        << 2999 << 400 << 0 << QStringList{"302,6", "299,9", "40,0", "0,0"};
    QTest::newRow("x") << 3000 << 400 << 0 << QStringList{"OVERFL", "OVERFL", "40,0", "0,0"};
    // One overflowing component is enough for the resultant, whichever one it is; the components
    // that fit keep their numbers.
    QTest::newRow("x, then y below keeps the resultant")
        << 3000 << 10 << 20 << QStringList{"OVERFL", "OVERFL", "1,0", "2,0"};
    QTest::newRow("z only") << 1 << 2 << 3500 << QStringList{"OVERFL", "0,1", "0,2", "OVERFL"};
    QTest::newRow("all") << 3000 << 3001 << 9999
                         << QStringList{"OVERFL", "OVERFL", "OVERFL", "OVERFL"};
}

void TestGridCapture::overflowCombinations() {
    QFETCH(int, rx);
    QFETCH(int, ry);
    QFETCH(int, rz);
    QFETCH(QStringList, texts);
    SessionRig rig;
    rig.setRaw(rx, ry, rz);
    QVERIFY(rig.start(MeasMode::Grid, SessionRig::HidComm, 1).isEmpty());
    GridCapture capture(rig.session);
    const GridCaptureResult r = capture.capture();
    QVERIFY(!r.refused);
    QCOMPARE((QStringList{r.texts[0], r.texts[1], r.texts[2], r.texts[3]}), texts);
    // The read-out keeps the raw counts as they came.
    QCOMPARE(rig.session.readout().lastRaw(0), std::optional<qint32>(rx));
    QCOMPARE(rig.session.readout().lastRaw(2), std::optional<qint32>(rz));
}

void TestGridCapture::rangeFormats_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("status");
    // The 1234 counts give 12.34, 123.4 or 1234 nT, with two, one or no decimals as the range
    // grows. The status line keeps its point in "16.7" in comma mode too.
    QTest::newRow("200 nT comma") << 2 << 0 << "12,34"
                                  << "200 nT, BP 16.7 Hz";
    QTest::newRow("200 nT point") << 2 << 1 << "12.34"
                                  << "200 nT, BP 16.7 Hz";
    QTest::newRow("2000 nT") << 1 << 1 << "123.4"
                             << "2000 nT, BP 16.7 Hz";
    QTest::newRow("20000 nT") << 0 << 0 << "1234"
                              << "20000 nT, BP 16.7 Hz";
}

void TestGridCapture::rangeFormats() {
    QFETCH(int, range);
    QFETCH(int, mode);
    QFETCH(QString, x);
    QFETCH(QString, status);
    SessionRig rig;
    rig.app.DecimalMode = short(mode);
    rig.setRaw(1234, 0, 0);
    QVERIFY(rig.start(MeasMode::Grid, SessionRig::HidComm, range).isEmpty());
    GridCapture capture(rig.session);
    const GridCaptureResult r = capture.capture();
    QCOMPARE(r.texts[GridTable::X], x);
    // With y and z at 0 the resultant equals x, so the same text is expected twice.
    QCOMPARE(r.texts[GridTable::Resultant], x);
    QCOMPARE(r.status, status);
    QVERIFY(r.when.contains(QStringLiteral("10:11:12")));
    // The sample holds nT, not counts: the raw value divided by the range's divisor, which is 100
    // for 200 nT.
    QCOMPARE(r.sample.x, 1234.0f / float(rangeDivisor(range)));
}

// Follows the demo walk through two GridCapture objects on one session. The counter and the walk
// must carry on from the first to the second, and the values must not drop below zero.
void TestGridCapture::demoValuesAndWalkForTheWholeRun() {
    SessionRig rig;
    rig.app.Factors.FactorX = 2.0f;
    QVERIFY(rig.start(MeasMode::Grid, SessionRig::Demo, 0).isEmpty());
    // The numbers are replaced after the start, so the first capture draws from the beginning of
    // this sequence whatever the start has used.
    rig.random = FixedRandom({0.999, 0.999, 0.999, 0.999, 0.999, 0.999});
    const ProbeReadout& readout = rig.session.readout();

    GridCapture first(rig.session);
    const GridCaptureResult r = first.capture();
    QVERIFY(!r.refused);
    // Walk 0 at the start: x below 0.55 c FactorX, y below 0.44 c, z below 0.055 c, none negative.
    QVERIFY(r.sample.x >= 0 && r.sample.x < 0.55f * 20000 * 2);
    QVERIFY(r.sample.y >= 0 && r.sample.y < 0.44f * 20000);
    QVERIFY(r.sample.z >= 0 && r.sample.z < 0.055f * 20000);
    QVERIFY(r.sample.x > 0.44f * 20000 * 2); // r1 near 1 moved the walk up, r4 near 1
    QCOMPARE(readout.gridCounter(), 1.0f);
    // This is a copy. The read-out itself moves on with the next capture, and the old position is
    // needed for the comparison below.
    const auto walk = readout.gridWalk();
    QVERIFY(walk[0] > 0.049f);

    // A new window keeps walking where the last one stopped.
    GridCapture second(rig.session);
    second.capture();
    QCOMPARE(readout.gridCounter(), 2.0f);
    QVERIFY(readout.gridWalk()[0] > walk[0]);

    // Walking far cannot make a value negative.
    rig.random = FixedRandom({0.0});
    // Draws at the lowest end, 400 captures in a row, give the walk time to reach its limit.
    for (int i = 0; i < 400; ++i) {
        const GridCaptureResult d = second.capture();
        QVERIFY(d.sample.x >= 0 && d.sample.y >= 0 && d.sample.z >= 0);
    }
}

// Demo looks at the raw counts the probe gave last, in an earlier measurement.
void TestGridCapture::demoJudgesOverflowOnTheLastRawCounts() {
    SessionRig rig;
    // x stays one count below the overflow limit and y lies above it, so the demo capture must
    // mark y and the resultant but not x.
    rig.setRaw(2999, 3100, 0);
    QVERIFY(rig.start(MeasMode::Grid, SessionRig::HidComm, 1).isEmpty());
    // The GridCapture is gone after this line; the raw counts it fetched stay in the session's
    // read-out, where the demo finds them after the restart.
    GridCapture(rig.session).capture();
    rig.session.stop();
    QVERIFY(rig.start(MeasMode::Grid, SessionRig::Demo, 1).isEmpty());
    GridCapture capture(rig.session);
    const GridCaptureResult r = capture.capture();
    QCOMPARE(r.texts[GridTable::Y], GridTable::Overflow);
    QCOMPARE(r.texts[GridTable::Resultant], GridTable::Overflow);
    QVERIFY(r.texts[GridTable::X] != GridTable::Overflow);
    QCOMPARE(rig.session.readout().lastRaw(1), std::optional<qint32>(3100)); // not refreshed
}

void TestGridCapture::probeNotAnsweringTakesNothing_data() {
    QTest::addColumn<int>("fault");
    // The fault travels as an int, because a column's type has to be known to Qt's meta-type
    // system.
    QTest::newRow("unplugged") << int(Fault::Unplugged);
    QTest::newRow("no reply") << int(Fault::NoReply);
    QTest::newRow("probe missing") << int(Fault::ProbeMissing);
}

void TestGridCapture::probeNotAnsweringTakesNothing() {
    QFETCH(int, fault);
    SessionRig rig;
    rig.unit.setFixedRaw(0, 100);
    // The start must succeed while the unit still answers. With the fault set earlier, the start
    // could fail and the capture would not be reached.
    QVERIFY(rig.start(MeasMode::Grid, SessionRig::HidComm, 1).isEmpty());
    // The probe stops answering while the grid is measured.
    rig.unit.setFault(Fault(fault));
    GridCapture capture(rig.session);
    const GridCaptureResult r = capture.capture();
    QVERIFY(r.refused);
    QVERIFY(!r.problem.isEmpty());
    // A refused capture explains itself in problem and leaves status empty, so no range or filter
    // is shown for a reading that was not taken.
    QVERIFY(r.status.isEmpty());
}

void TestGridCapture::rangeFilterOfTheGrid_data() {
    // Points as "point:range:captured" with captures one second apart in this order.
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<int>("range");
    QTest::newRow("nothing captured: the snapshot's") << QStringList{} << 0;
    QTest::newRow("one point") << QStringList{"3:1:1"} << 1;
    // Point 9 is captured at 10:00:00 and point 2 one second later, so the range of point 2
    // counts.
    QTest::newRow("the latest capture, not the highest point")
        << QStringList{"9:1:1", "2:2:1"} << 2;
    // Without a captured point, one that merely has a range still takes precedence over the
    // snapshot.
    QTest::newRow("a file's points without values") << QStringList{"4:2:0"} << 2;
}

void TestGridCapture::rangeFilterOfTheGrid() {
    QFETCH(QStringList, points);
    QFETCH(int, range);
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0));
    GridData grid;
    int second = 0;
    for (const QString& p : points) {
        const QStringList fields = p.split(QLatin1Char(':'));
        // points is indexed by the point number itself, unlike FieldMap::PointValues, where point
        // 1 is at index 0.
        GridPointCapture& point = grid.points[std::size_t(fields[0].toInt())];
        point.rangeIndex = fields[1].toInt();
        point.rangeText = RangeEntries().value(point.rangeIndex).trimmed();
        point.filterIndex = 1;
        point.filterText = QStringLiteral("HP 50 Hz");
        point.captured = fields[2] == QLatin1String("1");
        // The second advances for each entry, so the order in the list is the order in time.
        point.when = start.addSecs(second++);
    }
    MeasurementSettings snapshot;
    // The snapshot's filter index 2 differs from the points' index 1, which makes the source of
    // the result visible.
    snapshot.rangeIndex = 0;
    snapshot.rangeText = QStringLiteral("20000 nT");
    snapshot.filterIndex = 2;
    snapshot.filterText = QStringLiteral("HP 2 kHz");
    const GridRangeFilter r = GridCapture::rangeFilterOf(grid, snapshot);
    QCOMPARE(r.rangeIndex, range);
    QCOMPARE(r.rangeText, RangeEntries().value(range).trimmed());
    // The filter has to come from the same place as the range: the snapshot for an empty grid,
    // otherwise the chosen point.
    QCOMPARE(r.filterIndex, points.isEmpty() ? 2 : 1);
}

int runGridCaptureTests(int argc, char** argv) {
    TestGridCapture t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestGridCapture.moc"
