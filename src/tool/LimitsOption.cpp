/*
 * Reads a limit option as one of four set names or as a whole number within the user's range, and
 * words the matching usage text.
 */
#include "tool/LimitsOption.h"

#include <QStringList>

namespace orma::LimitsOption {

std::optional<LimitChoice> parse(const QString& value) {
    static const QStringList names{QStringLiteral("none"), QStringLiteral("bio"),
                                   QStringLiteral("epi"), QStringLiteral("swiss")};
    const qsizetype named = names.indexOf(value.toLower());
    // The position in the list is cast to LimitSet, so the names must keep the enum's order; "epi"
    // is 2.
    if (named >= 0)
        return LimitChoice{static_cast<LimitSet>(named), 1000};
    bool ok = false;
    const int user = value.toInt(&ok);
    if (!ok || user < FieldLimits::UserMinimum || user > FieldLimits::UserMaximum)
        return std::nullopt;
    return LimitChoice{LimitSet::User, user};
}

QString accepted() {
    return QStringLiteral("none, bio, epi, swiss or a value of %1 to %2 nT")
        .arg(FieldLimits::UserMinimum)
        .arg(FieldLimits::UserMaximum);
}

} // namespace orma::LimitsOption
