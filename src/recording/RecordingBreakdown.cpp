/*
 * Breaks a span of samples down by field class, by night and day, and by clock hour. A first pass
 * gives each sample an hour key and a night flag, a second counts the samples not left out, and a
 * third groups their E values by hour for the mean, maximum and percentile. The passes share
 * arrays indexed from the span's first sample, so they must run in this order over the same span.
 */
#include "recording/RecordingBreakdown.h"

#include "base/SampleBuffer.h"

#include <algorithm>
#include <vector>

namespace orma {

namespace {

constexpr qint32 SecondsPerHour = 3600;

// The second addition brings negative times into range: -1 becomes 86399.
qint32 secondOfDay(qint32 time) {
    return ((time % SampleBuffer::SecondsPerDay) + SampleBuffer::SecondsPerDay) %
           SampleBuffer::SecondsPerDay;
}

} // namespace

RecordingBreakdown::Result RecordingBreakdown::of(const SampleBuffer& samples, int first, int count,
                                                  const LimitChoice& limits,
                                                  std::optional<double> limit,
                                                  const NightSpan& night,
                                                  const QList<FilledSpan>& gaps, bool withFilled) {
    Result r;
    r.nightSpan = night;
    r.limit = limit;
    // secondsAbove has to hold a value before the counting loop increments it; without a limit it
    // is left unset.
    if (limit) {
        r.night.secondsAbove = 0;
        r.day.secondsAbove = 0;
    }
    first = std::clamp(first, 0, SampleBuffer::Size);
    // Uses the clamped `first`, so every index first + i below stays inside the buffer.
    count = std::clamp(count, 0, SampleBuffer::Size - first);

    // The class of a value is the number of class floors it lies strictly above, as
    // FieldLimits::classOf counts it; the floors are taken once instead of for every sample.
    const int classes = limits.set == LimitSet::None ? 0 : FieldLimits::classCount(limits);
    // Holds the floors of class 1 upwards, so floors[k - 1] belongs to class k; class 0 takes
    // whatever lies above none of them.
    std::vector<qint32> floors;
    for (int k = 1; k < classes; ++k)
        floors.push_back(FieldLimits::classFloorNT(limits, k));
    std::vector<qint64> inClass(static_cast<std::size_t>(classes), 0);

    // Each sample's row: day and clock hour as one key, day * 24 + hour. The days are counted
    // over every sample of the span, left out or not, so that leaving some out moves no hour.
    std::vector<int> keys(static_cast<std::size_t>(count));
    std::vector<char> inNight(static_cast<std::size_t>(count));
    int day = 0;
    int lowest = 0;
    int highest = 0;
    for (int i = 0; i < count; ++i) {
        const qint32 time = samples.at(first + i).Time;
        // A new day is recognised from two neighbouring times, so days count from the span's first
        // sample, which is day 0.
        if (i > 0 && SampleBuffer::nextDay(samples.at(first + i - 1).Time, time))
            ++day;
        const qint32 second = secondOfDay(time);
        const int key = day * 24 + second / SecondsPerHour;
        keys[static_cast<std::size_t>(i)] = key;
        inNight[static_cast<std::size_t>(i)] = night.contains(second / 60) ? 1 : 0;
        lowest = i == 0 ? key : std::min(lowest, key);
        highest = i == 0 ? key : std::max(highest, key);
    }

    // Which samples count, and how many fall in each row.
    std::vector<char> counted(static_cast<std::size_t>(count), 1);
    if (!withFilled) {
        for (const FilledSpan& g : gaps) {
            // Gaps are given in buffer indices and may reach beyond the span; one wholly outside
            // it leaves from > to and the loop does not run.
            const int from = std::max(g.first, first);
            const int to = std::min(g.last, first + count - 1);
            for (int i = from; i <= to; ++i)
                counted[static_cast<std::size_t>(i - first)] = 0;
        }
    }
    // Rows cover all keys from lowest to highest: 22:30 to 01:10 the next day has keys 22 to 25,
    // so four rows, with row 0 standing for key 22.
    const std::size_t keySpan = count > 0 ? static_cast<std::size_t>(highest - lowest + 1) : 0;
    std::vector<int> rowSize(keySpan, 0);
    std::vector<char> touched(keySpan, 0);
    std::vector<qint32> nightValues, dayValues;
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const auto row = static_cast<std::size_t>(keys[n] - lowest);
        // Marked before left-out samples are skipped, so an hour made up only of those still gets
        // its row, with 0 samples.
        touched[row] = 1;
        if (!counted[n])
            continue;
        ++rowSize[row];
        const qint32 e = samples.at(first + i).E;
        ++r.samples;
        if (classes > 0) {
            std::size_t cls = 0;
            // Stops at the first floor not exceeded, which relies on the floors ascending. With
            // floors 100 and 200, a value of 200 is in class 1 and 201 in class 2.
            while (cls < floors.size() && e > floors[cls])
                ++cls;
            ++inClass[cls];
        }
        Part& part = inNight[n] ? r.night : r.day;
        (inNight[n] ? nightValues : dayValues).push_back(e);
        if (limit && double(e) > *limit)
            ++*part.secondsAbove;
    }

