/*
 * Formats the cursor's reading; arg takes all values at once, so inserted text is not searched for
 * further places.
 */
#include "recording/ChartCursor.h"

#include "recording/RecordingFormat.h"

namespace orma {

QString ChartCursor::text(const QString& format, const RecordingSample& sample) {
    return format.arg(RecordingFormat::clockText(sample.Time), QString::number(sample.E),
                      QString::number(sample.X), QString::number(sample.Y),
                      QString::number(sample.Z));
}

} // namespace orma
