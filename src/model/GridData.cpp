/*
 * Answers whether a grid holds captured points and which is the latest.
 */
#include "model/GridData.h"

namespace orma {

bool GridData::anyCaptured() const {
    for (const GridPointCapture& p : points)
        if (p.captured)
            return true;
    return false;
}

int GridData::latestPoint() const {
    int latest = 0;
    for (int k = 1; k <= Points; ++k) {
        const GridPointCapture& p = points[static_cast<std::size_t>(k)];
        // Equal times go to the higher number: points 2 and 5 captured at the same moment give 5.
        if (p.captured && (latest == 0 || p.when >= points[static_cast<std::size_t>(latest)].when))
            latest = k;
    }
    return latest;
}

} // namespace orma
