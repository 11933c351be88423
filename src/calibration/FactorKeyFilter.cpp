#include "calibration/FactorKeyFilter.h"

#include <algorithm>

namespace orma {

namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t Enter = 13;

} // namespace

std::optional<QChar> FactorKeyFilter::filterKey(QChar key, const QString& fieldText,
                                                DecimalModeValue mode) {
    if (key == QChar(Backspace) || key == QChar(Enter))
        return key;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return key;
    if (key != QLatin1Char(',') && key != QLatin1Char('.'))
        return std::nullopt;
    const QChar sep = decimalSeparator(mode);
    if (fieldText.contains(sep))
        return std::nullopt;
    return sep;
}

QString FactorKeyFilter::filterInsertion(const QString& inserted, const QString& kept,
                                         DecimalModeValue mode) {
    QString accepted;
    for (const QChar c : inserted) {
        if (c == QChar(Backspace) || c == QChar(Enter))
            continue;
        // The field holds what was kept and what was accepted so far; only whether it holds a
        // separator matters, not where.
        if (const auto key = filterKey(c, kept + accepted, mode))
            accepted += *key;
    }
    return accepted;
}

QString FactorKeyFilter::filterEdit(const QString& before, const QString& after, int& cursor,
                                    DecimalModeValue mode) {
    // The edit replaced one stretch of `before`: find it as what lies between the common start
    // and the common end of both texts.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;

    const qsizetype insertedLength = after.size() - prefix - suffix;
    if (insertedLength == 0)
        return after;
    const QString kept = before.left(prefix) + before.right(suffix);
    const QString accepted = filterInsertion(after.mid(prefix, insertedLength), kept, mode);

    const qsizetype dropped = insertedLength - accepted.size();
    if (cursor >= prefix + insertedLength)
        cursor -= static_cast<int>(dropped);
    else if (cursor > prefix)
        cursor = static_cast<int>(prefix + std::min<qsizetype>(cursor - prefix, accepted.size()));
    return after.left(prefix) + accepted + after.right(suffix);
}

} // namespace orma
