#pragma once

#include <QPixmap>
#include <QString>

namespace orma {

// Renders one of ORMA's SVG pictures at the given size in device-independent pixels, sharp on
// high-DPI screens. Uses QtSvg directly, so no image plugin has to be installed.
QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio = 1.0);

} // namespace orma
