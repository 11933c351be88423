/*
 * Chooses the samples the chart shows and the value axis for them. While free_ is false the window
 * ends at the newest sample; wheel, press or fit hands control to viewport_, which keeps it until
 * follow is called. setSampleCount has to keep up with the recording, because wheel and press do
 * nothing below two samples.
 */
#include "recording/ChartNavigation.h"

#include <cmath>

namespace orma {

double ChartNavigation::wheelFactor(int angleDelta) {
    // Opposite turns of the same size give reciprocal factors, and half a notch gives the square
    // root of a full one.
    return std::pow(NotchZoom, double(angleDelta) / Notch);
}

ChartGeometry::Window ChartNavigation::window(int end, int capacity) const {
    if (!free_)
        return ChartGeometry::windowEndingAt(end, capacity);
    return {viewport_.first(), viewport_.last()};
}

void ChartNavigation::setSampleCount(int count) {
    viewport_.grow(count);
}

void ChartNavigation::follow() {
    free_ = false;
}

void ChartNavigation::fit() {
    free_ = true;
    viewport_.fit();
}

void ChartNavigation::freeAt(ChartGeometry::Window shown) {
    // Takes over the window on screen only when leaving the following state; a view that is
    // already free stays as it is.
    if (!free_) {
        free_ = true;
        if (shown.last >= shown.first)
            viewport_.show(shown.first, shown.last);
        else
            viewport_.fit();
    }
}

void ChartNavigation::wheel(int angleDelta, int sample, double fraction,
                            ChartGeometry::Window shown) {
    if (viewport_.sampleCount() < 2 || angleDelta == 0)
        return;
    freeAt(shown);
    viewport_.zoomAbout(wheelFactor(angleDelta), sample, fraction);
}

void ChartNavigation::press(ChartGeometry::Window shown) {
    if (viewport_.sampleCount() < 2)
        return;
    freeAt(shown);
    pressed_ = {viewport_.first(), viewport_.last()};
}

void ChartNavigation::drag(double fraction) {
    if (!free_ || pressed_.last < pressed_.first)
        return;
    // Counted from the window at the press, so rounding does not add up over a drag. With 100 to
    // 500 pressed, a fraction of 0.25 shifts by -100 and shows 0 to 400.
    const int shift =
        -static_cast<int>(std::lround(fraction * double(pressed_.last - pressed_.first)));
    viewport_.show(pressed_.first + shift, pressed_.last + shift);
}

void ChartNavigation::step(int direction, ChartGeometry::Window shown) {
    press(shown);
    // The minus cancels the one in drag.
    drag(-KeyStep * direction);
}

ChartNavigation::Scale ChartNavigation::scale(const SampleBuffer& samples,
                                              ChartGeometry::Window shown, int rangeIndex,
                                              const std::vector<double>& limits) const {
    const bool any = shown.last >= shown.first;
    // Without samples there is nothing to fit, so the range's fixed axis is used even with
    // autoScale_ on.
    if (!autoScale_ || !any) {
        Scale s{ChartGeometry::axisForRange(rangeIndex), std::nullopt};
        if (any && !limits.empty())
            s.limitAbove = ChartViewport::limitAbove(
                ChartViewport::dataMaximum(samples, shown.first, shown.last), s.axis, limits);
        return s;
    }
    const double top =
        limits.empty() ? 0.0 : ChartViewport::dataMaximum(samples, shown.first, shown.last);
    Scale s{ChartViewport::fittedAxis(samples, shown.first, shown.last,
                                      ChartViewport::limitToInclude(top, limits)),
            std::nullopt};
    if (!limits.empty())
        s.limitAbove = ChartViewport::limitAbove(top, s.axis, limits);
    return s;
}

double ChartNavigation::gridSeconds(ChartGeometry::Window shown, int capacity,
                                    int divisions) const {
    if (divisions <= 0)
        return 0.0;
    // Takes one sample as one second. Here the division is in whole numbers, 605 / 10 = 60; a free
    // view keeps the fraction, 60.5.
    if (!free_)
        return double(capacity / divisions);
    return double(shown.last - shown.first) / divisions;
}

} // namespace orma
