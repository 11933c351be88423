#pragma once

#include "common/ReadingConversion.h"

#include <QString>

namespace orma {

// The probe's calibration factors as last read from or written to a factor file, and the
// working copies the measuring windows use. The working copies lag behind on purpose: a
// measurement in progress keeps its factors until the next UpdateFactors.
struct CalibrationFactors {
    float RangeFactor[3] = {0.0f, 0.0f, 0.0f}; // x, y, z
    float FilterFactor = 0.0f;
    float FactorX = 0.0f;
    float FactorY = 0.0f;
    float FactorZ = 0.0f;
    float FactorFilter = 0.0f;
    QString ProbeSerial;
    QString CalibDate;

    WorkingFactors working() const { return {FactorX, FactorY, FactorZ, FactorFilter}; }
};

void UpdateFactors(CalibrationFactors& factors);

} // namespace orma
