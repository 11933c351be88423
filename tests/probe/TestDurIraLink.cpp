#include "ProbeFakes.h"
#include "common/LocaleNumbers.h"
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

// A link on a simulated unit that is open, with the clocks the tests step.
struct SimRig {
    SeededRandom random{7};
    SimulatedDurIra unit{random};
    MemoryAxisPanels panels;
    SteppingClock clock;
    ManualMillis millis;
    DurIraLink link{unit, panels, clock, millis.source()};

    SimRig() {
        QVERIFY(link.ensureOpen().isEmpty());
        unit.clearLog();
    }
};

} // namespace

class TestDurIraLink : public QObject {
    Q_OBJECT

private slots:
    void readsReplyIntoPanel_data();
    void readsReplyIntoPanel();
    void guardsValuesBeyond32Bits_data();
    void guardsValuesBeyond32Bits();
    void readsEachAxisWithItsReport();
    void sendsRangeThenFilter();
    void sendsRangeAndFilterForEveryIndex_data();
    void sendsRangeAndFilterForEveryIndex();
    void rangeAndFilterStepsFailIndependently();
    void faultsKeepLastValue_data();
    void faultsKeepLastValue();
    void countsFailuresInARowSinceTheFirst();
    void reopensLostUnitAtMostOncePerInterval();
    void neverOpensUnasked();
    void ensureOpenReportsWhy();
    void survivesRandomReplies();
    void survivesGarbageFromUnit();
};

void TestDurIraLink::readsReplyIntoPanel_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("panelBefore");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("panelAfter");
    QTest::addColumn<Outcome>("outcome");

    const QString old = QStringLiteral(" 55");
    QTest::newRow("M X blank 1 2 3 CR 0")
        << QByteArray("MX 123\r\0", 8) << old << 123 << QStringLiteral(" 123") << Outcome::Fresh;
    QTest::newRow("negative, no leading blank")
        << QByteArray("MX -12\r\0", 8) << old << -12 << QStringLiteral("-12") << Outcome::Fresh;
    QTest::newRow("12.5 rounds to even 12")
        << QByteArray("MX 12.5\r", 8) << old << 12 << QStringLiteral(" 12") << Outcome::Fresh;
    QTest::newRow("13.5 rounds to even 14")
        << QByteArray("MX 13.5\r", 8) << old << 14 << QStringLiteral(" 14") << Outcome::Fresh;
    QTest::newRow("CR at 4: empty field is 0")
        << QByteArray("MX \r\0\0\0\0", 8) << old << 0 << QStringLiteral(" 0") << Outcome::Fresh;
    QTest::newRow("CR at 8: four value characters")
        << QByteArray("MZ 2999\r", 8) << old << 2999 << QStringLiteral(" 2999") << Outcome::Fresh;
    QTest::newRow("blanks inside the field are ignored")
        << QByteArray("MX 1 2\r\0", 8) << old << 12 << QStringLiteral(" 12") << Outcome::Fresh;
    QTest::newRow("plus sign") << QByteArray("MX +5\r\0\0", 8) << old << 5 << QStringLiteral(" 5")
                               << Outcome::Fresh;
    QTest::newRow("minus zero") << QByteArray("MX -0\r\0\0", 8) << old << 0 << QStringLiteral(" 0")
                                << Outcome::Fresh;
    QTest::newRow("text stops at a letter")
        << QByteArray("MX 12a\r\0", 8) << old << 12 << QStringLiteral(" 12") << Outcome::Fresh;
    QTest::newRow("non-numeric field is 0")
        << QByteArray("MX abc\r\0", 8) << old << 0 << QStringLiteral(" 0") << Outcome::Fresh;
    QTest::newRow("zero byte ends the number")
        << QByteArray("MX 1\0"
                      "2\r\0",
                      8)
        << old << 1 << QStringLiteral(" 1") << Outcome::Fresh;
    QTest::newRow("head is not interpreted")
        << QByteArray("M?-7\r\0\0\0", 8) << old << 7 << QStringLiteral(" 7") << Outcome::Fresh;

    QTest::newRow("all zeros keep the panel value")
        << QByteArray(8, '\0') << old << 55 << old << Outcome::Kept;
    QTest::newRow("all zeros with empty panel give 0")
        << QByteArray(8, '\0') << QString() << 0 << QString() << Outcome::Kept;
    QTest::newRow("D reply keeps the previous value")
        << QByteArray("D\r\0\0\0\0\0\0", 8) << QStringLiteral("-40") << -40 << QStringLiteral("-40")
        << Outcome::Kept;
    QTest::newRow("lower-case m is no reading")
        << QByteArray("mX 123\r\0", 8) << old << 55 << old << Outcome::Kept;
    QTest::newRow("leading blank is no reading")
        << QByteArray(" MX 123\r", 8) << old << 55 << old << Outcome::Kept;
    QTest::newRow("panel preset rounds halves to even")
        << QByteArray(8, '\0') << QStringLiteral(" 12.5") << 12 << QStringLiteral(" 12.5")
        << Outcome::Kept;
    QTest::newRow("panel beyond 32 bits presets 0")
        << QByteArray(8, '\0') << QStringLiteral("99999999999") << 0
        << QStringLiteral("99999999999") << Outcome::Kept;

    QTest::newRow("M without CR fails")
        << QByteArray("MX 12345", 8) << old << 55 << old << Outcome::Failed;
    QTest::newRow("M then zeros fails")
        << QByteArray("M\0\0\0\0\0\0\0", 8) << old << 55 << old << Outcome::Failed;
    QTest::newRow("CR at 2 fails")
        << QByteArray("M\r 123\0\0", 8) << old << 55 << old << Outcome::Failed;
    QTest::newRow("CR at 3 fails")
        << QByteArray("MX\r123\0\0", 8) << old << 55 << old << Outcome::Failed;
}

