/*
 * Builds a font from an ordered list of families, so that the first one installed is used, with
 * the sans serif hint as last resort.
 */
#include "recording/DesignFont.h"

#include <QStringList>

namespace orma {

QFont designFont(qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace orma
