#pragma once

#include <QtGlobal>

namespace orma {

// The working mode, by the working window it belongs to; 1 is not used (the hidden side-menu
// item).
enum class MeasMode : qint32 {
    None = 0, // the connection test at the start
    Grid = 2,
    Recording = 3,
    Display = 4,
    Calibration = 5,
    Diagnosis = 6,
};

// Display, recording and grid: the modes that measure.
constexpr bool isMeasuringMode(MeasMode mode) {
    return mode == MeasMode::Grid || mode == MeasMode::Recording || mode == MeasMode::Display;
}

} // namespace orma
