/*
 * Checks what one display cycle makes of three raw counts: axis texts, resultant, percent shares,
 * bar fractions, overflow flags and the notice for a probe that stops answering. The tests set
 * options and readings on a fresh SessionRig, start a Display measurement where one is needed and
 * compare the result of DisplayCycle::run(). Probe runs take their counts from the simulated unit,
 * Demo runs from a scripted random sequence that moves three walks. The last counts and the walks
 * live in the session's readout, not in the cycle, so some tests stop and restart a session to see
 * what outlasts it.
 */
#include "SessionRig.h"
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "common/LocaleDates.h"
#include "model/DisplayCycle.h"

#include <QTest>
#include <cmath>

using namespace orma;
using namespace orma::test;
using Fault = SimulatedDurIra::Fault;

namespace {

// Displays the simulated unit's fixed raw readings in `range`; empty when it started.
QString startProbe(SessionRig& rig, int range, qint32 rx, qint32 ry, qint32 rz) {
    // Set before the start, so the measurement has these counts from its first reading on. The
    // text returned is that of start(), so callers take an empty one as success and must check it
    // before running a cycle.
    rig.setRaw(rx, ry, rz);
    return rig.start(MeasMode::Display, SessionRig::HidComm, range);
}

// Missing shares become an empty list, so comparing them with three expected texts fails with a
// readable difference instead of dereferencing an empty optional.
QStringList percentsOf(const DisplayCycleResult& r) {
    return r.percents ? QStringList{(*r.percents)[0], (*r.percents)[1], (*r.percents)[2]}
                      : QStringList();
}

// Empty when the fractions are missing, so a caller has to check the size before indexing.
QList<double> barsOf(const DisplayCycleResult& r) {
    return r.barFractions
               ? QList<double>{(*r.barFractions)[0], (*r.barFractions)[1], (*r.barFractions)[2]}
               : QList<double>();
}

} // namespace

// QTest pairs each slot with the _data slot of the same name and runs it once per row. QFETCH
// finds a column by its name and needs the very type given to addColumn, so the two must change
// together.
class TestDisplayCycle : public QObject {
    Q_OBJECT

private slots:
    void probeCycle_data();
    void probeCycle();
    void rangeFormatsAndOverflow_data();
    void rangeFormatsAndOverflow();
    void zeroResultantKeepsShares();
    void demoValuesAreExact();
    void demoStaysWithinScale();
    void demoOverflowReadsTheLastRawCounts();
    void demoLeavesTheRawCountsAlone();
    void resetZeroesWalks();
    void failingProbe_data();
    void failingProbe();
    void notAnsweringText_data();
    void notAnsweringText();
};

