// The grid map: one colour map of about 159,000 pixels computed into the drawing area's image,
// beside the time of filling the same image with one colour.
#include "grid/ColourScale.h"
#include "grid/FieldMap.h"
#include "grid/GridGeometry.h"

#include <benchmark/benchmark.h>

using namespace orma;

namespace {

// A field that crosses every breakpoint of the "200 nT" scale.
const FieldMap::PointValues Values{0.5f, 3.0f, 170.0f, 12.0f, 55.0f, 199.0f, 7.5f, 90.0f, 40.0f};

} // namespace

static void BM_GridColourMap(benchmark::State& state) {
    ColourScale scale;
    scale.SetScale(2);
    QImage area(GridGeometry::AreaSize, QImage::Format_RGB32);
    area.fill(Qt::white);
    for (auto _ : state) {
        FieldMap::render(area, Values, scale);
        benchmark::DoNotOptimize(area.constBits());
        benchmark::ClobberMemory();
    }
    const int pixels = (GridGeometry::MapLastColumn - GridGeometry::MapFirstColumn + 1) *
                       (GridGeometry::MapLastRow - GridGeometry::MapFirstRow + 1);
    state.counters["pixels"] = pixels;
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_GridColourMap)->Unit(benchmark::kMicrosecond);

static void BM_GridFillOneColour(benchmark::State& state) {
    QImage area(GridGeometry::AreaSize, QImage::Format_RGB32);
    for (auto _ : state) {
        area.fill(QColor(23, 247, 127));
        benchmark::DoNotOptimize(area.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridFillOneColour)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
