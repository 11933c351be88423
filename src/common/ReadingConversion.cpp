/*
 * Scales raw probe counts by range, applies the calibration factors and formats the result. The
 * same range index picks divisor and decimals, so before calibration one count is one step of the
 * last digit shown.
 */
#include "common/ReadingConversion.h"

#include <cmath>

namespace orma {

int rangeDivisor(int rangeIndex) {
    switch (rangeIndex) {
    case 1:
        return 10;
    case 2:
        return 100;
    default:
        return 1;
    }
}

int rangeDecimals(int rangeIndex) {
    return rangeIndex == 1 ? 1 : rangeIndex == 2 ? 2 : 0;
}

float resultantOf(float x, float y, float z) {
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

FieldReading convertRaw(qint32 rx, qint32 ry, qint32 rz, int rangeIndex, const WorkingFactors& f) {
    // Held as double so that the division keeps its fraction: 1234 counts in range 1 give 123.4,
    // not 123.
    const double d = rangeDivisor(rangeIndex);
    FieldReading r;
    r.x = static_cast<float>(rx / d);
    r.y = static_cast<float>(ry / d);
    r.z = static_cast<float>(rz / d);
    r.x = f.filter * r.x * f.x;
    r.y = f.filter * r.y * f.y;
    r.z = f.filter * r.z * f.z;
    r.resultant = resultantOf(r.x, r.y, r.z);
    return r;
}

QString formatRangeValue(float value, int rangeIndex, DecimalModeValue mode) {
    return formatFixed(value, rangeDecimals(rangeIndex), decimalSeparator(mode));
}

} // namespace orma
