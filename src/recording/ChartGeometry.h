#pragma once

#include <QPointF>
#include <QSizeF>
#include <array>
#include <vector>

namespace orma {

class SampleBuffer;

// The value axis of the chart for one measuring range.
struct ChartAxis {
    double minimum = 0.0;
    double maximum = 30000.0;
    double labelStep = 2000.0;
    int divisions = 15;
    friend bool operator==(const ChartAxis&, const ChartAxis&) = default;
};

// The four curves E, X, Y, Z as points in box pixels, one polyline each.
struct ChartCurves {
    std::array<std::vector<QPointF>, 4> points;
};

// The recording chart's coordinates: the chart box carries the user scale (-100, 650) to
// (750, -50), x to the right and y upwards, with the plotting area (0, 0) to (600, 600).
class ChartGeometry {
public:
    static constexpr double ScaleLeft = -100.0;
    static constexpr double ScaleRight = 750.0;
    static constexpr double ScaleTop = 650.0;
    static constexpr double ScaleBottom = -50.0;
    static constexpr double X0 = 0.0;
    static constexpr double Y0 = 0.0;
    static constexpr double X1 = 600.0;
    static constexpr double Y1 = 600.0;
    // Curve points further off the box than this are pulled in: the part inside looks the
    // same and the painter never sees absurd coordinates.
    static constexpr double FarOffPixels = 100000.0;

    // Samples first to last are shown, sample first at x0.
    struct Window {
        int first = 0;
        int last = -1;
        bool hasSegments() const { return last > first; }
        friend bool operator==(const Window&, const Window&) = default;
    };

    // Range entry 0, 1, 2: axis 0 to 30000, 3000, 300 nT.
    static ChartAxis axisForRange(int rangeIndex);
    // The newest `capacity` + 1 samples up to `last` (fewer at the start of a recording).
    static Window windowEndingAt(int last, int capacity);

    void setBoxSize(QSizeF pixels) { box_ = pixels; }
    QSizeF boxSize() const { return box_; }
    void setAxis(const ChartAxis& axis) { axis_ = axis; }
    const ChartAxis& axis() const { return axis_; }

    // y of a value in chart units.
    double valueUnits(double value) const;
    double pixelX(double x) const;
    double pixelY(double y) const;
    QPointF toPixels(double x, double y) const { return {pixelX(x), pixelY(y)}; }
    // The chart units at a pixel of the box.
    double unitsAtX(double pixelX) const;
    double unitsAtY(double pixelY) const;
    // Chart units of a length given in pixels (positive either way).
    double unitsX(double pixels) const;
    double unitsY(double pixels) const;

    // The curves of the window's samples, sample i at x = (i - first) * step. `out` keeps its
    // capacity, so drawing tick after tick does not allocate.
    void curves(const SampleBuffer& samples, Window window, int step, ChartCurves& out) const;

    // Samples `first` to `last` spread over the plotting area's width (a zoomed or whole
    // view). Where more samples fall on one of `columns` pixel columns than it can show, the
    // column gets two points, its lowest and highest value in the order they occurred, so a
    // short peak in a 12-hour recording stays visible and drawing costs the same at any zoom.
    void envelope(const SampleBuffer& samples, int first, int last, int columns,
                  ChartCurves& out) const;

private:
    QSizeF box_{850.0, 700.0};
    ChartAxis axis_;
};

} // namespace orma
