/*
 * Allocates, clears and measures the fixed block of samples behind the buffer. On Linux the block
 * comes from aligned_alloc, elsewhere from new[], and the deleter has to follow the same split.
 * Index and count arguments are clamped to the block before memory is touched.
 */
#include "base/SampleBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace orma {

namespace {

const RecordingSample ZeroSample{};

} // namespace

namespace {

#ifdef __linux__
constexpr std::size_t HugePage = 2u * 1024 * 1024;
// aligned_alloc wants a size that is a multiple of the alignment: 120001 samples of 20 bytes are
// 2400020 bytes, rounded up to two pages, 4194304 bytes.
constexpr std::size_t Allocated = (SampleBuffer::Bytes + HugePage - 1) / HugePage * HugePage;
#endif

RecordingSample* allocateSamples() {
#ifdef __linux__
    // Fresh memory is zero, and in huge pages, where the system gives them, the first touch
    // costs two page faults instead of six hundred: a third of reading the largest file.
    if (void* p = std::aligned_alloc(HugePage, Allocated)) {
        // Only a hint, so its result is not checked; when it is refused the memory works with
        // ordinary pages.
        madvise(p, Allocated, MADV_HUGEPAGE);
        auto* samples = static_cast<RecordingSample*>(p);
        // aligned_alloc promises no contents; this creates the sample objects and sets them to
        // zero.
        std::uninitialized_value_construct_n(samples, SampleBuffer::Size);
        return samples;
    }
    throw std::bad_alloc();
#else
    return new RecordingSample[SampleBuffer::Size]();
#endif
}

} // namespace

void SampleBuffer::Free::operator()(RecordingSample* p) const {
#ifdef __linux__
    std::free(p);
#else
    delete[] p;
#endif
}

SampleBuffer::SampleBuffer() : samples_(allocateSamples()) {}

void SampleBuffer::clear() {
    std::fill_n(samples_.get(), Size, RecordingSample{});
}

void SampleBuffer::clearFrom(int index) {
    // An index equal to Size leaves an empty range, so nothing is cleared.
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
    // Limited by what is left after `first`, so the last index read stays inside the block.
    count = std::clamp(count, 0, Size - first);
    if (count < 2)
        return 0;
    const RecordingSample* s = samples_.get() + first;
    qint64 days = 0;
    for (int i = 1; i < count; ++i)
        if (nextDay(s[i - 1].Time, s[i].Time))
            ++days;
    // Times 86390 and then 10 fall back by 86380, more than 43200, so one day is added: 86400 + 10
    // - 86390 = 20 seconds.
    return days * SecondsPerDay + s[count - 1].Time - s[0].Time;
}

} // namespace orma
