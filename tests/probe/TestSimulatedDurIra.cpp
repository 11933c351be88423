/*
 * Exercises the simulated probe unit directly and through DurIraLink, as the program's reading
 * code would use it. A command report is written first and its reply read afterwards; the unit
 * keeps range, filter and fault between exchanges, so the order of steps within a test matters.
 * Fixed raw counts make replies exact, and seeded random numbers make noise and garbage
 * repeatable. Faults are either set by hand or asked from a plan driven by a variable that stands
 * for the clock.
 */
#include "ProbeFakes.h"
#include "probe/DurIraLink.h"
#include "probe/DurIraReports.h"
#include "probe/FaultPlan.h"
#include "probe/SimulatedDurIra.h"

#include <QTest>

using namespace orma;
using namespace orma::test;
using Report = HidTransport::Report;
using Fault = SimulatedDurIra::Fault;

namespace {

// A missing report becomes a readable marker, so a table row can expect it and a failed comparison
// shows it. The size is passed explicitly because reports contain zero bytes.
QByteArray bytesOf(const std::optional<Report>& r) {
    if (!r)
        return QByteArray("<none>");
    return QByteArray(reinterpret_cast<const char*>(r->data()), static_cast<qsizetype>(r->size()));
}

// An empty result means either a refused write or a missing reply. Tests that must tell the two
// apart call writeReport and readReport themselves or look at isOpen afterwards.
std::optional<Report> send(SimulatedDurIra& unit, const Report& command) {
    if (!unit.writeReport(command))
        return std::nullopt;
    return unit.readReport();
}

} // namespace

class TestSimulatedDurIra : public QObject {
    Q_OBJECT

private slots:
    void keepsRangeAndFilter_data();
    void keepsRangeAndFilter();
    void answersReadingsInProbeFormat();
    void answersEveryRawInTheStrictForm_data();
    void answersEveryRawInTheStrictForm();
    void readsPlausiblyForEachRange();
    void playsFaults();
    void followsAFaultPlanOnTheClock();
    void passesTheConnectionTest();
};

void TestSimulatedDurIra::keepsRangeAndFilter_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("filter");
    // The length 8 is given with each literal because the replies end in zero bytes, at which a
    // plain C string would stop.
    QTest::addColumn<QByteArray>("reply");
    // The unit starts in V1 and broadband.
    QTest::newRow("V2 with CR") << QByteArray("MV2\r    ") << 1 << 3
                                << QByteArray("MV2\r\0\0\0\0", 8);
    // The reply carries a CR even when the command was padded with blanks instead.
    QTest::newRow("V3 without CR")
        << QByteArray("MV3     ") << 2 << 3 << QByteArray("MV3\r\0\0\0\0", 8);
    QTest::newRow("16 with CR") << QByteArray("MF16\r   ") << 0 << 0
                                << QByteArray("MF16\r\0\0\0", 8);
    QTest::newRow("50 without CR")
        << QByteArray("MF50    ") << 0 << 1 << QByteArray("MF50\r\0\0\0", 8);
    QTest::newRow("H with CR") << QByteArray("MFH\r    ") << 0 << 2
                               << QByteArray("MFH\r\0\0\0\0", 8);
    // Range 0 and filter 3 are the starting values, so this row also shows that an unknown command
    // changes neither.
    QTest::newRow("unknown command: no reply")
        << QByteArray("MQ1\r    ") << 0 << 3 << QByteArray("<none>");
}

void TestSimulatedDurIra::keepsRangeAndFilter() {
    QFETCH(QByteArray, command);
    QFETCH(int, range);
    QFETCH(int, filter);
    QFETCH(QByteArray, reply);
    SeededRandom random(3);
    SimulatedDurIra unit(random);
    QVERIFY(unit.open());
    QCOMPARE(bytesOf(send(unit, reportOf(command))), reply);
    QCOMPARE(unit.rangeIndex(), range);
    QCOMPARE(unit.filterIndex(), filter);
    // A command without a reply must not count as a lost device.
    QVERIFY(unit.isOpen());
}

void TestSimulatedDurIra::answersReadingsInProbeFormat() {
    SeededRandom random(3);
    SimulatedDurIra unit(random);
    QVERIFY(unit.open());
    unit.setFixedRaw(0, 123);
    unit.setFixedRaw(1, -12);
    unit.setFixedRaw(2, 123456);
    QCOMPARE(bytesOf(send(unit, DurIraReports::read[0])), QByteArray::fromHex("4D58203132330D00"));
    QCOMPARE(bytesOf(send(unit, DurIraReports::read[1])), QByteArray("MY -12\r\0", 8));
    // Only four characters fit between head and CR.
    QCOMPARE(bytesOf(send(unit, DurIraReports::read[2])), QByteArray("MZ 9999\r", 8));
    // Nothing written, nothing to read.
    QCOMPARE(bytesOf(unit.readReport()), QByteArray("<none>"));
}