// One count is worth 1, 0.1 or 0.01 nT in range 0, 1 or 2. An axis value is count x unit x axis
// factor x filter factor, the resultant is the root of the summed squares, and a share is one
// square over that sum. The bars hold the same shares as numbers from 0 to 1.
void TestDisplayCycle::probeCycle_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("decimalMode");
    QTest::addColumn<QList<int>>("raw");
    QTest::addColumn<QList<double>>("factors"); // x, y, z, filter
    QTest::addColumn<QString>("ersatz");
    QTest::addColumn<QStringList>("axes");
    QTest::addColumn<QStringList>("percents");
    QTest::addColumn<QList<double>>("bars");

    const QList<double> ones{1, 1, 1, 1};
    QTest::newRow("2000 nT, 1234/0/0, point")
        << 1 << 1 << QList<int>{1234, 0, 0} << ones << "123.4 nT"
        << QStringList{"123.4 nT", "0.0 nT", "0.0 nT"}
        << QStringList{"100.00 %", "0.00 %", "0.00 %"} << QList<double>{1, 0, 0};
    // Decimal mode 0 puts the comma into the percent texts as well as the field values.
    QTest::newRow("2000 nT, 1234/0/0, comma")
        << 1 << 0 << QList<int>{1234, 0, 0} << ones << "123,4 nT"
        << QStringList{"123,4 nT", "0,0 nT", "0,0 nT"}
        << QStringList{"100,00 %", "0,00 %", "0,00 %"} << QList<double>{1, 0, 0};
    // 300² + 400² = 250000, so the resultant is 500 nT and the x share 90000 / 250000 = 0.36.
    // Shares go by squares: by plain values x would have 43 %.
    QTest::newRow("3-4-0 triangle")
        << 0 << 1 << QList<int>{300, 400, 0} << ones << "500 nT"
        << QStringList{"300 nT", "400 nT", "0 nT"} << QStringList{"36.00 %", "64.00 %", "0.00 %"}
        << QList<double>{0.36, 0.64, 0};
    // -999 counts x 0.01 nT keep their sign on the axis. The resultant and the shares are built
    // from squares and stay positive.
    QTest::newRow("negative in 200 nT")
        << 2 << 1 << QList<int>{-999, 0, 0} << ones << "9.99 nT"
        << QStringList{"-9.99 nT", "0.00 nT", "0.00 nT"}
        << QStringList{"100.00 %", "0.00 %", "0.00 %"} << QList<double>{1, 0, 0};
    // The filter factor makes 5 and -5 counts 2.5 and -2.5 nT, shown as 3 and -3; rounding halves
    // to even would show 2 and -2. The resultant is the root of 12.5, about 3.54, shown as 4.
    QTest::newRow("factors, halves away from zero")
        << 0 << 1 << QList<int>{5, -5, 0} << QList<double>{1, 1, 1, 0.5} << "4 nT"
        << QStringList{"3 nT", "-3 nT", "0 nT"} << QStringList{"50.00 %", "50.00 %", "0.00 %"}
        << QList<double>{0.5, 0.5, 0};
    // The counts are 10, 20 and 30 nT before the axis factors and 20, 10 and 30 nT after them. The
    // squares add up to 1400, whose root is 37.42, and x has 400 / 1400 = 28.57 %.
    QTest::newRow("axis factors") << 1 << 1 << QList<int>{100, 200, 300}
                                  << QList<double>{2, 0.5, 1, 1} << "37.4 nT"
                                  << QStringList{"20.0 nT", "10.0 nT", "30.0 nT"}
                                  << QStringList{"28.57 %", "7.14 %", "64.29 %"}
                                  << QList<double>{400.0 / 1400, 100.0 / 1400, 900.0 / 1400};
    // Overflow replaces the text of the axis and of the resultant, while the shares are still
    // worked out from the reading.
    QTest::newRow("x 3000 overflows")
        << 0 << 1 << QList<int>{3000, 0, 0} << ones << "OVERFLOW"
        << QStringList{"OVERFLOW", "0 nT", "0 nT"} << QStringList{"100.00 %", "0.00 %", "0.00 %"}
        << QList<double>{1, 0, 0};
    QTest::newRow("x 2999 shows") << 0 << 1 << QList<int>{2999, 0, 0} << ones << "2999 nT"
                                  << QStringList{"2999 nT", "0 nT", "0 nT"}
                                  << QStringList{"100.00 %", "0.00 %", "0.00 %"}
                                  << QList<double>{1, 0, 0};
    // 9999 counts are 99.99 nT here, so the squares are 9, 16 and 9998.0001. One overflowing axis
    // is enough to mark the resultant, but the other two keep their values.
    QTest::newRow("z overflows, others show")
        << 2 << 1 << QList<int>{300, 400, 9999} << ones << "OVERFLOW"
        << QStringList{"3.00 nT", "4.00 nT", "OVERFLOW"}
        << QStringList{"0.09 %", "0.16 %", "99.75 %"}
        << QList<double>{9.0 / 10023.0001, 16.0 / 10023.0001, 9998.0001 / 10023.0001};
    QTest::newRow("negative raw is no overflow")
        << 0 << 1 << QList<int>{-999, 0, 0} << ones << "999 nT"
        << QStringList{"-999 nT", "0 nT", "0 nT"} << QStringList{"100.00 %", "0.00 %", "0.00 %"}
        << QList<double>{1, 0, 0};
}

