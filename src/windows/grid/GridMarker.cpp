/*
 * Draws one numbered point and turns pointer events into signals that carry its number. A left
 * press arms pressed_, and a release inside the widget emits clicked.
 */
#include "windows/grid/GridMarker.h"

#include "windows/frame/DesignScale.h"

#include "grid/GridPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace orma {

GridMarker::GridMarker(int point, QWidget* parent) : QWidget(parent), point_(point) {
    setObjectName(QStringLiteral("lblMessPunkt_%1").arg(point));
    // Without tracking, move events would arrive only while a button is held down.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void GridMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal factor = DesignScale::of(this);
    painter.scale(factor, factor);
    // The painter is already scaled, so the marker is drawn in its unscaled design size.
    GridPicture::drawMarker(painter, QRect(QPoint(0, 0), DesignScale::designSize(this)), point_);
}

void GridMarker::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit hovered(point_);
}

void GridMarker::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit hovered(point_);
}

void GridMarker::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void GridMarker::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a slot finds the marker ready for the next press.
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked(point_);
}

} // namespace orma
