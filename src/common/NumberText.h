#pragma once

#include <QString>
#include <QStringList>

namespace orma {

// The way ORMA writes whole numbers into its files: a sign character (blank or "-"), the
// digits and one trailing blank, e.g. " 12 " and "-12 ".
QString numberText(qint64 value);

// Fields placed at the starts of 14-character print zones: the first at column 1, each further
// one at the first zone start after the end of the one before; nothing follows the last field.
QString zonedLine(const QStringList& fields);

inline constexpr int ZoneWidth = 14;

} // namespace orma
