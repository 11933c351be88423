/*
 * Keeps the readings as display texts and turns them into numbers only on request. Rows count from
 * 0 and points from 1; text() and setText() check both, and setPoint(), missingPoints() and
 * pointValues() rely on those checks. For the map, valueOf() settles the overflow and empty texts
 * before numberOf() reads the rest.
 */
#include "grid/GridTable.h"

#include <cmath>
#include <limits>

namespace orma {

namespace {

bool valid(int row, int point) {
    return row >= 0 && row < GridTable::RowCount && point >= 1 && point <= GridGeometry::PointCount;
}

} // namespace

QString GridTable::text(int row, int point) const {
    if (!valid(row, point))
        return {};
    return texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(point - 1)];
}

// A row or point out of range is ignored silently, so setPoint() with point 0 changes nothing.
void GridTable::setText(int row, int point, const QString& text) {
    if (valid(row, point))
        texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(point - 1)] = text;
}

void GridTable::setPoint(int point, const std::array<QString, RowCount>& texts) {
    for (int row = 0; row < RowCount; ++row)
        setText(row, point, texts[static_cast<std::size_t>(row)]);
}

void GridTable::clear() {
    for (auto& row : texts_)
        for (QString& t : row)
            t.clear();
}

QList<int> GridTable::missingPoints() const {
    QList<int> missing;
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        if (!isCaptured(k))
            missing << k;
    return missing;
}

QString GridTable::missingList(const QList<int>& points) {
    QString list;
    for (int k : points)
        list += QString::number(k) + QStringLiteral(", ");
    return list;
}

std::optional<double> GridTable::numberOf(const QString& text, DecimalModeValue mode) {
    // Only mode 0 swaps the separator, so "12,5" is read as "12.5"; in other modes the text goes
    // on unchanged.
    if (mode != 0)
        return strictNumber(text);
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return strictNumber(t);
}

std::optional<float> GridTable::valueOf(const QString& text, DecimalModeValue mode, int fullScale) {
    if (text == Overflow)
        return static_cast<float>(fullScale);
    // A point not captured: the map takes it as no field, as it always has.
    if (text.isEmpty())
        return 0.0f;
    const std::optional<double> v = numberOf(text, mode);
    // Tested while still a double, because casting a value beyond the float range is undefined;
    // 1e39 ends here.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*v);
}

std::array<float, GridGeometry::PointCount> GridTable::pointValues(int row, DecimalModeValue mode,
                                                                   int fullScale) const {
    std::array<float, GridGeometry::PointCount> values{};
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        values[static_cast<std::size_t>(k - 1)] =
            valueOf(text(row, k), mode, fullScale)
                .value_or(std::numeric_limits<float>::quiet_NaN());
    return values;
}

} // namespace orma
