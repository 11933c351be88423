/*
 * Paints the nine-point grid picture and its colour legend, taking positions in the area from
 * GridGeometry and positions along the strip from ColourScale. area() works in layers, first the
 * white ground, map and lines, then the value boxes, then the markers, so a later layer covers an
 * earlier one. legend() moves its origin down when limits are given, and areaWithLegend() joins
 * both images into one. Nothing is kept between calls. The functions for the values and the hint
 * restore the painter they are given, while drawArea() and drawMarker() leave their pen and font
 * set.
 */
#include "grid/GridPicture.h"

#include "design/DesignFont.h"
#include "design/LimitColour.h"
#include "grid/GridGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orma {

const QColor GridPicture::MarkerColour(0, 0, 255);
const QColor GridPicture::LineColour(0, 0, 0);

namespace {

// Legend layout in pixels relative to the strip's top left corner (twips / 15).
constexpr int TickHeight = 23;  // 2400 to 2750 twips
constexpr int LabelTop = 23;    // 2745 twips
constexpr int LabelOffset = 2;  // 30 twips right of the tick
constexpr int LabelHeight = 15; // room for 8 pt figures
constexpr int UnitTop = 2;      // "nT" at 2430 twips
constexpr int UnitLeft = 4;
constexpr int LabelRoom = 48; // the last label stands right of the strip's end

} // namespace

QFont GridPicture::font(qreal pointSize, bool bold) {
    return designFont(pointSize, bold);
}

void GridPicture::drawArea(QPainter& painter, const QImage* map) {
    const QRect all(QPoint(0, 0), GridGeometry::AreaSize);
    painter.fillRect(all, Qt::white);
    // The map is painted unscaled from the top left corner, so a smaller image leaves white at the
    // right and bottom.
    if (map && !map->isNull())
        painter.drawImage(0, 0, *map);
    painter.setPen(QPen(LineColour, 1));
    for (int k : GridGeometry::LinePointsX) {
        const int x = GridGeometry::linePixel(GridGeometry::GridPointX(k));
        // QRect::bottom() is top + height - 1, so the line ends on the last pixel row and not one
        // past it.
        painter.drawLine(x, 0, x, all.bottom());
    }
    for (int k : GridGeometry::LinePointsY) {
        const int y = GridGeometry::linePixel(GridGeometry::GridPointY(k));
        painter.drawLine(0, y, all.right(), y);
    }
}

void GridPicture::drawMarker(QPainter& painter, const QRect& rect, int k) {
    painter.fillRect(rect, MarkerColour);
    painter.setPen(Qt::white);
    painter.setFont(font(12, true));
    painter.drawText(rect, Qt::AlignCenter, QString::number(k));
}

namespace {

constexpr qreal ValuePoints = 8;
constexpr int ValuePadding = 3;
constexpr int ValueGap = 1; // between the marker and the box

void drawLabel(QPainter& painter, const QRect& box, const QString& text) {
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(Qt::white);
    // An outline one pixel wide makes drawRect() cover one pixel more than the given size; with
    // the adjustment a box 20 wide covers exactly 20.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QRect GridPicture::valueRect(int k, const QString& text) {
    const QFontMetrics metrics(font(ValuePoints, true));
    const QRect marker = GridGeometry::markerRect(k);
    const int width = metrics.horizontalAdvance(text) + 2 * ValuePadding;
    const int height = metrics.height() + 2;
    // The + 1 makes up for QRect::center() rounding down on even widths. With a text advance of 30
    // the width is 36, and around a marker centre of 100 the box spans 83 to 118, whose centre()
    // is again 100.
    QRect box(marker.center().x() - width / 2 + 1, marker.bottom() + 1 + ValueGap, width, height);
    // Kept inside the area: the last row's boxes would run off its bottom edge.
    const QRect all(QPoint(0, 0), GridGeometry::AreaSize);
    // The box flips to the other side of its marker and keeps the same gap: with the marker's top
    // at 30 its bottom goes to 28, leaving row 29 free.
    if (box.bottom() > all.bottom())
        box.moveBottom(marker.top() - 1 - ValueGap);
    // Both moves keep the size. The right edge is tested last, so a box wider than the area would
    // run off on the left.
    if (box.left() < all.left())
        box.moveLeft(all.left());
    if (box.right() > all.right())
        box.moveRight(all.right());
    return box;
}

void GridPicture::drawPointValues(QPainter& painter, const std::array<QString, 9>& texts) {
    painter.save();
    // Must be the font valueRect() measures with, or the texts would not fit their boxes.
    painter.setFont(font(ValuePoints, true));
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        const QString& text = texts[static_cast<std::size_t>(k - 1)];
        // A text of blanks alone counts as empty and gets no box.
        if (!text.trimmed().isEmpty())
            drawLabel(painter, valueRect(k, text.trimmed()), text.trimmed());
    }
    painter.restore();
}

