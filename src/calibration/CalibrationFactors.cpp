/*
 * Sets the factors as read and, separately, the working copies: after UseNeutralFactors the
 * neutral 1 reaches the working copies only through UpdateFactors.
 */
#include "calibration/CalibrationFactors.h"

namespace orma {

void UpdateFactors(CalibrationFactors& factors) {
    factors.FactorX = factors.RangeFactor[0];
    factors.FactorY = factors.RangeFactor[1];
    factors.FactorZ = factors.RangeFactor[2];
    factors.FactorFilter = factors.FilterFactor;
}

void UseNeutralFactors(CalibrationFactors& factors) {
    for (float& factor : factors.RangeFactor)
        factor = 1.0f;
    factors.FilterFactor = 1.0f;
    factors.Uncalibrated = true;
}

} // namespace orma
