/*
 * Paints the grid's drawing area in layers: the base picture with the map if one is set, then the
 * point values, then the hint. The setters store their data and ask for a repaint; paintEvent does
 * the drawing, scaled to the window's factor.
 */
#include "windows/grid/GridDrawingArea.h"

#include "windows/frame/DesignScale.h"

#include "grid/GridGeometry.h"
#include "grid/GridPicture.h"

#include <QPainter>

namespace orma {

GridDrawingArea::GridDrawingArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picRF"));
    setFixedSize(GridGeometry::AreaSize);
    // Qt does not erase the background before painting, so drawArea has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridDrawingArea::setMap(const QImage& map, bool kept) {
    map_ = map;
    kept_ = kept;
    update();
}

void GridDrawingArea::clearMap() {
    map_ = QImage();
    kept_ = false;
    update();
}

void GridDrawingArea::setPointValues(const std::array<QString, 9>& texts) {
    // Callers pass the texts after each change; equal texts cost no repaint.
    if (texts == values_)
        return;
    values_ = texts;
    update();
}

void GridDrawingArea::setHint(const QString& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    update();
}

void GridDrawingArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal factor = DesignScale::of(this);
    painter.scale(factor, factor);
    GridPicture::drawArea(painter, hasMap() ? &map_ : nullptr);
    GridPicture::drawPointValues(painter, values_);
    GridPicture::drawHint(painter, hint_);
}

void GridDrawingArea::hideEvent(QHideEvent* event) {
    if (!kept_)
        map_ = QImage();
    QWidget::hideEvent(event);
}

} // namespace orma
