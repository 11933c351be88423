#include "windows/recording/ChartBox.h"

#include "windows/frame/DesignScale.h"
#include "windows/recording/ChartCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace orma {

ChartBox::ChartBox(const ChartCanvas& canvas, const SampleBuffer& samples, QWidget* parent)
    : QWidget(parent), canvas_(canvas), samples_(samples) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The cursor reads the sample under the pointer without a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void ChartBox::updatePlot() {
    const qreal factor = DesignScale::of(this);
    const QRectF plot = canvas_.changingRect();
    update(QRectF(plot.topLeft() * factor, plot.bottomRight() * factor).toAlignedRect());
}

QPointF ChartBox::design(QPointF shown) const {
    const qreal factor = DesignScale::of(this);
    return factor > 0 ? shown / factor : shown;
}

void ChartBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QRect exposed = event->rect();
    // The chart is drawn in design pixels and shown at the window's factor.
    const qreal factor = DesignScale::of(this);
    const QRectF plot = canvas_.changingRect();
    const QRectF plotShown(plot.topLeft() * factor, plot.bottomRight() * factor);
    // Every change of the chart repaints its plotting area; a repaint elsewhere alone, as of
    // a label over the box, finds the chart composed already.
    // The region, not its bounding box: labels at opposite corners of the chart repainted
    // together span the plot without touching it.
    if (frame_.size() != pixels || event->region().intersects(plotShown.toAlignedRect())) {
        if (frame_.size() != pixels)
            frame_ = QImage(pixels, QImage::Format_RGB32);
        // The frame is kept in the screen's pixels, so that it is shown by a copy: an image
        // drawn through a scale (a screen at 150 %) costs many times that, every second.
        QPainter f(&frame_);
        f.scale(factor * ratio, factor * ratio);
        canvas_.paint(f, samples_);
    }
    // The frame is copied in the backing store's own pixels, one rectangle of the region at a
    // time: through a clip of several rectangles, or one with fractional edges (a screen at
    // 150 %), it would be blended pixel by pixel at several times the cost of a copy.
    QPainter p(this);
    const QTransform toStore = p.deviceTransform();
    const QRegion region = p.paintEngine()->systemClip();
    if (region.isEmpty() || toStore.type() > QTransform::TxScale || !toStore.isInvertible()) {
        p.scale(1 / ratio, 1 / ratio);
        const QRect source =
            QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio)
                .toAlignedRect() &
            frame_.rect();
        p.drawImage(source.topLeft(), frame_, source);
        return;
    }
    p.setWorldTransform(toStore.inverted());
    const QPointF originF = toStore.map(QPointF(0, 0));
    const QPoint origin(qRound(originF.x()), qRound(originF.y()));
    for (const QRect& part : region) {
        p.setClipRect(part);
        const QRect source = part.translated(-origin) & frame_.rect();
        p.drawImage(source.topLeft() + origin, frame_, source);
    }
}

void ChartBox::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    emit wheelTurned(design(event->position()), delta);
    event->accept();
}

void ChartBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    emit dragStarted(design(event->position()));
}

void ChartBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = design(event->position());
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        emit draggedTo(at);
    emit pointerMoved(at);
}

void ChartBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    unsetCursor();
    emit dragEnded();
}

void ChartBox::leaveEvent(QEvent* event) {
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

void ChartBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case FitKey:
        emit fitPressed();
        break;
    case Qt::Key_Plus:
        emit zoomPressed(120);
        break;
    case Qt::Key_Minus:
        emit zoomPressed(-120);
        break;
    case Qt::Key_Left:
        emit panPressed(-1);
        break;
    case Qt::Key_Right:
        emit panPressed(1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace orma
