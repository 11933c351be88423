// A 12-hour recording (120001 samples) as a surveyor reads it: its statistics, its time by
// class, hour and night, and the chart redrawn after a zoom or a pan.
#include "base/SampleBuffer.h"
#include "design/DesignFont.h"
#include "recording/ChartGeometry.h"
#include "recording/ChartNavigation.h"
#include "recording/RecordingBreakdown.h"
#include "recording/RecordingStatistics.h"
#include "windows/recording/ChartCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

// The same with the filled seconds left out: a 20-second fault every 10 minutes (72 spans,
// 1440 seconds), skipped through the list of the others.
void BM_StatisticsWithoutFilled(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    QList<orma::FilledSpan> gaps;
    for (int first = 300; first + 19 < orma::SampleBuffer::Size; first += 600)
        gaps << orma::FilledSpan{first, first + 19};
    for (auto _ : state) {
        auto s = orma::RecordingStatistics::summarize(samples, 0, orma::SampleBuffer::Size, 400.0,
                                                      gaps, false);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * orma::SampleBuffer::Size);
}
BENCHMARK(BM_StatisticsWithoutFilled)->Unit(benchmark::kMillisecond);

// The building-biology classes, the hour table and night against day of the whole buffer,
// beside the whole-recording statistics above: the panel shows both on every refresh.
void BM_BreakdownWholeRecording(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    const orma::LimitChoice bio{orma::LimitSet::BuildingBiology, 1000};
    for (auto _ : state) {
        auto r = orma::RecordingBreakdown::of(samples, 0, orma::SampleBuffer::Size, bio, 20.0,
                                              orma::NightSpan{});
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * orma::SampleBuffer::Size);
}
BENCHMARK(BM_BreakdownWholeRecording)->Unit(benchmark::kMillisecond);

void BM_StatisticsOneMinuteShown(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    for (auto _ : state) {
        auto s = orma::RecordingStatistics::summarize(samples, 60000, 60, 400.0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StatisticsOneMinuteShown)->Unit(benchmark::kMicrosecond);

// One redraw as the recording window does it after a drag: the navigation moves the view, the
// value axis is chosen (the empty chart drawn anew only when it changes), and the chart box
// paints the canvas at the window's factor: background, limit lines, the envelope of the
// samples in view per pixel column, the four curves. Args: samples in view, automatic value
// axis (1) or the range's (0), the window's factor in percent.
void BM_ZoomedRedraw(benchmark::State& state) {
    using Window = orma::ChartGeometry::Window;
    orma::SampleBuffer samples;
    fill(samples);
    const int inView = static_cast<int>(state.range(0));
    const qreal factor = state.range(2) / 100.0;
    const QSize box(890, 583); // the chart box in design pixels
    orma::ChartCanvas canvas;
    canvas.setSize(box);
    canvas.setLimitLines({300.0, 400.0});
    const QFont font = orma::designFont(8.25);
    canvas.blankLinDiagram(6, orma::ChartGeometry::axisForRange(0), font, Qt::white);
    orma::ChartNavigation navigation;
    navigation.setSampleCount(orma::SampleBuffer::Size);
    navigation.setAutoScale(state.range(1) != 0);
    // Freed on a view of `inView` samples in the middle, as a wheel or a drag does.
    const int start = (orma::SampleBuffer::Size - inView) / 2;
    navigation.press(Window{start, start + inView - 1});
    QImage shown(box * factor, QImage::Format_RGB32);
    int moves = 0;
    for (auto _ : state) {
        // Each redraw follows a drag a little further, so no result is reused.
        navigation.drag(0.001 * (moves++ % 200 - 100));
        const Window window = navigation.window(orma::SampleBuffer::LastIndex, 600);
        const orma::ChartAxis axis = navigation.axis(samples, window, 0);
        if (!(axis == canvas.geometry().axis()))
            canvas.blankLinDiagram(6, axis, font, Qt::white);
        canvas.showSpread(window);
        QPainter p(&shown);
        p.scale(factor, factor);
        canvas.paint(p, samples);
    }
}
// Wall time is what the user waits for; one thread does all the work.
BENCHMARK(BM_ZoomedRedraw)
    ->ArgNames({"inView", "auto", "percent"})
    ->Args({orma::SampleBuffer::Size, 0, 100})
    ->Args({orma::SampleBuffer::Size, 1, 100})
    ->Args({orma::SampleBuffer::Size, 1, 150})
    ->Args({3600, 1, 100})
    ->Args({600, 0, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The automatic value axis of a whole 12-hour view, part of each redraw above.
void BM_FittedAxis(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    for (auto _ : state) {
        auto axis = orma::ChartViewport::fittedAxis(samples, 0, orma::SampleBuffer::LastIndex);
        benchmark::DoNotOptimize(axis);
    }
}
BENCHMARK(BM_FittedAxis)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
