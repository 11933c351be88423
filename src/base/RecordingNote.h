#pragma once

#include <QString>

namespace orma {

// The short note on a recording: operator, location and comment, and the start date of an
// opened recording. The session keeps it, not the recording window, which is re-created on
// every start, so that the operator typed once stays for the next recording.
struct RecordingNote {
    QString operatorName;
    QString location;
    QString comment;
    QString date;
    bool operator==(const RecordingNote&) const = default;
};

} // namespace orma
