#pragma once

#include "common/LocaleNumbers.h"
#include "grid/GridGeometry.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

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

    // The nine values of one quantity for the map, each by valueOf; a text that cannot be read
    // gives NaN, which the map leaves unpainted, never a colour of the scale.
    std::array<float, GridGeometry::PointCount> pointValues(int row, DecimalModeValue mode,
                                                            int fullScale) const;
    // The value of one text: "OVERFL" gives the range's full scale, an empty text 0, a number
    // (with the comma separator every "," reads as ".") itself. Anything else (letters, "inf",
    // "nan", "1e308", "0x10", a magnitude beyond the float range) has none.
    static std::optional<float> valueOf(const QString& text, DecimalModeValue mode, int fullScale);
    // The strict reading of a number text, by the same separator rule; empty when it is none.
    static std::optional<double> numberOf(const QString& text, DecimalModeValue mode);

    bool operator==(const GridTable&) const = default;

private:
    std::array<std::array<QString, GridGeometry::PointCount>, RowCount> texts_;
};

} // namespace orma
