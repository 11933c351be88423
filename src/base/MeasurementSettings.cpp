/*
 * Turns the list indexes of the setting boxes into typed values. fromSelections() fills a snapshot
 * by looking up full scale and duration in the tables here and the texts in the entry lists.
 */
#include "base/MeasurementSettings.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"

#include <array>

namespace orma {

namespace {

// Position is the range index, so the order must match the range entries: index 1 gives 2000 nT.
constexpr std::array<int, 3> FullScales = {20000, 2000, 200};
// The duration box's entries 154 to 163 of the language files: 2, 6, 12, 30 minutes, then
// 1, 2, 3, 6, 9, 12 hours.
constexpr std::array<qint32, 10> DurationSeconds = {120,  360,   720,   1800,  3600,
                                                    7200, 10800, 21600, 32400, 43200};

} // namespace

int MeasurementSettings::fullScaleOf(int rangeIndex) {
    return rangeIndex >= 0 && rangeIndex < static_cast<int>(FullScales.size())
               ? FullScales[static_cast<std::size_t>(rangeIndex)]
               : 0;
}

// Index 4 gives 3600 seconds, one hour; -1 or 10 gives 0.
qint32 MeasurementSettings::durationSecondsOf(int durationIndex) {
    return durationIndex >= 0 && durationIndex < static_cast<int>(DurationSeconds.size())
               ? DurationSeconds[static_cast<std::size_t>(durationIndex)]
               : 0;
}

MeasurementSettings MeasurementSettings::fromSelections(const AppState& app, int portKind,
                                                        int range, int filter, int interval,
                                                        int duration) {
    MeasurementSettings s;
    s.portKindIndex = portKind;
    s.rangeIndex = range;
    s.fullScale = fullScaleOf(range);
    // value() yields an empty text for an index outside the list, matching the full scale of 0.
    s.rangeText = RangeEntries().value(range);
    s.filterIndex = filter;
    s.filterText = FilterEntries(app).value(filter);
    s.intervalIndex = interval;
    s.durationSeconds = durationSecondsOf(duration);
    return s;
}

} // namespace orma