void TestDisplayCycle::probeCycle() {
    QFETCH(int, range);
    QFETCH(int, decimalMode);
    QFETCH(QList<int>, raw);
    QFETCH(QList<double>, factors);
    QFETCH(QString, ersatz);
    QFETCH(QStringList, axes);
    QFETCH(QStringList, percents);
    QFETCH(QList<double>, bars);

    SessionRig rig;
    rig.app.DecimalMode = static_cast<short>(decimalMode);
    for (int i = 0; i < 3; ++i)
        rig.app.Factors.RangeFactor[i] = static_cast<float>(factors[i]);
    rig.app.Factors.FilterFactor = static_cast<float>(factors[3]);
    rig.app.Factors.FactorX = 0.0f; // the cycle refreshes the working factors itself
    QVERIFY(startProbe(rig, range, raw[0], raw[1], raw[2]).isEmpty());

    DisplayCycle cycle(rig.session);
    const DisplayCycleResult r = cycle.run();
    QCOMPARE(r.ersatzFSt, ersatz);
    QCOMPARE((QStringList{r.axisTexts[0], r.axisTexts[1], r.axisTexts[2]}), axes);
    QCOMPARE(percentsOf(r), percents);
    const QList<double> got = barsOf(r);
    // Guards the indexing below: without fractions the list is empty.
    QCOMPARE(got.size(), 3);
    // The tolerance of 1e-4 equals 0.01 %, the last digit the percent texts show.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(got[i] - bars[i]) < 1e-4, qPrintable(QString::number(got[i])));
    // The read-out keeps the raw readings as they came.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.session.readout().lastRaw(i), std::optional<qint32>(raw[i]));
    // With a probe that has answered from the start there is nothing to report, so the status
    // stays unset rather than empty.
    QVERIFY(!r.status);
    QVERIFY(!r.alarm);
}

// The overflow limit is a number of counts, not of nT: 3000 counts overflow in each range, whether
// they stand for 3000, 300 or 30 nT. The row names give the range's full scale and then the count.
// The small count of 7 checks the leading zero and the number of decimals.
void TestDisplayCycle::rangeFormatsAndOverflow_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("rawX");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("ersatz");
    QTest::newRow("20000: 2999") << 0 << 2999 << "2999 nT"
                                 << "2999 nT";
    QTest::newRow("20000: 3000") << 0 << 3000 << "OVERFLOW"
                                 << "OVERFLOW";
    QTest::newRow("20000: 7") << 0 << 7 << "7 nT"
                              << "7 nT";
    QTest::newRow("2000: 2999") << 1 << 2999 << "299.9 nT"
                                << "299.9 nT";
    QTest::newRow("2000: 3000") << 1 << 3000 << "OVERFLOW"
                                << "OVERFLOW";
    QTest::newRow("2000: 7") << 1 << 7 << "0.7 nT"
                             << "0.7 nT";
    QTest::newRow("200: 2999") << 2 << 2999 << "29.99 nT"
                               << "29.99 nT";
    QTest::newRow("200: 3000") << 2 << 3000 << "OVERFLOW"
                               << "OVERFLOW";
    QTest::newRow("200: 7") << 2 << 7 << "0.07 nT"
                            << "0.07 nT";
}

void TestDisplayCycle::rangeFormatsAndOverflow() {
    QFETCH(int, range);
    QFETCH(int, rawX);
    QFETCH(QString, x);
    QFETCH(QString, ersatz);
    SessionRig rig;
    rig.app.DecimalMode = 1;
    QVERIFY(startProbe(rig, range, rawX, 0, 0).isEmpty());
    DisplayCycle cycle(rig.session);
    const DisplayCycleResult r = cycle.run();
    QCOMPARE(r.axisTexts[0], x);
    QCOMPARE(r.ersatzFSt, ersatz);
    // The flag has to agree with the text, so the expected flag is derived from the expected text
    // instead of having a column of its own.
    QCOMPARE(r.overflow[0], x == QLatin1String("OVERFLOW"));
}

