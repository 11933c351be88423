#include "ProbeFakes.h"
#include "probe/DurIraLink.h"
#include "probe/DurIraReports.h"
#include "probe/SimulatedDurIra.h"

#include <QTest>
#include <limits>

using namespace orma;
using namespace orma::test;
using Outcome = DurIraLink::ReadingOutcome;
using Report = HidTransport::Report;
using Fault = SimulatedDurIra::Fault;

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Fault)

namespace {

QByteArray bytesOf(const Report& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

// A link on a simulated unit that is open, with the monotonic clock the tests step.
struct SimRig {
    SeededRandom random{7};
    SimulatedDurIra unit{random};
    ManualMillis millis;
    DurIraLink link{unit, millis.source()};

    SimRig() {
        QVERIFY(link.ensureOpen().isEmpty());
        unit.clearLog();
    }
};

} // namespace

class TestDurIraLink : public QObject {
    Q_OBJECT

private slots:
    void readsReply_data();
    void readsReply();
    void guardsValuesBeyond32Bits_data();
    void guardsValuesBeyond32Bits();
    void readsEachAxisWithItsReport();
    void sendsRangeThenFilter();
    void sendsRangeAndFilterForEveryIndex_data();
    void sendsRangeAndFilterForEveryIndex();
    void rangeAndFilterStepsFailIndependently();
    void faultsKeepLastValue_data();
    void faultsKeepLastValue();
    void reopensLostUnitAtMostOncePerInterval();
    void neverOpensUnasked();
    void ensureOpenReportsWhy();
    void survivesRandomReplies();
    void survivesGarbageFromUnit();
};

void TestDurIraLink::readsReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("lastUsable");
    QTest::addColumn<int>("value");
    QTest::addColumn<Outcome>("outcome");

    const int old = 55;
    QTest::newRow("M X blank 1 2 3 CR 0")
        << QByteArray("MX 123\r\0", 8) << old << 123 << Outcome::Fresh;
    QTest::newRow("negative") << QByteArray("MX -12\r\0", 8) << old << -12 << Outcome::Fresh;
    QTest::newRow("12.5 rounds to even 12")
        << QByteArray("MX 12.5\r", 8) << old << 12 << Outcome::Fresh;
    QTest::newRow("13.5 rounds to even 14")
        << QByteArray("MX 13.5\r", 8) << old << 14 << Outcome::Fresh;
    QTest::newRow("CR at 4: empty field is 0")
        << QByteArray("MX \r\0\0\0\0", 8) << old << 0 << Outcome::Fresh;
    QTest::newRow("CR at 8: four value characters")
        << QByteArray("MZ 2999\r", 8) << old << 2999 << Outcome::Fresh;
    QTest::newRow("blanks inside the field are ignored")
        << QByteArray("MX 1 2\r\0", 8) << old << 12 << Outcome::Fresh;
    QTest::newRow("plus sign") << QByteArray("MX +5\r\0\0", 8) << old << 5 << Outcome::Fresh;
    QTest::newRow("minus zero") << QByteArray("MX -0\r\0\0", 8) << old << 0 << Outcome::Fresh;
    QTest::newRow("text stops at a letter")
        << QByteArray("MX 12a\r\0", 8) << old << 12 << Outcome::Fresh;
    QTest::newRow("non-numeric field is 0")
        << QByteArray("MX abc\r\0", 8) << old << 0 << Outcome::Fresh;
    QTest::newRow("zero byte ends the number") << QByteArray("MX 1\0"
                                                             "2\r\0",
                                                             8)
                                               << old << 1 << Outcome::Fresh;
    QTest::newRow("head is not interpreted")
        << QByteArray("M?-7\r\0\0\0", 8) << old << 7 << Outcome::Fresh;

    QTest::newRow("all zeros keep the last value")
        << QByteArray(8, '\0') << old << old << Outcome::Kept;
    QTest::newRow("all zeros before any value give 0")
        << QByteArray(8, '\0') << 0 << 0 << Outcome::Kept;
    QTest::newRow("D reply keeps the previous value")
        << QByteArray("D\r\0\0\0\0\0\0", 8) << -40 << -40 << Outcome::Kept;
    QTest::newRow("lower-case m is no reading")
        << QByteArray("mX 123\r\0", 8) << old << old << Outcome::Kept;
    QTest::newRow("leading blank is no reading")
        << QByteArray(" MX 123\r", 8) << old << old << Outcome::Kept;
    QTest::newRow("the extremes of 32 bits come back as they are")
        << QByteArray(8, '\0') << std::numeric_limits<int>::min() << std::numeric_limits<int>::min()
        << Outcome::Kept;

