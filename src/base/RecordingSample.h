#pragma once

#include <QtGlobal>

namespace orma {

// One stored reading of a recording: whole nT and the clock time without a date.
struct RecordingSample {
    qint32 E = 0; // resultant
    qint32 X = 0;
    qint32 Y = 0;
    qint32 Z = 0;
    qint32 Time = 0; // seconds since midnight

    friend bool operator==(const RecordingSample&, const RecordingSample&) = default;
};

} // namespace orma
