/*
 * Tests the transport that carries 8-byte reports between the program and the USB unit. Most tests
 * put a FakeHidApi below HidapiTransport: they queue devices, input and failures in it, call the
 * transport, then inspect what was opened, read, written and closed. The others use ids that no
 * unit carries and no fake, up to a DurIraLink on top. Together they fix the rules for finding a
 * unit, framing, time limits, loss of the device and the shared start and end of the library.
 */
#include "FakeHidApi.h"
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

    // Below the transport, through a fake hidapi.
    void findsItsOwnUnitByProductName_data();
    void findsItsOwnUnitByProductName();
    void framesReportsAsTheUnitExpects();
    void drainStopsAtABound();
    void failures_data();
    void failures();
    void libraryStartsOnceAndEndsAfterTheLastClose();
};

namespace {

// Turns a report into a byte array so that QCOMPARE can compare it and print both sides. The size
// is passed on, as reports may contain zero bytes.
QByteArray bytes(const HidTransport::Report& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

// The path carries the position in the list, /dev/hidraw0 for the first, so the opened path shows
// which device was chosen.
std::vector<HidApi::DeviceInfo> devicesNamed(const QStringList& products) {
    std::vector<HidApi::DeviceInfo> devices;
    for (qsizetype i = 0; i < products.size(); ++i)
        devices.push_back({"/dev/hidraw" + QByteArray::number(i), products[i]});
    return devices;
}

} // namespace

void TestHidapiTransport::findsItsOwnUnitByProductName_data() {
    QTest::addColumn<QStringList>("products"); // what the devices with our ids call themselves
    QTest::addColumn<QString>("wanted");       // the product name set in DurIra.cfg
    QTest::addColumn<QByteArray>("opened");    // empty: nothing is opened
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("the unit") << QStringList{"DUR-Ira"} << "DUR-Ira" << QByteArray("/dev/hidraw0")
                              << QString();
    QTest::newRow("case and blanks")
        << QStringList{" dur-ira "} << "DUR-Ira" << QByteArray("/dev/hidraw0") << QString();
    // Matching ids aren't enough: other boards share them, so the device stays unopened and the
    // error quotes the name it gave.
    QTest::newRow("only a board with the same ids")
        << QStringList{"Digispark"} << "DUR-Ira" << QByteArray()
        << "same ids (USB 16C0:05DF) that is not a DUR-Ira: \"Digispark\"";
    QTest::newRow("a board first, then the unit")
        << QStringList{"Digispark", "DUR-Ira"} << "DUR-Ira" << QByteArray("/dev/hidraw1")
        << QString();
    // A device that reports no name can't be told from a foreign board and is refused while a name
    // is wanted.
    QTest::newRow("a board without a name")
        << QStringList{""} << "DUR-Ira" << QByteArray() << "not a DUR-Ira: \"\"";
    // An empty wanted name turns the name check off, and the first device with the ids is taken.
    QTest::newRow("no name set: the ids alone")
        << QStringList{"Digispark"} << "" << QByteArray("/dev/hidraw0") << QString();
    QTest::newRow("nothing with these ids")
        << QStringList{} << "DUR-Ira" << QByteArray() << "DUR-Ira (USB 16C0:05DF) not found";
}

void TestHidapiTransport::findsItsOwnUnitByProductName() {
    QFETCH(QStringList, products);
    QFETCH(QString, wanted);
    QFETCH(QByteArray, opened);
    QFETCH(QString, errorPart);
    // Declared before the transport and so destroyed after it, since the transport works on this
    // object for its whole life.
    FakeHidApi api;
    api.devices = devicesNamed(products);
    HidDeviceIds ids;
    ids.product = wanted;
    HidapiTransport unit(ids, HidapiTransport::DefaultReadTimeoutMs, api);
    QCOMPARE(unit.open(), !opened.isEmpty());
    // Opening a wrong device and closing it again would show up here too, as the list keeps the
    // paths that were opened.
    QCOMPARE(api.opened, opened.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{opened});
    QVERIFY2(unit.lastError().english.contains(errorPart), qPrintable(unit.lastError().english));
    QCOMPARE(unit.lastError().isEmpty(), errorPart.isEmpty());
}

void TestHidapiTransport::framesReportsAsTheUnitExpects() {
    FakeHidApi api;
    api.devices = devicesNamed({"DUR-Ira"});
    HidapiTransport unit({}, 120, api);
    QVERIFY(unit.open());
    // Two replies that came too late for earlier commands wait in the input.
    api.input = {QByteArray("M 17\r   "), QByteArray("M 18\r   ")};
    QVERIFY(unit.writeReport(reportOf("MMX\r    ")));
    // Drained without waiting, then one report with report id 0 and the 8 command bytes.
    QCOMPARE(api.reads.size(), 3);
    for (const FakeHidApi::Read& r : api.reads)
        QCOMPARE(r.timeoutMs, 0);
    // The length is spelled out because the leading report id is a zero byte, which would
    // otherwise end the string: 1 + 8 = 9 bytes.
    QCOMPARE(api.written, QList<QByteArray>{QByteArray("\0MMX\r    ", 9)});

    // A short reply is completed with zeros; a long one is cut to the report's 8 bytes.
    api.reads.clear();
    // The first reply has 6 bytes and gets two zeros; the second has 12 and loses its last four.
    api.input = {QByteArray("M 123\r"), QByteArray("M-12345\rXYZW")};
    const auto shortReply = unit.readReport();
    QVERIFY(shortReply);
    QCOMPARE(bytes(*shortReply), QByteArray("M 123\r\0\0", 8));
    const auto longReply = unit.readReport();
    QVERIFY(longReply);
    QCOMPARE(bytes(*longReply), QByteArray("M-12345\r"));
    // Each read waits the transport's time limit, into a buffer that takes a whole report.
    QCOMPARE(api.reads.size(), 2);
    for (const FakeHidApi::Read& r : api.reads) {
        QCOMPARE(r.timeoutMs, 120);
        QVERIFY(r.buffer >= 8);
    }
}

void TestHidapiTransport::drainStopsAtABound() {
    FakeHidApi api;
    api.devices = devicesNamed({"DUR-Ira"});
    HidapiTransport unit({}, 300, api);
    QVERIFY(unit.open());
    // Far more input than the drain may take. If it read until the input was empty, a unit sending
    // without pause would block the command for good.
    for (int i = 0; i < 1000; ++i)
        api.input.push_back(QByteArray("M 1\r"));
    // A unit that never stops sending still gets the command.
    QVERIFY(unit.writeReport(reportOf("MMY\r    ")));
    QCOMPARE(api.written.size(), 1);
    // The exact bound is left open: the drain has to stop before 1000 reads but must clear at
    // least 8.
    QVERIFY(api.reads.size() < 1000);
    QVERIFY(api.reads.size() >= 8);
}

void TestHidapiTransport::failures_data() {
    QTest::addColumn<QString>("step"); // "write" or "read"
    // An entry without a value makes that read fail as a device error; an empty list means that
    // nothing arrives.
    QTest::addColumn<QList<std::optional<QByteArray>>>("input");
    QTest::addColumn<int>("writeResult"); // -2: as many as handed over
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("errorPart");
    using In = QList<std::optional<QByteArray>>;
    // A device error closes the transport, so that a later open can find the unit again. A time
    // limit or a write that takes nothing leaves it open, as the unit may still be there.
    QTest::newRow("pulled during the drain")
        << "write" << In{std::nullopt} << -2 << false
        << "reading failed (device error); the unit is taken as unplugged";
    QTest::newRow("pulled during the write")
        << "write" << In{} << -1 << false
        << "writing failed (device error); the unit is taken as unplugged";
    QTest::newRow("write takes nothing") << "write" << In{} << 0 << true << "took no data";
    QTest::newRow("pulled while waiting for the reply")
        << "read" << In{std::nullopt} << -2 << false << "reading failed (device error)";
    QTest::newRow("no reply in time") << "read" << In{} << -2 << true << "no reply within 300 ms";
}

void TestHidapiTransport::failures() {
    QFETCH(QString, step);
    QFETCH(QList<std::optional<QByteArray>>, input);
    QFETCH(int, writeResult);
    QFETCH(bool, staysOpen);
    QFETCH(QString, errorPart);
    FakeHidApi api;
    api.devices = devicesNamed({"DUR-Ira"});
    HidapiTransport unit({}, 300, api);
    QVERIFY(unit.open());
    // Filled after open(), so the input is met by the step under test.
    api.input.assign(input.begin(), input.end());
    if (writeResult != -2)
        api.writeResult = writeResult;
    const bool ok = step == QLatin1String("write") ? unit.writeReport(reportOf("MMZ\r    "))
                                                   : unit.readReport().has_value();
    QVERIFY(!ok);
    QCOMPARE(unit.isOpen(), staysOpen);
    // The transport closes a lost device by itself, and just once.
    QCOMPARE(api.closes, staysOpen ? 0 : 1);
    QVERIFY2(unit.lastError().english.contains(errorPart), qPrintable(unit.lastError().english));
    // A unit lost while draining is not written to.
    if (step == QLatin1String("write") && writeResult == -2)
        QVERIFY(api.written.isEmpty());
}

void TestHidapiTransport::libraryStartsOnceAndEndsAfterTheLastClose() {
    FakeHidApi api;
    // A start that fails must not count as a use of the library; otherwise the next open would
    // skip the start and work with a library that isn't running.
    api.initResult = -1;
    api.lastError = QStringLiteral("no hidraw");
    HidapiTransport refused({}, 300, api);
    QVERIFY(!refused.open());
    QCOMPARE(refused.lastError().english,
             QStringLiteral("USB HID access could not be started: no hidraw"));

    api.initResult = 0;
    api.devices = devicesNamed({"DUR-Ira"});
    // The use of the library is counted across transports: the first open starts it, the second
    // finds it running.
    HidapiTransport first({}, 300, api);
    HidapiTransport second({}, 300, api);
    QVERIFY(first.open());
    QVERIFY(second.open());
    QCOMPARE(api.inits, 2); // the refused start, then once for both
    first.shutdown();
    first.close();
    QCOMPARE(api.exits, 0); // the second one still uses the library
    // With the last user gone the library is ended, exactly once.
    second.shutdown();
    second.close();
    QCOMPARE(api.exits, 1);
}

void TestHidapiTransport::openNamesTheIdsWhenNoUnitIsFound() {
    QVERIFY(HidapiTransport::notFoundText({}).english.startsWith(
        QLatin1String("DUR-Ira (USB 16C0:05DF) not found")));

    // No fake is passed here, so the search runs on the machine's own devices.
    HidapiTransport unit(Absent);
    QVERIFY(!unit.open());
    QVERIFY(!unit.isOpen());
    QVERIFY2(
        unit.lastError().english.startsWith(QLatin1String("DUR-Ira (USB F0F0:0F0F) not found")),
        qPrintable(unit.lastError().english));
    // hidapi is released and taken up again.
    unit.shutdown();
    unit.close();
    // A second open after the shutdown has to get as far as the search again, which the ids in the
    // error show.
    QVERIFY(!unit.open());
    QVERIFY(unit.lastError().english.contains(QLatin1String("F0F0:0F0F")));
    unit.shutdown();
}

void TestHidapiTransport::refusesReportsWhileClosed() {
    HidapiTransport unit(Absent, 1);
    // Both calls must fail at once with an error text instead of reaching for a device that was
    // never opened.
    QVERIFY(!unit.writeReport(HidTransport::Report{}));
    QVERIFY(unit.lastError().english.contains(QLatin1String("not open")));
    QVERIFY(!unit.readReport());
    QVERIFY(!unit.isOpen());
}

void TestHidapiTransport::linkKeepsGoingWithoutUnit() {
    HidapiTransport unit(Absent);
    DurIraLink link(unit);
    QVERIFY(link.ensureOpen().english.contains(QLatin1String("F0F0:0F0F")));
    // The value handed in comes back when the reading fails, so the caller keeps its last
    // position; the outcome, not the value, tells that nothing was measured.
    const DurIraLink::Reading x = link.ReadProbeX(17);
    QCOMPARE(x.value, 17);
    QCOMPARE(x.outcome, DurIraLink::ReadingOutcome::Failed);
    QVERIFY2(x.problem.english.contains(QLatin1String("not found")), qPrintable(x.problem.english));
    QVERIFY(!link.SendRangeAndFilter(0, 0));
}

int runHidapiTransportTests(int argc, char** argv) {
    TestHidapiTransport t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestHidapiTransport.moc"
