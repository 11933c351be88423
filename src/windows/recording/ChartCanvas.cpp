/*
 * Draws a chart of sampled curves into whatever QPainter it is given, in design pixels, scaled by
 * the painter's transform. The setters only record state: the size must be set before
 * `blankLinDiagram`, which renders grid and value labels into a background image, and then
 * `showWindow` or `showSpread` says which samples are shown and how far apart. `paint` lays that
 * background down first and draws time axis, spans, limits, curves, cursor and event marks over
 * it. Places along the time axis come from `sampleX`, so what is drawn and what `sampleAt` reads
 * back agree. The const painting methods fill shared caches, so one canvas is to be painted by one
 * thread at a time.
 */
#include "windows/recording/ChartCanvas.h"

#include "base/SampleBuffer.h"
#include "windows/recording/CurveStroke.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orma {

// The background is not redrawn here, so a new size needs a `blankLinDiagram` after it; `paint`
// renders the background again only when the scale differs. A ratio of zero or less counts as 1.
void ChartCanvas::setSize(QSize pixels, qreal devicePixelRatio) {
    size_ = pixels;
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    geometry_.setBoxSize(QSizeF(pixels));
}

// Measures the time labels here, with 4 pixels to spare, because `timeTicks` and `changingRect`
// need their sizes later. The window is reset as well, so `showWindow` or `showSpread` has to come
// after this call, not before it.
void ChartCanvas::blankLinDiagram(int divisions, const ChartAxis& axis, const QFont& labelFont,
                                  const QColor& background) {
    geometry_.setAxis(axis);
    labelFont_ = labelFont;
    const QFontMetricsF metrics(labelFont);
    minuteLabel_ = metrics.horizontalAdvance(QStringLiteral("00:00")) + 4.0;
    secondLabel_ = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 4.0;
    labelHeight_ = metrics.height();
    window_ = {};
    divisions_ = divisions;
    backgroundColour_ = background;
    renderBackground(ratio_);
}

// Const because `paint` calls it when the scale changes; it works from the values
// `blankLinDiagram` kept. The image carries `deviceScale` as its pixel ratio, so the drawing code
// below stays in design pixels: a box 600 wide at 1.5 gets 900 pixels and is still drawn as 600.
void ChartCanvas::renderBackground(qreal deviceScale) const {
    const ChartAxis& axis = geometry_.axis();
    const int divisions = divisions_;
    const QFont& labelFont = labelFont_;
    const QColor& background = backgroundColour_;
    background_ = QImage((QSizeF(size_) * deviceScale).toSize(), QImage::Format_RGB32);
    background_.setDevicePixelRatio(deviceScale);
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
    // The grid lines end on the frame and the last horizontal one lies on its top edge, so the
    // frame is drawn once more over them in black.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);

    // Each label right-aligned 10 units left of the axis, centred on its grid line.
    p.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    const double right = geometry_.pixelX(G::X0 - 10.0);
    double v = axis.minimum;
    // One label more than there are divisions, as both ends get one. The value is summed unrounded
    // and only its text is rounded: from 0 in steps of 2.5 the labels read 0, 3, 5, 8, 10.
    for (int i = 0; i <= axis.divisions; ++i) {
        const QString text = QString::number(std::llround(v));
        const double y = geometry_.pixelY(G::Y0 + i * (G::Y1 - G::Y0) / axis.divisions);
        const QRectF box(0.0, y - metrics.height() / 2.0, right, metrics.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
        v += axis.labelStep;
    }
    // The unit on the highest label's row, at the box's left edge: above the chart its corner
    // belongs to the statistics button.
    if (!unit_.isEmpty()) {
        const double y = geometry_.pixelY(G::Y1);
        p.drawText(QRectF(UnitIndent, y - metrics.height() / 2.0, right, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, unit_);
    }
}

// Overwrites the image from its top left corner, so it has to run before anything else is drawn in
// a paint. Copying rows needs the same 32-bit format on both sides.
void ChartCanvas::copyBackground(QImage& image) const {
    // The same pixels, row by row; a box a pixel larger than the background (sizes rounded
    // apart) gets the background's colour there.
    if (image.format() != background_.format() || image.depth() != 32) {
        QPainter p(&image);
        p.drawImage(QPointF(0, 0), background_);
        return;
    }
    const int width = std::min(image.width(), background_.width());
    const int height = std::min(image.height(), background_.height());
    const QRgb fill = backgroundColour_.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y < height)
            std::copy_n(reinterpret_cast<const QRgb*>(background_.constScanLine(y)), width, row);
        // With an image of 901 pixels over a background of 900, the last pixel of a row is filled
        // here; a row below the background is filled from its start.
        std::fill(row + (y < height ? width : 0), row + image.width(), fill);
    }
}

