#pragma once

#include "grid/ColourScale.h"
#include "grid/GridGeometry.h"

#include <QImage>
#include <array>

namespace orma {

// The colour map of one quantity: every pixel between the grid points gets the bilinear
// interpolation of its cell's four corner values, coloured through the scale.
class FieldMap {
public:
    using PointValues = std::array<float, GridGeometry::PointCount>;

    // The value at pixel (xp, yp) inside a cell with columns xL..xR, rows yT..yB and its corner
    // values top left, bottom left, top right, bottom right.
    static float BilinearInterpolation(float xp, float yp, float xL, float xR, float yT, float yB,
                                       float vTL, float vBL, float vTR, float vBR);

    // The value the map gives pixel column `column`, row `row` (the first map column lies on
    // the cells' left edge and keeps the value 0).
    static float valueAt(int column, int row, const PointValues& values);

    // Paints the map into columns 33..631 and rows 34..298 of an image of the drawing area's
    // size (Format_RGB32 or ARGB32); other pixels are left as they are. A point value that is
    // NaN (a text that could not be read) paints no colour in the cells around it: they keep
    // what the area holds under a grey hatch.
    static void render(QImage& area, const PointValues& values, const ColourScale& scale);

    // A drawing area holding only the map on white.
    static QImage image(const PointValues& values, const ColourScale& scale);
};

} // namespace orma
