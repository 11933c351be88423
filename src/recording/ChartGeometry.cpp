/*
 * Converts between nT, chart units and box pixels, and turns samples into polylines. A value
 * passes through valueUnits and then pixelY; unitsAtX and unitsAtY lead from pixels back to units.
 * curves and envelope fold the two value steps into one linear map, so a change to valueUnits or
 * pixelY must be repeated in both. All pixel results depend on the box size set before the call,
 * and values on the axis as well.
 */
#include "recording/ChartGeometry.h"

#include "base/SampleBuffer.h"

#include <algorithm>

namespace orma {

// In each entry labelStep times divisions gives the maximum, such as 200 * 15 = 3000, so the last
// label names the top line. An unknown index gets the 30000 axis.
ChartAxis ChartGeometry::axisForRange(int rangeIndex) {
    switch (rangeIndex) {
    case 1:
        return {0.0, 3000.0, 200.0, 15};
    case 2:
        return {0.0, 300.0, 20.0, 15};
    default:
        return {0.0, 30000.0, 2000.0, 15};
    }
}

ChartGeometry::Window ChartGeometry::windowEndingAt(int last, int capacity) {
    if (last < 0)
        return {};
    // For last = 700 and capacity = 600 the window is 100 to 700: 601 samples, 600 segments. A
    // negative capacity counts as 0 and leaves one sample, which has no segment.
    return {last > capacity ? last - std::max(capacity, 0) : 0, last};
}

double ChartGeometry::valueUnits(double value) const {
    const double span = axis_.maximum - axis_.minimum;
    // On an axis from 0 to 3000 the value 1500 gives 300 units. An axis without span puts every
    // value on the base line instead of dividing by zero.
    return span == 0.0 ? Y0 : Y0 + (value - axis_.minimum) * (Y1 - Y0) / span;
}

double ChartGeometry::pixelX(double x) const {
    return (x - ScaleLeft) * box_.width() / (ScaleRight - ScaleLeft);
}

double ChartGeometry::pixelY(double y) const {
    // Units grow upwards and pixels downwards: in a box 700 high, unit 650 is pixel 0 and unit 0
    // is pixel 650.
    return (ScaleTop - y) * box_.height() / (ScaleTop - ScaleBottom);
}

double ChartGeometry::unitsAtX(double pixelX) const {
    // A box without width has no inverse, so the plot's left edge is returned.
    return box_.width() > 0 ? ScaleLeft + pixelX * (ScaleRight - ScaleLeft) / box_.width() : X0;
}

double ChartGeometry::unitsAtY(double pixelY) const {
    return box_.height() > 0 ? ScaleTop - pixelY * (ScaleTop - ScaleBottom) / box_.height() : Y0;
}

double ChartGeometry::unitsX(double pixels) const {
    return box_.width() > 0 ? pixels * (ScaleRight - ScaleLeft) / box_.width() : 0.0;
}

double ChartGeometry::unitsY(double pixels) const {
    return box_.height() > 0 ? pixels * (ScaleTop - ScaleBottom) / box_.height() : 0.0;
}

void ChartGeometry::curves(const SampleBuffer& samples, Window window, int step,
                           ChartCurves& out) const {
    // Cleared before the early return, so an empty window gives four empty curves and not those of
    // the last call.
    for (auto& curve : out.points)
        curve.clear();
    if (!window.hasSegments())
        return;
    // One linear map per axis from nT to pixels, so the loop is a multiply and an add.
    const double span = axis_.maximum - axis_.minimum;
    // Negative, because a larger value lies higher up. With an axis from 0 to 3000 and a height of
    // 700 it is -0.2, so 1500 nT lands at 650 - 300 = 350.
    const double pxPerValue =
        span == 0.0 ? 0.0 : -(Y1 - Y0) / span * box_.height() / (ScaleTop - ScaleBottom);
    const double yAtMinimum = pixelY(Y0);
    const double xStart = pixelX(X0);
    // step is in chart units: a step of 2 in a box 425 wide puts samples 1 pixel apart.
    const double pxPerSample = step * box_.width() / (ScaleRight - ScaleLeft);
    const double lowest = -FarOffPixels;
    const double highest = box_.height() + FarOffPixels;
    const auto y = [&](qint32 value) {
        return std::clamp(yAtMinimum + (value - axis_.minimum) * pxPerValue, lowest, highest);
    };
    const int count = window.last - window.first + 1;
    for (auto& curve : out.points)
        curve.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const RecordingSample& s = samples.at(window.first + i);
        const double x = xStart + i * pxPerSample;
        out.points[0].emplace_back(x, y(s.E));
        out.points[1].emplace_back(x, y(s.X));
        out.points[2].emplace_back(x, y(s.Y));
        out.points[3].emplace_back(x, y(s.Z));
    }
}

