#pragma once

#include "recording/ChartGeometry.h"

#include <optional>
#include <vector>

namespace orma {

class SampleBuffer;

// The span of a recording the chart shows when the user reads it: zoomed with the wheel,
// panned by dragging, or fitted to the whole recording; and, on request, a value axis that fits
// what is shown instead of the whole measuring range.
class ChartViewport {
public:
    // The narrowest view: ten seconds.
    static constexpr int MinimumSpan = 10;

    // A recording of `samples` samples; the view then shows all of it.
    void setSampleCount(int samples);
    int sampleCount() const { return count_; }

    int first() const { return first_; }
    int last() const { return last_; }
    int span() const { return last_ - first_ + 1; }
    bool showsAll() const { return first_ == 0 && last_ == count_ - 1; }

    // Shows the whole recording.
    void fit();
    // Shows samples first to last, kept inside the recording and at least MinimumSpan wide.
    void show(int first, int last);
    // Wheel zoom: the span is multiplied by `factor` (below 1 zooms in) and the sample at
    // `anchor` (0 = left edge, 1 = right edge of the plotting area) stays where it is.
    void zoom(double factor, double anchor);
    // The same about a given sample: sample `sample` ends up `fraction` of the way across.
    void zoomAbout(double factor, double sample, double fraction);
    // The recording now holds `samples` samples: a view of all of it goes on showing all of
    // it, any other stays on its samples.
    void grow(int samples);
    // Pan by a number of samples (positive: later); stops at either end.
    void pan(int samples);
    // The sample under a point `fraction` of the way across the plotting area (0..1).
    int sampleAt(double fraction) const;
    // Where sample `index` lies across the plotting area (0..1).
    double fractionOf(int index) const;

    // An axis from 0 (or below, for negative components) to a round value just above the
    // largest shown value of E, X, Y and Z, with 1, 2 or 5 times a power of ten per division.
    static ChartAxis fittedAxis(const SampleBuffer& samples, int first, int last,
                                std::optional<double> include = std::nullopt);
    // The largest value of E, X, Y and Z among samples first to last; 0 for none.
    static double dataMaximum(const SampleBuffer& samples, int first, int last);

    // A fitted axis keeps the nearest limit above the data in view when it lies at most this
    // many times the data's maximum: the reader then sees how far the field is from it.
    static constexpr double LimitReach = 3.0;
    // The limit a fitted axis takes in: the lowest one above `dataMax`, if within reach.
    static std::optional<double> limitToInclude(double dataMax, const std::vector<double>& limits);
    // The lowest limit above `dataMax` when `axis` does not reach it: the chart names it at its
    // top edge instead of drawing it.
    static std::optional<double> limitAbove(double dataMax, const ChartAxis& axis,
                                            const std::vector<double>& limits);

private:
    int count_ = 0;
    int first_ = 0;
    int last_ = -1;
};

} // namespace orma
