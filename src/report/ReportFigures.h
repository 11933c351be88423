#pragma once

#include "base/FieldLimits.h"
#include "base/NightSpan.h"
#include "recording/RecordingBreakdown.h"
#include "recording/RecordingStatistics.h"

#include <QList>
#include <optional>

namespace orma {

struct ReportGrid;
struct ReportRecording;

// The figures a measurement is judged by, of all its samples or of those at night.
struct SpanFigures {
    int samples = 0; // seconds of a recording, captured points of a grid
    double maximum = 0.0;
    double percentile95 = 0.0;
    // Samples in each class of the limit set, lowest class first; empty without limits.
    QList<qint64> perClass;
    bool operator==(const SpanFigures&) const = default;
};

// What the summary and a measurement's page say about it, in one place.
struct MeasurementFigures {
    enum class Kind { Recording, Grid };
    Kind kind = Kind::Recording;
    qint64 seconds = 0; // a recording's span from its first to its last sample
    SpanFigures whole;
    // Only for a recording that covers the night: at least half of the night span recorded.
    std::optional<SpanFigures> night;
    std::optional<NightSpan> nightSpan; // the span `night` is of
    // A recording's clock hours: samples, mean, P95 and maximum of E in each.
    QList<RecordingBreakdown::Hour> hours;
    // A recording's statistics of E, X, Y and Z over all its samples.
    std::optional<RecordingStatistics::Summary> statistics;
};

namespace ReportFigures {

MeasurementFigures ofRecording(const ReportRecording& recording, const LimitChoice& limits,
                               const NightSpan& night);
// The resultant of each captured point; an overflowing point counts as the range's full scale.
MeasurementFigures ofGrid(const ReportGrid& grid, const LimitChoice& limits);

} // namespace ReportFigures

} // namespace orma
