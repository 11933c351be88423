#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>

namespace orma {

// The recording chart's curves, set straight into the pixels of the chart's image. The chart
// is drawn anew every second while a recording runs; a painter fills a wide pen as a polygon
// per segment, which made the curves most of the program's work during a recording. This sets
// the pixels a square-capped, unantialiased pen of the same width covers, column by column
// (row by row for steep segments), within `clip`.
class CurveStroke {
public:
    // Whether `image` takes the curves this way: 32-bit pixels and an opaque colour.
    static bool suits(const QImage& image, const QColor& colour);

    // Strokes the polyline through `points` (in the units `toDevice` maps to image pixels, a
    // scale and translation) with a pen `width` image pixels wide.
    static void polyline(QImage& image, const QPointF* points, int count,
                         const QTransform& toDevice, qreal width, QRgb colour, QRect clip);
};

} // namespace orma
