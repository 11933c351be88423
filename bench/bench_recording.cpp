// The recording's hot paths: one tick of a full recording with its buffer files (written on
// the windows' thread or handed to the writer's own), the chart window drawn into the chart
// box, and the two ways of flushing a sample line to the disk.
#include "FakeMainFrame.h"
#include "base/SampleBuffer.h"
#include "recording/RecordingFormat.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/ChartCanvas.h"
#include "windows/recording/RecordingWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace orma;
using Control = MainFrame::Control;

namespace {

// "disk": the system's temporary folder; "tmpfs": /dev/shm, where a flush costs no waiting.
QString folderTemplate(int where) {
    return where == 1 ? QStringLiteral("/dev/shm/orma-bench-XXXXXX") : QString();
}

// Interval entry 2 (600 samples across the chart) and 12 hours, so the chart is full and the
// recording does not end while it is measured.
struct FullRecording {
    QTemporaryDir dir;
    test::FakeMainFrame main;
    std::unique_ptr<RecordingWindow> w;

    FullRecording(int where, BufferWriter::Mode writing)
        : dir(folderTemplate(where)), main(writing) {
        main.state.DataFolder = dir.path();
        main.sessionModel.setMode(MeasMode::Recording);
        main.setDemo(true);
        main.fixedRandom = test::FixedRandom({0.1, 0.7, 0.4, 0.9, 0.3, 0.6, 0.2});
        main.select(Control::cmbMessDT, 2);
        main.select(Control::cmbMessT, 9);
        w = std::make_unique<RecordingWindow>(main);
        w->show();
        QCoreApplication::processEvents();
        main.begin(MeasMode::Recording);
        w->startMeasurement();
        for (int i = 0; i <= 600; ++i)
            tick();
    }
    void tick() {
        main.stepSeconds();
        w->run().Timer2_Timer();
    }
};

// range(0): folder on the disk (0) or tmpfs (1); range(1): with the chart box's repaint, as
// the event loop does it after the tick (1), or the cycle alone (0); range(2): the buffer files
// written before the tick returns (0, as the windows' thread did it itself) or handed to the
// writer's thread (1, the program).
void BM_RecordingTickFullChart(benchmark::State& state) {
    const bool ownThread = state.range(2) == 1;
    FullRecording r(static_cast<int>(state.range(0)), ownThread
                                                          ? BufferWriter::Mode::OnOwnThread
                                                          : BufferWriter::Mode::OnCallersThread);
    const bool paint = state.range(1) == 1;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        r.tick();
        if (paint)
            r.w->picPrint->repaint();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        // The rest of the second: the writer gets to the disk before the next tick, as it does
        // in the program, instead of a queue growing without end.
        r.w->cycle().drainBuffer();
    }
    state.SetLabel(QStringLiteral("%1%2, %3")
                       .arg(state.range(0) == 1 ? "tmpfs" : "disk", paint ? ", painted" : "",
                            ownThread ? "writer's thread" : "windows' thread")
                       .toStdString());
    state.counters["samples"] = r.w->cycle().SampleCount();
    state.counters["buffering"] = r.w->cycle().buffering() ? 1 : 0;
}
// Time is the windows' thread's wall time of a tick: the disk's syncs when it writes the files
// itself, only the hand-over when the writer's thread does. CPU counts every thread of the
// process, the waiting for the writer included.
BENCHMARK(BM_RecordingTickFullChart)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// range(0) 1: demo-like noise, the hardest case, every segment crossing its neighbours;
// 0: a slowly changing field as a real survey gives.
void BM_DrawFullChartWindow(benchmark::State& state) {
    SampleBuffer samples;
    std::uint32_t seed = 12345;
    const auto next = [&seed](int span) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(span));
    };
    for (int i = 0; i < 601; ++i) {
        if (state.range(0) == 1)
            samples.set(i, {next(3000), next(2400) - 400, next(2000), next(300) - 100, i});
        else
            samples.set(i, {static_cast<qint32>(1500 + 600 * std::sin(i * 0.05)),
                            static_cast<qint32>(800 + 500 * std::sin(i * 0.031)),
                            static_cast<qint32>(1200 + 400 * std::cos(i * 0.07)),
                            static_cast<qint32>(100 + 50 * std::sin(i * 0.2)), i});
    }
    ChartCanvas canvas;
    canvas.setSize(QSize(890, 583));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), QFont(), Qt::white);
    canvas.showWindow(ChartGeometry::windowEndingAt(600, 600), 1);
    QImage box(canvas.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&box);
        canvas.paint(p, samples);
    }
    state.SetLabel(state.range(0) == 1 ? "noise" : "smooth field");
    state.counters["segments"] = 4 * 600;
}
BENCHMARK(BM_DrawFullChartWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

QByteArray sampleLineBytes(int i) {
    return RecordingFormat::sampleLine({i, -i, 2 * i, 3, i % 86400}).toLatin1() + "\r\n";
}

// Opened, appended, flushed to the disk and closed every second, as the recording does it.
void BM_AppendOpenFlushClose(benchmark::State& state) {
    QTemporaryDir dir(folderTemplate(static_cast<int>(state.range(0))));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("~A0000.TMP"));
    int i = 0;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Append);
        f.write(sampleLineBytes(++i));
        f.flush();