    for (int k = 0; k < classes; ++k) {
        ClassTime c;
        c.cls = k;
        c.floorNT = FieldLimits::classFloorNT(limits, k);
        c.seconds = inClass[static_cast<std::size_t>(k)];
        // The share is of the counted samples, not of the whole span.
        if (r.samples > 0)
            c.share = double(c.seconds) / r.samples;
        r.classes << c;
    }

    r.night.samples = static_cast<int>(nightValues.size());
    r.night.E = RecordingStatistics::of(nightValues);
    r.day.samples = static_cast<int>(dayValues.size());
    r.day.E = RecordingStatistics::of(dayValues);

    // The values of E grouped by row, in one list: each row's percentile reorders its own part.
    std::vector<std::size_t> rowStart(keySpan + 1, 0);
    for (std::size_t k = 0; k < keySpan; ++k)
        rowStart[k + 1] = rowStart[k] + static_cast<std::size_t>(rowSize[k]);
    std::vector<qint32> grouped(rowStart[keySpan]);
    // The next free place in each row, advanced as values are put in; rowStart itself is still
    // needed to find the rows afterwards.
    std::vector<std::size_t> next(rowStart.begin(),
                                  rowStart.begin() + static_cast<std::ptrdiff_t>(keySpan));
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (counted[n])
            grouped[next[static_cast<std::size_t>(keys[n] - lowest)]++] = samples.at(first + i).E;
    }
    for (std::size_t k = 0; k < keySpan; ++k) {
        if (!touched[k])
            continue;
        Hour h;
        // Undoes the key: 25 is hour 1 of day 1. Keys are never negative, so plain division and
        // remainder serve.
        h.day = (lowest + static_cast<int>(k)) / 24;
        h.hour = (lowest + static_cast<int>(k)) % 24;
        h.samples = rowSize[k];
        if (h.samples > 0) {
            const auto from = grouped.begin() + static_cast<std::ptrdiff_t>(rowStart[k]);
            const auto to = grouped.begin() + static_cast<std::ptrdiff_t>(rowStart[k + 1]);
            qint64 sum = 0;
            qint32 maximum = *from;
            for (auto v = from; v != to; ++v) {
                sum += *v;
                maximum = std::max(maximum, *v);
            }
            // The mean comes in tenths: 1234 becomes 123.4.
            h.mean = double(RecordingStatistics::meanTenths(sum, h.samples)) / 10.0;
            h.maximum = maximum;
            // The percentile is given a copy, so `grouped` stays as it was filled.
            std::vector<qint32> values(from, to);
            h.percentile95 = RecordingStatistics::percentile95(values);
        }
        r.hours << h;
    }
    return r;
}

// Hours are neither padded nor wrapped at a day: 90061 s reads 25:01:01. Negative durations read
// 0:00:00.
QString RecordingBreakdown::durationText(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString RecordingBreakdown::hourText(int hour) {
    return QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
}

} // namespace orma
