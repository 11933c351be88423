// Per-reading work of every measuring window: conversion, formatting and a sample line.
#include "common/NumberText.h"
#include "common/ReadingConversion.h"

#include <benchmark/benchmark.h>

using namespace orma;

static void BM_ConvertAndFormat(benchmark::State& state) {
    const WorkingFactors f{1.02f, 0.98f, 1.01f, 1.0f};
    qint32 raw = 0;
    for (auto _ : state) {
        // Steps through 0 to 2998 so that successive passes convert different values: after 81
        // passes raw is 2997, and the next gives 3034 % 2999 = 35.
        raw = (raw + 37) % 2999;
        const FieldReading r = convertRaw(raw, -raw / 2, raw / 3, 1, f);
        QString x = formatRangeValue(r.x, 1, 0);
        QString e = formatRangeValue(r.resultant, 1, 0);
        // Keeps the compiler from dropping the formatting because nothing reads the strings.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_ConvertAndFormat);

static void BM_SampleLine(benchmark::State& state) {
    qint32 v = 0;
    for (auto _ : state) {
        // A new v changes the four numbers on each pass; 7 gives 7, -7, 3 and 2.
        ++v;
        QString line = zonedLine({QStringLiteral("10:11:12"), numberText(v), numberText(-v),
                                  numberText(v / 2), numberText(v / 3)});
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_SampleLine);

BENCHMARK_MAIN();
