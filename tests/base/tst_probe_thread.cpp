// The session with its own probe thread, as the program runs it: readings come back by a queued
// call, a probe that holds its reply keeps only that thread waiting, and a measurement that
// ends drops what was still on its way.
#include "SteppingClock.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "model/MeasurementSession.h"
#include "probe/SimulatedDurIra.h"

#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace orma;

namespace {

// The simulated unit behind a gate: while the gate is shut a read waits, as it waits for a
// probe that does not answer. Every call notes the thread it came on.
class HeldUnit final : public HidTransport {
public:
    explicit HeldUnit(RandomSource& random) : unit_(random) {}

    bool isOpen() const override { return unit_.isOpen(); }
    bool open() override {
        note();
        return unit_.open();
    }
    void close() override {
        note();
        unit_.close();
    }
    void shutdown() override {
        note();
        unit_.shutdown();
    }
    bool writeReport(const Report& report) override {
        note();
        ++writes;
        return unit_.writeReport(report);
    }
    std::optional<Report> readReport() override {
        note();
        if (held) {
            waiting.release();
            gate.acquire();
        }
        return unit_.readReport();
    }
    LangText lastError() const override { return unit_.lastError(); }

    // Lets the read that waits go on; the gate stays open from then on.
    void openGate() {
        held = false;
        gate.release(1000);
    }

    std::atomic<bool> held{false};
    std::atomic<int> writes{0};
    std::atomic<bool> offCallersThread{true};
    QThread* caller = QThread::currentThread();
    QSemaphore waiting; // one release per read that waits at the gate
    QSemaphore gate;

private:
    void note() {
        if (QThread::currentThread() == caller)
            offCallersThread = false;
    }
    SimulatedDurIra unit_;
};

struct ThreadRig {
    AppState app;
    test::SteppingClock clock; // not stepped: the probe thread reads it
    test::FixedRandom random{{0.25, 0.75, 0.5, 0.9}};
    SeededRandom unitRandom{3};
    HeldUnit unit{unitRandom};
    std::unique_ptr<MeasurementSession> session;
    int delivered = 0;
    bool deliveredOnCallersThread = true;

    explicit ThreadRig(int portKind) {
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        for (float& f : app.Factors.RangeFactor)
            f = 1.0f;
        app.Factors.FilterFactor = 1.0f;
        UpdateFactors(app.Factors);
        session = std::make_unique<MeasurementSession>(
            app, clock, random, unit, [] { return qint64(0); },
            MeasurementSession::Acquisition::OnProbeThread);
        session->select(MeasurementSettings::fromSelections(app, portKind, 1, 0, 0, 0));
    }
    // Starts a recording and waits until range and filter have gone to the unit.
    void start() {
        QSignalSpy checked(session.get(), &MeasurementSession::unitChecked);
        session->start(MeasMode::Recording);
        QVERIFY(checked.wait(10000) || checked.count() == 1);
    }
    // Starts, asks for a reading and waits until its first exchange waits at the shut gate.
    bool holdAReading(QObject* context) {
        start();
        unit.held = true;
        request(context);
        return unit.waiting.tryAcquire(1, 10000);
    }
    void request(QObject* context) {
        session->requestReading(DemoSource::Recording, context, [this](const ProbeSample&) {
            ++delivered;
            if (QThread::currentThread() != context_thread)
                deliveredOnCallersThread = false;
        });
    }
    QThread* context_thread = QThread::currentThread();
};

} // namespace

class TestProbeThread : public QObject {
    Q_OBJECT
private slots:
    // Demo goes the same way as the unit: nothing is delivered inside the request, and the
    // result comes on the window's thread.
    void readingsComeBackByAQueuedCall_data() {
        QTest::addColumn<int>("portKind");
        QTest::newRow("Demo") << 0;
        QTest::newRow("HIDComm") << 1;
    }
    void readingsComeBackByAQueuedCall() {
        QFETCH(int, portKind);
        ThreadRig rig(portKind);
        QObject window;
        rig.session->start(MeasMode::Recording);
        rig.request(&window);
        QCOMPARE(rig.delivered, 0);
        QVERIFY(rig.session->readingUnderway());
        QTRY_COMPARE(rig.delivered, 1);
        QVERIFY(rig.deliveredOnCallersThread);
        QVERIFY(!rig.session->readingUnderway());
        QVERIFY(rig.unit.offCallersThread);
        if (portKind == 1)
            QVERIFY(rig.unit.writes > 0);
    }

    // A reply held at the gate holds the probe thread only: the caller's events run, and a
    // stop takes effect at once; the reading then stops after the exchange it waits in.
    void heldReplyKeepsTheCallerFreeAndStopDropsIt() {
        ThreadRig rig(1);
        QObject window;
        QVERIFY(rig.holdAReading(&window));

        bool timerRan = false;
        QTimer::singleShot(0, &window, [&timerRan] { timerRan = true; });
        QTRY_VERIFY(timerRan);
        rig.session->stop();
        QVERIFY(!rig.session->measuring());

        const int writesAtStop = rig.unit.writes;
        rig.unit.openGate();
        QTRY_VERIFY(!rig.session->readingUnderway());
        QCOMPARE(rig.delivered, 0);
        QCOMPARE(rig.unit.writes.load(), writesAtStop);
    }

    // A window that is gone gets nothing, and requests made while one is on its way wait as
    // one: a silent probe never piles up readings.
    void requestsWhileUnderwayWaitAsOne() {
        ThreadRig rig(1);
        QObject window;
        QVERIFY(rig.holdAReading(&window));
        for (int i = 0; i < 5; ++i)
            rig.request(&window);
        rig.unit.openGate();
        QTRY_COMPARE(rig.delivered, 2);
        QTRY_VERIFY(!rig.session->readingUnderway());
        QTest::qWait(50);
        QCOMPARE(rig.delivered, 2);

        rig.unit.held = true;
        {
            QObject gone;
            rig.request(&gone);
            QVERIFY(rig.unit.waiting.tryAcquire(1, 10000));
        }
        rig.unit.openGate();
        QTRY_VERIFY(!rig.session->readingUnderway());
        QCOMPARE(rig.delivered, 2);
    }

    // Closing while the probe holds a reply: the session waits for the one exchange, drops the
    // reading and ends without touching a window.
    void closingWhileAReplyIsHeld() {
        auto rig = std::make_unique<ThreadRig>(1);
        QObject window;
        QVERIFY(rig->holdAReading(&window));
        HeldUnit& unit = rig->unit;
        std::thread opener([&unit] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            unit.openGate();
        });
        rig->session.reset();
        opener.join();
        QCoreApplication::processEvents();
        QCOMPARE(rig->delivered, 0);
    }
};

QTEST_GUILESS_MAIN(TestProbeThread)
#include "tst_probe_thread.moc"
