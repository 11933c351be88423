#pragma once

#include "base/FilledSpan.h"

#include <QList>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

namespace orma {

class SampleBuffer;

// What a survey report says about a recording: per component E, X, Y, Z the minimum, maximum,
// mean, median and 95th percentile, and how long E stood above a limit.
class RecordingStatistics {
public:
    struct Component {
        qint32 minimum = 0;
        qint32 maximum = 0;
        // To 0.1 nT, rounded half away from zero from the exact sum: every output prints this
        // one figure with one decimal, so none can round it another way.
        double mean = 0.0;
        double median = 0.0; // the middle value; the mean of the two middle ones for an even count
        qint32 percentile95 = 0; // nearest rank: the ceil(0.95 n)-th smallest value
    };
    // E, X, Y, Z; all zero when there is no sample.
    using Components = std::array<Component, 4>;

    struct Summary {
        int samples = 0;   // the samples the figures are of
        qint64 filled = 0; // filled seconds among the samples asked for, counted or not
        bool filledLeftOut = false;
        qint64 seconds = 0; // from the first to the last sample, across midnight
        Components components{};
        std::optional<double> limit;        // nT; none when no limit is active
        std::optional<qint64> secondsAbove; // samples with E strictly above the limit, 1 s each
        std::optional<double> shareAbove;   // of all samples; none without samples or limit
    };

    // The mean of integers whose sum is `sum`, in tenths, rounded half away from zero.
    static qint64 meanTenths(qint64 sum, qint64 count);

    // Every figure of a list of values (reordered on the way); all zero for an empty list.
    static Component of(std::vector<qint32>& values);
    // The nearest-rank 95th percentile of a non-empty list, reordering it.
    static qint32 percentile95(std::vector<qint32>& values);

    // Minimum, maximum and mean over samples 0 .. count - 1; median and percentile stay 0.
    // Ordering each component costs more than reading the file, so only summarize() does it.
    static Components of(const SampleBuffer& samples, int count);
    // Over samples first .. first + count - 1 (clipped to the buffer), E compared with `limit`.
    // The seconds of `gaps` hold a repeated value: counted like readings unless `withFilled` is
    // false, then left out of every figure but the time span.
    static Summary summarize(const SampleBuffer& samples, int first, int count,
                             std::optional<double> limit, const QList<FilledSpan>& gaps = {},
                             bool withFilled = true);
};

} // namespace orma
