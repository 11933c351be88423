#include "base/SampleBuffer.h"

#include <algorithm>

namespace orma {

namespace {

constexpr qint32 SecondsPerDay = 86400;
const RecordingSample ZeroSample{};

} // namespace

SampleBuffer::SampleBuffer() : samples_(new RecordingSample[Size]()) {}

void SampleBuffer::clear() {
    std::fill_n(samples_.get(), Size, RecordingSample{});
}

void SampleBuffer::clearFrom(int index) {
    index = std::clamp(index, 0, Size);
    std::fill(samples_.get() + index, samples_.get() + Size, RecordingSample{});
}

const RecordingSample& SampleBuffer::zero() {
    return ZeroSample;
}

qint64 SampleBuffer::spanSeconds(int count) const {
    return spanSeconds(0, count);
}

qint64 SampleBuffer::spanSeconds(int first, int count) const {
    first = std::clamp(first, 0, Size);
    count = std::clamp(count, 0, Size - first);
    if (count < 2)
        return 0;
    const RecordingSample* s = samples_.get() + first;
    qint64 days = 0;
    for (int i = 1; i < count; ++i)
        if (s[i - 1].Time - s[i].Time > SecondsPerDay / 2)
            ++days;
    return days * SecondsPerDay + s[count - 1].Time - s[0].Time;
}

} // namespace orma
