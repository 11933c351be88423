#pragma once

#include "base/RecordingSample.h"

#include <cstddef>
#include <memory>

namespace orma {

// The recording in memory: a fixed array of 120001 samples, allocated once with the window so
// that the measuring cycle never allocates.
class SampleBuffer {
public:
    static constexpr int LastIndex = 120000;
    static constexpr int Size = LastIndex + 1;
    static constexpr std::size_t Bytes = sizeof(RecordingSample) * Size;
    static constexpr qint32 SecondsPerDay = 86400;

    SampleBuffer();

    // Every entry back to zero values and time 00:00:00.
    void clear();

    // Entries `index` to the last back to zero.
    void clearFrom(int index);

    static constexpr bool contains(int index) { return index >= 0 && index <= LastIndex; }
    // A zero sample for an index outside the buffer, so that no caller reads beyond it.
    const RecordingSample& at(int index) const {
        return contains(index) ? samples_[static_cast<std::size_t>(index)] : zero();
    }
    // False (nothing stored) for an index outside the buffer.
    bool set(int index, const RecordingSample& sample) {
        if (!contains(index))
            return false;
        samples_[static_cast<std::size_t>(index)] = sample;
        return true;
    }

    // Whether a sample at clock time `after` (seconds of the day) that follows one at `before`
    // lies on the next day: the clock went back by more than half a day, as at midnight. A clock
    // set back by seconds or an hour (daylight saving time) is no new day.
    static constexpr bool nextDay(qint32 before, qint32 after) {
        return before - after > SecondsPerDay / 2;
    }

    // Seconds from sample 0 to sample `count` - 1. Sample times carry no date, so a time that
    // falls back by more than half a day is counted as the next day (a recording over
    // midnight); a clock set back by a few seconds is not.
    qint64 spanSeconds(int count) const;
    // The same for samples `first` to `first` + `count` - 1.
    qint64 spanSeconds(int first, int count) const;

private:
    static const RecordingSample& zero();

    struct Free {
        void operator()(RecordingSample* p) const;
    };
    std::unique_ptr<RecordingSample[], Free> samples_;
};

} // namespace orma
