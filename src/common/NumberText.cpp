#include "common/NumberText.h"

namespace orma {

QString numberText(qint64 value) {
    const QString digits =
        QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

QString zonedLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            const qsizetype pos = line.size();
            // An empty first field still moves the next one into the second zone.
            const qsizetype next =
                pos == 0 ? ZoneWidth : ((pos + ZoneWidth - 1) / ZoneWidth) * ZoneWidth;
            line += QString(next - pos, QLatin1Char(' '));
        }
        line += fields[i];
    }
    return line;
}

} // namespace orma
