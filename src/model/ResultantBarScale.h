#pragma once

#include "base/FieldLimits.h"

#include <optional>

namespace orma {

// The display's resultant bar while a limit set is chosen: logarithmic like the grid's colour
// legend, from the decade below the lowest limit the range reaches up to the range's full
// scale, so that the limits stand apart and a field's place among them shows at a glance.
// Without a limit in the range the bar starts where the grid legend does (1/200 of the range).
class ResultantBarScale {
public:
    // None without a limit set or without a range.
    static std::optional<ResultantBarScale> forLimits(const LimitChoice& limits, int fullScale);

    double low() const { return low_; }
    double high() const { return high_; }

    // The bar's length as a share of the full bar: 0 up to the scale's start, 1 from its end.
    double fraction(double nT) const;
    // Where a limit stands along the bar; none for a limit beyond the range.
    std::optional<double> markFraction(double nT) const;

private:
    ResultantBarScale(double low, double high) : low_(low), high_(high) {}
    double low_;
    double high_;
};

} // namespace orma
