/*
 * Keeps the shown part of a recording as a first and last sample index within the sample count,
 * and computes value axes for a range of samples. Zooming, panning and growing all end in show()
 * or fit(), which keep the view inside the recording. The axis functions are static and touch no
 * view state; they work on the buffer and the limits passed in.
 */
#include "recording/ChartViewport.h"

#include "base/SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace orma {

void ChartViewport::setSampleCount(int samples) {
    count_ = std::clamp(samples, 0, SampleBuffer::Size);
    fit();
}

void ChartViewport::fit() {
    first_ = 0;
    last_ = count_ - 1;
}

// An empty recording is held as 0 to -1, which makes span() 0. Otherwise the range is first
// widened if too narrow, then shifted inside the recording.
void ChartViewport::show(int first, int last) {
    if (count_ <= 0) {
        first_ = 0;
        last_ = -1;
        return;
    }
    // A recording shorter than MinimumSpan can only be shown whole.
    const int minimum = std::min(MinimumSpan, count_);
    if (last - first + 1 < minimum) {
        // Widens about the middle: 20 to 23 has middle 21 and becomes 16 to 25.
        const int middle = first + (last - first) / 2;
        first = middle - minimum / 2;
        last = first + minimum - 1;
    }
    const int span = std::min(last - first + 1, count_);
    // The span is settled before the start is clamped, so a view pushed past either end keeps its
    // width and stops there.
    first = std::clamp(first, 0, count_ - span);
    first_ = first;
    last_ = first + span - 1;
}

void ChartViewport::zoom(double factor, double anchor) {
    anchor = std::clamp(anchor, 0.0, 1.0);
    zoomAbout(factor, first_ + anchor * (span() - 1), anchor);
}

// Solves for the first sample that puts `sample` at `fraction`: a span of 100 in a recording of
// 200, factor 0.8, sample 50 at 0.25 gives a span of 80 and a start of 30.25, so 30 to 109 is
// shown. At the recording's ends show() shifts the view and the sample moves.
void ChartViewport::zoomAbout(double factor, double sample, double fraction) {
    if (count_ <= 0 || !(factor > 0.0))
        return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double newSpan =
        std::clamp(span() * factor, double(std::min(MinimumSpan, count_)), double(count_));
    const int first = static_cast<int>(std::lround(sample - fraction * (newSpan - 1)));
    show(first, first + static_cast<int>(std::lround(newSpan)) - 1);
}

void ChartViewport::grow(int samples) {
    // Must be asked before count_ changes, since showsAll() compares with it. An empty view counts
    // as showing all, so the first samples to arrive are shown.
    const bool all = showsAll();
    const int first = first_, last = last_;
    count_ = std::clamp(samples, 0, SampleBuffer::Size);
    if (all)
        fit();
    else
        show(first, last);
}

void ChartViewport::pan(int samples) {
    show(first_ + samples, last_ + samples);
}

int ChartViewport::sampleAt(double fraction) const {
    if (count_ <= 0)
        return -1;
    fraction = std::clamp(fraction, 0.0, 1.0);
    return std::clamp(first_ + static_cast<int>(std::lround(fraction * (span() - 1))), first_,
                      last_);
}

double ChartViewport::fractionOf(int index) const {
    return span() > 1 ? double(index - first_) / (span() - 1) : 0.0;
}

// Starts from 0, so samples with only negative values give 0 as well.
double ChartViewport::dataMaximum(const SampleBuffer& samples, int first, int last) {
    double top = 0.0;
    first = std::max(first, 0);
    last = std::min(last, SampleBuffer::LastIndex);
    for (int i = first; i <= last; ++i) {
        const RecordingSample& s = samples.at(i);
        top = std::max({top, double(s.E), double(s.X), double(s.Y), double(s.Z)});
    }
    return top;
}

namespace {

std::optional<double> lowestAbove(double dataMax, const std::vector<double>& limits) {
    std::optional<double> nearest;
    for (const double nT : limits)
        if (nT > dataMax && (!nearest || nT < *nearest))
            nearest = nT;
    return nearest;
}

} // namespace

// With a maximum of 100 and limits 250 and 400, 250 is within 3 x 100 and is returned; with 400
// alone nothing is.
std::optional<double> ChartViewport::limitToInclude(double dataMax,
                                                    const std::vector<double>& limits) {
    const std::optional<double> nearest = lowestAbove(dataMax, limits);
    if (nearest && *nearest <= LimitReach * dataMax)
        return nearest;
    return std::nullopt;
}

std::optional<double> ChartViewport::limitAbove(double dataMax, const ChartAxis& axis,
                                                const std::vector<double>& limits) {
    const std::optional<double> nearest = lowestAbove(dataMax, limits);
    // A limit exactly at the axis's top counts as left out.
    if (nearest && *nearest >= axis.maximum)
        return nearest;
    return std::nullopt;
}

ChartAxis ChartViewport::fittedAxis(const SampleBuffer& samples, int first, int last,
                                    std::optional<double> include) {
    double top = include.value_or(0.0), bottom = 0.0;
    first = std::max(first, 0);
    last = std::min(last, SampleBuffer::LastIndex);
    for (int i = first; i <= last; ++i) {
        const RecordingSample& s = samples.at(i);
        top = std::max({top, double(s.E), double(s.X), double(s.Y), double(s.Z)});
        bottom = std::min({bottom, double(s.X), double(s.Y), double(s.Z)});
    }
    // About five divisions on round steps of at least 1 nT (the labels are whole numbers),
    // with a little room above the highest value.
    const double raw = std::max((top - bottom) * 1.05, 5.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Stands when raw lies above 5 times the power, as 70 does: the step is then 100.
    double step = 10.0 * power;
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    const double axisTop = std::ceil(top * 1.02 / step) * step;
    const double axisBottom = std::floor(bottom / step) * step;
    const int divisions = std::max(1, static_cast<int>(std::lround((axisTop - axisBottom) / step)));
    return {axisBottom, axisBottom + divisions * step, step, divisions};
}

} // namespace orma
