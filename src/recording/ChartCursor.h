#pragma once

#include "base/RecordingSample.h"

#include <QString>

namespace orma {

// The reading under the chart's cursor.
class ChartCursor {
public:
    // `format` takes the sample's time ("hh:mm:ss") as %1 and E, X, Y, Z in nT as %2 to %5.
    static QString text(const QString& format, const RecordingSample& sample);
};

} // namespace orma
