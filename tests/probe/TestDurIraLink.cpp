/*
 * Checks the link to the probe unit on three levels: the parsing of a reply text, single exchanges
 * over a scripted transport, and whole sequences against a simulated unit with faults and a clock
 * stepped by hand. A reading is one report written and one read back. It ends either as fresh,
 * with the parsed value and no problem text, or as failed, with the caller's last usable value and
 * a reason. The link does not store that value, so a caller has to keep one for each axis and pass
 * it in again.
 */
#include "ProbeFakes.h"
#include "probe/DurIraLink.h"
#include "probe/DurIraReports.h"
#include "probe/SimulatedDurIra.h"

#include <QRegularExpression>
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

// The last usable value handed in to the readings of the reply table.
constexpr int old = 55;

QByteArray bytesOf(const Report& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

// A link on a simulated unit that is open, with the monotonic clock the tests step.
struct SimRig {
    // The fixed seed makes runs repeatable. The order of the members matters: the unit uses the
    // random source, and the link uses both the unit and the clock, so each is built after what it
    // needs.
    SeededRandom random{7};
    SimulatedDurIra unit{random};
    ManualMillis millis;
    DurIraLink link{unit, millis.source()};

    SimRig() {
        QVERIFY(link.ensureOpen().isEmpty());
        // Drops the opening from the log, so that calls and open attempts are counted from the
        // test's own first step.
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

// A reply counts as a reading only in its strict form, for the axis asked; every other reply
// is a failed reading that gives back the last usable value.
void TestDurIraLink::readsReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("lastUsable");
    QTest::addColumn<int>("value");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("why"); // part of the problem, for a failed reading

    // The last usable value is 55 here, which no fresh row expects, so a value wrongly kept would
    // show up at once.
    const auto fresh = [&](const char* name, const QByteArray& reply, int axis, int value) {
        QTest::newRow(name) << reply << axis << old << value << Outcome::Fresh << QString();
    };
    // A failed reading must return what was handed in, so the same number fills the last usable
    // and the expected value.
    const auto failed = [&](const char* name, const QByteArray& reply, int axis, const char* why,
                            int lastUsable = old) {
        QTest::newRow(name) << reply << axis << lastUsable << lastUsable << Outcome::Failed
                            << QString::fromLatin1(why);
    };
    fresh("M X blank 1 2 3 CR 0", QByteArray("MX 123\r\0", 8), 0, 123);
    fresh("negative", QByteArray("MX -12\r\0", 8), 0, -12);
    // Halves go to the even neighbour. Two rows are needed: 12.5 alone would also fit rounding
    // down, and 13.5 alone would also fit rounding up.
    fresh("12.5 rounds to even 12", QByteArray("MX 12.5\r", 8), 0, 12);
    fresh("13.5 rounds to even 14", QByteArray("MX 13.5\r", 8), 0, 14);
    // The value lies between position 4 and the CR, so in eight bytes it has at most four
    // characters.
    fresh("CR at 8: four value characters", QByteArray("MZ 2999\r", 8), 2, 2999);
    fresh("3000 stays a reading (overflow)", QByteArray("MX 3000\r", 8), 0, 3000);
    fresh("9999 stays a reading", QByteArray("MY 9999\r", 8), 1, 9999);
    fresh("plus sign", QByteArray("MX +5\r\0\0", 8), 0, 5);
    fresh("minus zero", QByteArray("MX -0\r\0\0", 8), 0, 0);
    fresh("blanks around the value", QByteArray("MY  7 \r\0", 8), 1, 7);
    fresh("the third head character is not interpreted", QByteArray("MX?-7\r\0\0", 8), 0, -7);
    fresh("Z asked, Z answered", QByteArray("MZ 1\r   ", 8), 2, 1);

    failed("all zeros", QByteArray(8, '\0'), 0, "carries no reading");
    failed("all zeros before any value", QByteArray(8, '\0'), 0, "carries no reading", 0);
    // The value handed in is passed through unchanged, even when it could never come from a reply.
    failed("the extremes of 32 bits come back as they are", QByteArray(8, '\0'), 0,
           "carries no reading", std::numeric_limits<int>::min());
    failed("D reply", QByteArray("D\r\0\0\0\0\0\0", 8), 1, "reports no probe", -40);
    failed("lower-case m", QByteArray("mX 123\r\0", 8), 0, "carries no reading");
    failed("leading blank", QByteArray(" MX 123\r", 8), 0, "carries no reading");
    // The checks have an order, and the expected reasons depend on it: first the leading letter,
    // then whether there is a CR, then the CR's position, then the axis letter, and last the
    // value. "M" followed by zeros therefore reports the missing CR and not the wrong axis.
    failed("M without CR", QByteArray("MX 12345", 8), 0, "no CR");
    failed("M then zeros", QByteArray("M\0\0\0\0\0\0\0", 8), 0, "no CR");
    // The second character is a CR and so no axis letter either, but the position of the CR is
    // reported first.
    failed("CR at 2", QByteArray("M\r 123\0\0", 8), 0, "before its value");
    failed("CR at 3", QByteArray("MX\r123\0\0", 8), 0, "before its value");
    failed("Y answering an X request", QByteArray("MY 123\r\0", 8), 0, "for this axis");
    failed("X answering a Z request", QByteArray("MX 123\r\0", 8), 2, "for this axis");
    failed("lower-case axis letter", QByteArray("Mx 123\r\0", 8), 0, "for this axis");
    // The same reply is tried for two axes. For x the axis letter is wrong; for z it is right, and
    // the CR at position 4 then leaves an empty value.
    failed("MZZ to an X request", QByteArray("MZZ\r\0\0\0\0", 8), 0, "for this axis");
    failed("MZZ to a Z request: no value", QByteArray("MZZ\r\0\0\0\0", 8), 2, "value is empty");
    failed("CR at 4: empty value", QByteArray("MX \r\0\0\0\0", 8), 0, "value is empty");
    failed("blank value", QByteArray("MX   \r\0\0", 8), 0, "value is empty");
    failed("MMX: the request echoed", QByteArray("MMX\r    ", 8), 0, "for this axis");
    failed("sign alone", QByteArray("MX -\r\0\0\0", 8), 0, "not a number");
    failed("point alone", QByteArray("MX .\r\0\0\0", 8), 0, "not a number");
    failed("letters", QByteArray("MX abc\r\0", 8), 0, "not a number");
    failed("number then a letter", QByteArray("MX 12a\r\0", 8), 0, "not a number");
    failed("blank inside the number", QByteArray("MX 1 2\r\0", 8), 0, "not a number");
    // The literal is split after \0 because "\02" would be read as a single octal escape and the
    // reply would lose a byte.
    failed("zero byte inside the number",
           QByteArray("MX 1\0"
                      "2\r\0",
                      8),
           0, "not a number");
    failed("two signs", QByteArray("MX --1\r\0", 8), 0, "not a number");
    failed("two points", QByteArray("MX 1.2.\r", 8), 0, "not a number");
    // Exponents, hexadecimal, inf and nan are accepted by common conversions such as strtod. The
    // protocol's form allows just a sign, digits and one point, so these have to be turned away
    // before or during conversion.
    failed("exponent", QByteArray("MX 1e3\r\0", 8), 0, "not a number");
    failed("hexadecimal", QByteArray("MX 0x1\r\0", 8), 0, "not a number");
    failed("inf", QByteArray("MX inf\r\0", 8), 0, "not a number");
    failed("nan", QByteArray("MX nan\r\0", 8), 0, "not a number");
}

void TestDurIraLink::readsReply() {
    QFETCH(QByteArray, reply);
    QFETCH(int, axis);
    QFETCH(int, lastUsable);
    QFETCH(int, value);
    QFETCH(Outcome, outcome);
    QFETCH(QString, why);

    ScriptedTransport unit;
    // Queued twice, once for each of the two readings below.
    unit.replies.push_back(reportOf(reply));
    unit.replies.push_back(reportOf(reply));
    DurIraLink link(unit);

    const DurIraLink::Reading r = link.readProbe(axis, lastUsable);
    QCOMPARE(r.value, value);
    QCOMPARE(r.outcome, outcome);
    if (outcome == Outcome::Fresh) {
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem.english));
    } else {
        // The problem text names the axis that was asked for, not the one in the reply: axis 2
        // gives "z reading: ".
        const QString prefix = QStringLiteral("xyz").mid(axis, 1) + QStringLiteral(" reading: ");
        QVERIFY2(r.problem.english.startsWith(prefix), qPrintable(r.problem.english));
        QVERIFY2(r.problem.english.contains(why), qPrintable(r.problem.english));
    }
    // The link keeps nothing of a reading: the same reply with another last value gives that.
    const DurIraLink::Reading again = link.readProbe(axis, lastUsable + 1);
    // Adding 1 must stay within int, so a row may use the smallest integer as its last usable
    // value but not the largest.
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
    // The limits themselves are accepted; one step further is refused and the last usable value,
    // 9, comes back.
    QTest::newRow("one beyond") << QStringLiteral("MX 2147483648\r") << 9 << Outcome::Failed;
    // The integer part still fits, but rounding gives 2147483648. The limit therefore has to be
    // applied to the rounded value.
    QTest::newRow("rounds beyond") << QStringLiteral("MX 2147483647.5\r") << 9 << Outcome::Failed;
    QTest::newRow("huge") << QStringLiteral("MX 99999999999999999999999\r") << 9 << Outcome::Failed;
    // 400 digits go past the range of a double, which ends near 1.8e308. The reply must still be
    // reported as too large and not as something that is no number.
    QTest::newRow("beyond double")
        << QStringLiteral("MX ") + QString(400, QLatin1Char('9')) + QStringLiteral("\r") << 9
        << Outcome::Failed;
}

