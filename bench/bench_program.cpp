// The whole program as its user meets it, each figure beside the floor Qt itself sets, both
// measured in the same run in turns:
// - the start to the first window shown and painted, against an empty Qt widget window;
// - CPU per second while a Demo recording runs with its buffer files in a disk folder,
//   against a Qt widget window whose one label changes once a second.
// Both programs run on the "offscreen" platform unless QT_QPA_PLATFORM says otherwise.
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace orma;
using bench::ChildProcess;
using bench::Run;
using bench::runProcess;

namespace {

const QStringList Offscreen = {QStringLiteral("QT_QPA_PLATFORM=offscreen")};

// A data folder ORMA has started in once, so that the first start's files are there.
struct DataFolder {
    QTemporaryDir dir;
    DataFolder() {
        runProcess({QStringLiteral(ORMA_PATH), QStringLiteral("--language"), QStringLiteral("de"),
                    QStringLiteral("--data-folder"), dir.path()},
                   Offscreen + QStringList{QStringLiteral("ORMA_EXIT_AFTER_FIRST_WINDOW=1")});
    }
};

// range(0) 0: the start window, as a plain start shows it; 1: the main window, with
// --language.
void BM_StartToFirstWindow(benchmark::State& state) {
    DataFolder folder;
    QStringList orma = {QStringLiteral(ORMA_PATH), QStringLiteral("--data-folder"),
                        folder.dir.path()};
    if (state.range(0) == 1)
        orma << QStringLiteral("--language") << QStringLiteral("de");
    const QStringList environment =
        Offscreen + QStringList{QStringLiteral("ORMA_EXIT_AFTER_FIRST_WINDOW=1")};
    double ormaWall = 0, ormaCpu = 0, emptyWall = 0, emptyCpu = 0;
    for (auto _ : state) {
        const Run o = runProcess(orma, environment);
        const Run e = runProcess({QStringLiteral(EMPTY_WINDOW_PATH)}, Offscreen);
        if (o.status != 0 || e.status != 0) {
            state.SkipWithError("a program did not show its window");
            return;
        }
        ormaWall += o.wallSeconds;
        ormaCpu += o.cpuSeconds;
        emptyWall += e.wallSeconds;
        emptyCpu += e.cpuSeconds;
    }
    const auto perRun = [&state](double seconds) {
        return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    };
    state.counters["orma_ms"] = perRun(ormaWall);
    state.counters["empty_window_ms"] = perRun(emptyWall);
    state.counters["orma_cpu_ms"] = perRun(ormaCpu);
    state.counters["empty_window_cpu_ms"] = perRun(emptyCpu);
    state.counters["ratio"] = emptyWall > 0 ? ormaWall / emptyWall : 0;
    state.SetLabel(state.range(0) == 1 ? "main window (--language)" : "start window");
}
BENCHMARK(BM_StartToFirstWindow)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

// ORMA recording and the label window run side by side; after `warmUp` seconds (the start,
// and with a 60-sample chart its filling) their CPU time is taken over `measured` seconds.
// range(0): the chart's interval entry (0: 60 samples across, so it scrolls after a minute);
// range(1): seconds of warm-up.
void BM_RecordingCpuPerSecond(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    const int warmUp = static_cast<int>(state.range(1));
    constexpr int Measured = 30;
    for (auto _ : state) {
        // The buffer files go to the disk (the temporary folder is no tmpfs here).
        QTemporaryDir data;
        ChildProcess orma(
            {QStringLiteral(RECORDING_DRIVER_PATH), data.path(), QString::number(interval)},
            Offscreen);
        ChildProcess label({QStringLiteral(LABEL_WINDOW_PATH)}, Offscreen);
        QThread::sleep(static_cast<unsigned long>(warmUp));
        const double ormaBefore = orma.cpuSecondsSoFar();
        const double labelBefore = label.cpuSecondsSoFar();
        QThread::sleep(Measured);
        const double ormaAfter = orma.cpuSecondsSoFar();
        const double labelAfter = label.cpuSecondsSoFar();
        if (ormaBefore < 0 || ormaAfter < 0 || labelBefore < 0 || labelAfter < 0) {
            state.SkipWithError("a program ended early (the recording did not start?)");
            return;
        }
        const double ormaMs = (ormaAfter - ormaBefore) * 1000 / Measured;
        const double labelMs = (labelAfter - labelBefore) * 1000 / Measured;
        state.counters["orma_cpu_ms_per_s"] = ormaMs;
        state.counters["label_cpu_ms_per_s"] = labelMs;
        state.counters["ratio"] = labelMs > 0 ? ormaMs / labelMs : 0;
        state.counters["files_in_folder"] =
            QDir(data.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size();
    }
}
BENCHMARK(BM_RecordingCpuPerSecond)
    ->ArgNames({"interval", "warmUp"})
    ->Args({0, 70})
    ->Args({2, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
