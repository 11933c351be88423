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

int SampleBuffer::setRange(int first, const RecordingSample* samples, int count) {
    if (!contains(first) || count <= 0)
        return 0;
    const int stored = std::min(count, Size - first);
    std::copy_n(samples, stored, samples_.get() + first);
    return stored;
}

const RecordingSample& SampleBuffer::zero() {
    return ZeroSample;
}

qint64 SampleBuffer::spanSeconds(int count) const {
    count = std::min(count, Size);
    if (count < 2)
        return 0;
    qint64 days = 0;
    for (int i = 1; i < count; ++i)
        if (samples_[static_cast<std::size_t>(i - 1)].Time -
                samples_[static_cast<std::size_t>(i)].Time >
            SecondsPerDay / 2)
            ++days;
    return days * SecondsPerDay + samples_[static_cast<std::size_t>(count - 1)].Time -
           samples_[0].Time;
}

} // namespace orma
