// The survey statistics of a 12-hour recording (120001 samples), as the recording window and
// the report compute them.
#include "base/SampleBuffer.h"
#include "recording/RecordingStatistics.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

void fill(orma::SampleBuffer& samples) {
    std::mt19937 random(7);
    std::normal_distribution<double> field(300.0, 80.0);
    for (int i = 0; i < orma::SampleBuffer::Size; ++i) {
        const auto x = static_cast<qint32>(field(random));
        samples.set(i, {x + 40, x, x / 2, -x / 3, i % 86400});
    }
}

void BM_StatisticsWholeRecording(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    for (auto _ : state) {
        auto s = orma::RecordingStatistics::summarize(samples, 0, orma::SampleBuffer::Size, 400.0);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * orma::SampleBuffer::Size);
}
// One thread; CPU time is the whole cost.
BENCHMARK(BM_StatisticsWholeRecording)->Unit(benchmark::kMillisecond);

void BM_StatisticsOneMinuteShown(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    for (auto _ : state) {
        auto s = orma::RecordingStatistics::summarize(samples, 60000, 60, 400.0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StatisticsOneMinuteShown)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
