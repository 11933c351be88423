#include "recording/RecordingStatistics.h"

#include "base/SampleBuffer.h"
#include "recording/RecordingGaps.h"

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
    c.percentile95 = RecordingStatistics::percentile95(values);
}

} // namespace

qint32 RecordingStatistics::percentile95(std::vector<qint32>& values) {
    // Nearest rank: rank r = ceil(0.95 n), 1-based; computed in integers so that 0.95 n never
    // rounds up past a whole number (n = 20 gives rank 19, not 20).
    const std::size_t rank = (95 * values.size() + 99) / 100;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

RecordingStatistics::Component RecordingStatistics::of(std::vector<qint32>& values) {
    Component c;
    if (values.empty())
        return c;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    c.minimum = *low;
    c.maximum = *high;
    qint64 sum = 0;
    for (const qint32 v : values)
        sum += v;
    c.mean = double(meanTenths(sum, static_cast<qint64>(values.size()))) / 10.0;
    orderStatistics(values, c);
    return c;
}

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

// The indexes of samples first .. first + count - 1 that are not filled, when some are left out.
std::vector<int> kept(int first, int count, const QList<FilledSpan>& gaps) {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(count));
    qsizetype g = 0;
    for (int i = first; i < first + count; ++i) {
        while (g < gaps.size() && gaps[g].last < i)
            ++g;
        if (g < gaps.size() && gaps[g].first <= i)
            continue;
        out.push_back(i);
    }
    return out;
}

// Minimum, maximum and mean of each component over the samples `at` gives (count > 0, inside the
// buffer), and how many have E strictly above `limit`.
template <typename At>
qint64 extremesAndMeans(const SampleBuffer& samples, int count, At at, std::optional<double> limit,
                        RecordingStatistics::Components& components) {
    std::array<qint64, ComponentCount> sums{};
    for (RecordingStatistics::Component& k : components) {
        k.minimum = std::numeric_limits<qint32>::max();
        k.maximum = std::numeric_limits<qint32>::min();
    }
    qint64 above = 0;
    for (int n = 0; n < count; ++n) {
        const RecordingSample& sample = samples.at(at(n));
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

// Every figure of `s` over the `used` samples `at` gives.
template <typename At>
void figures(const SampleBuffer& samples, int used, At at, RecordingStatistics::Summary& s) {
    s.samples = used;
    if (used == 0)
        return;
    const qint64 above = extremesAndMeans(samples, used, at, s.limit, s.components);
    std::vector<qint32> values(static_cast<std::size_t>(used));
    for (std::size_t k = 0; k < ComponentCount; ++k) {
        for (int n = 0; n < used; ++n)
            values[static_cast<std::size_t>(n)] = valueOf(samples.at(at(n)), k);
        orderStatistics(values, s.components[k]);
    }
    if (s.limit) {
        s.secondsAbove = above;
        s.shareAbove = double(above) / used;
    }
}

} // namespace

RecordingStatistics::Components RecordingStatistics::of(const SampleBuffer& samples, int count) {
    Components components{};
    count = std::clamp(count, 0, SampleBuffer::Size);
    if (count > 0)
        extremesAndMeans(
            samples, count, [](int n) { return n; }, std::nullopt, components);
    return components;
}

RecordingStatistics::Summary RecordingStatistics::summarize(const SampleBuffer& samples, int first,
                                                            int count, std::optional<double> limit,
                                                            const QList<FilledSpan>& gaps,
                                                            bool withFilled) {
    Summary s;
    s.limit = limit;
    first = std::clamp(first, 0, SampleBuffer::Size);
    count = std::clamp(count, 0, SampleBuffer::Size - first);
    if (limit)
        s.secondsAbove = 0;
    if (count == 0)
        return s;
    s.filled = RecordingGaps::countIn(gaps, first, first + count - 1);
    s.filledLeftOut = !withFilled && s.filled > 0;
    s.seconds = samples.spanSeconds(first, count);

    if (!s.filledLeftOut) {
        figures(
            samples, count, [first](int n) { return first + n; }, s);
    } else {
        // The filled seconds are skipped through a list of the others.
        const std::vector<int> indexes = kept(first, count, gaps);
        figures(
            samples, static_cast<int>(indexes.size()),
            [&indexes](int n) { return indexes[static_cast<std::size_t>(n)]; }, s);
    }
    return s;
}

} // namespace orma
