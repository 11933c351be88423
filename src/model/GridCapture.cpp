/*
 * Turns a probe sample into what a grid point stores and shows, and works out which range, filter
 * and date stand for a whole grid. capture() takes a reading from the session and passes it to
 * capture(sample), which refuses one that is not fresh and otherwise has pointTexts() format it.
 * The two static grid queries both start from the grid's latest captured point.
 */
#include "model/GridCapture.h"

#include "base/AppState.h"
#include "common/FileDate.h"
#include "common/LocaleDates.h"
#include "model/MeasurementSession.h"

namespace orma {

GridCapture::GridCapture(MeasurementSession& session) : session_(session) {}

std::array<QString, GridTable::RowCount>
GridCapture::pointTexts(const FieldReading& r, int rangeIndex, DecimalModeValue mode,
                        const std::array<bool, 3>& overflow) {
    std::array<QString, GridTable::RowCount> texts;
    texts[GridTable::Resultant] = formatRangeValue(r.resultant, rangeIndex, mode);
    const float axes[3] = {r.x, r.y, r.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The rows for x, y and z must follow one another in GridTable, as the axis number is
        // added to the first.
        const auto row = static_cast<std::size_t>(GridTable::X + axis);
        texts[row] = formatRangeValue(axes[axis], rangeIndex, mode);
        // One overflowing axis marks the resultant for good; later axes do not restore it.
        if (overflow[static_cast<std::size_t>(axis)]) {
            texts[row] = GridTable::Overflow;
            texts[GridTable::Resultant] = GridTable::Overflow;
        }
    }
    return texts;
}

GridRangeFilter GridCapture::rangeFilterOf(const GridData& grid,
                                           const MeasurementSettings& fallback) {
    // The loop below runs only when no point is captured, and stops at the first one whose
    // rangeIndex is not the -1 of an unset point.
    int k = grid.latestPoint();
    // A loaded file may lack points; the ones it lacks still carry its range and filter.
    for (int j = 1; k == 0 && j <= GridData::Points; ++j)
        if (grid.points[static_cast<std::size_t>(j)].rangeIndex >= 0)
            k = j;
    if (k == 0)
        return {fallback.rangeIndex, fallback.rangeText, fallback.filterIndex, fallback.filterText};
    const GridPointCapture& p = grid.points[static_cast<std::size_t>(k)];
    return {p.rangeIndex, p.rangeText, p.filterIndex, p.filterText};
}

QString GridCapture::noteDate(const GridData& grid) {
    if (const int latest = grid.latestPoint(); latest > 0) {
        const QDateTime& when = grid.points[static_cast<std::size_t>(latest)].when;
        // Points read from a file count as captured but have no time, so a grid holding only those
        // falls through to the note's own date.
        if (when.isValid())
            return FileDate::gridText(when);
    }
    return grid.note.date;
}

GridCaptureResult GridCapture::capture() {
    return capture(session_.read(DemoSource::Grid));
}

GridCaptureResult GridCapture::capture(const ProbeSample& sample) {
    GridCaptureResult result;
    const AppState& app = session_.app();
    const MeasurementSettings& settings = session_.settings();
    if (!sample.fresh) {
        result.refused = true;
        result.problem = sample.problem;
        return result;
    }
    // A copy, so the point keeps the settings of its capture when the session's change later.
    result.settings = settings;
    result.at = sample.at;
    result.status =
        settings.rangeText.trimmed() + QStringLiteral(", ") + settings.filterText.trimmed();
    result.when = LocaleDates::dateTime(sample.at);
    result.sample = sample.reading;
    result.texts =
        pointTexts(sample.reading, settings.rangeIndex, app.DecimalMode, sample.overflow);
    return result;
}

} // namespace orma
