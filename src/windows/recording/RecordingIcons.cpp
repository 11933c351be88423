/*
 * Paints three small pictures in code, with shapes given as fractions of the size so that they
 * scale with it. Each function makes a transparent pixmap of size times ratio pixels, sets its
 * pixel ratio and then draws in design units: size 16 at ratio 1.5 gives 24 by 24 pixels, still
 * drawn from 0 to 16.
 */
#include "windows/recording/RecordingIcons.h"

#include "windows/recording/ChartCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace orma::RecordingIcons {

QPixmap arrowPicture(const QColor& colour, int size, qreal ratio) {
    QPixmap pm(QSize(size, size) * ratio);
    // Set before the painter is opened, so that its coordinates are design units.
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal s = size;
    QPainterPath path;
    // Clockwise from the tip: at size 100 the head spans 10 to 90 at half height and the shaft 38
    // to 62 down to the bottom edge.
    path.moveTo(s / 2, 0);
    path.lineTo(s * 0.9, s * 0.5);
    path.lineTo(s * 0.62, s * 0.5);
    path.lineTo(s * 0.62, s);
    path.lineTo(s * 0.38, s);
    path.lineTo(s * 0.38, s * 0.5);
    path.lineTo(s * 0.1, s * 0.5);
    path.closeSubpath();
    p.drawPath(path);
    return pm;
}

QPixmap stopwatchPicture(int size, qreal ratio) {
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The centre lies below the middle to leave room for the button: at size 100 the ring reaches
    // from 20 to 92, the stem from 20 up to 12, and the button lies at 10.
    const QPointF centre(s / 2, s * 0.56);
    const qreal r = s * 0.36;
    p.setPen(QPen(QColor(0x0a, 0x3d, 0x91), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, r, r);
    p.drawLine(QPointF(s / 2, centre.y() - r), QPointF(s / 2, centre.y() - r - s * 0.08));
    p.drawLine(QPointF(s * 0.4, s * 0.1), QPointF(s * 0.6, s * 0.1));
    p.setPen(QPen(QColor(0x0a, 0x3d, 0x91), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, QPointF(centre.x(), centre.y() - r * 0.7));
    p.drawLine(centre, QPointF(centre.x() + r * 0.5, centre.y() + r * 0.2));
    return pm;
}

QPixmap gridPicture(int size, qreal ratio) {
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF box(s * 0.12, s * 0.16, s * 0.76, s * 0.68);
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
    // Only the inner lines, at one and two thirds; the frame is drawn afterwards and covers their
    // ends.
    for (int i = 1; i < 3; ++i) {
        const qreal x = box.left() + box.width() * i / 3;
        const qreal y = box.top() + box.height() * i / 3;
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.setPen(QPen(ChartCanvas::CurveColours[0], 2));
    // Drawn last, to lie over grid and frame. At size 100 the heights are 63.6, 39.8, 53.4 and
    // 26.2: up, down, up.
    const QPointF curve[] = {{box.left(), box.bottom() - box.height() * 0.3},
                             {box.left() + box.width() * 0.33, box.top() + box.height() * 0.35},
                             {box.left() + box.width() * 0.66, box.bottom() - box.height() * 0.45},
                             {box.right(), box.top() + box.height() * 0.15}};
    p.drawPolyline(curve, 4);
    return pm;
}

} // namespace orma::RecordingIcons
