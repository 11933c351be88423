#pragma once

#include "base/FieldLimits.h"
#include "base/FilledSpan.h"
#include "base/NightSpan.h"
#include "recording/RecordingStatistics.h"

#include <QList>
#include <QString>
#include <optional>

namespace orma {

class SampleBuffer;

// How the resultant E of a recording divides up: the time in each class of a limit set, clock
// hour by clock hour, and the night against the rest of the day. A sleeping place is judged by
// these; RecordingStatistics gives the figures of the whole.
class RecordingBreakdown {
public:
    struct ClassTime {
        int cls = 0;
        int floorNT = 0;             // the class begins above this field strength; 0 for the lowest
        qint64 seconds = 0;          // one per sample
        std::optional<double> share; // of the samples counted; none without samples
    };

    // One clock hour of one day. Sample times carry no date: the day is counted from the first
    // sample's, moving on where the clock goes back by more than half a day, as the CSV counts
    // its dates. A recording over 24 hours thus has the same hour on two days as two rows.
    struct Hour {
        int day = 0;  // 0 for the day of the span's first sample
        int hour = 0; // 0 .. 23
        int samples = 0;
        // Of E; all zero when every sample of the hour is left out.
        double mean = 0.0; // to 0.1 nT, rounded half away from zero from the exact sum
        qint32 percentile95 = 0;
        qint32 maximum = 0;
    };

    // The samples whose clock time lies in the night span, or those outside it (the day).
    struct Part {
        int samples = 0;
        RecordingStatistics::Component E{}; // all zero without samples
        std::optional<qint64> secondsAbove; // strictly above the limit; none without a limit
    };

    struct Result {
        int samples = 0;          // the samples counted
        QList<ClassTime> classes; // lowest first; empty without a limit set
        QList<Hour> hours;        // every hour a sample of the span falls in, in time order
        NightSpan nightSpan;
        Part night;
        Part day;
        std::optional<double> limit;
    };

    // Over samples first .. first + count - 1 (clipped to the buffer). Classes of `limits`, the
    // night and day compared with `limit`. The seconds of `gaps` hold a repeated value: counted
    // like readings unless `withFilled` is false, then left out of every figure; an hour whose
    // samples are all left out keeps its row with no samples.
    static Result of(const SampleBuffer& samples, int first, int count, const LimitChoice& limits,
                     std::optional<double> limit, const NightSpan& night,
                     const QList<FilledSpan>& gaps = {}, bool withFilled = true);

    // A time in classes or above a limit as hours, minutes and seconds: "0:04:05", "27:00:00".
    static QString durationText(qint64 seconds);
    // The clock hour as its row is headed: "00" .. "23".
    static QString hourText(int hour);
};

} // namespace orma
