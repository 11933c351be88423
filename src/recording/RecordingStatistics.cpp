#include "recording/RecordingStatistics.h"

#include "base/SampleBuffer.h"

#include <algorithm>
#include <limits>

namespace orma {

RecordingStatistics::Components RecordingStatistics::of(const SampleBuffer& samples, int count) {
    Components c{};
    count = std::clamp(count, 0, SampleBuffer::Size);
    if (count == 0)
        return c;
    std::array<qint64, 4> sums{};
    for (Component& k : c) {
        k.minimum = std::numeric_limits<qint32>::max();
        k.maximum = std::numeric_limits<qint32>::min();
    }
    for (int i = 0; i < count; ++i) {
        const RecordingSample& s = samples.at(i);
        const qint32 values[4] = {s.E, s.X, s.Y, s.Z};
        for (std::size_t k = 0; k < 4; ++k) {
            c[k].minimum = std::min(c[k].minimum, values[k]);
            c[k].maximum = std::max(c[k].maximum, values[k]);
            sums[k] += values[k];
        }
    }
    // 120001 values of at most 2^31 sum well inside 64 bits.
    for (std::size_t k = 0; k < 4; ++k)
        c[k].mean = double(sums[k]) / count;
    return c;
}

} // namespace orma
