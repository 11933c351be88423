#pragma once

#include <QString>

namespace orma {

struct AppState;
struct RecordingData;

// What the recording window says about the seconds filled with the last usable value: every
// span with its clock times and true length, "Gefüllt (Messwert wiederholt): 12:03:10–12:03:24
// (15 s), ...".
namespace FilledNotice {

// For the notice box: the first `shown` spans, then how many more there are. Empty when no
// second is filled.
QString shortText(const RecordingData& data, const AppState& app, int shown = 3);
// Every span, one a line, for the tool tip.
QString fullText(const RecordingData& data, const AppState& app);

} // namespace FilledNotice

} // namespace orma
