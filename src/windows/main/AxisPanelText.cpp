/*
 * Formats 512 as " 512" and -512 as "-512", both four characters wide.
 */
#include "windows/main/AxisPanelText.h"

namespace orma {

QString axisPanelText(std::optional<qint32> counts) {
    if (!counts)
        return QString();
    const QString digits = QString::number(*counts);
    return *counts < 0 ? digits : QLatin1Char(' ') + digits;
}

} // namespace orma