    QTest::newRow("M without CR fails")
        << QByteArray("MX 12345", 8) << old << old << Outcome::Failed;
    QTest::newRow("M then zeros fails")
        << QByteArray("M\0\0\0\0\0\0\0", 8) << old << old << Outcome::Failed;
    QTest::newRow("CR at 2 fails") << QByteArray("M\r 123\0\0", 8) << old << old << Outcome::Failed;
    QTest::newRow("CR at 3 fails") << QByteArray("MX\r123\0\0", 8) << old << old << Outcome::Failed;
}

void TestDurIraLink::readsReply() {
    QFETCH(QByteArray, reply);
    QFETCH(int, lastUsable);
    QFETCH(int, value);
    QFETCH(Outcome, outcome);

    ScriptedTransport unit;
    unit.replies.push_back(reportOf(reply));
    unit.replies.push_back(reportOf(reply));
    DurIraLink link(unit);

    const DurIraLink::Reading r = link.ReadProbeX(lastUsable);
    QCOMPARE(r.value, value);
    QCOMPARE(r.outcome, outcome);
    if (outcome == Outcome::Fresh)
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem.english));
    else
        QVERIFY2(r.problem.english.startsWith(QLatin1String("x reading: ")),
                 qPrintable(r.problem.english));
    // The link keeps nothing of a reading: the same reply with another last value gives that.
    const DurIraLink::Reading again = link.ReadProbeX(lastUsable + 1);
    QCOMPARE(again.value, outcome == Outcome::Fresh ? value : lastUsable + 1);
    QCOMPARE(again.outcome, outcome);
}

// Eight bytes cannot carry more than four value digits, so the guard is shown on the text.
void TestDurIraLink::guardsValuesBeyond32Bits_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("value");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("largest") << QStringLiteral("MX 2147483647\r") << 2147483647 << Outcome::Fresh;
    QTest::newRow("smallest") << QStringLiteral("MX -2147483648\r")
                              << std::numeric_limits<int>::min() << Outcome::Fresh;
    QTest::newRow("one beyond") << QStringLiteral("MX 2147483648\r") << 9 << Outcome::Failed;
    QTest::newRow("rounds beyond") << QStringLiteral("MX 2147483647.5\r") << 9 << Outcome::Failed;
    QTest::newRow("huge") << QStringLiteral("MX 99999999999999999999999\r") << 9 << Outcome::Failed;
    QTest::newRow("beyond double")
        << QStringLiteral("MX ") + QString(400, QLatin1Char('9')) + QStringLiteral("\r") << 9
        << Outcome::Failed;
}

void TestDurIraLink::guardsValuesBeyond32Bits() {
    QFETCH(QString, reply);
    QFETCH(int, value);
    QFETCH(Outcome, outcome);
    const auto r = DurIraLink::parseReading(reply, 9);
    QCOMPARE(r.value, value);
    QCOMPARE(r.outcome, outcome);
    if (outcome == Outcome::Fresh)
        QVERIFY(r.problem.isEmpty());
    else
        QVERIFY(r.problem.english.contains(QLatin1String("32 bits")));
}

void TestDurIraLink::readsEachAxisWithItsReport() {
    SimRig rig;
    rig.unit.setFixedRaw(0, 123);
    rig.unit.setFixedRaw(1, -12);
    rig.unit.setFixedRaw(2, 2999);
    QCOMPARE(rig.link.ReadProbeX(0).value, 123);
    QCOMPARE(rig.link.ReadProbeY(0).value, -12);
    QCOMPARE(rig.link.ReadProbeZ(0).value, 2999);
    QCOMPARE(rig.unit.callLog(), QStringLiteral("WRWRWR"));
    const std::vector<Report> expected(DurIraReports::read.begin(), DurIraReports::read.end());
    QVERIFY(rig.unit.writtenReports() == expected);
    QCOMPARE(bytesOf(DurIraReports::read[0]), QByteArray::fromHex("4D4D580D20202020"));
}

void TestDurIraLink::sendsRangeThenFilter() {
    SimRig rig;
    QVERIFY(rig.link.SendRangeAndFilter(1, 2));
    QCOMPARE(rig.unit.callLog(), QStringLiteral("WRWR"));
    QCOMPARE(rig.unit.writtenReports().size(), std::size_t(2));
    QCOMPARE(bytesOf(rig.unit.writtenReports()[0]), QByteArray::fromHex("4D56320D20202020"));
    QCOMPARE(bytesOf(rig.unit.writtenReports()[1]), QByteArray::fromHex("4D46480D20202020"));
    QCOMPARE(rig.unit.rangeIndex(), 1);
    QCOMPARE(rig.unit.filterIndex(), 2);
}

