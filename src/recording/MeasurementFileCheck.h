#pragma once

#include "common/FileError.h"

#include <QString>
#include <optional>

namespace orma {

struct AppState;

// Which of the program's measurement files a file is, read from its content: recordings and
// grids are both "*.txt", so the name cannot tell.
enum class MeasurementKind { None, Recording, Grid };

struct MeasurementKindRead {
    MeasurementKind kind = MeasurementKind::None;
    // Why it is neither (naming the file): it cannot be read, or it is something else.
    std::optional<FileError> error;
};

MeasurementKindRead KindOfMeasurement(const QString& path, const AppState& app);

// Whether a file reads as one of the program's measurement files (a recording or a grid), so
// that an export never takes its place.
bool HoldsMeasurement(const QString& path, const AppState& app);

} // namespace orma
