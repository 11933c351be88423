/*
 * Builds a message's English text by putting the English of its values into the template's
 * placeholders.
 */
#include "common/LangText.h"

#include <QStringList>

namespace orma {

LangText::LangText(int entry, const QString& englishTemplate, std::vector<LangText> values)
    : index(entry), args(std::move(values)) {
    // Filled from `args`, since `values` has been moved from.
    QStringList filled;
    for (const LangText& value : args)
        filled << value.english;
    english = fillPlaceholders(englishTemplate, filled);
}

QString fillPlaceholders(const QString& pattern, const QStringList& values) {
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // One digit is read, so "%12" is %1 followed by "2"; a number without a value stays as
        // written.
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            const int n = pattern[i + 1].digitValue();
            if (n >= 1 && n <= values.size()) {
                out += values[n - 1];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace orma