void TestDurIraLink::readsReplyIntoPanel() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, panelBefore);
    QFETCH(int, value);
    QFETCH(QString, panelAfter);
    QFETCH(Outcome, outcome);

    ScriptedTransport unit;
    unit.replies.push_back(reportOf(reply));
    MemoryAxisPanels panels;
    panels.texts[0] = panelBefore;
    SteppingClock clock;
    DurIraLink link(unit, panels, clock);

    QCOMPARE(link.ReadProbeX(), value);
    QCOMPARE(panels.texts[0], panelAfter);
    QCOMPARE(panels.writes, outcome == Outcome::Fresh ? 1 : 0);
    QCOMPARE(link.lastOutcome(), outcome);
    QCOMPARE(link.failuresInRow(), outcome == Outcome::Fresh ? 0 : 1);
    QCOMPARE(link.lastFailure().english.isEmpty(), outcome == Outcome::Fresh);
    QVERIFY(panels.texts[1].isEmpty() && panels.texts[2].isEmpty());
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
    const auto r = DurIraLink::parseReading(reply, QStringLiteral(" 9"));
    QCOMPARE(r.value, value);
    QCOMPARE(r.outcome, outcome);
    if (outcome == Outcome::Fresh)
        QCOMPARE(r.panelText, DurIraLink::panelTextFor(value));
    else
        QVERIFY(r.problem.english.contains(QLatin1String("32 bits")));
}

void TestDurIraLink::readsEachAxisWithItsReport() {
    SimRig rig;
    rig.unit.setFixedRaw(0, 123);
    rig.unit.setFixedRaw(1, -12);
    rig.unit.setFixedRaw(2, 2999);
    QCOMPARE(rig.link.ReadProbeX(), 123);
    QCOMPARE(rig.link.ReadProbeY(), -12);
    QCOMPARE(rig.link.ReadProbeZ(), 2999);
    QCOMPARE(rig.panels.texts[0], QStringLiteral(" 123"));
    QCOMPARE(rig.panels.texts[1], QStringLiteral("-12"));
    QCOMPARE(rig.panels.texts[2], QStringLiteral(" 2999"));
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
    MemoryAxisPanels panels;
    SteppingClock clock;
    DurIraLink link(unit, panels, clock);
    QVERIFY(!link.SendRangeAndFilter(0, 3));
    QCOMPARE(unit.written.size(), std::size_t(2));
    QVERIFY(unit.written[1] == DurIraReports::filter[3]);
    // Setting up is not a reading: the reading state stays untouched.
    QCOMPARE(link.failuresInRow(), 0);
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
    QCOMPARE(rig.link.ReadProbeY(), 321);

    rig.unit.setFault(fault);
    QCOMPARE(rig.link.ReadProbeY(), 321);
    QCOMPARE(rig.panels.texts[1], QStringLiteral(" 321"));
    QCOMPARE(rig.link.lastOutcome(), outcome);
    QVERIFY2(rig.link.lastFailure().english.startsWith(QLatin1String("y reading: ")),
             qPrintable(rig.link.lastFailure().english));
    QVERIFY2(rig.link.lastFailure().english.contains(why),
             qPrintable(rig.link.lastFailure().english));
    QCOMPARE(rig.link.isOpen(), openAfter);
    // Another axis never read falls back to 0.
    QCOMPARE(rig.link.ReadProbeZ(), 0);
    QCOMPARE(rig.panels.texts[2], QString());
}