void TestDurIraLink::guardsValuesBeyond32Bits() {
    QFETCH(QString, reply);
    QFETCH(int, value);
    QFETCH(Outcome, outcome);
    const auto r = DurIraLink::parseReading(reply, 0, 9);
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
    // Each reading is one write followed by one read, with no extra traffic between the axes.
    QCOMPARE(rig.unit.callLog(), QStringLiteral("WRWRWR"));
    const std::vector<Report> expected(DurIraReports::read.begin(), DurIraReports::read.end());
    QVERIFY(rig.unit.writtenReports() == expected);
    // Spelled out byte by byte, so that a change to the shared report table is noticed; comparing
    // with the table alone would follow the change. It is the request that the echo row above
    // plays back.
    QCOMPARE(bytesOf(DurIraReports::read[0]), QByteArray::fromHex("4D4D580D20202020"));
}

void TestDurIraLink::sendsRangeThenFilter() {
    SimRig rig;
    // The indexes differ, so range and filter cannot be mixed up unnoticed. The order is checked
    // through the bytes sent, and the unit's own state shows that it took both settings.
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
    // Both loops run one step past each end of the valid indexes, 0 to 2 for the range and 0 to 3
    // for the filter. An invalid index leaves out its own report only: range -1 with filter 0
    // still sends the filter.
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
    // A report is 8 bytes or 16 hex digits, so 32 digits mean two exchanges, "WRWR", and an empty
    // text means none.
    QCOMPARE(rig.unit.callLog(), QString(QStringLiteral("WR").repeated(sent.size() / 16)));
}

