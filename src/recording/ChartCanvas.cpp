/*
 * Draws the recording chart in two layers. blankLinDiagram renders frame, grid and value labels
 * once into an image; paint copies that image and draws the limit lines and the window's curves
 * over it. setSize has to come before blankLinDiagram, which takes the image size and all
 * positions from it, and showWindow after it, because blankLinDiagram resets the window.
 */
#include "recording/ChartCanvas.h"

#include "base/SampleBuffer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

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
    // Empties the window, so paint draws no curves until showWindow is called.
    window_ = {};
    // The image has device pixels, 1700 x 1400 for a size of 850 x 700 at ratio 2, while the ratio
    // set on it keeps the drawing below in logical pixels.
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
    // Drawn a second time because the grid line for i = axis.divisions lies on the top edge and
    // the others touch the sides.
    p.drawRect(plot);

    // Each label right-aligned 10 units left of the axis, centred on its grid line.
    p.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    // In a box 850 wide the labels end at pixel 90 and the plot begins at 100.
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
}

void ChartCanvas::paint(QPainter& painter, const SampleBuffer& samples) const {
    painter.drawImage(QPointF(0, 0), background_);
    using G = ChartGeometry;
    const ChartAxis& axis = geometry_.axis();
    painter.setFont(labelFont_);
    const QFontMetricsF metrics(labelFont_);
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        const double nT = limits_[i];
        // A limit exactly on the axis end is left out too, as its line would fall on the frame.
        if (nT <= axis.minimum || nT >= axis.maximum)
            continue;
        const double y = geometry_.pixelY(geometry_.valueUnits(nT));
        const double left = geometry_.pixelX(G::X0), right = geometry_.pixelX(G::X1);
        painter.setPen(QPen(LimitColour, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        painter.setPen(LimitColour);
        painter.drawText(
            QRectF(left, y - metrics.height() - 1.0, right - left - 4.0, metrics.height()),
            Qt::AlignRight | Qt::AlignBottom, limitLabels_.value(static_cast<qsizetype>(i)));
    }
    if (!window_.hasSegments())
        return;
    // curves_ and segments_ are working storage reused between calls although paint is const, so
    // one canvas must not be painted from two threads at once.
    geometry_.curves(samples, window_, step_, curves_);
    for (std::size_t c = 0; c < curves_.points.size(); ++c) {
        const auto& points = curves_.points[c];
        segments_.clear();
        // Starts at 1, so n points give n - 1 segments.
        for (std::size_t i = 1; i < points.size(); ++i)
            segments_.emplace_back(points[i - 1], points[i]);
        // Square caps close the corners where two segments meet.
        painter.setPen(QPen(CurveColours[c], CurveWidth, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(segments_.data(), static_cast<int>(segments_.size()));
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
