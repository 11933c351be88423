#pragma once

#include <QtGlobal>
#include <algorithm>

namespace orma {

// How far a recording has come: the seconds since its first sample and the seconds it is to
// last, both by the recording's own clock, so that the window draws them and computes nothing.
struct RecordingProgress {
    qint32 elapsed = 0;
    qint32 total = 0;

    qint32 left() const { return std::max<qint32>(0, total - elapsed); }
    // Thousandths of the duration that have passed, 0 to 1000.
    int permille() const {
        if (total <= 0)
            return 0;
        return static_cast<int>(std::clamp<qint64>(qint64(elapsed) * 1000 / total, 0, 1000));
    }
    bool operator==(const RecordingProgress&) const = default;
};

} // namespace orma
