// The one read-out behind every measuring mode: a second's reading with conversion, the
// overflow rule and the failure bookkeeping, in Demo and through the link to a simulated unit.
#include "base/AppState.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "model/MeasurementSession.h"
#include "probe/HidapiTransport.h"
#include "probe/SimulatedDurIra.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace orma;

namespace {

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }
};

void unitFactors(AppState& app) {
    for (float& f : app.Factors.RangeFactor)
        f = 1.0f;
    app.Factors.FilterFactor = 1.0f;
}

// range(0): 0 Demo, 1 HIDComm with the simulated unit, 2 HIDComm with the unit unplugged,
// 3 HIDComm with a probe that never answers, each read waiting the real unit's time limit. The
// time is wall time: what a reading keeps the thread it runs on from doing anything else.
void BM_SessionRead(benchmark::State& state) {
    AppState app;
    unitFactors(app);
    FixedClock clock;
    SeededRandom random(1), unitRandom(2);
    SimulatedDurIra unit(unitRandom);
    if (state.range(0) == 2)
        unit.setFault(SimulatedDurIra::Fault::Unplugged);
    if (state.range(0) == 3) {
        unit.setFault(SimulatedDurIra::Fault::NoReply);
        unit.setReplyTimeoutMs(HidapiTransport::DefaultReadTimeoutMs);
    }
    qint64 millis = 0;
    MeasurementSession session(app, clock, random, unit, [&millis] { return millis += 1000; });
    const int portKind = state.range(0) == 0 ? 0 : 1;
    session.select(MeasurementSettings::fromSelections(app, portKind, 1, 0, 0, 0));
    session.start(MeasMode::Recording);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.read(DemoSource::Recording));
    const char* const labels[] = {"Demo", "simulated unit", "unit unplugged",
                                  "probe silent, 300 ms time limit"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_SessionRead)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// What a probe that never answers costs the windows' thread, one recording second at a time:
// range(0) 0 reads on that thread itself, 1 on the probe thread. The loop below stands in for
// the windows' event loop; the time reported is its longest gap in the second, from asking for
// the reading to having taken it, which is how long a window could not redraw or take a click.
void BM_WindowStallSilentProbe(benchmark::State& state) {
    AppState app;
    unitFactors(app);
    SystemClock clock;
    SeededRandom random(1), unitRandom(2);
    SimulatedDurIra unit(unitRandom);
    unit.setFault(SimulatedDurIra::Fault::NoReply);
    unit.setReplyTimeoutMs(HidapiTransport::DefaultReadTimeoutMs);
    const bool ownThread = state.range(0) == 1;
    MeasurementSession session(app, clock, random, unit, {},
                               ownThread ? MeasurementSession::Acquisition::OnProbeThread
                                         : MeasurementSession::Acquisition::OnCallersThread);
    session.select(MeasurementSettings::fromSelections(app, 1, 1, 0, 0, 0));
    bool checked = false;
    QObject::connect(&session, &MeasurementSession::unitChecked, [&checked] { checked = true; });
    session.start(MeasMode::Recording);
    while (!checked)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QObject window;
    double longestMs = 0, readingMs = 0;
    for (auto _ : state) {
        bool arrived = false;
        QElapsedTimer second, gap;
        second.start();
        gap.start();
        double longest = 0;
        session.requestReading(DemoSource::Recording, &window,
                               [&arrived](const ProbeSample&) { arrived = true; });
        longest = std::max(longest, gap.nsecsElapsed() / 1e6);
        while (!arrived) {
            gap.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            if (!arrived)
                QThread::usleep(200);
        }
        state.SetIterationTime(longest / 1000.0);
        longestMs = std::max(longestMs, longest);
        readingMs = second.nsecsElapsed() / 1e6;
    }
    state.counters["longest_stall_ms"] = longestMs;
    state.counters["reading_ms"] = readingMs;
    state.SetLabel(ownThread ? "probe thread" : "windows' thread");
}
BENCHMARK(BM_WindowStallSilentProbe)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The probe thread hands its readings back through an event loop.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
