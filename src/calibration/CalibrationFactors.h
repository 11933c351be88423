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
    // No factor file could be read: the factors are the neutral 1 and the readings uncalibrated
    // until factors are read or written.
    bool Uncalibrated = false;

    WorkingFactors working() const { return {FactorX, FactorY, FactorZ, FactorFilter}; }
};

void UpdateFactors(CalibrationFactors& factors);

// Range and filter factors 1, marked uncalibrated: without a factor file the readings are at
// least the probe's raw values, where factors 0 would show every reading as 0.
void UseNeutralFactors(CalibrationFactors& factors);

} // namespace orma
