#pragma once

#include "common/LocaleNumbers.h"
#include "grid/GridGeometry.h"

#include <QList>
#include <QString>
#include <array>

namespace orma {

// The 4 x 9 value texts of a grid measurement, the only store of its readings: per point the
// resultant, x, y and z as shown (a number in the range's format, "OVERFL", or empty).
class GridTable {
public:
    // Rows, also the quantities of the map (`ComponentIndex`).
    enum Row { Resultant = 0, X = 1, Y = 2, Z = 3 };
    static constexpr int RowCount = 4;

    static inline const QString Overflow = QStringLiteral("OVERFL");

    QString text(int row, int point) const;
    void setText(int row, int point, const QString& text);
    void setPoint(int point, const std::array<QString, RowCount>& texts);
    void clear();

    // A point counts as captured exactly when its resultant text is not empty.
    bool isCaptured(int point) const { return !text(Resultant, point).isEmpty(); }
    QList<int> missingPoints() const;
    // The points as the messages list them: "3, 7, ".
    static QString missingList(const QList<int>& points);

    // The nine values of one quantity for the map: with the comma separator every "," reads as
    // "."; the number is read from the start of the text (none gives 0); "OVERFL" gives the
    // range's full scale.
    std::array<float, GridGeometry::PointCount> pointValues(int row, DecimalModeValue mode,
                                                            int fullScale) const;
    // The value of one text, by the same rule.
    static float valueOf(const QString& text, DecimalModeValue mode, int fullScale);

    bool operator==(const GridTable&) const = default;

private:
    std::array<std::array<QString, GridGeometry::PointCount>, RowCount> texts_;
};

} // namespace orma