void GridPicture::drawHint(QPainter& painter, const QString& text) {
    if (text.isEmpty())
        return;
    painter.save();
    painter.setFont(font(10, true));
    const QFontMetrics metrics(painter.font());
    // Six pixels of room on each side of the text. The width is not limited to the area, so a very
    // long text runs off both edges alike.
    const int width = metrics.horizontalAdvance(text) + 4 * ValuePadding;
    const int height = metrics.height() + 6;
    // Between the first and the second row of points, clear of every marker.
    const int middle = (GridGeometry::linePixel(GridGeometry::GridPointY(1)) +
                        GridGeometry::linePixel(GridGeometry::GridPointY(2))) /
                       2;
    drawLabel(
        painter,
        QRect((GridGeometry::AreaSize.width() - width) / 2, middle - height / 2, width, height),
        text);
    painter.restore();
}

QImage GridPicture::area(const QImage* map, const std::array<QString, 9>& values) {
    // A new QImage holds undefined pixels; the white fill in drawArea() is what sets them all.
    QImage image(GridGeometry::AreaSize, QImage::Format_RGB32);
    QPainter painter(&image);
    drawArea(painter, map);
    drawPointValues(painter, values);
    // Drawn last, so that a neighbour's value box cannot hide a marker's digit.
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        drawMarker(painter, GridGeometry::markerRect(k), k);
    return image;
}

// A limit without a legend position gets no mark. The strip's pixels run from 0 to 766, so a
// position of 766.6 rounds to 767 and is pulled back to 766.
std::optional<int> GridPicture::limitPixel(const ColourScale& scale, int nT) {
    const std::optional<double> p = scale.legendPosition(nT);
    if (!p)
        return std::nullopt;
    // The strip's last pixel stands for the end of the scale.
    return std::min(static_cast<int>(std::lround(*p)), StripSize.width() - 1);
}

