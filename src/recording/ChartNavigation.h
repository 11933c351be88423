#pragma once

#include "recording/ChartGeometry.h"
#include "recording/ChartViewport.h"

namespace orma {

class SampleBuffer;

// What the recording chart shows, and how the user moves it.
//
// At first the chart follows the slider: the chart interval's samples ending at the slider's
// position, or at the newest sample while recording. The wheel, dragging and "show all" free
// the view: it then shows the samples the user chose, spread over the chart's width, and stays
// on them while the recording grows (a view of the whole recording goes on showing all of it).
// Using the slider or an arrow button brings the following view back.
class ChartNavigation {
public:
    // A wheel's notch is 120 eighths of a degree; one notch away from the user shows this
    // share of the span, one towards the user its inverse.
    static constexpr int Notch = 120;
    static constexpr double NotchZoom = 0.8;
    static double wheelFactor(int angleDelta);

    bool following() const { return !free_; }
    const ChartViewport& viewport() const { return viewport_; }

    // The samples shown: following, the newest `capacity` + 1 up to `end`; else the view's.
    ChartGeometry::Window window(int end, int capacity) const;

    // The recording holds `count` samples now.
    void setSampleCount(int count);
    // Back to following the slider.
    void follow();
    // The whole recording.
    void fit();
    // A wheel turn of `angleDelta` with the pointer over sample `sample`, `fraction` of the way
    // across the plotting area, while `shown` is drawn: that sample stays under the pointer.
    void wheel(int angleDelta, int sample, double fraction, ChartGeometry::Window shown);
    // A drag: the press holds what is shown; each move shifts it by the share of the plotting
    // area's width the pointer moved since the press (to the right: earlier samples come in).
    void press(ChartGeometry::Window shown);
    void drag(double fraction);
    // The arrow keys: a tenth of the span earlier (-1) or later (1).
    void step(int direction, ChartGeometry::Window shown);
    static constexpr double KeyStep = 0.1;

    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on) { autoScale_ = on; }
    // The value axis for the samples shown: the measuring range's, or with automatic scaling
    // one that fits them, so that a weak field fills the chart, and takes in the nearest limit
    // above them where it is close. `limitAbove` is the nearest limit above the data that the
    // axis leaves out.
    struct Scale {
        ChartAxis axis;
        std::optional<double> limitAbove;
    };
    Scale scale(const SampleBuffer& samples, ChartGeometry::Window shown, int rangeIndex,
                const std::vector<double>& limits = {}) const;
    ChartAxis axis(const SampleBuffer& samples, ChartGeometry::Window shown, int rangeIndex) const {
        return scale(samples, shown, rangeIndex).axis;
    }

    // Seconds between two of the `divisions` vertical grid lines: the chart interval's while
    // following, the span shown otherwise.
    double gridSeconds(ChartGeometry::Window shown, int capacity, int divisions) const;

private:
    void freeAt(ChartGeometry::Window shown);

    ChartViewport viewport_;
    bool free_ = false;
    bool autoScale_ = false;
    ChartGeometry::Window pressed_;
};

} // namespace orma
