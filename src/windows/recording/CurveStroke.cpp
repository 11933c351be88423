#include "windows/recording/CurveStroke.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace orma {

namespace {

// The pixels whose centres lie in [from, to): a pixel n has its centre at n + 0.5. Called for
// every pixel row of every curve: the ceiling by hand, not through the library's call.
int firstCentreFrom(double from) {
    const double v = std::clamp(from - 0.5, -1e9, 1e9);
    const int t = static_cast<int>(v); // towards zero
    return t + (static_cast<double>(t) < v ? 1 : 0);
}

// One segment of a pen `width` wide with square caps: along its main direction the segment
// is lengthened by half the width at either end, and across it each pixel column (or row)
// gets the run the pen's rectangle covers there.
void segment(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect& clip) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    const double half = width / 2.0;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    if (length > 0) {
        const QPointF cap(dx / length * half, dy / length * half);
        a -= cap;
        b += cap;
    } else {
        // A point: the pen's square.
        a -= QPointF(half, 0);
        b += QPointF(half, 0);
    }
    // Walked along the main axis, from its smaller end.
    double u0 = alongX ? a.x() : a.y();
    double u1 = alongX ? b.x() : b.y();
    double v0 = alongX ? a.y() : a.x();
    double v1 = alongX ? b.y() : b.x();
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const double du = u1 - u0;
    const double slope = du > 0 ? (v1 - v0) / du : 0.0;
    // Across the main axis the pen's rectangle reaches half its width over the cosine.
    const double reach =
        length > 0 ? half * length / std::max(std::abs(alongX ? dx : dy), 1e-12) : half;
    const int uLow = std::max(firstCentreFrom(u0), alongX ? clip.left() : clip.top());
    const int uHigh = std::min(firstCentreFrom(u1) - 1, alongX ? clip.right() : clip.bottom());
    const int vMin = alongX ? clip.top() : clip.left();
    const int vMax = alongX ? clip.bottom() : clip.right();
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int u = uLow; u <= uHigh; ++u) {
        const double centre = v0 + (u + 0.5 - u0) * slope;
        const int from = std::max(firstCentreFrom(centre - reach), vMin);
        const int to = std::min(firstCentreFrom(centre + reach) - 1, vMax);
        for (int v = from; v <= to; ++v) {
            const int x = alongX ? u : v;
            const int y = alongX ? v : u;
            bits[qsizetype(y) * stride + x] = colour;
        }
    }
}

} // namespace

bool CurveStroke::suits(const QImage& image, const QColor& colour) {
    const QImage::Format f = image.format();
    return colour.alpha() == 255 && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                                     f == QImage::Format_ARGB32_Premultiplied);
}

void CurveStroke::polyline(QImage& image, const QPointF* points, int count,
                           const QTransform& toDevice, qreal width, QRgb colour, QRect clip) {
    clip &= image.rect();
    if (count < 2 || clip.isEmpty() || width <= 0)
        return;
    QPointF previous = toDevice.map(points[0]);
    for (int i = 1; i < count; ++i) {
        const QPointF next = toDevice.map(points[i]);
        if (std::isfinite(next.x()) && std::isfinite(next.y()) && std::isfinite(previous.x()) &&
            std::isfinite(previous.y()))
            segment(image, previous, next, width, colour, clip);
        previous = next;
    }
}

} // namespace orma
