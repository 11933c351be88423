#pragma once

#include <QString>

namespace orma {

struct AppState;

// Whether a file reads as one of the program's measurement files (a recording or a grid), so
// that an export never takes its place.
bool HoldsMeasurement(const QString& path, const AppState& app);

} // namespace orma