void TestDurIraLink::rangeAndFilterStepsFailIndependently() {
    ScriptedTransport unit;
    // The range step times out and the filter step is answered. The filter report must go out all
    // the same, while the call as a whole returns false.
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
    // Only a failed write closes the unit. With the other faults the unit is still there, so it
    // stays open and the next reading can go ahead without opening it again.
    QTest::newRow("unplugged") << Fault::Unplugged << Outcome::Failed
                               << QStringLiteral("sending failed") << false;
    QTest::newRow("no reply") << Fault::NoReply << Outcome::Failed << QStringLiteral("no reply")
                              << true;
    QTest::newRow("M without CR") << Fault::NoCarriageReturn << Outcome::Failed
                                  << QStringLiteral("no CR") << true;
    QTest::newRow("probe missing")
        << Fault::ProbeMissing << Outcome::Failed << QStringLiteral("no probe") << true;
}

void TestDurIraLink::faultsKeepLastValue() {
    QFETCH(Fault, fault);
    QFETCH(Outcome, outcome);
    QFETCH(QString, why);
    QFETCH(bool, openAfter);
    SimRig rig;
    rig.unit.setFixedRaw(1, 321);
    // Shows that the unit answers before the fault is set, so the failure below comes from the
    // fault.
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

// A lost unit is looked for again by the readings themselves, at most once in 1000 ms. On the
// test's clock the unit is lost at 105000 and tried there at once; 105999 is too early, 106000
// tries again, 106500 is too early although the unit is back, and 107000 opens it and delivers a
// fresh value in the same reading.
void TestDurIraLink::reopensLostUnitAtMostOncePerInterval() {
    SimRig rig; // opened at 100000 ms
    rig.unit.setFixedRaw(0, 42);
    QCOMPARE(rig.link.ReadProbeX(0).value, 42);
    rig.unit.setFault(Fault::Unplugged);
    rig.millis.ms += 5000;
    QCOMPARE(rig.link.ReadProbeX(42).value, 42); // the write fails and the unit is closed
    QVERIFY(!rig.link.isOpen());
    // Starts the count of open attempts afresh, so the first reading after the loss is attempt 1.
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
    // A new value, so that a fresh reading can be told from the kept 42.
    rig.unit.setFixedRaw(0, 43);
    const DurIraLink::Reading back = rig.link.ReadProbeX(42);
    QCOMPARE(back.value, 43);
    QCOMPARE(rig.unit.openAttempts(), 3);
    QCOMPARE(back.outcome, Outcome::Fresh);
}

// Readings and settings may reopen a unit only if it was lost after a successful opening. They
// leave it closed before anyone has asked for it, and also after a deliberate close, so the single
// attempt counted at the end is the one made by ensureOpen.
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
    // The clock has not moved since the failed try, so the interval that holds back the readings
    // does not apply here.
    QVERIFY(rig.link.ensureOpen().isEmpty());
    QCOMPARE(rig.unit.openAttempts(), 2);
    // On an open unit the call succeeds without another attempt, so the count stays at 2.
    QVERIFY(rig.link.ensureOpen().isEmpty());
    QCOMPARE(rig.unit.openAttempts(), 2);
}

