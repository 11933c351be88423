#include "model/ResultantBarScale.h"

#include <algorithm>
#include <cmath>

namespace orma {

namespace {

// The power of ten just below a value, so that the lowest limit never sits on the bar's start.
double decadeBelow(double nT) {
    double low = 0.1;
    while (low * 10.0 < nT)
        low *= 10.0;
    return low;
}

} // namespace

std::optional<ResultantBarScale> ResultantBarScale::forLimits(const LimitChoice& limits,
                                                              int fullScale) {
    const QList<LimitMark> marks = FieldLimits::marks(limits);
    if (marks.isEmpty() || fullScale <= 0)
        return std::nullopt;
    const double high = fullScale;
    double low = high / 200.0;
    for (const LimitMark& m : marks)
        if (m.nT <= fullScale) {
            low = decadeBelow(m.nT);
            break;
        }
    return ResultantBarScale(low, high);
}

double ResultantBarScale::fraction(double nT) const {
    if (!(nT > low_))
        return 0.0;
    return std::min(1.0, std::log(nT / low_) / std::log(high_ / low_));
}

std::optional<double> ResultantBarScale::markFraction(double nT) const {
    if (!(nT > 0.0 && nT <= high_))
        return std::nullopt;
    return fraction(nT);
}

} // namespace orma