void TestDurIraLink::countsFailuresInARowSinceTheFirst() {
    SimRig rig;
    const QDateTime first = rig.clock.time;
    rig.unit.setFault(Fault::NoReply);
    rig.link.ReadProbeX();
    rig.clock.time = first.addSecs(1);
    rig.link.ReadProbeY();
    rig.unit.setFault(Fault::ProbeMissing);
    rig.link.ReadProbeZ();
    QCOMPARE(rig.link.failuresInRow(), 3);
    QCOMPARE(rig.link.failingSince(), first);
    QVERIFY(rig.link.lastFailure().english.startsWith(QLatin1String("z reading")));

    rig.unit.setFault(Fault::None);
    rig.link.ReadProbeX();
    QCOMPARE(rig.link.failuresInRow(), 0);
    QVERIFY(!rig.link.failingSince().isValid());
    QCOMPARE(rig.link.failureCount(), qint64(3));

    rig.clock.time = first.addSecs(60);
    rig.unit.setFault(Fault::NoReply);
    rig.link.ReadProbeX();
    QCOMPARE(rig.link.failingSince(), first.addSecs(60));
}

void TestDurIraLink::reopensLostUnitAtMostOncePerInterval() {
    SimRig rig; // opened at 100000 ms
    rig.unit.setFixedRaw(0, 42);
    QCOMPARE(rig.link.ReadProbeX(), 42);
    rig.unit.setFault(Fault::Unplugged);
    rig.millis.ms += 5000;
    QCOMPARE(rig.link.ReadProbeX(), 42); // the write fails and the unit is closed
    QVERIFY(!rig.link.isOpen());
    rig.unit.clearLog();

    // One reading per axis each tick: only the first of a tick may look for the unit.
    rig.link.ReadProbeX();
    rig.link.ReadProbeY();
    rig.link.ReadProbeZ();
    QCOMPARE(rig.unit.openAttempts(), 1);
    rig.millis.ms += 999;
    rig.link.ReadProbeX();
    QCOMPARE(rig.unit.openAttempts(), 1);
    rig.millis.ms += 1;
    rig.link.ReadProbeX();
    QCOMPARE(rig.unit.openAttempts(), 2);
    QCOMPARE(rig.link.lastOutcome(), Outcome::Failed);
    QVERIFY2(rig.link.lastFailure().english.contains(QLatin1String("not connected")),
             qPrintable(rig.link.lastFailure().english));

    rig.unit.setFault(Fault::None); // plugged in again
    rig.millis.ms += 500;
    QCOMPARE(rig.link.ReadProbeX(), 42);
    QCOMPARE(rig.link.lastOutcome(), Outcome::Failed);
    rig.millis.ms += 500;
    rig.unit.setFixedRaw(0, 43);
    QCOMPARE(rig.link.ReadProbeX(), 43);
    QCOMPARE(rig.unit.openAttempts(), 3);
    QCOMPARE(rig.link.lastOutcome(), Outcome::Fresh);
    QCOMPARE(rig.link.failuresInRow(), 0);
}

void TestDurIraLink::neverOpensUnasked() {
    SeededRandom random(1);
    SimulatedDurIra unit(random);
    MemoryAxisPanels panels;
    SteppingClock clock;
    DurIraLink link(unit, panels, clock);
    QCOMPARE(link.ReadProbeX(), 0);
    link.SendRangeAndFilter(0, 0);
    QCOMPARE(unit.openAttempts(), 0);
    QVERIFY(link.lastFailure().english.contains(QLatin1String("not connected")));

    QVERIFY(link.ensureOpen().isEmpty());
    link.close();
    QVERIFY(!unit.isOpen());
    link.ReadProbeX();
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
    MemoryAxisPanels panels;
    SteppingClock clock;
    DurIraLink link(unit, panels, clock);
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
        const QString before = panels.texts[axis];
        const qint32 value = link.readProbe(axis);
        ++seen[static_cast<int>(link.lastOutcome())];
        if (link.lastOutcome() == Outcome::Fresh) {
            QCOMPARE(panels.texts[axis], DurIraLink::panelTextFor(value));
            QVERIFY(roundHalfEven32(leadingNumber(panels.texts[axis])) == value);
            QVERIFY(std::abs(static_cast<qint64>(value)) <= 9999);
        } else {
            QCOMPARE(panels.texts[axis], before);
            QVERIFY(roundHalfEven32(leadingNumber(before)) == value);
        }
    }
    for (const int n : seen)
        QVERIFY2(n > 500,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(seen[0]).arg(seen[1]).arg(seen[2])));
}

void TestDurIraLink::survivesGarbageFromUnit() {
    SimRig rig;
    rig.unit.setFixedRaw(2, 77);
    rig.link.ReadProbeZ();
    rig.unit.setFault(Fault::Garbage);
    for (int i = 0; i < 2000; ++i) {
        const QString before = rig.panels.texts[2];
        const qint32 value = rig.link.ReadProbeZ();
        if (rig.link.lastOutcome() == Outcome::Fresh)
            QCOMPARE(rig.panels.texts[2], DurIraLink::panelTextFor(value));
        else
            QCOMPARE(DurIraLink::panelTextFor(value), before);
    }
    QVERIFY(rig.link.isOpen());
}

int runDurIraLinkTests(int argc, char** argv) {
    TestDurIraLink t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDurIraLink.moc"
