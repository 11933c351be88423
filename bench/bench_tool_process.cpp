// `orma-tool recording-info` on the largest recording, timed as a whole process, against a bare
// Qt core program that only reads the same file and against pandas reading the same samples as
// CSV. Time is the process's wall time; "cpu_ms" its user and system time.
#include "LargestRecording.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace orma;

namespace {

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int status = -1;
};

// Runs `argv` with its output thrown away and waits for it.
Run runProcess(const QStringList& arguments) {
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        rusage usage{};
        if (wait4(pid, &run.status, 0, &usage) == pid)
            run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

void timeProcess(benchmark::State& state, const QStringList& arguments) {
    double cpu = 0;
    for (auto _ : state) {
        const Run run = runProcess(arguments);
        if (run.status != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu += run.cpuSeconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ToolRecordingInfo(benchmark::State& state) {
    timeProcess(state, {QStringLiteral(ORMA_TOOL_PATH), QStringLiteral("recording-info"),
                        bench::largestRecording().path});
}
BENCHMARK(BM_ToolRecordingInfo)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareQtCoreRead(benchmark::State& state) {
    timeProcess(state, {QStringLiteral(BARE_READ_PATH), bench::largestRecording().path});
}
BENCHMARK(BM_BareQtCoreRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CatFile(benchmark::State& state) {
    timeProcess(state, {QStringLiteral("cat"), bench::largestRecording().path});
}
BENCHMARK(BM_CatFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same samples as the tool's CSV, read by pandas.
void BM_PandasReadCsv(benchmark::State& state) {
    // The system's Python, where Debian's python3-pandas goes.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty() ||
        runProcess({python, QStringLiteral("-c"), QStringLiteral("import pandas")}).status != 0) {
        state.SkipWithError("python3 with pandas is not installed");
        return;
    }
    const bench::LargestRecording& r = bench::largestRecording();
    const QString csv = QDir(r.dir.path()).filePath(QStringLiteral("samples.csv"));
    if (!QFile::exists(csv) &&
        runProcess({QStringLiteral(ORMA_TOOL_PATH), QStringLiteral("recording-csv"), r.path,
                    QStringLiteral("-o"), csv})
                .status != 0) {
        state.SkipWithError("the CSV could not be written");
        return;
    }
    timeProcess(state, {python, QStringLiteral("-c"),
                        QStringLiteral("import sys, pandas; pandas.read_csv(sys.argv[1])"), csv});
}
BENCHMARK(BM_PandasReadCsv)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
