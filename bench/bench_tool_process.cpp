// `orma-tool recording-info` on the largest recording, timed as a whole process, against an
// empty Qt core program plus a plain parse of the same file, a bare Qt core program that only reads
// it and pandas reading the same samples as CSV. Time is the process's wall time; "cpu_ms" its user
// and system time.
#include "ChildProcess.h"
#include "LargestRecording.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

using namespace orma;
using bench::Run;
using bench::runProcess;

namespace {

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

// The plain way to read the samples: skip the 15 header lines, take the time and the four
// values of every line with std::from_chars, keep minimum, maximum and sum of each.
struct PlainFigures {
    std::array<int, 5> low{};
    std::array<int, 5> high{};
    std::array<long long, 5> sum{};
};

PlainFigures plainParse(const QByteArray& bytes, std::vector<std::array<int, 5>>& samples) {
    samples.clear();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    for (int line = 0; line < 15 && p < end; ++line) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        p = p ? p + 1 : end;
    }
    while (p < end) {
        std::array<int, 5> s{};
        int hours = 0, minutes = 0, seconds = 0;
        auto r = std::from_chars(p, end, hours);
        r = std::from_chars(r.ptr + 1, end, minutes);
        r = std::from_chars(r.ptr + 1, end, seconds);
        s[0] = hours * 3600 + minutes * 60 + seconds;
        p = r.ptr;
        for (std::size_t k = 1; k < 5; ++k) {
            while (p < end && *p == ' ')
                ++p;
            r = std::from_chars(p, end, s[k]);
            p = r.ptr;
        }
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        p = p ? p + 1 : end;
        samples.push_back(s);
    }
    PlainFigures f;
    f.low.fill(std::numeric_limits<int>::max());
    f.high.fill(std::numeric_limits<int>::min());
    for (const auto& s : samples)
        for (std::size_t k = 0; k < 5; ++k) {
            f.low[k] = std::min(f.low[k], s[k]);
            f.high[k] = std::max(f.high[k], s[k]);
            f.sum[k] += s[k];
        }
    return f;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The tool's CPU against its reference, taken in turns so that both see the same machine: an
// empty Qt core program as a process, plus a plain std::from_chars parse of the file's bytes
// (already read, into a vector kept from the run before). The target is a ratio of at most 1.3.
void BM_ToolRecordingInfoAgainstPlainParse(benchmark::State& state) {
    const QString path = bench::largestRecording().path;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<std::array<int, 5>> samples;
    samples.reserve(SampleBuffer::Size);
    double tool = 0;
    double empty = 0;
    double parse = 0;
    for (auto _ : state) {
        const Run t =
            runProcess({QStringLiteral(ORMA_TOOL_PATH), QStringLiteral("recording-info"), path});
        const Run e = runProcess({QStringLiteral(EMPTY_CORE_PATH)});
        if (t.status != 0 || e.status != 0) {
            state.SkipWithError("a command failed");
            return;
        }
        const double before = threadCpuSeconds();
        const PlainFigures f = plainParse(bytes, samples);
        parse += threadCpuSeconds() - before;
        benchmark::DoNotOptimize(f);
        tool += t.cpuSeconds;
        empty += e.cpuSeconds;
    }
    const auto perRun = [&state](double seconds) {
        return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    };
    state.counters["tool_cpu_ms"] = perRun(tool);
    state.counters["empty_qt_cpu_ms"] = perRun(empty);
    state.counters["from_chars_cpu_ms"] = perRun(parse);
    state.counters["ratio"] = empty + parse > 0 ? tool / (empty + parse) : 0;
    state.counters["samples"] = static_cast<double>(samples.size());
}
BENCHMARK(BM_ToolRecordingInfoAgainstPlainParse)->Iterations(40)->Unit(benchmark::kMillisecond);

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
