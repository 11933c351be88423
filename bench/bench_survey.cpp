// A 12-hour recording (120001 samples) as a surveyor reads it: its statistics, and the chart
// redrawn after a zoom or a pan.
#include "base/SampleBuffer.h"
#include "recording/ChartGeometry.h"
#include "recording/RecordingStatistics.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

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

// One redraw as the chart does it after a zoom or pan: the envelope of the samples in view
// and the four curves painted into a chart-sized picture. Arg: samples in view.
void BM_ZoomedRedraw(benchmark::State& state) {
    orma::SampleBuffer samples;
    fill(samples);
    orma::ChartGeometry g;
    g.setBoxSize(QSizeF(850, 700));
    g.setAxis(orma::ChartGeometry::axisForRange(2));
    QImage picture(850, 700, QImage::Format_RGB32);
    orma::ChartCurves curves;
    std::vector<QLineF> segments;
    const int inView = static_cast<int>(state.range(0));
    int first = 0;
    for (auto _ : state) {
        // Each redraw pans a little, so no result is reused.
        first = (first + 997) % (orma::SampleBuffer::Size - inView + 1);
        g.envelope(samples, first, first + inView - 1, 600, curves);
        picture.fill(Qt::white);
        QPainter p(&picture);
        // As the chart draws: separate segments with square caps, not one wide polyline,
        // whose joins Qt's stroker computes far more slowly.
        for (const auto& curve : curves.points) {
            segments.clear();
            for (std::size_t i = 1; i < curve.size(); ++i)
                segments.emplace_back(curve[i - 1], curve[i]);
            p.setPen(QPen(Qt::blue, 2.0, Qt::SolidLine, Qt::SquareCap));
            p.drawLines(segments.data(), static_cast<int>(segments.size()));
        }
    }
}
// Wall time is what the user waits for; one thread does all the work.
BENCHMARK(BM_ZoomedRedraw)
    ->Arg(orma::SampleBuffer::Size)
    ->Arg(3600)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