void TestDurIraLink::sendsRangeAndFilterForEveryIndex_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("sent"); // hex of the reports, in order

    const char* rangeHex[] = {"4D56310D20202020", "4D56320D20202020", "4D56330D20202020"};
    const char* filterHex[] = {"4D4631360D202020", "4D4635300D202020", "4D46480D20202020",
                               "4D46410D20202020"};
    for (int r = -1; r <= 3; ++r) {
        for (int f = -1; f <= 4; ++f) {
            QByteArray sent;
            if (r >= 0 && r < 3)
                sent += rangeHex[r];
            if (f >= 0 && f < 4)
                sent += filterHex[f];
            QTest::addRow("range %d filter %d", r, f) << r << f << sent;
        }
    }
}

void TestDurIraLink::sendsRangeAndFilterForEveryIndex() {
    QFETCH(int, range);
    QFETCH(int, filter);
    QFETCH(QByteArray, sent);
    SimRig rig;
    rig.link.SendRangeAndFilter(range, filter);
    QByteArray written;
    for (const Report& r : rig.unit.writtenReports())
        written += bytesOf(r).toHex().toUpper();
    QCOMPARE(written, sent);
    QCOMPARE(rig.unit.callLog(), QString(QStringLiteral("WR").repeated(sent.size() / 16)));
}

void TestDurIraLink::rangeAndFilterStepsFailIndependently() {
    ScriptedTransport unit;
    unit.replies = {std::nullopt, reportOf("MFA\r")};
    DurIraLink link(unit);
    QVERIFY(!link.SendRangeAndFilter(0, 3));
    QCOMPARE(unit.written.size(), std::size_t(2));
    QVERIFY(unit.written[1] == DurIraReports::filter[3]);
}

void TestDurIraLink::faultsKeepLastValue_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("openAfter");
    QTest::newRow("unplugged") << Fault::Unplugged << Outcome::Failed
                               << QStringLiteral("sending failed") << false;
    QTest::newRow("no reply") << Fault::NoReply << Outcome::Failed << QStringLiteral("no reply")
                              << true;
    QTest::newRow("M without CR") << Fault::NoCarriageReturn << Outcome::Failed
                                  << QStringLiteral("no CR") << true;
    QTest::newRow("probe missing")
        << Fault::ProbeMissing << Outcome::Kept << QStringLiteral("no probe") << true;
}

void TestDurIraLink::faultsKeepLastValue() {
    QFETCH(Fault, fault);
    QFETCH(Outcome, outcome);
    QFETCH(QString, why);
    QFETCH(bool, openAfter);
    SimRig rig;
    rig.unit.setFixedRaw(1, 321);
    QCOMPARE(rig.link.ReadProbeY(0).value, 321);

    rig.unit.setFault(fault);
    const DurIraLink::Reading y = rig.link.ReadProbeY(321);
    QCOMPARE(y.value, 321);
    QCOMPARE(y.outcome, outcome);
    QVERIFY2(y.problem.english.startsWith(QLatin1String("y reading: ")),
             qPrintable(y.problem.english));
    QVERIFY2(y.problem.english.contains(why), qPrintable(y.problem.english));
    QCOMPARE(rig.link.isOpen(), openAfter);
    // Each axis gets back its own last value, not another axis's.
    const DurIraLink::Reading z = rig.link.ReadProbeZ(-7);
    QCOMPARE(z.value, -7);
    QVERIFY2(z.problem.english.startsWith(QLatin1String("z reading: ")),
             qPrintable(z.problem.english));
}

void TestDurIraLink::reopensLostUnitAtMostOncePerInterval() {
    SimRig rig; // opened at 100000 ms
    rig.unit.setFixedRaw(0, 42);
    QCOMPARE(rig.link.ReadProbeX(0).value, 42);
    rig.unit.setFault(Fault::Unplugged);
    rig.millis.ms += 5000;
    QCOMPARE(rig.link.ReadProbeX(42).value, 42); // the write fails and the unit is closed
    QVERIFY(!rig.link.isOpen());
    rig.unit.clearLog();

    // One reading per axis each tick: only the first of a tick may look for the unit.
    rig.link.ReadProbeX(42);
    rig.link.ReadProbeY(0);
    rig.link.ReadProbeZ(0);
    QCOMPARE(rig.unit.openAttempts(), 1);
    rig.millis.ms += 999;
    rig.link.ReadProbeX(42);
    QCOMPARE(rig.unit.openAttempts(), 1);
    rig.millis.ms += 1;
    const DurIraLink::Reading lost = rig.link.ReadProbeX(42);
    QCOMPARE(rig.unit.openAttempts(), 2);
    QCOMPARE(lost.outcome, Outcome::Failed);
    QVERIFY2(lost.problem.english.contains(QLatin1String("not connected")),
             qPrintable(lost.problem.english));

    rig.unit.setFault(Fault::None); // plugged in again
    rig.millis.ms += 500;
    const DurIraLink::Reading early = rig.link.ReadProbeX(42);
    QCOMPARE(early.value, 42);
    QCOMPARE(early.outcome, Outcome::Failed);
    rig.millis.ms += 500;
    rig.unit.setFixedRaw(0, 43);
    const DurIraLink::Reading back = rig.link.ReadProbeX(42);
    QCOMPARE(back.value, 43);
    QCOMPARE(rig.unit.openAttempts(), 3);
    QCOMPARE(back.outcome, Outcome::Fresh);
}

