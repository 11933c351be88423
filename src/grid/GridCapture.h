#pragma once

#include "GridTable.h"
#include "MeasurementSettings.h"
#include "ReadingConversion.h"

#include <QDateTime>

#include <array>

namespace orma {

class MeasurementSession;

// What one capture gives the point it fills.
struct GridCaptureResult {
    // Resultant, x, y, z texts; "OVERFL" where a raw reading overflows.
    std::array<QString, GridTable::RowCount> texts;
    QString status; // "20000 nT, BP 16.7 Hz"
    QString when;   // date and time of the capture
    FieldReading sample;
    // The settings and moment of the capture, which the point keeps.
    MeasurementSettings settings;
    QDateTime at;
    // The probe gave no fresh value on some axis: nothing is to be stored.
    bool refused = false;
    QString problem; // the link's own words when refused
};

// The data work of capturing one grid point: the session's reading (in Demo a random walk that
// lasts the whole run) with the snapshot's range; range formats and the overflow rule.
class GridCapture {
public:
    explicit GridCapture(MeasurementSession& session);

    GridCaptureResult capture();

    // The texts of one reading in the format of a range, with the overflow rule applied for
    // the axes whose raw readings overflow.
    static std::array<QString, GridTable::RowCount>
    pointTexts(const FieldReading& r, int rangeIndex, DecimalModeValue mode,
               const std::array<bool, 3>& overflow);

private:
    MeasurementSession& session_;
};

} // namespace orma