// Every raw count the unit can send, overflow included, reads as a fresh reading of the axis
// asked: the simulated unit speaks the strict form the link requires.
void TestSimulatedDurIra::answersEveryRawInTheStrictForm_data() {
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("read");
    QTest::newRow("smallest") << -999 << -999;
    QTest::newRow("minus one") << -1 << -1;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("2999") << 2999 << 2999;
    QTest::newRow("3000, overflow") << 3000 << 3000;
    QTest::newRow("largest") << 9999 << 9999;
    QTest::newRow("clamped above") << 123456 << 9999;
    // The minus sign takes one of the four characters, which leaves three digits: the lower limit
    // is -999, the upper 9999.
    QTest::newRow("clamped below") << -5000 << -999;
}

void TestSimulatedDurIra::answersEveryRawInTheStrictForm() {
    QFETCH(int, raw);
    QFETCH(int, read);
    SeededRandom random(3);
    SimulatedDurIra unit(random);
    DurIraLink link(unit);
    QVERIFY(link.ensureOpen().isEmpty());
    for (int axis = 0; axis < 3; ++axis) {
        unit.setFixedRaw(axis, raw);
        // No row expects 77, so a result that merely handed this argument back would fail the
        // comparison below.
        const DurIraLink::Reading r = link.readProbe(axis, 77);
        QCOMPARE(r.outcome, DurIraLink::ReadingOutcome::Fresh);
        QCOMPARE(r.value, read);
    }
}

void TestSimulatedDurIra::readsPlausiblyForEachRange() {
    SeededRandom random(11);
    SimulatedDurIra unit(random);
    DurIraLink link(unit);
    QVERIFY(link.ensureOpen().isEmpty());
    for (int filter = 0; filter < DurIraReports::FilterCount; ++filter) {
        // Starting at 0 for each filter, the first range only needs a mean above zero; each later
        // one must exceed five times the mean before it.
        double previousMean = 0;
        for (int range = 0; range < DurIraReports::RangeCount; ++range) {
            QVERIFY(link.SendRangeAndFilter(range, filter));
            double sum = 0;
            for (int i = 0; i < 30; ++i) {
                for (int axis = 0; axis < 3; ++axis) {
                    const DurIraLink::Reading r = link.readProbe(axis, -1);
                    QCOMPARE(r.outcome, DurIraLink::ReadingOutcome::Fresh);
                    const qint32 v = r.value;
                    // 3000 counts already mean overflow, so a plausible reading ends at 2999.
                    QVERIFY2(v >= 0 && v < 3000, qPrintable(QString::number(v)));
                    sum += v;
                }
            }
            // 30 rounds of three axes make 90 readings.
            const double mean = sum / 90;
            // A more sensitive range shows the same field with more counts.
            QVERIFY(mean > previousMean * 5);
            previousMean = mean;
        }
    }
}

// The faults are played in sequence on one unit. The garbage check depends on how many random
// numbers were drawn before it, so steps inserted ahead of it may have to be repeated for the
// twin.
void TestSimulatedDurIra::playsFaults() {
    SeededRandom random(5);
    SimulatedDurIra unit(random);
    QVERIFY(unit.open());

    unit.setFault(Fault::ProbeMissing);
    QVERIFY(bytesOf(send(unit, DurIraReports::range[2])).startsWith('D'));
    // The command asked for range index 2, but without a probe the unit keeps index 0.
    QCOMPARE(unit.rangeIndex(), 0);

    unit.setFault(Fault::NoCarriageReturn);
    const QByteArray noCr = bytesOf(send(unit, DurIraReports::read[0]));
    QVERIFY(noCr.startsWith("MX ") && !noCr.contains('\r'));

    unit.setFault(Fault::Garbage);
    const QByteArray garbage = bytesOf(send(unit, DurIraReports::read[0]));
    QCOMPARE(garbage.size(), 8);
    // The twin starts from the same seed and repeats the read without CR, but not the ProbeMissing
    // exchange. Equal garbage therefore relies on that exchange drawing no random number.
    SeededRandom same(5);
    SimulatedDurIra twin(same);
    QVERIFY(twin.open());
    twin.setFault(Fault::NoCarriageReturn);
    send(twin, DurIraReports::read[0]); // draws one number for the noise, as above
    twin.setFault(Fault::Garbage);
    QCOMPARE(bytesOf(send(twin, DurIraReports::read[0])), garbage);

    unit.setFault(Fault::NoReply);
    // Write and read are separate here to show that the command is accepted and only the reply is
    // missing.
    QVERIFY(unit.writeReport(DurIraReports::read[0]));
    QVERIFY(!unit.readReport());
    QVERIFY(unit.isOpen());

    unit.setFault(Fault::Unplugged);
    // Cleared so that the two checks of the log below see only the calls made while unplugged.
    unit.clearLog();
    QVERIFY(!unit.writeReport(DurIraReports::read[0]));
    QVERIFY(!unit.isOpen());
    QVERIFY(!unit.readReport());
    QVERIFY(!unit.open());
    // A refused write shows up in the call log but not among the written reports.
    QVERIFY(unit.writtenReports().empty());
    // One letter each for the write, the read and the open attempted above, in that order; isOpen
    // leaves no trace.
    QCOMPARE(unit.callLog(), QStringLiteral("WRO"));

    unit.setFault(Fault::None);
    // The failed write closed the unit, so removing the fault is not enough: it has to be opened
    // again.
    QVERIFY(unit.open());
    QCOMPARE(bytesOf(send(unit, DurIraReports::range[1])).left(4), QByteArray("MV2\r"));
}

