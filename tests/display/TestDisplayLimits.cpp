/*
 * Checks how a resultant is judged and kept: the class a limit set gives it, its place and the
 * limits' places on a logarithmic bar, and the highest value of a run. The first three are plain
 * calculations fed from data tables. The maximum is tested on a live session, where calling
 * Timer2_Timer() by hand stands for one tick of the display and the rig's clock supplies the time.
 * A default LimitChoice means that no set is chosen, and then there is neither a verdict nor a
 * scale.
 */
#include "SessionRig.h"
#include "base/AppState.h"
#include "design/ClassColour.h"
#include "model/DisplayRun.h"
#include "model/FieldVerdict.h"
#include "model/ResultantBarScale.h"

#include <QSignalSpy>
#include <QTest>

using namespace orma;
using namespace orma::test;

// The logic behind the display's judgement of the resultant: its class, the bar's scale among
// the limits, and the highest value of a run.
class TestDisplayLimits : public QObject {
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void barScale_data();
    void barScale();
    void markPlaces_data();
    void markPlaces();
    void maxHoldRisesKeepsItsTimeAndResets();
    void maxHoldSkipsWhatIsNoReading();
};

// A value belongs to the higher class only when it is above the limit: 20.0 nT is still class 0,
// 20.5 nT is class 1. With limits of 20, 100 and 500 nT, 345 nT passes two of them and is class 2.
void TestDisplayLimits::verdict_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<double>("nT");
    QTest::addColumn<int>("cls");
    QTest::addColumn<QString>("name");
    // The column type is int, so the enum values are cast here and back in the test. The field
    // values need their decimal point, because a QTest column of double does not take an int.
    const int bio = int(LimitSet::BuildingBiology), epi = int(LimitSet::Epidemiological),
              swiss = int(LimitSet::SwissInstallation);
    QTest::newRow("bio, a quiet bedroom") << bio << 13.0 << 0 << "keine Anomalie";
    QTest::newRow("bio, on the first limit") << bio << 20.0 << 0 << "keine Anomalie";
    QTest::newRow("bio, weak") << bio << 20.5 << 1 << "schwache Anomalie";
    QTest::newRow("bio, strong") << bio << 345.0 << 2 << "starke Anomalie";
    QTest::newRow("bio, the survey's 945 nT") << bio << 945.0 << 3 << "extreme Anomalie";
    QTest::newRow("epidemiology, below") << epi << 120.0 << 0 << "unter 300 nT (Epidemiologie)";
    QTest::newRow("epidemiology, between the marks")
        << epi << 350.0 << 1 << "über 300 nT (Epidemiologie)";
    QTest::newRow("epidemiology, above both") << epi << 401.0 << 2 << "über 400 nT (Epidemiologie)";
    QTest::newRow("Swiss, above") << swiss << 1200.0 << 1 << "über 1000 nT (Schweiz, NISV)";
}

void TestDisplayLimits::verdict() {
    QFETCH(int, set);
    QFETCH(double, nT);
    QFETCH(int, cls);
    QFETCH(QString, name);
    SessionRig rig;
    const LimitChoice limits{LimitSet(set), 1000};
    const std::optional<Verdict> v = FieldVerdict::of(limits, nT, rig.app);
    QVERIFY(v);
    QCOMPARE(v->cls, cls);
    QCOMPARE(v->name, name);
    // The colour depends on the class and on how many classes the set has, so the same class
    // number may look different in another set.
    QCOMPARE(v->colour, classColour(cls, FieldLimits::classCount(limits)));
    // Without a set nothing is judged.
    QVERIFY(!FieldVerdict::of({}, nT, rig.app));
}

