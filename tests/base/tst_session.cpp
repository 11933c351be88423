// The measurement session on its own, without any window: the one read-out of the probe, its
// failure state, the settings snapshot and the saved state.
#include "SessionRig.h"

#include <QtTest>
#include <array>

using namespace orma;
using Fault = SimulatedDurIra::Fault;
using Outcome = DurIraLink::ReadingOutcome;

Q_DECLARE_METATYPE(Outcome)

namespace {

// HIDComm, 2000 nT, HP 2 kHz unless said otherwise.
struct Rig : test::SessionRig {
    using SessionRig::SessionRig;
    void startProbe(int range = 1, int filter = 2) { start(MeasMode::Recording, 1, range, filter); }
};

// A clock a second further on every time it is asked, so the order of what the read-out
// stamps shows in the times.
class CountingClock final : public Clock {
public:
    QDateTime now() const override { return time = time.addSecs(1); }
    mutable QDateTime time{QDate(2024, 3, 5), QTime(10, 0, 0)};
};

// A read-out on a simulated unit whose axes x, y, z each play their own fault.
struct AxisFaultRig {
    AppState app;
    CountingClock clock;
    test::FixedRandom random;
    SeededRandom unitRandom{3};
    SimulatedDurIra unit{unitRandom};
    DurIraLink link{unit};
    ProbeReadout readout{app, link, clock, random};
    MeasurementSettings settings = MeasurementSettings::fromSelections(app, 1, 1, 0, 0, 0);
    std::array<Fault, 3> faults{};
    int calls = 0;

