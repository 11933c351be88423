// The whole program as its user meets it, each figure beside the floor Qt itself sets, both
// measured in the same run in turns:
// - the start to the first window shown and painted, against an empty Qt widget window and
//   against the same window with one line of text (the first text sets up the fonts);
// - CPU per second while a Demo recording runs with its buffer files in a disk folder,
//   against a Qt widget window whose one label changes once a second, and against the same
//   window that also appends a synced line to a file in that folder each second.
// Both programs run on the "offscreen" platform with a desktop screen (screen-*.json).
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

// The offscreen platform with a desktop screen of 1920 x 1080 at 96 dpi, shown at 100 % or at
// 150 % (a device pixel ratio of 1.5, as a desktop scaled to 150 % gives).
QStringList screenAt(int percent) {
    return {QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=%1/screen-%2.json")
                .arg(QStringLiteral(BENCH_SOURCE_DIR))
                .arg(percent)};
}

// A data folder ORMA has started in once, so that the first start's files are there.
struct DataFolder {
    QTemporaryDir dir;
    DataFolder() {
        runProcess({QStringLiteral(ORMA_PATH), QStringLiteral("--language"), QStringLiteral("de"),
                    QStringLiteral("--data-folder"), dir.path()},
                   screenAt(100) + QStringList{QStringLiteral("ORMA_EXIT_AFTER_FIRST_WINDOW=1")});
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
        screenAt(100) + QStringList{QStringLiteral("ORMA_EXIT_AFTER_FIRST_WINDOW=1")};
    double ormaWall = 0, ormaCpu = 0, emptyWall = 0, emptyCpu = 0, textWall = 0;
    for (auto _ : state) {
        const Run o = runProcess(orma, environment);
        const Run e = runProcess({QStringLiteral(EMPTY_WINDOW_PATH)}, screenAt(100));
        const Run t = runProcess({QStringLiteral(EMPTY_WINDOW_PATH), QStringLiteral("--text")},
                                 screenAt(100));
        if (o.status != 0 || e.status != 0 || t.status != 0) {
            state.SkipWithError("a program did not show its window");
            return;
        }
        ormaWall += o.wallSeconds;
        ormaCpu += o.cpuSeconds;
        emptyWall += e.wallSeconds;
        emptyCpu += e.cpuSeconds;
        textWall += t.wallSeconds;
    }
    const auto perRun = [&state](double seconds) {
        return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    };
    state.counters["orma_ms"] = perRun(ormaWall);
    state.counters["empty_window_ms"] = perRun(emptyWall);
    state.counters["orma_cpu_ms"] = perRun(ormaCpu);
    state.counters["empty_window_cpu_ms"] = perRun(emptyCpu);
    state.counters["text_window_ms"] = perRun(textWall);
    state.counters["ratio"] = emptyWall > 0 ? ormaWall / emptyWall : 0;
    state.counters["ratio_to_text"] = textWall > 0 ? ormaWall / textWall : 0;
    state.SetLabel(state.range(0) == 1 ? "main window (--language)" : "start window");
}
BENCHMARK(BM_StartToFirstWindow)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

// ORMA recording and the label window run side by side; after `warmUp` seconds (the start, and
// the filling of a 60-sample chart, which then scrolls every second) their CPU time is taken
// over 20 seconds. range(0): the screen's scale in percent. The driver may be replaced by
// another build of it through BENCH_RECORDING_DRIVER, to compare two forms of the program.
void BM_RecordingCpuPerSecond(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    constexpr int WarmUp = 65;
    constexpr int Measured = 20;
    const QString driver = qEnvironmentVariableIsSet("BENCH_RECORDING_DRIVER")
                               ? qEnvironmentVariable("BENCH_RECORDING_DRIVER")
                               : QStringLiteral(RECORDING_DRIVER_PATH);
    for (auto _ : state) {
        // The buffer files go to the disk (the temporary folder is no tmpfs here).
        QTemporaryDir data;
        ChildProcess orma({driver, data.path(), QStringLiteral("0")}, screenAt(percent));
        ChildProcess label({QStringLiteral(LABEL_WINDOW_PATH)}, screenAt(percent));
        // The same label window that also appends a synced line each second: the floor of any
        // recorder that keeps every second through a pulled plug.
        ChildProcess recorder({QStringLiteral(LABEL_WINDOW_PATH), data.filePath("floor.txt")},
                              screenAt(percent));
        QThread::sleep(WarmUp);
        const double ormaBefore = orma.cpuSecondsSoFar();
        const double labelBefore = label.cpuSecondsSoFar();
        const double recorderBefore = recorder.cpuSecondsSoFar();
        QThread::sleep(Measured);
        const double ormaAfter = orma.cpuSecondsSoFar();
        const double labelAfter = label.cpuSecondsSoFar();
        const double recorderAfter = recorder.cpuSecondsSoFar();
        if (ormaBefore < 0 || ormaAfter < 0 || labelBefore < 0 || labelAfter < 0 ||
            recorderBefore < 0 || recorderAfter < 0) {
            state.SkipWithError("a program ended early (the recording did not start?)");
            return;
        }
        const double ormaMs = (ormaAfter - ormaBefore) * 1000 / Measured;
        const double labelMs = (labelAfter - labelBefore) * 1000 / Measured;
        const double recorderMs = (recorderAfter - recorderBefore) * 1000 / Measured;
        state.counters["orma_cpu_ms_per_s"] = ormaMs;
        state.counters["label_cpu_ms_per_s"] = labelMs;
        state.counters["synced_label_cpu_ms_per_s"] = recorderMs;
        state.counters["ratio"] = labelMs > 0 ? ormaMs / labelMs : 0;
        state.counters["ratio_to_synced"] = recorderMs > 0 ? ormaMs / recorderMs : 0;
    }
    state.SetLabel(QStringLiteral("%1 %").arg(percent).toStdString());
}
BENCHMARK(BM_RecordingCpuPerSecond)
    ->ArgNames({"percent"})
    ->Arg(100)
    ->Arg(150)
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