// Building biology on the 20000 nT range: the bar runs from 10 nT (the decade below 20 nT) to
// 20000 nT, 3.301 decades on a logarithmic scale.
void TestDisplayLimits::barScale_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("fullScale");
    QTest::addColumn<double>("nT");
    QTest::addColumn<double>("fraction");
    const int bio = int(LimitSet::BuildingBiology), epi = int(LimitSet::Epidemiological),
              swiss = int(LimitSet::SwissInstallation);
    // The scale's length, log10(20000 / 10). A value's fraction is log10(value / start) divided by
    // this length and held between 0 and 1, so 0 nT never reaches the bar as a logarithm.
    const double decades = std::log10(2000.0);
    QTest::newRow("nothing") << bio << 20000 << 0.0 << 0.0;
    QTest::newRow("below the first decade") << bio << 20000 << 7.0 << 0.0;
    QTest::newRow("at the scale's start") << bio << 20000 << 10.0 << 0.0;
    QTest::newRow("decade edge 100 nT") << bio << 20000 << 100.0 << 1.0 / decades;
    QTest::newRow("decade edge 1000 nT") << bio << 20000 << 1000.0 << 2.0 / decades;
    QTest::newRow("decade edge 10000 nT") << bio << 20000 << 10000.0 << 3.0 / decades;
    QTest::newRow("the range's end") << bio << 20000 << 20000.0 << 1.0;
    QTest::newRow("above the range's end") << bio << 20000 << 26000.0 << 1.0;
    // The start lies strictly below the lowest limit, otherwise that limit would sit on the bar's
    // edge. An own limit of 100 nT starts the bar at 10 nT, so 100 nT stands at 1 / 2.301 = 0.435.
    QTest::newRow("a limit on a decade starts the decade below it")
        << int(LimitSet::User) << 2000 << 100.0 << std::log10(10.0) / std::log10(200.0);
    // The lowest limit is 300 nT, so the bar runs from 100 to 2000 nT and 300 nT stands at 0.477 /
    // 1.301 = 0.367.
    QTest::newRow("epidemiology on 2000 nT: from 100 nT")
        << epi << 2000 << 300.0 << std::log10(3.0) / std::log10(20.0);
    // No limit within the 200 nT range: the grid legend's start, 1 nT.
    QTest::newRow("Swiss limit beyond 200 nT") << swiss << 200 << 10.0 << 1.0 / std::log10(200.0);
}

void TestDisplayLimits::barScale() {
    QFETCH(int, set);
    QFETCH(int, fullScale);
    QFETCH(double, nT);
    QFETCH(double, fraction);
    // The 100 is the own limit and counts only for the User rows; the other sets bring their own
    // limits.
    const std::optional<ResultantBarScale> scale =
        ResultantBarScale::forLimits({LimitSet(set), 100}, fullScale);
    QVERIFY(scale);
    QVERIFY2(std::abs(scale->fraction(nT) - fraction) < 1e-9,
             qPrintable(QString::number(scale->fraction(nT))));
    QVERIFY(!ResultantBarScale::forLimits({}, fullScale));
}

void TestDisplayLimits::markPlaces_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("fullScale");
    QTest::addColumn<QList<double>>("places"); // < 0: beyond the range
    const int bio = int(LimitSet::BuildingBiology);
    const double d = std::log10(2000.0);
    // The limits 20, 100 and 500 nT are 2, 10 and 50 times the start of 10 nT.
    QTest::newRow("building biology on 20000 nT")
        << bio << 20000
        << QList<double>{std::log10(2.0) / d, std::log10(10.0) / d, std::log10(50.0) / d};
    QTest::newRow("building biology on 200 nT: 500 nT beyond")
        << bio << 200
        << QList<double>{std::log10(2.0) / std::log10(20.0), std::log10(10.0) / std::log10(20.0),
                         -1.0};
    // A limit exactly at the full scale is still within the range and gets its mark at the very
    // end.
    QTest::newRow("own value at the full scale")
        << int(LimitSet::User) << 2000 << QList<double>{1.0};
}

