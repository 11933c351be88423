#include "windows/recording/CurveRaster.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orma {

CurveRaster::CurveRaster(QImage& image)
    : bits_(image.bits()), stride_(image.bytesPerLine()), columns_(image.width()),
      rows_(image.height()) {}

void CurveRaster::polyline(const std::vector<QPointF>& points, double width, QRgb colour) {
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i], width, colour);
}

namespace {

// Positions along a row in 1/65536 pixel, so that a row costs a few integer steps.
using Fixed = qint64;
constexpr int FractionBits = 16;
constexpr double One = double(Fixed(1) << FractionBits);
// Beyond the picture on either side by far; keeps the steps of a band (nearly) along the rows
// from overflowing.
constexpr double Far = 1 << 24;

Fixed fixed(double pixels) {
    const double scaled = std::clamp(pixels, -Far, Far) * One;
    return static_cast<Fixed>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
}

// Where, along the rows, a band between two parallel lines lies: the points p with
// lo <= n.p <= hi, for the unit normal n. On the first row it runs from `from` to `to`; each
// further row moves both by `perRow`. A band (nearly) along the rows bounds the rows only,
// which the caller takes care of.
struct Band {
    Fixed from = fixed(-Far);
    Fixed to = fixed(Far);
    Fixed perRow = 0;

    static Band of(double nx, double ny, double lo, double hi, double y) {
        Band b;
        if (std::abs(nx) < 1e-9)
            return b;
        // n.x x + n.y y in [lo, hi]  =>  x between (lo - n.y y) / n.x and (hi - n.y y) / n.x
        double x1 = (lo - ny * y) / nx, x2 = (hi - ny * y) / nx;
        if (x1 > x2)
            std::swap(x1, x2);
        b.from = fixed(x1);
        b.to = fixed(x2);
        b.perRow = fixed(-ny / nx);
        return b;
    }
};

} // namespace

void CurveRaster::segment(QPointF a, QPointF b, double width, QRgb colour) {
    if (!(width > 0.0) || columns_ <= 0 || rows_ <= 0)
        return;
    // The stroke is the rectangle around the segment, reaching half the width past both ends:
    // the points p with |u.(p - m)| <= length / 2 + width / 2 and |v.(p - m)| <= width / 2, u
    // along the segment, v across it, m its middle.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = length > 0.0 ? dx / length : 1.0;
    const double uy = length > 0.0 ? dy / length : 0.0;
    const double vx = -uy, vy = ux;
    const double mx = (a.x() + b.x()) / 2.0, my = (a.y() + b.y()) / 2.0;
    const double halfLong = (length + width) / 2.0, halfWide = width / 2.0;
    const double along = ux * mx + uy * my, across = vx * mx + vy * my;

    // The rows whose sampling line meets the rectangle: its corners bound them.
    const double spanY = std::abs(uy) * halfLong + std::abs(vy) * halfWide;
    const double top = my - spanY, bottom = my + spanY;
    if (!(top < rows_ + 1.0 && bottom > -1.0))
        return;
    // Row r is sampled at r + SampleOffset; it counts when top < that <= bottom.
    const int firstRow = std::max(static_cast<int>(std::floor(top - SampleOffset)) + 1, 0);
    const int endRow = std::min(static_cast<int>(std::floor(bottom - SampleOffset)) + 1, rows_);
    if (firstRow >= endRow)
        return;

    // Along each row the bands are measured from the sampling point of column 0, so that
    // column c counts when from < c <= to.
    const double y0 = firstRow + SampleOffset;
    Band lengthwise = Band::of(ux, uy, along - halfLong, along + halfLong, y0);
    Band crosswise = Band::of(vx, vy, across - halfWide, across + halfWide, y0);
    const Fixed offset = fixed(SampleOffset);
    lengthwise.from -= offset;
    lengthwise.to -= offset;
    crosswise.from -= offset;
    crosswise.to -= offset;

    const quint32 pixel = 0xff000000u | colour;
    uchar* line = bits_ + firstRow * stride_;
    for (int row = firstRow; row < endRow; ++row, line += stride_) {
        const Fixed from = std::max(lengthwise.from, crosswise.from);
        const Fixed to = std::min(lengthwise.to, crosswise.to);
        lengthwise.from += lengthwise.perRow;
        lengthwise.to += lengthwise.perRow;
        crosswise.from += crosswise.perRow;
        crosswise.to += crosswise.perRow;
        // Shifting rounds towards minus infinity: floor(from) + 1 .. floor(to).
        const int first =
            static_cast<int>(std::clamp<Fixed>((from >> FractionBits) + 1, 0, columns_));
        const int end = static_cast<int>(std::clamp<Fixed>((to >> FractionBits) + 1, 0, columns_));
        auto* pixels = reinterpret_cast<quint32*>(line);
        for (int c = first; c < end; ++c)
            pixels[c] = pixel;
    }
}

} // namespace orma
