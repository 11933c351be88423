/*
 * Turns numbers and dates into report text by the conventions that a language index picks in the
 * constructor. Numbers go through the chosen locale, dates through the C locale with the chosen
 * pattern. The methods that take text from a file or window first read it into a value, then pass
 * that to the plain formatters; text they can't read is handed back.
 */
#include "report/ReportConventions.h"

#include <cmath>

namespace orma {

namespace {

struct Convention {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* dateFormat;
};

// The position of a row is its language index, so the order must stay, and a new row also needs
// the bound in conventionOf() raised.
const Convention Conventions[] = {
    {QLocale::German, QLocale::Germany, "dd.MM.yyyy"},
    {QLocale::English, QLocale::UnitedStates, "yyyy-MM-dd"},
    {QLocale::French, QLocale::France, "dd/MM/yyyy"},
    {QLocale::Spanish, QLocale::Spain, "dd/MM/yyyy"},
    {QLocale::Italian, QLocale::Italy, "dd/MM/yyyy"},
};

// An index outside 0 to 4 falls back to row 0, German.
const Convention& conventionOf(int languageIndex) {
    const int i = languageIndex >= 0 && languageIndex < 5 ? languageIndex : 0;
    return Conventions[i];
}

} // namespace

ReportConventions::ReportConventions(int languageIndex)
    : locale_(conventionOf(languageIndex).language, conventionOf(languageIndex).territory),
      dateFormat_(QString::fromLatin1(conventionOf(languageIndex).dateFormat)) {}

// The 'f' format keeps large values out of exponent notation.
QString ReportConventions::number(double value, int decimals) const {
    return locale_.toString(value, 'f', decimals);
}

QString ReportConventions::integer(qint64 value) const {
    return locale_.toString(value);
}

QString ReportConventions::date(const QDate& date) const {
    // The C locale's digits: the format holds numbers only.
    return QLocale::c().toString(date, dateFormat_);
}

QString ReportConventions::dateTime(const QDateTime& when) const {
    return date(when.date()) + QLatin1Char(' ') +
           QLocale::c().toString(when.time(), QStringLiteral("HH:mm:ss"));
}

QString ReportConventions::fileDateTime(const QString& text, std::optional<DateOrder> order) const {
    const FileDate::Reading reading = FileDate::read(text);
    if (const auto when = reading.dateTime(order))
        return dateTime(*when);
    return text.trimmed();
}

QString ReportConventions::fileDate(const QString& text) const {
    if (const auto d = FileDate::read(text).date())
        return date(*d);
    return text.trimmed();
}

QString ReportConventions::numberText(const QString& text, DecimalModeValue mode) const {
    QString t = text.trimmed();
    const QChar separator = decimalSeparator(mode);
    if (separator != QLatin1Char('.'))
        t.replace(separator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    // Only plain numbers: no group separators, exponents or blanks a window never writes.
    if (!ok || !std::isfinite(value) || t.contains(QLatin1Char(',')) ||
        t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    // Keeps as many decimals as the text has: "12,50" is "12.50" by now, 5 characters with the
    // point at 2, so 5 - 2 - 1 = 2 decimals.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(t.size() - point - 1);
    return number(value, decimals);
}

} // namespace orma
