#include "grid/FieldMap.h"

#include "grid/VectorUnitState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orma {

namespace {

using GridGeometry::GridPointX;
using GridGeometry::GridPointY;

constexpr int Columns = GridGeometry::MapLastColumn - GridGeometry::MapFirstColumn + 1;
constexpr float FirstX = 33.25f; // the first column's position; each further one is 1 on

struct Cell {
    float xL, xR, yT, yB;
    int tl, bl, tr, br; // point numbers at the corners
};

// Cells A, B (top row) and C, D (bottom row).
Cell cell(int index) {
    static const int corners[4][4] = {{1, 2, 4, 5}, {4, 5, 7, 8}, {2, 3, 5, 6}, {5, 6, 8, 9}};
    const int* c = corners[index];
    return {GridPointX(c[0]),
            GridPointX(c[2]),
            GridPointY(c[0]),
            GridPointY(c[1]),
            c[0],
            c[1],
            c[2],
            c[3]};
}

// -1: the column lies in no cell (only the first one, on the left edge).
int cellColumn(float xp) {
    if (GridPointX(1) < xp && xp < GridPointX(4))
        return 0;
    if (GridPointX(4) < xp && xp < GridPointX(7))
        return 1;
    return -1;
}

int cellRow(float yp) {
    if (GridPointY(1) < yp && yp < GridPointY(2))
        return 0;
    if (GridPointY(2) < yp && yp < GridPointY(3))
        return 1;
    return -1;
}

// The cell fractions m and o are single precision.
double weight(float numerator, float denominator) {
    return static_cast<float>(static_cast<double>(numerator) / denominator);
}

// The four corners weighted in double precision and stored as single: equal corner values give
// exactly that value back, so a uniform field maps to one colour.
float blend(double m, double oneMinusM, double o, double oneMinusO, double vTL, double vBL,
            double vTR, double vBR) {
    return static_cast<float>(m * oneMinusO * vTL + m * o * vBL + o * oneMinusM * vBR +
                              oneMinusO * oneMinusM * vTR);
}

float v(const FieldMap::PointValues& values, int point) {
    return values[static_cast<std::size_t>(point - 1)];
}

// A pixel whose value is NaN lies in a cell with a point that could not be read: it gets no
// colour of the scale (which would claim a field there) but a grey hatch over what the area
// holds, a grey the scale never shows.
constexpr QRgb NoValueHatch = 0xff808080u;
constexpr int HatchPitch = 6;

void paintRow(const ColourScale& scale, const std::vector<float>& values, QRgb* line, int y) {
    if (std::none_of(values.begin(), values.end(), [](float f) { return std::isnan(f); })) {
        scale.rgbRow(values.data(), line, Columns);
        return;
    }
    for (int j = 0; j < Columns; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (!std::isnan(values[i]))
            scale.rgbRow(&values[i], line + j, 1);
        else if ((j + GridGeometry::MapFirstColumn + y) % HatchPitch == 0)
            line[j] = NoValueHatch;
    }
}

} // namespace

float FieldMap::BilinearInterpolation(float xp, float yp, float xL, float xR, float yT, float yB,
                                      float vTL, float vBL, float vTR, float vBR) {
    const double m = weight(xR - xp, xR - xL);
    const double o = weight(yT - yp, yT - yB);
    return blend(m, 1.0 - m, o, 1.0 - o, vTL, vBL, vTR, vBR);
}

float FieldMap::valueAt(int column, int row, const PointValues& values) {
    const float xp = FirstX + static_cast<float>(column - GridGeometry::MapFirstColumn);
    const float yp = static_cast<float>(row);
    const int cx = cellColumn(xp);
    const int cy = cellRow(yp);
    if (cx < 0 || cy < 0)
        return 0.0f;
    const Cell c = cell(cy * 2 + cx);
    return BilinearInterpolation(xp, yp, c.xL, c.xR, c.yT, c.yB, v(values, c.tl), v(values, c.bl),
                                 v(values, c.tr), v(values, c.br));
}

void FieldMap::render(QImage& area, const PointValues& values, const ColourScale& scale) {
    if (area.width() <= GridGeometry::MapLastColumn || area.height() <= GridGeometry::MapLastRow)
        return;
    clearUpperVectorState();
    // BilinearInterpolation's factors split into a column part (m) and a row part (o); blend()
    // forms the same products in the same order, so every value equals the one valueAt() gives.
    std::vector<double> m(Columns), oneMinusM(Columns);
    std::array<int, 3> cellStart{Columns, Columns, Columns}; // first column of cell 0, 1; end
    for (int j = Columns - 1; j >= 0; --j) {
        const float xp = FirstX + static_cast<float>(j);
        const int cx = cellColumn(xp);
        if (cx < 0)
            continue;
        cellStart[static_cast<std::size_t>(cx)] = j;
        const Cell c = cell(cx);
        m[static_cast<std::size_t>(j)] = weight(c.xR - xp, c.xR - c.xL);
        oneMinusM[static_cast<std::size_t>(j)] = 1.0 - m[static_cast<std::size_t>(j)];
    }

    std::vector<float> rowValues(Columns, 0.0f);
    for (int y = GridGeometry::MapFirstRow; y <= GridGeometry::MapLastRow; ++y) {
        const float yp = static_cast<float>(y);
        const int cy = cellRow(yp);
        auto* line = reinterpret_cast<QRgb*>(area.scanLine(y)) + GridGeometry::MapFirstColumn;
        std::fill(rowValues.begin(), rowValues.end(), 0.0f);
        if (cy >= 0) {
            for (int cx = 0; cx < 2; ++cx) {
                const Cell c = cell(cy * 2 + cx);
                const double o = weight(c.yT - yp, c.yT - c.yB);
                const double oneMinusO = 1.0 - o;
                const double tl = v(values, c.tl), bl = v(values, c.bl), tr = v(values, c.tr),
                             br = v(values, c.br);
                const int end = cellStart[static_cast<std::size_t>(cx) + 1];
                for (int j = cellStart[static_cast<std::size_t>(cx)]; j < end; ++j) {
                    const auto i = static_cast<std::size_t>(j);
                    rowValues[i] = blend(m[i], oneMinusM[i], o, oneMinusO, tl, bl, tr, br);
                }
            }
        }
        paintRow(scale, rowValues, line, y);
    }
}

QImage FieldMap::image(const PointValues& values, const ColourScale& scale) {
    QImage area(GridGeometry::AreaSize, QImage::Format_RGB32);
    area.fill(Qt::white);
    render(area, values, scale);
    return area;
}

} // namespace orma