// Replies near the protocol's form, mostly a strict one with a byte changed: whatever comes,
// a reading is fresh only for the strict form of the axis asked and otherwise gives back the
// last usable value.
void TestDurIraLink::survivesRandomReplies() {
    SeededRandom random(20240305);
    // Three CRs make a reply that ends in time more likely. The length of 26 takes in the
    // literal's closing zero as well, so zero has two places in the draw.
    const QByteArray alphabet("MDm0123456789.-+ \r\r\r\0xXYZ", 26);
    // A second, separate statement of the strict form, to hold the link's own parser against. The
    // third character is free, and blanks are allowed around the number only.
    const QRegularExpression strict[3] = {
        QRegularExpression(QStringLiteral("^MX.[ \t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)[ \t]*\r")),
        QRegularExpression(QStringLiteral("^MY.[ \t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)[ \t]*\r")),
        QRegularExpression(QStringLiteral("^MZ.[ \t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)[ \t]*\r"))};
    const auto pick = [&](const QByteArray& from) {
        // The upper bound keeps the index inside the array even if the random number were to reach
        // 1.
        return from[std::min(static_cast<qsizetype>(random.next() * from.size()), from.size() - 1)];
    };
    ScriptedTransport unit;
    DurIraLink link(unit);
    // Kept for each axis and unequal at the start, so a value given back for the wrong axis is
    // noticed.
    qint32 last[3] = {0, -3, 9999};
    int fresh = 0, failed = 0;
    for (int i = 0; i < 5000; ++i) {
        const int axis = i % 3;
        QByteArray bytes(8, '\0');
        if (random.next() < 0.6) {
            // The number runs from -999 to 1000, four characters at most, so with head and CR the
            // reply never outgrows its eight bytes.
            const QByteArray good =
                QByteArray("M") + "XYZ"[axis] + ' ' +
                QByteArray::number(static_cast<int>(random.next() * 2000) - 999) + '\r';
            bytes.replace(0, good.size(), good);
            if (random.next() < 0.5)
                bytes[static_cast<qsizetype>(random.next() * 8) % 8] = pick(alphabet);
        } else {
            for (char& c : bytes)
                c = random.next() < 0.8 ? pick(alphabet) : static_cast<char>(random.next() * 256);
            // Without this most random replies would fail at their first letter and the later
            // checks would seldom be reached.
            if (random.next() < 0.5)
                bytes[0] = 'M';
        }
        // About one reply in twenty is a time-out instead. The bytes built above are then not
        // sent, and the reading has to fail.
        unit.replies.push_back(random.next() < 0.05 ? std::nullopt
                                                    : std::optional<Report>(reportOf(bytes)));
        const DurIraLink::Reading r = link.readProbe(axis, last[axis]);
        const QString text = QString::fromLatin1(bytes);
        if (r.outcome == Outcome::Fresh) {
            ++fresh;
            QVERIFY2(strict[axis].match(text).hasMatch(), qPrintable(text.toLatin1().toHex()));
            QVERIFY(r.problem.isEmpty());
            // Four value characters allow nothing beyond 9999.
            QVERIFY(std::abs(static_cast<qint64>(r.value)) <= 9999);
            last[axis] = r.value;
        } else {
            ++failed;
            QVERIFY(!r.problem.isEmpty());
            QCOMPARE(r.value, last[axis]);
        }
    }
    // Makes sure that both branches were exercised often; otherwise a link that refused every
    // reply would pass.
    QVERIFY2(fresh > 1000 && failed > 1000,
             qPrintable(QStringLiteral("%1 %2").arg(fresh).arg(failed)));
}

void TestDurIraLink::survivesGarbageFromUnit() {
    SimRig rig;
    rig.unit.setFixedRaw(2, 77);
    qint32 last = rig.link.ReadProbeZ(0).value;
    QCOMPARE(last, 77);
    rig.unit.setFault(Fault::Garbage);
    for (int i = 0; i < 2000; ++i) {
        const DurIraLink::Reading r = rig.link.ReadProbeZ(last);
        // A problem text is present exactly when the reading failed. Garbage may by chance have
        // the strict form, so a fresh value is allowed and becomes the one to keep.
        QCOMPARE(r.problem.isEmpty(), r.outcome == Outcome::Fresh);
        if (r.outcome == Outcome::Fresh)
            last = r.value;
        else
            QCOMPARE(r.value, last);
    }
    // Unreadable replies do not count as a lost unit, so even 2000 of them must not close it.
    QVERIFY(rig.link.isOpen());
}

int runDurIraLinkTests(int argc, char** argv) {
    TestDurIraLink t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDurIraLink.moc"
