/*
 * Draws SVG resources into transparent pixmaps, for a single picture or for the sizes of an icon,
 * after making sure the program's resource data is registered.
 */
#include "windows/frame/SvgPixmap.h"

#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE declares a function, so it must stand outside any namespace or the program does
// not link.
static void initOrmaResources() {
    Q_INIT_RESOURCE(orma);
}

namespace orma {

namespace {

QPixmap rendered(QSvgRenderer& renderer, const QSize& size, qreal devicePixelRatio) {
    // 16 x 16 at ratio 2 makes 32 x 32 pixels, which the painter still addresses as 16 x 16.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    // A picture that cannot be read gives a blank pixmap of the full size.
    if (!renderer.isValid())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

void registerResources() {
    static const bool registered = (initOrmaResources(), true);
    (void)registered;
}

} // namespace

QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio) {
    registerResources();
    QSvgRenderer renderer(resource);
    return rendered(renderer, size, devicePixelRatio);
}

QIcon svgIcon(const QString& resource, std::initializer_list<int> sizes) {
    registerResources();
    // Reading and parsing the picture costs more than drawing it once more.
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (const int size : sizes)
        icon.addPixmap(rendered(renderer, QSize(size, size), 1.0));
    return icon;
}

} // namespace orma