void TestDisplayLimits::markPlaces() {
    QFETCH(int, set);
    QFETCH(int, fullScale);
    QFETCH(QList<double>, places);
    const LimitChoice limits{LimitSet(set), 2000};
    const std::optional<ResultantBarScale> scale = ResultantBarScale::forLimits(limits, fullScale);
    QVERIFY(scale);
    const QList<LimitMark> marks = FieldLimits::marks(limits);
    // Has to hold before the loop, which indexes both lists with the same i.
    QCOMPARE(marks.size(), places.size());
    for (qsizetype i = 0; i < marks.size(); ++i) {
        // Unlike fraction(), which holds a value above the range at 1, markFraction() returns
        // nothing for a limit beyond it, so no mark is put at a wrong place.
        const std::optional<double> at = scale->markFraction(marks[i].nT);
        if (places[i] < 0) {
            QVERIFY(!at);
            continue;
        }
        QVERIFY(at);
        QVERIFY2(std::abs(*at - places[i]) < 1e-9, qPrintable(QString::number(*at)));
    }
}

void TestDisplayLimits::maxHoldRisesKeepsItsTimeAndResets() {
    SessionRig rig;
    // The reference and the spy are used across a stop and a restart, so the test relies on the
    // session keeping the same DisplayRun.
    DisplayRun& run = rig.session.displayRun();
    QSignalSpy changed(&run, &DisplayRun::maxHoldChanged);
    rig.setRaw(300, 400, 0); // 500 nT on the 20000 nT range
    QVERIFY(rig.start(MeasMode::Display, SessionRig::HidComm, 0).isEmpty());
    // Starting alone gives no maximum; the first tick does.
    QVERIFY(!run.maxHold());
    run.Timer2_Timer();
    QVERIFY(run.maxHold());
    QCOMPARE(run.maxHold()->nT, 500.0f);
    const QDateTime first = run.maxHold()->at;
    QCOMPARE(first, rig.clock.now());

    // A lower value keeps the maximum and its time.
    rig.step(5);
    rig.setRaw(30, 40, 0);
    run.Timer2_Timer();
    QCOMPARE(run.maxHold()->nT, 500.0f);
    QCOMPARE(run.maxHold()->at, first);

    // A higher one takes over with its own time.
    rig.step(5);
    rig.setRaw(600, 800, 0);
    run.Timer2_Timer();
    QCOMPARE(run.maxHold()->nT, 1000.0f);
    // The two steps of 5 seconds add up to 10, so the time is that of the higher reading and not
    // of the first one.
    QCOMPARE(run.maxHold()->at, first.addSecs(10));

    // Reset: the next reading is the new maximum, however low.
    const qsizetype before = changed.size();
    run.resetMaxHold();
    QVERIFY(!run.maxHold());
    QCOMPARE(changed.size(), before + 1);
    rig.step();
    rig.setRaw(3, 4, 0);
    run.Timer2_Timer();
    QCOMPARE(run.maxHold()->nT, 5.0f);

    // A new start begins without one.
    rig.session.stop();
    // The 5 nT held until now must be gone after the start, before any tick has replaced them.
    QVERIFY(rig.start(MeasMode::Display, SessionRig::HidComm, 0).isEmpty());
    QVERIFY(!run.maxHold());
}

void TestDisplayLimits::maxHoldSkipsWhatIsNoReading() {
    SessionRig rig;
    DisplayRun& run = rig.session.displayRun();
    // A valid maximum of 50 nT has to exist first, so the overflowing reading has something it
    // could wrongly replace.
    rig.setRaw(30, 40, 0);
    QVERIFY(rig.start(MeasMode::Display, SessionRig::HidComm, 0).isEmpty());
    run.Timer2_Timer();
    QCOMPARE(run.maxHold()->nT, 50.0f);
    // An overflowing axis reads far more, but it is no value within the range.
    rig.step();
    // 3000 counts are the lowest count that overflows, here equal to 3000 nT.
    rig.setRaw(3000, 0, 0);
    run.Timer2_Timer();
    QCOMPARE(run.maxHold()->nT, 50.0f);
}

// Called by the folder's main, which owns the QApplication and sums up the results.
int runDisplayLimitsTests(int argc, char** argv) {
    TestDisplayLimits t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDisplayLimits.moc"
