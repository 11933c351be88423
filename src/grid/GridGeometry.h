#pragma once

#include <QRect>
#include <QSize>
#include <array>
#include <cmath>

namespace orma::GridGeometry {

// Nine points in a frame of 200 x 100 grid units, numbered column by column, top to bottom.
inline constexpr int PointCount = 9;
inline constexpr float PixelsPerUnit = 665.0f / 200.0f;
inline constexpr std::array<float, PointCount> UnitX{10, 10, 10, 100, 100, 100, 190, 190, 190};
inline constexpr std::array<float, PointCount> UnitY{10, 50, 90, 10, 50, 90, 10, 50, 90};

// Pixel position of point k (1..9) in the drawing area, single precision as the map uses it.
inline float GridPointX(int k) {
    return UnitX[static_cast<std::size_t>(k - 1)] * PixelsPerUnit;
}
inline float GridPointY(int k) {
    return UnitY[static_cast<std::size_t>(k - 1)] * PixelsPerUnit;
}

// The drawing area `picRF`: 10000 x 5000 twips.
inline constexpr QSize AreaSize{667, 333};

// The pixels the map fills; the margins keep the white background.
inline constexpr int MapFirstColumn = 33;
inline constexpr int MapLastColumn = 631;
inline constexpr int MapFirstRow = 34;
inline constexpr int MapLastRow = 298;

// Grid lines and markers stand on the whole pixel that holds the point's position.
inline int linePixel(float position) {
    return static_cast<int>(std::floor(position));
}
inline constexpr std::array<int, 3> LinePointsX{1, 4, 7}; // one point per column
inline constexpr std::array<int, 3> LinePointsY{1, 2, 3}; // one point per row

// Point markers: 300 x 300 twips centred on the point; the probe icon 570 x 570 twips.
inline constexpr int MarkerSize = 20;
inline constexpr int IconSize = 38;

inline QRect markerRect(int k) {
    const int left = linePixel(GridPointX(k)) - MarkerSize / 2;
    const int top = linePixel(GridPointY(k)) - MarkerSize / 2;
    return {left, top, MarkerSize, MarkerSize};
}

// The icon's centre is the marker's centre.
inline QRect iconRectOn(const QRect& marker) {
    return {marker.left() + marker.width() / 2 - IconSize / 2,
            marker.top() + marker.height() / 2 - IconSize / 2, IconSize, IconSize};
}

} // namespace orma::GridGeometry