// --simulate=unplug@2s+3s: the plan, not the caller, decides when the plug is out.
void TestSimulatedDurIra::followsAFaultPlanOnTheClock() {
    SeededRandom random(5);
    SimulatedDurIra unit(random);
    // Each entry is a fault, its start and its length: unplugged from 2000 ms up to but not
    // including 5000, no reply from 6000 up to 7000.
    const auto plan = FaultPlan::parse(QStringLiteral("unplug@2s+3s,noreply@6s+1s"));
    QVERIFY(plan.error.isEmpty());
    qint64 ms = 0;
    // The lambda captures ms by reference, so assigning to ms moves the clock and no test has to
    // wait.
    unit.setFaultSource([&] { return FaultPlan::at(plan.spans, ms); });
    QVERIFY(unit.open());
    QVERIFY(send(unit, DurIraReports::read[0]).has_value());
    ms = 2000;
    QVERIFY(!send(unit, DurIraReports::read[0]));
    QVERIFY(!unit.isOpen());
    // 4999 is the last millisecond of the span and 5000 the first one after it; both edges are
    // checked.
    ms = 4999;
    QVERIFY(!unit.open());
    ms = 5000;
    QVERIFY(unit.open());
    QVERIFY(send(unit, DurIraReports::read[0]).has_value());
    ms = 6500;
    QVERIFY(!send(unit, DurIraReports::read[0]));
    // Both faults make send return nothing. Here the unit stays open, whereas unplugging closed
    // it.
    QVERIFY(unit.isOpen());
    ms = 7000;
    QVERIFY(send(unit, DurIraReports::read[0]).has_value());
}

// What the connection-test window does: test range, test filter, then the three test reads.
void TestSimulatedDurIra::passesTheConnectionTest() {
    SeededRandom random(9);
    SimulatedDurIra unit(random);
    DurIraLink link(unit);
    QVERIFY(link.ensureOpen().isEmpty());
    unit.setFixedRaw(0, 123);

    QVERIFY(link.exchange(DurIraReports::testRange).ok());
    const auto filterReply = link.exchange(DurIraReports::testFilter);
    QVERIFY(filterReply.ok());
    QCOMPARE(filterReply.reply.size(), 8);
    QVERIFY(filterReply.reply.startsWith(QLatin1Char('M')));
    const auto x = link.exchange(DurIraReports::testRead[0]);
    // The reply keeps all eight characters, the closing zero included, hence the explicit length.
    QCOMPARE(x.reply, QString::fromLatin1("MX 123\r\0", 8));
    QCOMPARE(unit.rangeIndex(), 2);
    // Filter 3 is also the starting value, so only the range index proves that a setting was
    // changed.
    QCOMPARE(unit.filterIndex(), 3);

    unit.setFault(Fault::ProbeMissing);
    // A missing probe still answers: the first letter, D instead of M, tells it from a working
    // one.
    QVERIFY(link.exchange(DurIraReports::testFilter).reply.startsWith(QLatin1Char('D')));
    unit.setFault(Fault::Unplugged);
    const auto gone = link.exchange(DurIraReports::testFilter);
    QVERIFY(!gone.ok());
    // With the plug out the failure arrives as an error instead of a reply. Only the start of the
    // message is fixed here.
    QVERIFY2(gone.error.english.startsWith(QLatin1String("MFA: sending failed")),
             qPrintable(gone.error.english));
}

int runSimulatedDurIraTests(int argc, char** argv) {
    TestSimulatedDurIra t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestSimulatedDurIra.moc"
