// Opening the largest recording file, 120001 samples (about 7.7 MB), into the sample buffer,
// against reading the file's bytes alone.
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "recording/ByteFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orma;

namespace {

// Written once, as a 12-hour recording saves it; the system's file cache then holds it, as it
// does for a file the user just chose.
struct LargestRecording {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;

    LargestRecording() {
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        RecordingHeader h;
        h.title = app.T(166);
        h.start = QStringLiteral("05.03.2024 10:11:12");
        h.elapsed = QStringLiteral("33:20:00");
        h.operatorName = QStringLiteral("Team A");
        h.range = QStringLiteral("20000 nT");
        h.filter = QStringLiteral("BP 16.7 Hz");
        h.lastIndex = SampleBuffer::LastIndex;
        h.chartCapacity = 600;
        SampleBuffer samples;
        for (int i = 0; i < SampleBuffer::Size; ++i)
            samples.set(i, {12000 + i % 9000, -(i % 11000), 7000 - i % 5000, i % 1000,
                            (36732 + i) % 86400});
        path = dir.filePath(QStringLiteral("zwoelf-stunden.txt"));
        const QByteArray file = RecordingFile::compose(RecordingFormat::headerLines(app, h),
                                                       samples, SampleBuffer::Size);
        ByteFile::write(path, file);
        bytes = file.size();
    }
};

LargestRecording& recording() {
    static LargestRecording r;
    return r;
}

void BM_ReadBytesOnly(benchmark::State& state) {
    const LargestRecording& r = recording();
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
    const LargestRecording& r = recording();
    SampleBuffer samples;
    const QStringList broadband = RecordingFile::broadbandNames(QStringLiteral("Breitband"));
    int read = 0;
    for (auto _ : state) {
        const RecordingFileRead result = RecordingFile::read(r.path, samples, broadband);
        read = result.samples;
        benchmark::DoNotOptimize(samples.at(read - 1));
    }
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
