#include "windows/recording/ChartCanvas.h"

#include "base/SampleBuffer.h"
#include "windows/recording/CurveRaster.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace orma {

void ChartCanvas::setSize(QSize pixels, qreal devicePixelRatio) {
    size_ = pixels;
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    geometry_.setBoxSize(QSizeF(pixels));
}

void ChartCanvas::blankLinDiagram(int divisions, const ChartAxis& axis, const QFont& labelFont,
                                  const QColor& background) {
    geometry_.setAxis(axis);
    labelFont_ = labelFont;
    window_ = {};
    background_ = QImage(size_ * ratio_, QImage::Format_RGB32);
    background_.setDevicePixelRatio(ratio_);
    background_.fill(background);

    using G = ChartGeometry;
    QPainter p(&background_);
    const QRectF plot(geometry_.toPixels(G::X0, G::Y1), geometry_.toPixels(G::X1, G::Y0));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    p.setPen(QPen(GridColour, 1));
    for (int i = 1; i <= axis.divisions; ++i) {
        const double y = geometry_.pixelY(G::Y0 + i * (G::Y1 - G::Y0) / axis.divisions);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    for (int i = 1; i < divisions; ++i) {
        const double x = geometry_.pixelX(G::X0 + i * (G::X1 - G::X0) / divisions);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);

    // Each label right-aligned 10 units left of the axis, centred on its grid line.
    p.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    const double right = geometry_.pixelX(G::X0 - 10.0);
    double v = axis.minimum;
    for (int i = 0; i <= axis.divisions; ++i) {
        const QString text = QString::number(std::llround(v));
        const double y = geometry_.pixelY(G::Y0 + i * (G::Y1 - G::Y0) / axis.divisions);
        const QRectF box(0.0, y - metrics.height() / 2.0, right, metrics.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
        v += axis.labelStep;
    }
}

void ChartCanvas::showWindow(ChartGeometry::Window window, int step) {
    window_ = window;
    step_ = step;
    spread_ = false;
}

void ChartCanvas::showSpread(ChartGeometry::Window window) {
    window_ = window;
    spread_ = true;
}

double ChartCanvas::sampleX(int index) const {
    using G = ChartGeometry;
    const double perSample =
        spread_ ? (window_.hasSegments() ? (G::X1 - G::X0) / (window_.last - window_.first) : 0.0)
                : double(step_);
    return geometry_.pixelX(G::X0 + (index - window_.first) * perSample);
}

QRectF ChartCanvas::plotRect() const {
    using G = ChartGeometry;
    return QRectF(geometry_.toPixels(G::X0, G::Y1), geometry_.toPixels(G::X1, G::Y0));
}

double ChartCanvas::fractionAt(double pixelX) const {
    using G = ChartGeometry;
    return (geometry_.unitsAtX(pixelX) - G::X0) / (G::X1 - G::X0);
}

std::optional<int> ChartCanvas::sampleAt(QPointF pixel) const {
    if (window_.last < window_.first)
        return std::nullopt;
    // Half a pixel of slack, so the frame's own column still reads.
    if (!plotRect().adjusted(-0.5, -0.5, 0.5, 0.5).contains(pixel))
        return std::nullopt;
    const double x0 = sampleX(window_.first);
    const double perSample = sampleX(window_.first + 1) - x0;
    const int offset =
        perSample > 0 ? static_cast<int>(std::lround((pixel.x() - x0) / perSample)) : 0;
    return std::clamp(window_.first + offset, window_.first, window_.last);
}

void ChartCanvas::paintLimitLines(QPainter& painter) const {
    using G = ChartGeometry;
    const ChartAxis& axis = geometry_.axis();
    for (const double nT : limits_) {
        if (nT <= axis.minimum || nT >= axis.maximum)
            continue;
        const double y = geometry_.pixelY(geometry_.valueUnits(nT));
        painter.setPen(QPen(LimitColour, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(geometry_.pixelX(G::X0), y), QPointF(geometry_.pixelX(G::X1), y));
    }
}

void ChartCanvas::computeCurves(const SampleBuffer& samples) const {
    if (spread_) {
        // One column per design pixel: at larger factors a column is a little wider than a
        // screen pixel, which the curves' width covers, and a redraw costs about the same.
        const int columns = std::max(1, static_cast<int>(std::lround(plotRect().width())));
        geometry_.envelope(samples, window_.first, window_.last, columns, curves_);
    } else {
        geometry_.curves(samples, window_, step_, curves_);
    }
}

bool ChartCanvas::drawsOwnPixels(const QPainter& painter) const {
    // The curves go straight into the pixels where the picture is shown one to one, as in
    // the box at the design size and in copies; at any other scale the painter strokes them.
    const QPaintDevice* device = painter.device();
    return device && !background_.isNull() && painter.worldTransform().isIdentity() &&
           device->devicePixelRatio() == ratio_;
}

void ChartCanvas::paint(QPainter& painter, const SampleBuffer& samples) const {
    if (drawsOwnPixels(painter)) {
        paintPixels(painter, samples);
        return;
    }
    painter.drawImage(QPointF(0, 0), background_);
    paintLimitLines(painter);
    if (!window_.hasSegments()) {
        paintLimitLabels(painter);
        paintEventMarks(painter);
        return;
    }
    computeCurves(samples);
    for (std::size_t c = 0; c < curves_.points.size(); ++c) {
        const auto& points = curves_.points[c];
        segments_.clear();
        for (std::size_t i = 1; i < points.size(); ++i)
            segments_.emplace_back(points[i - 1], points[i]);
        // Square caps close the corners where two segments meet.
        painter.setPen(QPen(CurveColours[c], CurveWidth, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(segments_.data(), static_cast<int>(segments_.size()));
    }
    paintCursor(painter);
    paintLimitLabels(painter);
    paintEventMarks(painter);
}

QImage ChartCanvas::pictureUnder(QPainter& painter) const {
    // Where the painter paints on a picture of the chart's own pixel format one to one, with
    // nothing clipped off the box, the chart is composed right there: the painter would only
    // copy the same pixels over once more.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    auto* picture = static_cast<QImage*>(device);
    const QTransform t = painter.deviceTransform();
    const double dx = t.dx(), dy = t.dy();
    if (picture->format() != under_.format() || t.m11() != ratio_ || t.m22() != ratio_ ||
        t.m12() != 0.0 || t.m21() != 0.0 || dx != std::floor(dx) || dy != std::floor(dy))
        return {};
    const QRect box(static_cast<int>(dx), static_cast<int>(dy), under_.width(), under_.height());
    if (!picture->rect().contains(box))
        return {};
    // Pixels of the box the painter may not touch (outside the part to be drawn, or under
    // children that draw themselves) are kept and put back after the chart is composed; where
    // that is much of the box the painter composes it instead.
    QRegion keep;
    if (!engine->systemClip().isEmpty())
        keep = QRegion(box) - engine->systemClip();
    if (painter.hasClipping())
        keep += QRegion(box) - t.map(painter.clipRegion());
    qint64 kept = 0;
    for (const QRect& r : keep)
        kept += qint64(r.width()) * r.height();
    if (kept * 4 > qint64(box.width()) * box.height())
        return {};
    keep_.clear();
    keepRects_.clear();
    for (const QRect& r : keep) {
        keepRects_.push_back(r.translated(-box.topLeft()));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(picture->constScanLine(y));
            keep_.insert(keep_.end(), line + r.left(), line + r.left() + r.width());
        }
    }
    // The painter's own picture, not detached from it: its pixels are written in place.
    uchar* bits =
        const_cast<uchar*>(picture->constBits()) + box.y() * picture->bytesPerLine() + box.x() * 4;
    return QImage(bits, box.width(), box.height(), picture->bytesPerLine(), picture->format());
}

void ChartCanvas::paintPixels(QPainter& painter, const SampleBuffer& samples) const {
    // The empty chart with its limit lines changes seldom and is kept; each paint starts from
    // a copy of it.
    if (under_.isNull() || underLimits_ != limits_ || underKey_ != background_.cacheKey()) {
        under_ = background_.copy();
        under_.setDevicePixelRatio(ratio_);
        QPainter p(&under_);
        paintLimitLines(p);
        underLimits_ = limits_;
        underKey_ = background_.cacheKey();
    }
    QImage target = pictureUnder(painter);
    const bool inPlace = !target.isNull();
    if (!inPlace) {
        // A picture kept for the purpose, so no memory is taken per paint.
        if (frame_.size() != under_.size() || frame_.format() != under_.format())
            frame_ = QImage(under_.size(), under_.format());
        target = QImage(frame_.bits(), frame_.width(), frame_.height(), frame_.bytesPerLine(),
                        frame_.format());
    }
    const auto rowBytes = static_cast<std::size_t>(under_.width()) * 4;
    for (int y = 0; y < under_.height(); ++y)
        std::memcpy(target.scanLine(y), under_.constScanLine(y), rowBytes);
    if (window_.hasSegments()) {
        computeCurves(samples);
        CurveRaster raster(target);
        for (std::size_t c = 0; c < curves_.points.size(); ++c) {
            auto& points = curves_.points[c];
            if (ratio_ != 1.0)
                for (QPointF& p : points)
                    p *= ratio_;
            raster.polyline(points, CurveWidth * ratio_, CurveColours[c].rgb());
        }
    }
    if (inPlace) {
        auto from = keep_.cbegin();
        for (const QRect& r : keepRects_) {
            for (int y = r.top(); y <= r.bottom(); ++y, from += r.width())
                std::copy(from, from + r.width(),
                          reinterpret_cast<quint32*>(target.scanLine(y)) + r.left());
        }
    } else {
        frame_.setDevicePixelRatio(ratio_);
        painter.drawImage(QPointF(0, 0), frame_);
    }
    if (window_.hasSegments())
        paintCursor(painter);
    paintLimitLabels(painter);
    paintEventMarks(painter);
}

void ChartCanvas::paintCursor(QPainter& painter) const {
    if (cursor_ < window_.first || cursor_ > window_.last)
        return;
    const QRectF plot = plotRect();
    const double x = sampleX(cursor_);
    painter.setPen(QPen(CursorColour, 1, Qt::DotLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
}

void ChartCanvas::paintLimitLabels(QPainter& painter) const {
    // Over the curves, on a light ground, so a field above the limit does not hide its name.
    using G = ChartGeometry;
    const ChartAxis& axis = geometry_.axis();
    painter.setFont(labelFont_);
    const QFontMetricsF metrics(labelFont_);
    const double left = geometry_.pixelX(G::X0), right = geometry_.pixelX(G::X1);
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        const double nT = limits_[i];
        const QString label = limitLabels_.value(static_cast<qsizetype>(i));
        if (nT <= axis.minimum || nT >= axis.maximum || label.isEmpty())
            continue;
        const double y = geometry_.pixelY(geometry_.valueUnits(nT));
        const double width = std::min(metrics.horizontalAdvance(label) + 4.0, right - left);
        const QRectF box(right - 2.0 - width, y - metrics.height() - 1.0, width, metrics.height());
        painter.fillRect(box, QColor(255, 255, 255, 220));
        painter.setPen(LimitColour);
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

void ChartCanvas::setEventMarks(std::vector<EventMark> marks, const QFont& font) {
    marks_ = std::move(marks);
    markFont_ = font;
}

void ChartCanvas::paintEventMarks(QPainter& painter) const {
    if (marks_.empty() || window_.last < window_.first)
        return;
    using G = ChartGeometry;
    const double top = geometry_.pixelY(G::Y1);
    const double bottom = geometry_.pixelY(G::Y0);
    const double right = geometry_.pixelX(G::X1);
    painter.setFont(markFont_);
    const QFontMetricsF metrics(markFont_);
    const double rowHeight = metrics.height() + 2.0;
    // Labels of events close together go to the next row rather than over each other.
    constexpr int Rows = 3;
    std::array<double, Rows> rowEnd;
    rowEnd.fill(-std::numeric_limits<double>::infinity());
    // Every line first: a later event's line must not cross an earlier event's label.
    painter.setPen(QPen(EventColour, 1.5));
    for (const EventMark& m : marks_) {
        if (m.sample < window_.first || m.sample > window_.last)
            continue;
        const double x = sampleX(m.sample);
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    for (const EventMark& m : marks_) {
        if (m.sample < window_.first || m.sample > window_.last || m.text.isEmpty())
            continue;
        const double x = sampleX(m.sample);
        const double width = metrics.horizontalAdvance(m.text) + 6.0;
        // Right of its line, or left of it where the chart ends.
        const double left = x + 2.0 + width > right ? x - 2.0 - width : x + 2.0;
        int row = 0;
        while (row < Rows - 1 && left < rowEnd[row] + 2.0)
            ++row;
        rowEnd[row] = std::max(rowEnd[row], left + width);
        const QRectF box(left, top + 2.0 + row * rowHeight, width, rowHeight - 1.0);
        painter.fillRect(box, QColor(255, 255, 255, 220));
        painter.setPen(EventColour);
        painter.drawText(box, Qt::AlignCenter, m.text);
    }
}

QImage ChartCanvas::render(const SampleBuffer& samples) const {
    QImage image(size_ * ratio_, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    QPainter p(&image);
    paint(p, samples);
    return image;
}

} // namespace orma
