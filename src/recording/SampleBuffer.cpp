/*
 * Keeps samples in a zero-initialised heap array; an index that contains() rejects reads as a zero
 * sample and is refused on writing.
 */
#include "SampleBuffer.h"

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

const RecordingSample& SampleBuffer::at(int index) const {
    return contains(index) ? samples_[static_cast<std::size_t>(index)] : ZeroSample;
}

bool SampleBuffer::set(int index, const RecordingSample& sample) {
    if (!contains(index))
        return false;
    samples_[static_cast<std::size_t>(index)] = sample;
    return true;
}

qint64 SampleBuffer::spanSeconds(int count) const {
    count = std::min(count, Size);
    if (count < 2)
        return 0;
    qint64 days = 0;
    // A drop of more than half a day between neighbours counts as midnight, a smaller step back
    // does not: times 86399 then 0 give one day, so 86400 + 0 - 86399 = 1 second.
    for (int i = 1; i < count; ++i)
        if (samples_[static_cast<std::size_t>(i - 1)].Time -
                samples_[static_cast<std::size_t>(i)].Time >
            SecondsPerDay / 2)
            ++days;
    return days * SecondsPerDay + samples_[static_cast<std::size_t>(count - 1)].Time -
           samples_[0].Time;
}

} // namespace orma
