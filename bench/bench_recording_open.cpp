// Opening the largest recording file, 120001 samples (about 7.7 MB), into the sample buffer,
// against reading the file's bytes alone.
#include "LargestRecording.h"
#include "base/SampleBuffer.h"
#include "recording/RecordingFile.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace orma;

namespace {

void BM_ReadBytesOnly(benchmark::State& state) {
    // The first call composes and writes the file, so it stays ahead of the timed loop; later
    // calls in this process get the same static object and its file.
    const bench::LargestRecording& r = bench::largestRecording();
    for (auto _ : state) {
        QFile file(r.path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * r.bytes);
}
BENCHMARK(BM_ReadBytesOnly)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenRecording(benchmark::State& state) {
    const bench::LargestRecording& r = bench::largestRecording();
    // Set up once outside the loop, so each pass times the reading into an existing buffer and not
    // the buffer's construction.
    SampleBuffer samples;
    const QStringList broadband = RecordingFile::broadbandNames(QStringLiteral("Breitband"));
    int read = 0;
    for (auto _ : state) {
        const RecordingFileRead result = RecordingFile::read(r.path, samples, broadband);
        read = result.samples;
        // Sample indices start at 0, so a full read of 120001 samples ends at index 120000.
        benchmark::DoNotOptimize(samples.at(read - 1));
    }
    // Counts the file's size per pass, as BM_ReadBytesOnly does, which makes the two throughput
    // figures directly comparable.
    state.SetBytesProcessed(state.iterations() * r.bytes);
    state.counters["samples"] = read;
}
// Time is wall time; CPU counts every thread of the process.
BENCHMARK(BM_OpenRecording)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
