#include "recording/RecordingStatistics.h"

#include "base/SampleBuffer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace orma {

namespace {

constexpr std::size_t ComponentCount = 4;

qint32 valueOf(const RecordingSample& s, std::size_t k) {
    switch (k) {
    case 0:
        return s.E;
    case 1:
        return s.X;
    case 2:
        return s.Y;
    default:
        return s.Z;
    }
}

// Median and 95th percentile by partial sorts of one copy: a 12-hour recording stays well
// below a millisecond per component, so no sorted index has to be kept while recording.
void orderStatistics(std::vector<qint32>& values, RecordingStatistics::Component& c) {
    const std::size_t n = values.size();
    const auto upperMiddle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(values.begin(), upperMiddle, values.end());
    const qint32 upper = *upperMiddle;
    if (n % 2 == 1) {
        c.median = upper;
    } else {
        // Every value left of the upper middle is at most it; the largest of them is the other.
        const qint32 lower = *std::max_element(values.begin(), upperMiddle);
        c.median = (double(lower) + double(upper)) / 2.0;
    }
    // Nearest rank: rank r = ceil(0.95 n), 1-based; computed in integers so that 0.95 n never
    // rounds up past a whole number (n = 20 gives rank 19, not 20).
    const std::size_t rank = (95 * n + 99) / 100;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(values.begin(), at, values.end());
    c.percentile95 = *at;
}

} // namespace

qint64 RecordingStatistics::meanTenths(qint64 sum, qint64 count) {
    if (count <= 0)
        return 0;
    // Integers throughout: a double quotient such as 7365.45 is stored a hair below the half
    // and would round down in one output and up in another.
    const qint64 tenfold = (sum < 0 ? -sum : sum) * 10;
    const qint64 rounded = (2 * tenfold + count) / (2 * count);
    return sum < 0 ? -rounded : rounded;
}

namespace {

// Minimum, maximum and mean of each component over samples first .. first + count - 1
// (count > 0, inside the buffer), and how many have E strictly above `limit`.
qint64 extremesAndMeans(const SampleBuffer& samples, int first, int count,
                        std::optional<double> limit, RecordingStatistics::Components& components) {
    std::array<qint64, ComponentCount> sums{};
    for (RecordingStatistics::Component& k : components) {
        k.minimum = std::numeric_limits<qint32>::max();
        k.maximum = std::numeric_limits<qint32>::min();
    }
    qint64 above = 0;
    for (int i = first; i < first + count; ++i) {
        const RecordingSample& sample = samples.at(i);
        for (std::size_t k = 0; k < ComponentCount; ++k) {
            const qint32 v = valueOf(sample, k);
            components[k].minimum = std::min(components[k].minimum, v);
            components[k].maximum = std::max(components[k].maximum, v);
            sums[k] += v;
        }
        if (limit && double(sample.E) > *limit)
            ++above;
    }
    // 120001 values of at most 2^31 sum well inside 64 bits.
    for (std::size_t k = 0; k < ComponentCount; ++k)
        components[k].mean = double(RecordingStatistics::meanTenths(sums[k], count)) / 10.0;
    return above;
}

} // namespace

RecordingStatistics::Components RecordingStatistics::of(const SampleBuffer& samples, int count) {
    Components components{};
    count = std::clamp(count, 0, SampleBuffer::Size);
    if (count > 0)
        extremesAndMeans(samples, 0, count, std::nullopt, components);
    return components;
}

RecordingStatistics::Summary RecordingStatistics::summarize(const SampleBuffer& samples, int first,
                                                            int count,
                                                            std::optional<double> limit) {
    Summary s;
    s.limit = limit;
    first = std::clamp(first, 0, SampleBuffer::Size);
    count = std::clamp(count, 0, SampleBuffer::Size - first);
    s.samples = count;
    if (limit)
        s.secondsAbove = 0;
    if (count == 0)
        return s;

    const qint64 above = extremesAndMeans(samples, first, count, limit, s.components);
    std::vector<qint32> values(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < ComponentCount; ++k) {
        for (int i = 0; i < count; ++i)
            values[static_cast<std::size_t>(i)] = valueOf(samples.at(first + i), k);
        orderStatistics(values, s.components[k]);
    }

    s.seconds = samples.spanSeconds(first, count);
    if (limit) {
        s.secondsAbove = above;
        s.shareAbove = double(above) / count;
    }
    return s;
}

} // namespace orma