void ChartGeometry::envelope(const SampleBuffer& samples, int first, int last, int columns,
                             ChartCurves& out) const {
    for (auto& curve : out.points)
        curve.clear();
    first = std::max(first, 0);
    last = std::min(last, SampleBuffer::LastIndex);
    // At least two samples are needed; this also keeps count - 1 below from being zero.
    if (last <= first || columns < 1)
        return;
    const double span = axis_.maximum - axis_.minimum;
    const double pxPerValue =
        span == 0.0 ? 0.0 : -(Y1 - Y0) / span * box_.height() / (ScaleTop - ScaleBottom);
    const double yAtMinimum = pixelY(Y0);
    const double lowest = -FarOffPixels;
    const double highest = box_.height() + FarOffPixels;
    const auto y = [&](qint32 value) {
        return std::clamp(yAtMinimum + (value - axis_.minimum) * pxPerValue, lowest, highest);
    };
    const double xStart = pixelX(X0);
    const double width = pixelX(X1) - xStart;
    const int count = last - first + 1;
    const double pxPerSample = width / (count - 1);

    // Up to two samples per column are drawn one by one, since the reduction below would give as
    // many points or more.
    if (count <= 2 * columns) {
        for (auto& curve : out.points)
            curve.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const RecordingSample& s = samples.at(first + i);
            const double x = xStart + i * pxPerSample;
            out.points[0].emplace_back(x, y(s.E));
            out.points[1].emplace_back(x, y(s.X));
            out.points[2].emplace_back(x, y(s.Y));
            out.points[3].emplace_back(x, y(s.Z));
        }
        return;
    }
    for (auto& curve : out.points)
        curve.reserve(static_cast<std::size_t>(2 * columns));
    for (int c = 0; c < columns; ++c) {
        // Each column starts where the one before ended: 1000 samples in 300 columns give 0 to 2,
        // 3 to 5, 6 to 9. The product is formed in 64 bits so it cannot overflow int. No column is
        // empty, as count exceeds 2 * columns here.
        const int from = first + static_cast<int>(qint64(c) * count / columns);
        const int to = first + static_cast<int>(qint64(c + 1) * count / columns) - 1;
        const double x = xStart + (double(c) + 0.5) * width / columns;
        // One pass over the column for all four components.
        const RecordingSample& s0 = samples.at(from);
        std::array<qint32, 4> low{s0.E, s0.X, s0.Y, s0.Z}, high = low;
        std::array<int, 4> lowAt{from, from, from, from}, highAt = lowAt;
        for (int i = from + 1; i <= to; ++i) {
            const RecordingSample& s = samples.at(i);
            const std::array<qint32, 4> v{s.E, s.X, s.Y, s.Z};
            for (std::size_t k = 0; k < 4; ++k) {
                // low never exceeds high, so one value cannot pass both tests. The strict
                // comparisons keep the earliest position among equal values.
                if (v[k] < low[k]) {
                    low[k] = v[k];
                    lowAt[k] = i;
                } else if (v[k] > high[k]) {
                    high[k] = v[k];
                    highAt[k] = i;
                }
            }
        }
        for (std::size_t k = 0; k < 4; ++k) {
            auto& curve = out.points[k];
            // A column whose values are all equal has both positions at from and yields the same
            // point twice.
            const bool lowFirst = lowAt[k] <= highAt[k];
            curve.emplace_back(x, y(lowFirst ? low[k] : high[k]));
            curve.emplace_back(x, y(lowFirst ? high[k] : low[k]));
        }
    }
}

} // namespace orma
