#include "ProbeFakes.h"
#include "probe/DurIraLink.h"
#include "probe/HidapiTransport.h"

#include <QTest>

using namespace orma;
using namespace orma::test;

namespace {
// Ids no unit carries, so these tests pass on a machine with a DUR-Ira plugged in as well.
const HidDeviceIds Absent{0xF0F0, 0x0F0F};
} // namespace

// Runs without any HID device and without /dev/hidraw*.
class TestHidapiTransport : public QObject {
    Q_OBJECT

private slots:
    void openNamesTheIdsWhenNoUnitIsFound();
    void refusesReportsWhileClosed();
    void linkKeepsGoingWithoutUnit();
};

void TestHidapiTransport::openNamesTheIdsWhenNoUnitIsFound() {
    QVERIFY(HidapiTransport::notFoundText({}).english.startsWith(
        QLatin1String("DUR-Ira (USB 16C0:05DF) not found")));

    HidapiTransport unit(Absent);
    QVERIFY(!unit.open());
    QVERIFY(!unit.isOpen());
    QVERIFY2(
        unit.lastError().english.startsWith(QLatin1String("DUR-Ira (USB F0F0:0F0F) not found")),
        qPrintable(unit.lastError().english));
    // hidapi is released and taken up again.
    unit.shutdown();
    unit.close();
    QVERIFY(!unit.open());
    QVERIFY(unit.lastError().english.contains(QLatin1String("F0F0:0F0F")));
    unit.shutdown();
}

void TestHidapiTransport::refusesReportsWhileClosed() {
    HidapiTransport unit(Absent, 1);
    QVERIFY(!unit.writeReport(HidTransport::Report{}));
    QVERIFY(unit.lastError().english.contains(QLatin1String("not open")));
    QVERIFY(!unit.readReport());
    QVERIFY(!unit.isOpen());
}

void TestHidapiTransport::linkKeepsGoingWithoutUnit() {
    HidapiTransport unit(Absent);
    MemoryAxisPanels panels;
    panels.texts[0] = QStringLiteral(" 17");
    SteppingClock clock;
    DurIraLink link(unit, panels, clock);
    QVERIFY(link.ensureOpen().english.contains(QLatin1String("F0F0:0F0F")));
    QCOMPARE(link.ReadProbeX(), 17);
    QCOMPARE(link.lastOutcome(), DurIraLink::ReadingOutcome::Failed);
    QVERIFY2(link.lastFailure().english.contains(QLatin1String("not found")),
             qPrintable(link.lastFailure().english));
    QVERIFY(!link.SendRangeAndFilter(0, 0));
}

int runHidapiTransportTests(int argc, char** argv) {
    TestHidapiTransport t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestHidapiTransport.moc"
