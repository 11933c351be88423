#pragma once

#include <QPointF>
#include <QRgb>
#include <vector>

class QImage;

namespace orma {

// Draws the chart's curves straight into the pixels of a 32-bit picture: each pair of
// neighbouring points as a solid, not antialiased stroke `width` pixels wide with square caps,
// as a painter draws such a pen, at a fraction of its cost per segment. A pixel is set where the
// stroke covers the point 1/64 pixel right of and below its top left corner, the place a painter
// samples a pixel at when it does not antialias. Parts outside the picture are left out.
class CurveRaster {
public:
    // Where a pixel is sampled, from its top left corner.
    static constexpr double SampleOffset = 0.5;

    explicit CurveRaster(QImage& image);

    // The segments between neighbouring `points` (in the picture's pixels) in `colour`.
    void polyline(const std::vector<QPointF>& points, double width, QRgb colour);
    // One segment; a segment of no length is a square of `width` about its point.
    void segment(QPointF a, QPointF b, double width, QRgb colour);

private:
    uchar* bits_;
    qsizetype stride_;
    int columns_;
    int rows_;
};

} // namespace orma
