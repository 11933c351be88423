#pragma once

#include "base/FieldLimits.h"
#include "recording/RecordingBreakdown.h"

#include <QString>
#include <QTextStream>

namespace orma {

struct AppState;

// recording-stats' figures by class, hour and night, as text and as JSON members; the class
// names in the language of `app`.
namespace BreakdownOutput {

// The members "classes", "hours", "night" and "day", each led by ", ", to follow the summary's.
QString json(const RecordingBreakdown::Result& r, const LimitChoice& limits, const AppState& app);
// A class table (only with a limit set), an hour table and the night and day blocks.
void table(const RecordingBreakdown::Result& r, const LimitChoice& limits, const AppState& app,
           QTextStream& out);

} // namespace BreakdownOutput

} // namespace orma