QImage GridPicture::legend(const ColourScale& scale, const QList<LimitMark>& limits) {
    // With limits, room above the strip for their marks to stand out of it.
    const int above = limits.isEmpty() ? 0 : LimitOverhang;
    // This comes to 853 x 40 pixels without limits and 853 x 43 with them.
    QImage image(StripLeft + StripSize.width() + LabelRoom, above + LabelTop + LabelHeight + 2,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // From here y = 0 is the strip's top row, and the limit marks may start at negative y; without
    // the shift their upper ends would be cut off.
    painter.translate(0, above);
    painter.drawImage(QRect(QPoint(StripLeft, 0), StripSize), ColourScale::legendStrip());
    painter.setPen(QPen(LineColour, 1));
    for (int tick : ColourScale::LegendTicks) {
        // A tick at 767 would land on column 805, one past the strip's last column 804.
        const int x = std::min(StripLeft + tick, StripLeft + StripSize.width() - 1);
        painter.drawLine(x, 0, x, TickHeight - 1);
    }
    painter.setFont(font(8));
    const QStringList& labels = scale.legendLabels();
    for (int i = 0; i < labels.size() && i < 6; ++i) {
        // Two lookups: LabelTicks gives the number of the tick that label i belongs to, and
        // LegendTicks gives that tick's pixel.
        const int tick = ColourScale::LegendTicks[static_cast<std::size_t>(
            ColourScale::LabelTicks[static_cast<std::size_t>(i)])];
        painter.drawText(QRect(StripLeft + tick + LabelOffset, LabelTop, LabelRoom, LabelHeight),
                         Qt::AlignLeft | Qt::AlignTop, labels[i]);
    }
    painter.drawText(QRect(UnitLeft, UnitTop, StripLeft - UnitLeft, LabelHeight),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("nT"));
    for (const LimitMark& m : limits) {
        if (const std::optional<int> x = limitPixel(scale, m.nT)) {
            // Red with a white edge, so that it stands out from the reds of the scale.
            const int height = StripSize.height() + 2 * LimitOverhang;
            // The white bar must come first, as the red one covers its middle. For a limit at
            // strip pixel 100 white fills columns 136 to 140 and red 137 to 139, both from y = -3
            // to 23.
            painter.fillRect(StripLeft + *x - 2, -LimitOverhang, 5, height, Qt::white);
            painter.fillRect(StripLeft + *x - 1, -LimitOverhang, 3, height, LimitColour);
        }
    }
    return image;
}

QImage GridPicture::areaWithLegend(const QImage* map, const ColourScale& scale,
                                   const QList<LimitMark>& limits,
                                   const std::array<QString, 9>& values) {
    const QImage top = area(map, values);
    const QImage bottom = legend(scale, limits);
    constexpr int Gap = 12;
    QImage image(std::max(StripLeft + top.width(), bottom.width()),
                 top.height() + Gap + bottom.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moved right by StripLeft because the strip starts there within the legend image, which
    // itself goes in at 0.
    painter.drawImage(StripLeft, 0, top);
    painter.drawImage(0, top.height() + Gap, bottom);
    return image;
}

QImage GridPicture::axesDrawing(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The probe: a handle with the sensor head on top; the axes leave the head's centre.
    const QPointF head(w * 0.42, h * 0.36);
    // Taken from the shorter side, so the head stays round and in proportion in a wide or a tall
    // picture.
    const qreal r = std::min(w, h) * 0.16;
    p.setPen(QPen(QColor(0x0a, 0x3d, 0x91), 1.5));
    p.setBrush(QColor(0xc9, 0xcd, 0xff));
    // The handle runs from the head's lower edge to 92 % of the height. At 100 x 100 the head is
    // centred on (42, 36) with radius 16, and the handle spans y 52 to 92.
    p.drawRect(QRectF(head.x() - r * 0.35, head.y() + r, r * 0.7, h * 0.92 - head.y() - r));
    p.drawEllipse(head, r, r);

    const auto arrow = [&](QPointF to, const QString& name) {
        p.setPen(QPen(QColor(0x1f, 0xa3, 0x4a), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(head, to);
        // Runs from the tip back to the head. Two copies cut to 6 pixels and turned 28 degrees
        // either way about the tip end at the arrowhead's back corners.
        const QLineF back(to, head);
        QLineF a = back, b = back;
        a.setLength(6);
        b.setLength(6);
        a.setAngle(back.angle() + 28);
        b.setAngle(back.angle() - 28);
        QPainterPath tip;
        tip.moveTo(to);
        tip.lineTo(a.p2());
        tip.lineTo(b.p2());
        tip.closeSubpath();
        p.fillPath(tip, QColor(0x1f, 0xa3, 0x4a));
        p.setPen(Qt::black);
        p.setFont(font(8, true));
        // The letter's box ends 2 pixels above the tip.
        p.drawText(QRectF(to.x() - 8, to.y() - 16, 16, 14), Qt::AlignCenter, name);
    };
    // The fixed 12 pixels leave room for the letter: at height 100 the tip is at y = 20 and the
    // letter's box spans 4 to 18.
    arrow(QPointF(head.x(), h * 0.08 + 12), QStringLiteral("z"));
    arrow(QPointF(w * 0.92, head.y()), QStringLiteral("x"));
    arrow(QPointF(w * 0.12, head.y() + h * 0.2), QStringLiteral("y"));
    return image;
}

} // namespace orma