// With a resultant of 0 a share would be 0 / 0. The cycle then leaves percents and fractions
// unset, which a caller can tell from real shares of 0 %, while the field values are still written
// as zeros.
void TestDisplayCycle::zeroResultantKeepsShares() {
    // Indexed by range: the number of decimals equals the range index.
    const QStringList zeros{"0 nT", "0.0 nT", "0.00 nT"};
    for (int range = 0; range < 3; ++range) {
        SessionRig rig;
        rig.app.DecimalMode = 1;
        QVERIFY(startProbe(rig, range, 0, 0, 0).isEmpty());
        DisplayCycle cycle(rig.session);
        const DisplayCycleResult r = cycle.run();
        QCOMPARE(r.ersatzFSt, zeros[range]);
        for (const QString& text : r.axisTexts)
            QCOMPARE(text, zeros[range]);
        QVERIFY(!r.percents);
        QVERIFY(!r.barFractions);
    }
}

// A draw u moves a walk by (u - 0.5) x 0.1, so 0.7 gives +0.02. A walk w then sets the scale to 1
// - |w + 0.5| of the range, 0.48 for w = 0.02, and a second draw v picks the value within it. The
// cycle draws the three steps first and the three values after them, so changing that order
// changes every number expected here.
void TestDisplayCycle::demoValuesAreExact() {
    SessionRig rig;
    rig.app.DecimalMode = 1;
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 0).isEmpty());
    // u1, u2, u3 move the walks by +0.02, -0.02, +0.04; then v for x, y, z.
    rig.random = FixedRandom({0.7, 0.3, 0.9, 0.25, 0.5, 0.999});
    DisplayCycle cycle(rig.session);
    const DisplayCycleResult r = cycle.run();
    QCOMPARE(rig.session.readout().displayWalk()[0], 0.02f);
    QCOMPARE(rig.session.readout().displayWalk()[1], -0.02f);
    QCOMPARE(rig.session.readout().displayWalk()[2], 0.04f);
    // 0.48 x 20000 x 0.25; 0.52 x 20000 x 0.8 x 0.5; 0.46 x 20000 x 0.1 x 0.999.
    QCOMPARE(r.axisTexts[0], QStringLiteral("2400 nT"));
    QCOMPARE(r.axisTexts[1], QStringLiteral("4160 nT"));
    QCOMPARE(r.axisTexts[2], QStringLiteral("919 nT"));
    // 2400² + 4160² + 919.08² is about 23.91 million, whose root is 4889.8. The x share checked
    // below is 5.76 / 23.91 million.
    QCOMPARE(r.ersatzFSt, QStringLiteral("4890 nT"));
    QVERIFY(std::abs(r.reading.z - 919.08f) < 0.01f);
    QVERIFY(r.percents);
    QCOMPARE((*r.percents)[0], QStringLiteral("24.09 %"));
}

void TestDisplayCycle::demoStaysWithinScale() {
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 0).isEmpty());
    // Seven numbers against six draws a cycle, so every number meets every role.
    rig.random = FixedRandom({0.0, 0.999, 0.62, 0.13, 0.5, 0.87, 0.31});
    DisplayCycle cycle(rig.session);
    // 300 cycles take 1800 draws. As 7 and 6 have no common factor, the sequence starts one place
    // further on in each cycle and repeats its pairing only after seven.
    for (int i = 0; i < 300; ++i) {
        const DisplayCycleResult r = cycle.run();
        // Read after run(), so these are the walks this cycle's reading was made with. A walk of 0
        // gives a scale of 10000 nT, -0.5 the full 20000 nT and 0.5 gives 0.
        const auto w = rig.session.readout().displayWalk();
        const double scale[3] = {20000.0 * std::abs(1.0 - std::abs(w[0] + 0.5)),
                                 20000.0 * std::abs(1.0 - std::abs(w[1] + 0.5)),
                                 20000.0 * std::abs(1.0 - std::abs(w[2] + 0.5))};
        // The reading is a float and the bound a double, so the factor 1.000001 leaves room for
        // rounding when a draw of 0.999 comes close to the bound.
        QVERIFY(r.reading.x >= 0.0f && r.reading.x <= scale[0] * 1.000001);
        QVERIFY(r.reading.y >= 0.0f && r.reading.y <= 0.8 * scale[1] * 1.000001);
        QVERIFY(r.reading.z >= 0.0f && r.reading.z <= 0.1 * scale[2] * 1.000001);
    }
}