#ifdef Q_OS_UNIX
        ::fsync(f.handle());
#endif
        f.close();
    }
    state.SetLabel(state.range(0) == 1 ? "tmpfs" : "disk");
}
BENCHMARK(BM_AppendOpenFlushClose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The alternative: the file kept open, flushed to the disk after each line.
void BM_AppendKeptOpenFlush(benchmark::State& state) {
    QTemporaryDir dir(folderTemplate(static_cast<int>(state.range(0))));
    QFile f(QDir(dir.path()).filePath(QStringLiteral("~A0000.TMP")));
    f.open(QIODevice::WriteOnly | QIODevice::Append);
    int i = 0;
    for (auto _ : state) {
        f.write(sampleLineBytes(++i));
        f.flush();
#ifdef Q_OS_UNIX
        ::fsync(f.handle());
#endif
    }
    state.SetLabel(state.range(0) == 1 ? "tmpfs" : "disk");
}
BENCHMARK(BM_AppendKeptOpenFlush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Heap the allocator has handed out, and pages the process holds in memory.
qint64 heapInUse() {
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return static_cast<qint64>(m.uordblks + m.hblkhd); // small blocks and mapped ones
#else
    return 0;
#endif
}

// A "Vm...:  123 kB" line of /proc/self/status in bytes; -1 when the line is not there. Read
// with the C library: a file of /proc reports no size, and the figures must come from one read.
qint64 statusBytes(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    qint64 bytes = -1;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            long long kilobytes = 0;
            if (std::sscanf(line + keyLength + 1, "%lld", &kilobytes) == 1)
                bytes = kilobytes * 1024;
            break;
        }
    }
    std::fclose(f);
    return bytes;
}

// What a recording of twelve hours holds beyond the window's widgets, measured: the heap taken
// and the memory made resident by a full sample buffer and the chart's background.
void BM_RecordingMemory(benchmark::State& state) {
    // Fonts and the painter's caches are loaded before, as a running program has them.
    QImage warm(100, 100, QImage::Format_RGB32);
    QPainter(&warm).drawText(10, 50, QStringLiteral("20000 nT"));
    qint64 heap = 0;
    qint64 resident = 0;
    qint64 peak = 0;
    if (statusBytes("VmRSS") <= 0 || statusBytes("VmHWM") <= 0) {
        state.SkipWithError("/proc/self/status names no VmRSS or VmHWM");
        return;
    }
    for (auto _ : state) {
        // The picture painted into stands for the window's own, which is not counted.
        QImage box(QSize(890, 583), QImage::Format_RGB32);
        box.fill(Qt::white);
        const qint64 heapBefore = heapInUse();
        const qint64 residentBefore = statusBytes("VmRSS");
        const qint64 peakBefore = statusBytes("VmHWM");
        {
            auto samples = std::make_unique<SampleBuffer>();
            for (int i = 0; i < SampleBuffer::Size; ++i)
                samples->set(i, {i, -i, 2 * i, 3, i % 86400});
            ChartCanvas canvas;
            canvas.setSize(QSize(890, 583));
            canvas.blankLinDiagram(6, ChartGeometry::axisForRange(0), QFont(), Qt::white);
            canvas.showWindow(ChartGeometry::windowEndingAt(SampleBuffer::LastIndex, 600), 1);
            QPainter p(&box);
            canvas.paint(p, *samples);
            heap = heapInUse() - heapBefore;
            resident = statusBytes("VmRSS") - residentBefore;
            peak = statusBytes("VmHWM") - peakBefore;
            benchmark::DoNotOptimize(samples->at(SampleBuffer::LastIndex));
        }
    }
    state.counters["heap_bytes"] = static_cast<double>(heap);
    state.counters["resident_bytes"] = static_cast<double>(resident);
    // Growth of the process's highest resident size: what the recording added at its peak.
    state.counters["peak_resident_bytes"] = static_cast<double>(peak);
    state.counters["buffer_bytes"] = static_cast<double>(SampleBuffer::Bytes);
}
BENCHMARK(BM_RecordingMemory)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