// Samples lie `step` chart units apart, so a short window may end before the plot's right edge.
void ChartCanvas::showWindow(ChartGeometry::Window window, int step) {
    window_ = window;
    step_ = step;
    spread_ = false;
}

// The window is stretched over the plot's whole width. `step_` keeps its old value, which is not
// read while `spread_` is set.
void ChartCanvas::showSpread(ChartGeometry::Window window) {
    window_ = window;
    spread_ = true;
}

// Spread over samples 100 to 300, index 150 lands a quarter of the way across; with a step of 3,
// index 110 lands 30 units right of X0 when the window starts at 100. Without segments the spacing
// is 0 and any index lands on X0. An index outside the window is extrapolated, which `sampleAt`
// relies on to measure the spacing.
double ChartCanvas::sampleX(int index) const {
    using G = ChartGeometry;
    const double perSample =
        spread_ ? (window_.hasSegments() ? (G::X1 - G::X0) / (window_.last - window_.first) : 0.0)
                : double(step_);
    return geometry_.pixelX(G::X0 + (index - window_.first) * perSample);
}

// Chart units grow upwards and pixels downwards, so the top left corner is X0 with Y1.
QRectF ChartCanvas::plotRect() const {
    using G = ChartGeometry;
    return QRectF(geometry_.toPixels(G::X0, G::Y1), geometry_.toPixels(G::X1, G::Y0));
}

// The left edge of the plot gives 0 and the right edge 1. The result is not limited to that range
// here, so a caller must reckon with places beside the plot.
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
    // The nearest sample wins: at 4 pixels per sample, a pointer 9 pixels right of the first
    // sample gives 2.25, so offset 2. A spacing of 0 would divide by zero and takes the first
    // sample instead.
    const double x0 = sampleX(window_.first);
    const double perSample = sampleX(window_.first + 1) - x0;
    const int offset =
        perSample > 0 ? static_cast<int>(std::lround((pixel.x() - x0) / perSample)) : 0;
    // With a fixed step the curves may end inside the plot; a pointer right of them then reads the
    // last sample.
    return std::clamp(window_.first + offset, window_.first, window_.last);
}