// Demo judges overflow on the raw counts the probe gave last, in an earlier measurement.
void TestDisplayCycle::demoOverflowReadsTheLastRawCounts() {
    SessionRig rig;
    // Only y reaches the limit of 3000 counts; z stays one count below it. The marks seen later in
    // Demo can therefore be traced to the counts of their own axes.
    QVERIFY(startProbe(rig, 0, 5, 3000, 2999).isEmpty());
    // The cycle has to run once for the readout to take over the counts, which must then outlast
    // both the stop and the Demo start.
    DisplayCycle(rig.session).run();
    rig.session.stop();
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 0).isEmpty());
    DisplayCycle cycle(rig.session);
    const DisplayCycleResult r = cycle.run();
    QCOMPARE(r.axisTexts[1], QStringLiteral("OVERFLOW"));
    QCOMPARE(r.ersatzFSt, QStringLiteral("OVERFLOW"));
    QVERIFY(r.axisTexts[0].endsWith(QStringLiteral(" nT")));
    QVERIFY(r.axisTexts[2].endsWith(QStringLiteral(" nT")));
}

void TestDisplayCycle::demoLeavesTheRawCountsAlone() {
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 1).isEmpty());
    // Cleared after the start, so the log shows only what the cycle itself asks of the unit.
    rig.unit.clearLog();
    DisplayCycle(rig.session).run();
    QVERIFY(!rig.session.readout().lastRaw(0));
    QVERIFY(rig.unit.callLog().isEmpty()); // no exchange with the DUR-Ira
    rig.session.stop();

    // Second half: counts left by a real measurement must come through a Demo cycle unchanged, the
    // negative one included.
    QVERIFY(startProbe(rig, 1, -12, 34, 0).isEmpty());
    DisplayCycle(rig.session).run();
    rig.session.stop();
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 1).isEmpty());
    rig.unit.clearLog();
    DisplayCycle(rig.session).run();
    QCOMPARE(rig.session.readout().lastRaw(0), std::optional<qint32>(-12));
    QCOMPARE(rig.session.readout().lastRaw(1), std::optional<qint32>(34));
    QVERIFY(rig.unit.callLog().isEmpty());
}

void TestDisplayCycle::resetZeroesWalks() {
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 1).isEmpty());
    // Each draw is 0.9, so a walk rises by 0.04 a cycle and stands at about 0.08 after two.
    rig.random = FixedRandom({0.9});
    DisplayCycle cycle(rig.session);
    cycle.run();
    cycle.run();
    QVERIFY(rig.session.readout().displayWalk()[0] > 0.07f);
    // reset() clears the cycle's last result. The walks belong to the readout and are zeroed by
    // the next start, as the checks below show.
    cycle.reset();
    QCOMPARE(cycle.last().resultant, 0.0f);
    rig.session.stop();
    // The walk outlasts the stop; the next measurement starts it from 0.
    QVERIFY(rig.session.readout().displayWalk()[0] > 0.07f);
    QVERIFY(rig.start(MeasMode::Display, SessionRig::Demo, 1).isEmpty());
    QCOMPARE(rig.session.readout().displayWalk(), (std::array<float, 3>{}));
}

// The column holds the fault as a plain int, cast back in the test. Different faults lead to the
// same sentence, since the notice tells that and since when the probe is silent, not why.
void TestDisplayCycle::failingProbe_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unplugged, German")
        << int(Fault::Unplugged) << 0 << "Sonde antwortet nicht seit 10:11:13";
    QTest::newRow("probe missing, German")
        << int(Fault::ProbeMissing) << 0 << "Sonde antwortet nicht seit 10:11:13";
    QTest::newRow("no reply, English")
        << int(Fault::NoReply) << 1 << "Probe not answering since 10:11:13";
    QTest::newRow("unplugged, English")
        << int(Fault::Unplugged) << 1 << "Probe not answering since 10:11:13";
}

namespace {

// The texts of a shipped language file, as the program activates them.
bool useLanguage(AppState& app, int language) {
    // The table starts from the built-in German texts and the file is loaded over it. The app is
    // changed only after a successful load, so a failed one leaves its texts and language index
    // alone.
    TextTableData table = builtinGermanTexts();
    const QString path = sourceDir() + QStringLiteral("/lang/") + languageFileName(language);
    if (LoadLanguage(path, table).error)
        return false;
    ActivateLanguage(table, app.TextTable);
    app.LanguageIndex = static_cast<short>(language);
    return true;
}

} // namespace

