/*
 * Works out the maximum, the 95th percentile and the samples per limit class for a recording or a
 * grid. A recording takes its figures from RecordingStatistics and RecordingBreakdown, and gets a
 * second set for the night if enough of it was recorded. A grid's values are collected, sorted and
 * ranked here. Without limit marks the class lists stay empty.
 */
#include "report/ReportFigures.h"

#include "base/MeasurementSettings.h"
#include "base/SampleBuffer.h"
#include "grid/GridGeometry.h"
#include "recording/RecordingBreakdown.h"
#include "report/SurveyReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orma {

namespace {

constexpr int SecondsPerDay = 24 * 3600;

// Equal ends mean no night at all. The added day carries a span over midnight: 22:00 to 06:00
// gives (360 - 1320 + 1440) % 1440 = 480 minutes.
int nightMinutes(const NightSpan& night) {
    if (night.fromMinute == night.toMinute)
        return 0;
    return (night.toMinute - night.fromMinute + 24 * 60) % (24 * 60);
}

// One span's figures from the statistics: the seconds of each class are the differences of the
// seconds above each mark, counted the way "time above" is counted everywhere else.
SpanFigures spanOf(const SampleBuffer& samples, int first, int count, const LimitChoice& limits,
                   const QList<FilledSpan>& gaps, RecordingStatistics::Summary* summary) {
    const RecordingStatistics::Summary s = RecordingStatistics::summarize(
        samples, first, count, FieldLimits::activeLimit(limits), gaps);
    SpanFigures f;
    f.samples = s.samples;
    f.maximum = s.components[0].maximum;
    f.percentile95 = s.components[0].percentile95;
    const QList<LimitMark> marks = FieldLimits::marks(limits);
    if (!marks.isEmpty()) {
        QList<qint64> above; // seconds above each mark
        // The first mark reuses the summary made above with the active limit, so the loop starts
        // at 1. This relies on the active limit being the first mark and on the marks rising.
        above << s.secondsAbove.value_or(0);
        for (qsizetype m = 1; m < marks.size(); ++m)
            above << RecordingStatistics::summarize(samples, first, count, double(marks[m].nT),
                                                    gaps)
                         .secondsAbove.value_or(0);
        // With n marks there are n + 1 classes, and they add up to the samples. For 100 samples
        // with 30 above the first mark and 10 above the second, the classes get 70, 20 and 10.
        f.perClass << f.samples - above[0];
        for (qsizetype m = 0; m < above.size(); ++m)
            f.perClass << above[m] - (m + 1 < above.size() ? above[m + 1] : 0);
    }
    if (summary)
        *summary = s;
    return f;
}

} // namespace

namespace ReportFigures {

MeasurementFigures ofRecording(const ReportRecording& recording, const LimitChoice& limits,
                               const NightSpan& night) {
    MeasurementFigures f;
    f.kind = MeasurementFigures::Kind::Recording;
    const int count = recording.read.samples;
    // A recording without samples keeps its kind, but all figures stay zero or empty.
    if (!recording.samples || count <= 0)
        return f;
    RecordingStatistics::Summary summary;
    f.whole = spanOf(*recording.samples, 0, count, limits, recording.gaps, &summary);
    f.seconds = summary.seconds;
    f.statistics = summary;
    // The night as `orma-tool recording-stats` gives it: every sample whose clock time lies in
    // the night span, so the report and the tool show the same figures.
    const RecordingBreakdown::Result b =
        RecordingBreakdown::of(*recording.samples, 0, count, limits,
                               FieldLimits::activeLimit(limits), night, recording.gaps);
    f.hours = b.hours;
    const int minutes = nightMinutes(night);
    // One sample stands for one second, so a night of 480 minutes (28800 s) needs at least 14400
    // samples. The test for minutes > 0 is needed because an empty night would otherwise pass as 0
    // >= 0.
    if (minutes > 0 && qint64(b.night.samples) * 2 >= qint64(minutes) * 60) {
        SpanFigures n;
        n.samples = b.night.samples;
        n.maximum = b.night.E.maximum;
        n.percentile95 = b.night.E.percentile95;
        if (!FieldLimits::marks(limits).isEmpty()) {
            n.perClass = QList<qint64>(FieldLimits::classCount(limits), 0);
            for (int i = 0; i < count; ++i) {
                const RecordingSample& sample = recording.samples->at(i);
                // The remainder of a negative time is negative in C++, so a day is added before
                // the second remainder: -60 becomes 86340, which is minute 1439.
                const int minute =
                    (sample.Time % SecondsPerDay + SecondsPerDay) % SecondsPerDay / 60;
                if (night.contains(minute))
                    ++n.perClass[FieldLimits::classOf(limits, sample.E)];
            }
        }
        f.night = n;
        f.nightSpan = night;
    }
    return f;
}

MeasurementFigures ofGrid(const ReportGrid& grid, const LimitChoice& limits) {
    MeasurementFigures f;
    f.kind = MeasurementFigures::Kind::Grid;
    const GridFileContent& c = grid.content;
    const int fullScale = MeasurementSettings::fullScaleOf(c.settings.range);
    std::vector<double> values;
    // Points are numbered from 1. Those not captured, or without a finite value, are left out of
    // the sample count too.
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        if (!c.values.isCaptured(k))
            continue;
        const auto v =
            GridTable::valueOf(c.values.text(GridTable::Resultant, k), grid.decimalMode, fullScale);
        if (v && std::isfinite(*v))
            values.push_back(std::fabs(double(*v)));
    }
    f.whole.samples = static_cast<int>(values.size());
    if (!values.empty()) {
        // Both the maximum and the percentile below are read by position, so the values must be in
        // rising order.
        std::sort(values.begin(), values.end());
        f.whole.maximum = values.back();
        // Nearest rank, counted from 1: 30 values give ceil(28.5) = 29, so index 28, the second
        // largest. The percentile is thus a measured value, not one interpolated between two.
        const auto rank = static_cast<std::size_t>(std::ceil(0.95 * double(values.size())));
        f.whole.percentile95 = values[std::max<std::size_t>(rank, 1) - 1];
    }
    if (!FieldLimits::marks(limits).isEmpty()) {
        f.whole.perClass = QList<qint64>(FieldLimits::classCount(limits), 0);
        for (double v : values)
            ++f.whole.perClass[FieldLimits::classOf(limits, v)];
    }
    return f;
}

} // namespace ReportFigures

} // namespace orma
