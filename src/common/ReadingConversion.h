#pragma once

#include "common/LocaleNumbers.h"

#include <QString>

namespace orma {

// Working factors as the measuring windows use them.
struct WorkingFactors {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float filter = 0.0f;
};

struct FieldReading {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float resultant = 0.0f;
};

// Range list entry 0, 1, 2 ("20000 nT", "  2000 nT", "   200 nT") divides raw counts by 1, 10, 100.
int rangeDivisor(int rangeIndex);
// Decimal places shown for a range: 0, 1, 2.
int rangeDecimals(int rangeIndex);

// Raw counts to calibrated nT: filter factor x (raw / divisor) x axis factor, each axis in single
// precision; the resultant in double precision stored as single.
FieldReading convertRaw(qint32 rx, qint32 ry, qint32 rz, int rangeIndex, const WorkingFactors& f);
float resultantOf(float x, float y, float z);

// A value in the format of its range ("0", "0.0", "0.00"), halves away from zero.
QString formatRangeValue(float value, int rangeIndex, DecimalModeValue mode);

// Raw readings of 3000 counts and more overflow the probe's converter.
inline constexpr qint32 OverflowCounts = 3000;

} // namespace orma
