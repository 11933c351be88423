/*
 * Checks the text form of a fault plan with two data-driven tests. FaultPlan::parse turns
 * comma-separated entries such as unplug@20s+5s, a start and a length, into spans, and
 * FaultPlan::at looks up the fault that holds at a given millisecond. The first test judges the
 * parser by its error and span count, the second passes parsed spans on to the lookup.
 */
#include "probe/FaultPlan.h"

#include <QTest>

using namespace orma;
using Fault = SimulatedDurIra::Fault;

class TestFaultPlan : public QObject {
    Q_OBJECT

private slots:
    void plans_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("spans");
        QTest::newRow("healthy") << "" << true << 0;
        QTest::newRow("two faults") << "unplug@20s+5s,noreply@40s+3s" << true << 2;
        QTest::newRow("all five")
            << "unplug@1s+1s, noprobe@2s+1s,noreply@3s+1s,garbage@4s+1s,nocr@5s+1s" << true << 5;
        QTest::newRow("unknown fault") << "melt@1s+1s" << false << 0;
        QTest::newRow("no unit") << "unplug@20+5s" << false << 0;
        QTest::newRow("zero length") << "unplug@20s+0s" << false << 0;
        // A start of 86401 s lies one second past the 86400 s of a day.
        QTest::newRow("more than a day") << "unplug@86401s+1s" << false << 0;
        QTest::newRow("huge number") << "unplug@99999999999999s+1s" << false << 0;
        // The first entry is valid by itself, yet no span may come out: a plan is taken whole or
        // refused whole.
        QTest::newRow("one bad part spoils the plan") << "unplug@1s+1s,x" << false << 0;
        QTest::newRow("upper case") << "UNPLUG@1s+1s" << false << 0;
    }
    void plans() {
        QFETCH(QString, plan);
        QFETCH(bool, ok);
        QFETCH(int, spans);
        const FaultPlanParse p = FaultPlan::parse(plan);
        QCOMPARE(p.error.isEmpty(), ok);
        QCOMPARE(p.spans.size(), spans);
    }

    void faultAtATime_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("fault");
        // unplug@20s+5s holds from 20000 ms up to but not including 25000 ms, so both edges are
        // tried with the millisecond on either side.
        QTest::newRow("before") << qint64(19999) << int(Fault::None);
        QTest::newRow("first moment") << qint64(20000) << int(Fault::Unplugged);
        QTest::newRow("last moment") << qint64(24999) << int(Fault::Unplugged);
        QTest::newRow("after") << qint64(25000) << int(Fault::None);
        QTest::newRow("second fault") << qint64(41000) << int(Fault::NoReply);
    }
    void faultAtATime() {
        QFETCH(qint64, ms);
        QFETCH(int, fault);
        const auto p = FaultPlan::parse(QStringLiteral("unplug@20s+5s,noreply@40s+3s"));
        QCOMPARE(int(FaultPlan::at(p.spans, ms)), fault);
    }
};

int runFaultPlanTests(int argc, char** argv) {
    TestFaultPlan t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestFaultPlan.moc"