void TestDurIraLink::neverOpensUnasked() {
    SeededRandom random(1);
    SimulatedDurIra unit(random);
    DurIraLink link(unit);
    const DurIraLink::Reading x = link.ReadProbeX(0);
    QCOMPARE(x.value, 0);
    link.SendRangeAndFilter(0, 0);
    QCOMPARE(unit.openAttempts(), 0);
    QVERIFY(x.problem.english.contains(QLatin1String("not connected")));

    QVERIFY(link.ensureOpen().isEmpty());
    link.close();
    QVERIFY(!unit.isOpen());
    link.ReadProbeX(0);
    QCOMPARE(unit.openAttempts(), 1);
}

void TestDurIraLink::ensureOpenReportsWhy() {
    SimRig rig;
    rig.link.close();
    rig.unit.setFault(Fault::Unplugged);
    const QString error = rig.link.ensureOpen().english;
    QVERIFY2(error.contains(QLatin1String("not found")), qPrintable(error));
    // A user pressing the button again always gets a fresh try.
    rig.unit.setFault(Fault::None);
    QVERIFY(rig.link.ensureOpen().isEmpty());
    QCOMPARE(rig.unit.openAttempts(), 2);
    QVERIFY(rig.link.ensureOpen().isEmpty());
    QCOMPARE(rig.unit.openAttempts(), 2);
}

void TestDurIraLink::survivesRandomReplies() {
    SeededRandom random(20240305);
    const QByteArray alphabet("MDm0123456789.-+ \r\r\r\0xX", 23);
    ScriptedTransport unit;
    DurIraLink link(unit);
    qint32 last[3] = {0, -3, 9999};
    int seen[3] = {};
    for (int i = 0; i < 5000; ++i) {
        QByteArray bytes(8, '\0');
        for (char& c : bytes) {
            // Mostly protocol characters, so the interesting paths are taken often.
            c = random.next() < 0.8
                    ? alphabet[static_cast<qsizetype>(random.next() * alphabet.size())]
                    : static_cast<char>(random.next() * 256);
        }
        if (random.next() < 0.5)
            bytes[0] = 'M';
        unit.replies.push_back(random.next() < 0.05 ? std::nullopt
                                                    : std::optional<Report>(reportOf(bytes)));
        const int axis = i % 3;
        const DurIraLink::Reading r = link.readProbe(axis, last[axis]);
        ++seen[static_cast<int>(r.outcome)];
        if (r.outcome == Outcome::Fresh) {
            QVERIFY(r.problem.isEmpty());
            QVERIFY(std::abs(static_cast<qint64>(r.value)) <= 9999);
            last[axis] = r.value;
        } else {
            QVERIFY(!r.problem.isEmpty());
            QCOMPARE(r.value, last[axis]);
        }
    }
    for (const int n : seen)
        QVERIFY2(n > 500,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(seen[0]).arg(seen[1]).arg(seen[2])));
}

void TestDurIraLink::survivesGarbageFromUnit() {
    SimRig rig;
    rig.unit.setFixedRaw(2, 77);
    qint32 last = rig.link.ReadProbeZ(0).value;
    QCOMPARE(last, 77);
    rig.unit.setFault(Fault::Garbage);
    for (int i = 0; i < 2000; ++i) {
        const DurIraLink::Reading r = rig.link.ReadProbeZ(last);
        QCOMPARE(r.problem.isEmpty(), r.outcome == Outcome::Fresh);
        if (r.outcome == Outcome::Fresh)
            last = r.value;
        else
            QCOMPARE(r.value, last);
    }
    QVERIFY(rig.link.isOpen());
}

int runDurIraLinkTests(int argc, char** argv) {
    TestDurIraLink t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDurIraLink.moc"