// Takes one cycle object through good, failing, still failing and recovered readings. The order
// matters: the first good cycle supplies the values that are held during the failure, and the
// return message depends on a failure before it.
void TestDisplayCycle::failingProbe() {
    QFETCH(int, fault);
    QFETCH(int, language);
    QFETCH(QString, expected);
    SessionRig rig;
    QVERIFY(useLanguage(rig.app, language));
    rig.app.DecimalMode = 1;
    QVERIFY(startProbe(rig, 1, 1234, -56, 7).isEmpty());
    DisplayCycle cycle(rig.session);
    const DisplayCycleResult first = cycle.run();
    QCOMPARE(first.axisTexts[0], QStringLiteral("123.4 nT"));
    QVERIFY(!first.status);

    rig.unit.setFault(static_cast<Fault>(fault));
    rig.step();
    const DisplayCycleResult failing = cycle.run();
    // The last usable values go on.
    QCOMPARE(failing.axisTexts, first.axisTexts);
    QCOMPARE(failing.ersatzFSt, first.ersatzFSt);
    QCOMPARE(failing.status, std::optional<QString>(expected));
    QVERIFY(!failing.problem.isEmpty());
    QVERIFY(failing.alarm);
    // The failed exchange must not overwrite or clear the raw counts either.
    QCOMPARE(rig.session.readout().lastRaw(0), std::optional<qint32>(1234));

    // Still failing a minute later: the time it began stays.
    rig.step(60);
    QCOMPARE(cycle.run().status, std::optional<QString>(expected));

    rig.unit.setFault(Fault::None);
    // Only x is changed: 1000 counts in the 2000 nT range are 100.0 nT, which proves that the
    // value is new and not the held 123.4 nT.
    rig.unit.setFixedRaw(0, 1000);
    rig.step();
    const DisplayCycleResult back = cycle.run();
    QCOMPARE(back.axisTexts[0], QStringLiteral("100.0 nT"));
    QCOMPARE(back.status, std::optional<QString>(rig.app.T(168)));
    QVERIFY(back.problem.isEmpty());
    QVERIFY(!back.alarm);
    QVERIFY(!cycle.run().status); // said once, then left alone
}

void TestDisplayCycle::notAnsweringText_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QDateTime>("since");
    QTest::addColumn<QString>("expected");
    const QDateTime t(QDate(2024, 3, 5), QTime(10, 11, 12));
    QTest::newRow("German") << 0 << t << "Sonde antwortet nicht seit 10:11:12";
    QTest::newRow("English") << 1 << t << "Probe not answering since 10:11:12";
    QTest::newRow("Spanish") << 3 << t << "La sonda no responde desde 10:11:12";
    // A failure that began on another day than the sample gets its date before the time; on the
    // same day the time alone is enough.
    QTest::newRow("the day before") << 1 << t.addDays(-1)
                                    << QStringLiteral("Probe not answering since %1 10:11:12")
                                           .arg(LocaleDates::date(QDate(2024, 3, 4)));
}

// Text 58 of the language file in use, with the time the probe stopped answering.
void TestDisplayCycle::notAnsweringText() {
    QFETCH(int, language);
    QFETCH(QDateTime, since);
    QFETCH(QString, expected);
    SessionRig rig;
    QVERIFY(useLanguage(rig.app, language));
    // No measurement is started. The notice is built from the sample alone, whose own time decides
    // what counts as the same day.
    ProbeSample sample;
    sample.at = QDateTime(QDate(2024, 3, 5), QTime(10, 12, 0));
    sample.failingSince = since;
    QCOMPARE(rig.session.readout().noticeFor(sample), expected);
}

// The shared main creates the QApplication before calling this and adds the result to its exit
// code, so 0 has to mean that no test failed.
int runDisplayCycleTests(int argc, char** argv) {
    TestDisplayCycle t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDisplayCycle.moc"
