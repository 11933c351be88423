#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <initializer_list>

namespace orma {

// Renders one of ORMA's SVG pictures at the given size in device-independent pixels, sharp on
// high-DPI screens. Uses QtSvg directly, so no image plugin has to be installed.
QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio = 1.0);

// An icon of the picture at each of the square `sizes`, the picture read once for all of them.
QIcon svgIcon(const QString& resource, std::initializer_list<int> sizes);

} // namespace orma