void ChartCanvas::paintLimitLines(QPainter& painter) const {
    using G = ChartGeometry;
    const ChartAxis& axis = geometry_.axis();
    for (const double nT : limits_) {
        // A limit exactly on the axis' end would fall on the frame and is left out too.
        // `paintLimitLabels` makes the same test, and the two must stay alike or a name would
        // stand without its line.
        if (nT <= axis.minimum || nT >= axis.maximum)
            continue;
        const double y = geometry_.pixelY(geometry_.valueUnits(nT));
        painter.setPen(QPen(LimitColour, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(geometry_.pixelX(G::X0), y), QPointF(geometry_.pixelX(G::X1), y));
    }
}

// The result goes into `curves_`, which `paint` reads straight afterwards and the next call
// overwrites.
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

// A curve running along the plot's edge reaches over it by half its width; the margin covers that
// with room for rounding.
QRectF ChartCanvas::plotRectWithStrokes() const {
    const qreal margin = CurveWidth + 1.0;
    return plotRect().adjusted(-margin, -margin, margin, margin);
}

// Must cover whatever differs between two paints, as `ChartBox` composes its frame again only when
// a repaint touches this area. The band below the plot holds the time labels: the gap of 3 used in
// `paintTimeAxis`, the label's height and one pixel more, so 18 for a height of 14. A label
// centred on a tick at the plot's edge sticks out by half its width, hence the wider sides.
// Changing the label placement means changing this too.
QRectF ChartCanvas::changingRect() const {
    const double band = 3.0 + labelHeight_ + 1.0;
    const double half = secondLabel_ / 2.0 + 1.0;
    return plotRectWithStrokes().united(plotRect().adjusted(-half, 0.0, half, band));
}

// Empty when the window is empty or the span lies wholly outside it; the caller skips such a box.
QRectF ChartCanvas::filledRect(const FilledSpan& span) const {
    if (window_.last < window_.first || span.last < window_.first || span.first > window_.last)
        return {};
    const QRectF plot = plotRect();
    // Half the distance to the neighbouring sample on either side; a sample of its own is at
    // least one pixel wide, however many share a pixel column.
    const double half = window_.last > window_.first
                            ? std::abs(sampleX(window_.first + 1) - sampleX(window_.first)) / 2.0
                            : plot.width() / 2.0;
    // At 4 pixels per sample, a span from 10 to 12 reaches from 2 pixels before sample 10 to 2
    // pixels after sample 12, 12 pixels in total, then cut at the plot's edges.
    const double left = std::max(plot.left(), sampleX(span.first) - half);
    const double right = std::min(plot.right(), sampleX(span.last) + half);
    const double middle = (left + right) / 2.0;
    // Widened about its middle: at 0.1 pixel per sample a single sample would be 0.1 wide and
    // becomes 1. The final intersection trims what this pushes over the edge.
    const double width = std::max(1.0, right - left);
    return QRectF(middle - width / 2.0, plot.top(), width, plot.height()).intersected(plot);
}

void ChartCanvas::paintFilledSpans(QPainter& painter) const {
    if (filled_.isEmpty())
        return;
    painter.save();
    for (const FilledSpan& span : filled_) {
        const QRectF box = filledRect(span);
        if (box.isEmpty())
            continue;
        painter.fillRect(box, FilledBand);
        painter.fillRect(box, QBrush(FilledHatch, Qt::BDiagPattern));
    }
    painter.restore();
}

void ChartCanvas::paint(QPainter& painter, const SampleBuffer& samples) const {
    // On the screen the grid and its labels are drawn at the pixels they are shown at, once
    // for each scale: an image drawn scaled costs many times a copy, every second.
    auto* image = dynamic_cast<QImage*>(painter.device());
    const QTransform toDevice = painter.deviceTransform();
    // Rows can be copied only where one scale holds for both directions and nothing is turned or
    // mirrored. Other painters get the background as a drawn image.
    if (image && toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 &&
        qFuzzyCompare(toDevice.m11(), toDevice.m22())) {
        // The scale includes both factors `ChartBox` applies: 1.2 for the window and 1.5 for the
        // screen give 1.8. The new background replaces the old one, so painting at two scales in
        // turn renders it each time.
        if (!qFuzzyCompare(background_.devicePixelRatio(), toDevice.m11()))
            renderBackground(toDevice.m11());
        copyBackground(*image);
    } else {
        painter.drawImage(QPointF(0, 0), background_);
    }
    paintTimeAxis(painter, samples);
    paintFilledSpans(painter);
    paintLimitLines(painter);
    if (window_.hasSegments()) {
        computeCurves(samples);
        // Curve and colour are matched by position, so `CurveColours` must follow the order of
        // `curves_.points`.
        for (std::size_t c = 0; c < curves_.points.size(); ++c) {
            drawCurve(painter, curves_.points[c], CurveColours[c]);
        }
        paintCursor(painter);
    }
    // These come after the curves so that a curve cannot cover their text.
    paintLimitLabels(painter);
    paintOffScaleLimit(painter);
    paintEventMarks(painter);
}

QList<ChartCanvas::PlacedTick> ChartCanvas::timeTicks(const SampleBuffer& samples) const {
    using G = ChartGeometry;
    QList<PlacedTick> placed;
    // The guard also protects the code below: it reads the window's first sample and divides by
    // the spacing.
    const bool shown = spread_ ? window_.hasSegments() : window_.last >= window_.first && step_ > 0;
    if (!shown)
        return placed;
    // The same spacing as in `sampleX`, or ticks and samples would drift apart. It turns the
    // plot's width into samples, 250 for 1000 units at a step of 4, and each tick's offset in
    // samples back into units.
    const double perSample =
        spread_ ? (G::X1 - G::X0) / (window_.last - window_.first) : double(step_);
    const QList<TimeTick> ticks =
        ChartTicks::timeTicks(samples.at(window_.first).Time, (G::X1 - G::X0) / perSample,
                              plotRect().width(), minuteLabel_, secondLabel_);
    placed.reserve(ticks.size());
    for (const TimeTick& t : ticks)
        placed.append(PlacedTick{geometry_.pixelX(G::X0 + t.offset * perSample), t.label});
    return placed;
}

void ChartCanvas::paintTimeAxis(QPainter& painter, const SampleBuffer& samples) const {
    const QRectF plot = plotRect();
    const QList<PlacedTick> ticks = timeTicks(samples);
    // Short marks across the time axis at the round clock times; the grid keeps its divisions.
    painter.setPen(QPen(TickColour, 1));
    // A tick within half a pixel of the plot's sides would only thicken the frame.
    for (const PlacedTick& t : ticks)
        if (t.x > plot.left() + 0.5 && t.x < plot.right() - 0.5)
            painter.drawLine(QPointF(t.x, plot.bottom() - TickLength),
                             QPointF(t.x, plot.bottom() + 2.0));
    if (window_.last < window_.first)
        return;
    // Clear of the arrows that mark the first and the last sample shown.
    const double ends[2] = {sampleX(window_.first), sampleX(window_.last)};
    for (const PlacedTick& t : ticks) {
        if (t.label.isEmpty())
            continue;
        const QImage& picture = labelPicture(painter, t.label, Qt::black, backgroundColour_);
        // The picture's width is in device pixels: 90 of them at a ratio of 1.5 take 60 design
        // pixels.
        const double width = picture.width() / picture.devicePixelRatio();
        const double left = t.x - width / 2.0;
        bool free = true;
        // A label from 70 to 130 is dropped when an arrow at 135 needs 10 pixels on either side,
        // since 130 lies beyond 125.
        for (const double end : ends)
            if (left < end + MarkerRoom && left + width > end - MarkerRoom)
                free = false;
        if (free)
            drawPicture(painter, QPointF(left, plot.bottom() + 3.0), picture);
    }
}

void ChartCanvas::paintOffScaleLimit(QPainter& painter) const {
    if (offScale_.isEmpty())
        return;
    const QRectF plot = plotRect();
    const QImage& picture = labelPicture(painter, offScale_, LimitColour, Qt::white, true);
    const double width = picture.width() / picture.devicePixelRatio();
    drawPicture(painter, QPointF(plot.right() - 2.0 - width, plot.top() + 2.0), picture);
}

// Returns a reference into the cache. Use it before the next call, which may clear the cache.
const QImage& ChartCanvas::labelPicture(const QPainter& painter, const QString& text,
                                        const QColor& colour, const QColor& ground,
                                        bool arrow) const {
    const qreal m11 = std::abs(painter.deviceTransform().m11());
    const qreal scale = m11 > 0.0 ? m11 : 1.0;
    // Pictures hold for one scale and one font, so a change of either drops them. The limit of 256
    // keeps passing time labels from piling up.
    if (!qFuzzyCompare(scale, labelScale_) || !(labelFont_ == labelPictureFont_) ||
        labelPictures_.size() > 256) {
        labelPictures_.clear();
        labelScale_ = scale;
        labelPictureFont_ = labelFont_;
    }
    // The separator keeps the text from running into the colour names. `name()` carries no alpha,
    // so colours are told apart by red, green and blue only.
    const QString key = text + QLatin1Char('\x1f') + colour.name() + ground.name() +
                        (arrow ? QLatin1Char('^') : QLatin1Char(' '));
    auto found = labelPictures_.constFind(key);
    if (found != labelPictures_.constEnd())
        return *found;
    const QFontMetricsF metrics(labelFont_);
    const double height = metrics.height();
    // For a font height of 15 the arrow gets 12 pixels, and the text is centred in what remains to
    // its right.
    const double arrowRoom = arrow ? height * 0.8 : 0.0;
    const QSizeF size(metrics.horizontalAdvance(text) + 4.0 + arrowRoom, height);
    QImage picture((size * scale).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(ground);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (arrow) {
        // An arrow pointing up, out of the chart.
        const double mid = 2.0 + arrowRoom / 2.0, w = height * 0.3;
        p.setPen(QPen(colour, 1.5));
        p.drawLine(QPointF(mid, height * 0.3), QPointF(mid, height - 2.0));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const QPointF head[3] = {{mid, 1.0}, {mid - w, height * 0.4}, {mid + w, height * 0.4}};
        p.drawPolygon(head, 3);
    }
    p.setFont(labelFont_);
    p.setPen(colour);
    p.drawText(QRectF(arrowRoom, 0.0, size.width() - arrowRoom, height), Qt::AlignCenter, text);
    // Painting ends before the insert, because a QImage copied while a painter is active on it is
    // copied in full instead of shared.
    p.end();
    return *labelPictures_.insert(key, picture);
}

void ChartCanvas::drawPicture(QPainter& painter, QPointF topLeft, const QImage& picture) const {
    // On whole pixels of the device, so that the picture is copied, not blended.
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() <= QTransform::TxScale && toDevice.isInvertible()) {
        const QPointF at = toDevice.map(topLeft);
        // A left edge at 10.3 with scale 1.5 falls on 15.45, is rounded to 15 and goes back as
        // 10.0.
        topLeft = toDevice.inverted().map(QPointF(std::round(at.x()), std::round(at.y())));
    }
    painter.drawImage(topLeft, picture);
}

void ChartCanvas::drawCurve(QPainter& painter, const std::vector<QPointF>& points,
                            const QColor& colour) const {
    if (points.size() < 2)
        return;
    // On the screen's image the curves are set into the pixels; printed, they are lines.
    auto* image = dynamic_cast<QImage*>(painter.device());
    const QTransform toDevice = painter.deviceTransform();
    // Setting pixels directly goes round the painter, so its clip would be ignored; a clipped or
    // turned painter takes the line drawing below.
    if (image && !painter.hasClipping() && toDevice.type() <= QTransform::TxScale &&
        CurveStroke::suits(*image, colour)) {
        // The stroke works in device pixels, so the width is scaled here.
        CurveStroke::polyline(*image, points.data(), static_cast<int>(points.size()), toDevice,
                              CurveWidth * toDevice.m11(), colour.rgb(), image->rect());
        return;
    }
    segments_.clear();
    for (std::size_t i = 1; i < points.size(); ++i)
        segments_.emplace_back(points[i - 1], points[i]);
    // Square caps close the corners where two segments meet.
    painter.setPen(QPen(colour, CurveWidth, Qt::SolidLine, Qt::SquareCap));
    painter.drawLines(segments_.data(), static_cast<int>(segments_.size()));
}

// A cursor outside the window draws nothing.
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
        // `value` gives an empty text for a limit without a label, so the label list may be
        // shorter than the limits.
        const QString label = limitLabels_.value(static_cast<qsizetype>(i));
        if (nT <= axis.minimum || nT >= axis.maximum || label.isEmpty())
            continue;
        const double y = geometry_.pixelY(geometry_.valueUnits(nT));
        const double width = std::min(metrics.horizontalAdvance(label) + 4.0, right - left);
        // The name stands just above its line: with y at 200 and a height of 14 it covers 185 to
        // 199.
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
    // Minus infinity lets the first label of a row fit wherever it starts.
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
        // With labels 50 wide, one at 100 ends at 150, the next at 120 moves to the second row,
        // and one at 160 fits the first again. The last row takes what is left, even if labels
        // overlap there. Marks are best given in sample order, as only a row's furthest end is
        // kept.
        while (row < Rows - 1 && left < rowEnd[row] + 2.0)
            ++row;
        // The maximum, because a label set left of its line may end before one already in the row.
        rowEnd[row] = std::max(rowEnd[row], left + width);
        const QRectF box(left, top + 2.0 + row * rowHeight, width, rowHeight - 1.0);
        painter.fillRect(box, QColor(255, 255, 255, 220));
        painter.setPen(EventColour);
        painter.drawText(box, Qt::AlignCenter, m.text);
    }
}

// The new image's pixels are undefined until `paint` copies the background over them. The
// painter's scale is `ratio_` here, so a background made at that ratio is used as it is.
QImage ChartCanvas::render(const SampleBuffer& samples) const {
    QImage image(size_ * ratio_, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    QPainter p(&image);
    paint(p, samples);
    return image;
}

} // namespace orma
