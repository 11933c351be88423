#include "windows/frame/SvgPixmap.h"

#include <QPainter>
#include <QSvgRenderer>

static void initOrmaResources() {
    Q_INIT_RESOURCE(orma);
}

namespace orma {

QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio) {
    static const bool registered = (initOrmaResources(), true);
    (void)registered;
    QSvgRenderer renderer(resource);
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    if (!renderer.isValid())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace orma
