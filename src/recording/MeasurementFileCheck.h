#pragma once

#include <QString>
#include <optional>

namespace orma {

struct AppState;

// Whether a file reads as one of the program's measurement files (a recording or a grid), so
// that an export never takes its place.
bool HoldsMeasurement(const QString& path, const AppState& app);

enum class MeasurementKind { Recording, Grid };
// Which of the program's measurement files a file is, read from its content: both are "*.txt".
std::optional<MeasurementKind> MeasurementKindOf(const QString& path, const AppState& app);

} // namespace orma
