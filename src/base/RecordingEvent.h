#pragma once

#include <QString>

namespace orma {

// A moment the surveyor marked while recording ("Heizung an", "Zug"): the sample it belongs to
// and a short text.
struct RecordingEvent {
    int sample = 0;
    QString text;
    bool operator==(const RecordingEvent&) const = default;
};

} // namespace orma
