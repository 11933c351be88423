// The one read-out behind every measuring mode: a second's reading with conversion, the
// overflow rule and the failure bookkeeping, in Demo and through the link to a simulated unit.
#include "base/AppState.h"
#include "base/MeasurementSession.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "probe/HidapiTransport.h"
#include "probe/SimulatedDurIra.h"

#include <benchmark/benchmark.h>

using namespace orma;

namespace {

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }
};

// range(0): 0 Demo, 1 HIDComm with the simulated unit, 2 HIDComm with the unit unplugged,
// 3 HIDComm with a probe that never answers, each read waiting the real unit's time limit. The
// time is wall time: what a reading keeps the thread it runs on from doing anything else.
void BM_SessionRead(benchmark::State& state) {
    AppState app;
    for (float& f : app.Factors.RangeFactor)
        f = 1.0f;
    app.Factors.FilterFactor = 1.0f;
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
    session.start(MeasRecording);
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

} // namespace

BENCHMARK_MAIN();
