#pragma once

#include <QString>

namespace orma {

// The short note on a recording: operator, location and comment, and the start date of an
// opened recording. It lives apart from the recording window, which is re-created on every
// start, so that the operator typed once stays for the next recording.
struct RecordingNote {
    QString operatorName;
    QString location;
    QString comment;
    QString date;

    // The note the program edits and every recording reads.
    static RecordingNote& current();
};

} // namespace orma