    AxisFaultRig() {
        readout.restart(settings);
        // Every axis reading is a write and a read: two calls on the unit.
        unit.setFaultSource([this] { return faults[static_cast<std::size_t>(calls++ / 2 % 3)]; });
    }
    ProbeSample read(std::array<Fault, 3> axisFaults) {
        faults = axisFaults;
        calls = 0;
        return readout.read(settings, app.Factors, DemoSource::Display);
    }
};

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    // After the unit or the probe comes back, range and filter go out again before a reading
    // is used: a unit that lost power would otherwise measure in its default range.
    void reconnectingRestoresRangeAndFilter_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("unplugged") << int(Fault::Unplugged);
        QTest::newRow("probe missing") << int(Fault::ProbeMissing);
        QTest::newRow("no reply") << int(Fault::NoReply);
        QTest::newRow("garbage") << int(Fault::Garbage);
    }

    void reconnectingRestoresRangeAndFilter() {
        QFETCH(int, fault);
        Rig rig;
        rig.startProbe(1, 2);
        QVERIFY(rig.session.read(DemoSource::Recording).fresh);
        rig.unit.setFault(Fault(fault));
        for (int i = 0; i < 3; ++i) {
            rig.step();
            const ProbeSample s = rig.session.read(DemoSource::Recording);
            QVERIFY(!s.fresh);
            QVERIFY(!s.neverRead);
            QCOMPARE(s.failingSince, rig.clock.time.addSecs(-i));
        }
        rig.unit.setFault(Fault::None);
        rig.step();
        const std::size_t before = rig.unit.writtenReports().size();
        const ProbeSample back = rig.session.read(DemoSource::Recording);
        QVERIFY(back.fresh);
        QVERIFY(back.recovered);
        QCOMPARE(rig.unit.rangeIndex(), 1);
        QCOMPARE(rig.unit.filterIndex(), 2);
        // Three readings, range and filter, then the three readings that count.
        QVERIFY(rig.unit.writtenReports().size() >= before + 8);
        // The next second is an ordinary one.
        rig.step();
        const std::size_t steady = rig.unit.writtenReports().size();
        const ProbeSample next = rig.session.read(DemoSource::Recording);
        QVERIFY(next.fresh && !next.recovered);
        QCOMPARE(rig.unit.writtenReports().size(), steady + 3);
    }

    // A measurement that never had an answer has no reading to show, and "since" belongs to
    // the measurement that is running, not to an earlier one.
    void aReadingThatWasNeverMadeIsNoReading() {
        Rig rig;
        rig.unit.setFault(Fault::Unplugged);
        rig.startProbe();
        const QDateTime firstStart = rig.clock.time;
        ProbeSample s = rig.session.read(DemoSource::Display);
        QVERIFY(!s.fresh);
        QVERIFY(s.neverRead);
        QCOMPARE(s.failingSince, firstStart);

        rig.step(30);
        rig.session.stop();
        rig.startProbe();
        s = rig.session.read(DemoSource::Display);
        QVERIFY(s.neverRead);
        QCOMPARE(s.failingSince, rig.clock.time);

        // Once the probe answered, a later failure keeps the last usable value to show.
        rig.unit.setFault(Fault::None);
        rig.step(2);
        QVERIFY(rig.session.read(DemoSource::Display).fresh);
        rig.unit.setFault(Fault::ProbeMissing);
        rig.step();
        s = rig.session.read(DemoSource::Display);
        QVERIFY(!s.fresh);
        QVERIFY(!s.neverRead);
    }

    // The read-out's one record of the probe failing: since the first reading without a fresh
    // value, with the latest kind and reason; a fresh reading ends it, a new measurement
    // forgets it.
    void oneRecordSaysWhetherAndSinceWhenTheProbeFails() {
        Rig rig;
        rig.startProbe();
        QVERIFY(rig.session.read(DemoSource::Recording).fresh);
        const ProbeFailure& failure = rig.session.readout().failure();
        QVERIFY(!failure.failing());

        rig.unit.setFault(Fault::NoReply);
        rig.step();
        const QDateTime began = rig.clock.time;
        ProbeSample s = rig.session.read(DemoSource::Recording);
        QCOMPARE(failure.since, began);
        QCOMPARE(failure.kind, Outcome::Failed);
        QVERIFY2(failure.message.english.startsWith(QLatin1String("z reading: ")) &&
                     failure.message.english.contains(QLatin1String("no reply")),
                 qPrintable(failure.message.english));

        rig.unit.setFault(Fault::ProbeMissing);
        rig.step();
        s = rig.session.read(DemoSource::Recording);
        QVERIFY(failure.failing());
        QCOMPARE(failure.since, began);
        QCOMPARE(failure.lastAt, rig.clock.time);
        QCOMPARE(failure.kind, Outcome::Failed);
        QVERIFY2(failure.message.english.contains(QLatin1String("no probe")),
                 qPrintable(failure.message.english));
        QCOMPARE(s.failingSince, began);
        QCOMPARE(s.problem.english, failure.message.english);

        rig.unit.setFault(Fault::None);
        rig.step();
        s = rig.session.read(DemoSource::Recording);
        QVERIFY(s.fresh && s.recovered);
        QCOMPARE(s.failedFrom, began);
        QCOMPARE(s.failedUntil, rig.clock.time.addSecs(-1));
        QVERIFY(s.problem.isEmpty());
        QVERIFY(!failure.failing());

        rig.unit.setFault(Fault::NoReply);
        rig.step();
        QVERIFY(!rig.session.read(DemoSource::Recording).fresh);
        rig.session.stop();
        rig.step(10);
        rig.startProbe();
        QVERIFY(!failure.failing());
        QCOMPARE(rig.session.read(DemoSource::Recording).failingSince, rig.clock.time);
    }

    // A failure begins with the axes that failed last in a row: an axis that answers after a
    // failing one ends that one's row, and a reading whose last axis answered began failing
    // when it was taken. The clock moves on at every look, so the times tell which look it was.
    void aFailureBeginsWithTheAxesThatFailedLast_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("sinceAfterReading"); // seconds after the reading's own time
        QTest::addColumn<Outcome>("kind");
        QTest::addColumn<QString>("axis");
        const int ok = int(Fault::None);
        const int silent = int(Fault::NoReply);
        const int noProbe = int(Fault::ProbeMissing);
        QTest::newRow("all three") << silent << silent << silent << 1 << Outcome::Failed << "z";
        QTest::newRow("y and z") << ok << silent << noProbe << 1 << Outcome::Failed << "z";
        QTest::newRow("z alone") << ok << ok << silent << 1 << Outcome::Failed << "z";
        QTest::newRow("x, then z after y answered")
            << silent << ok << silent << 2 << Outcome::Failed << "z";
        QTest::newRow("x alone") << noProbe << ok << ok << 0 << Outcome::Failed << "x";
        QTest::newRow("y alone") << ok << silent << ok << 0 << Outcome::Failed << "y";
    }

    void aFailureBeginsWithTheAxesThatFailedLast() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, z);
        QFETCH(int, sinceAfterReading);
        QFETCH(Outcome, kind);
        QFETCH(QString, axis);
        AxisFaultRig rig;
        QVERIFY(rig.read({}).fresh);
        const ProbeSample s = rig.read({Fault(x), Fault(y), Fault(z)});
        QVERIFY(!s.fresh);
        QCOMPARE(s.failingSince, s.at.addSecs(sinceAfterReading));
        QCOMPARE(rig.readout.failure().since, s.failingSince);
        QCOMPARE(rig.readout.failure().lastAt, s.at);
        QCOMPARE(rig.readout.failure().kind, kind);
        QVERIFY2(s.problem.english.startsWith(axis + QLatin1String(" reading: ")),
                 qPrintable(s.problem.english));
        // Once failing, the time it began stays whatever the axes do.
        const ProbeSample later = rig.read({Fault::NoReply, Fault::None, Fault::NoReply});
        QCOMPARE(later.failingSince, s.failingSince);
    }

    // The notices come from the language files, in the user's language.
    void noticesAreTheLanguageFilesTexts() {
        Rig rig(true);
        rig.startProbe();
        QVERIFY(rig.session.read(DemoSource::Recording).fresh);
        rig.unit.setFault(Fault::NoReply);
        rig.step();
        ProbeSample s = rig.session.read(DemoSource::Recording);
        QCOMPARE(rig.session.readout().noticeFor(s),
                 QStringLiteral("Probe not answering since 10:11:13"));
        rig.step();
        s = rig.session.read(DemoSource::Recording);
        rig.unit.setFault(Fault::None);
        rig.step();
        s = rig.session.read(DemoSource::Recording);
        QCOMPARE(rig.session.readout().noticeFor(s),
                 QStringLiteral("Probe did not answer from 10:11:13 to 10:11:14; the last values "
                                "are repeated there."));
        rig.step();
        QCOMPARE(rig.session.readout().noticeFor(rig.session.read(DemoSource::Recording)),
                 QString());
    }

    // A box changed after the start changes nothing that is measured.
    void theSnapshotIsTakenAtTheStart() {
        Rig rig;
        rig.unit.setFixedRaw(0, 1000);
        rig.unit.setFixedRaw(1, 0);
        rig.unit.setFixedRaw(2, 0);
        rig.startProbe(1, 0);
        const float atStart = rig.session.read(DemoSource::Recording).reading.x;
        rig.session.select(MeasurementSettings::fromSelections(rig.app, 0, 2, 3, 1, 9));
        QCOMPARE(rig.session.settings().rangeIndex, 1);
        const ProbeSample later = rig.session.read(DemoSource::Recording);
        QVERIFY(!later.simulated);
        QCOMPARE(later.reading.x, atStart);
        QCOMPARE(rig.unit.rangeIndex(), 1);
    }

    void typedTablesGiveTheDomainValues_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("fullScale");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("seconds");
        QTest::newRow("first") << 0 << 20000 << 0 << 120;
        QTest::newRow("middle") << 1 << 2000 << 4 << 3600;
        QTest::newRow("last") << 2 << 200 << 9 << 43200;
        QTest::newRow("outside") << 3 << 0 << 10 << 0;
        QTest::newRow("none") << -1 << 0 << -1 << 0;
    }

    void typedTablesGiveTheDomainValues() {
        QFETCH(int, range);
        QFETCH(int, fullScale);
        QFETCH(int, duration);
        QFETCH(int, seconds);
        Rig rig;
        const MeasurementSettings s =
            MeasurementSettings::fromSelections(rig.app, 1, range, 0, 0, duration);
        QCOMPARE(s.fullScale, fullScale);
        QCOMPARE(s.durationSeconds, seconds);
    }

    void unsavedDataIsKnownPerMode() {
        Rig rig;
        QVERIFY(!rig.session.hasUnsaved(MeasMode::Recording));
        QVERIFY(!rig.session.hasUnsaved(MeasMode::Grid));
        rig.start(MeasMode::Recording, test::SessionRig::Demo, 1);
        for (int i = 0; i < 2; ++i) {
            rig.step();
            rig.session.recordingRun().Timer2_Timer();
        }
        rig.session.stop();
        QCOMPARE(rig.session.recording().count, 2);
        QVERIFY(rig.session.hasUnsaved(MeasMode::Recording));
        QVERIFY(!rig.session.hasUnsaved(MeasMode::Grid));
        // "Verwerfen": left unsaved on purpose.
        rig.session.recordingRun().discard();
        QVERIFY(!rig.session.hasUnsaved(MeasMode::Recording));
        rig.start(MeasMode::Grid, test::SessionRig::Demo, 1);
        QVERIFY(!rig.session.hasUnsaved(MeasMode::Grid)); // no point captured yet
        rig.session.gridRun().storeReading(5, rig.session.read(DemoSource::Grid));
        QVERIFY(rig.session.hasUnsaved(MeasMode::Grid));
        QCOMPARE(rig.session.grid().latestPoint(), 5);
        rig.session.gridRun().discard();
        QVERIFY(!rig.session.hasUnsaved(MeasMode::Grid));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
