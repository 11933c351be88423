#pragma once

#include "base/MeasurementSettings.h"
#include "common/LangText.h"
#include "common/ReadingConversion.h"
#include "grid/GridTable.h"

#include <QDateTime>

#include <array>

namespace orma {

class MeasurementSession;
struct ProbeSample;
struct GridData;

// The range and filter a grid's values belong to.
struct GridRangeFilter {
    int rangeIndex = 0;
    QString rangeText;
    int filterIndex = 0;
    QString filterText;
    bool operator==(const GridRangeFilter&) const = default;
};

// What one capture gives the point it fills.
struct GridCaptureResult {
    // Resultant, x, y, z texts; "OVERFL" where a raw reading overflows.
    std::array<QString, GridTable::RowCount> texts;
    QString status; // "20000 nT, BP 16.7 Hz"
    QString when;   // date and time of the capture as the window shows it (the system's form)
    FieldReading sample;
    // The settings and moment of the capture, which the point keeps.
    MeasurementSettings settings;
    QDateTime at;
    // The probe gave no fresh value on some axis: nothing is to be stored.
    bool refused = false;
    LangText problem; // the link's own words when refused
};

// The data work of capturing one grid point: the session's reading (in Demo a random walk that
// lasts the whole run) with the snapshot's range; range formats and the overflow rule.
class GridCapture {
public:
    explicit GridCapture(MeasurementSession& session);

    // A point from a reading delivered by the session.
    GridCaptureResult capture(const ProbeSample& sample);
    // The same with a reading taken at once (a session without a probe thread).
    GridCaptureResult capture();

    // The texts of one reading in the format of a range, with the overflow rule applied for
    // the axes whose raw readings overflow.
    static std::array<QString, GridTable::RowCount> pointTexts(const FieldReading& r,
                                                               int rangeIndex,
                                                               DecimalModeValue mode,
                                                               const std::array<bool, 3>& overflow);

    // The range and filter of the grid's latest captured point (a loaded file's points carry
    // the file's); `fallback`'s where no point has any. The boxes may have changed since the
    // capture, so files, the map's scale and its legend take these instead.
    static GridRangeFilter rangeFilterOf(const GridData& grid, const MeasurementSettings& fallback);
    // The date and time a grid file's note keeps: the capture time of the last point captured
    // here ("15.12.26 18:10:59" whatever the system's locale), else the note's own text (a
    // loaded file's, kept as it was).
    static QString noteDate(const GridData& grid);

private:
    MeasurementSession& session_;
};

} // namespace orma
