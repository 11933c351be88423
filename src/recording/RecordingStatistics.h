#pragma once

#include <QtGlobal>
#include <array>

namespace orma {

class SampleBuffer;

// Minimum, maximum and mean of each of E, X, Y, Z over a recording's samples.
class RecordingStatistics {
public:
    struct Component {
        qint32 minimum = 0;
        qint32 maximum = 0;
        double mean = 0.0;
    };
    // E, X, Y, Z; all zero when there is no sample.
    using Components = std::array<Component, 4>;

    static Components of(const SampleBuffer& samples, int count);
};

} // namespace orma
