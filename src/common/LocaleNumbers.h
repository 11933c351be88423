#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace orma {

// 0: the system writes numbers with a decimal comma; 1: with a decimal point.
using DecimalModeValue = short;

// Formats 0.9 with the default locale: a comma gives 0, a point 1, neither keeps `current`.
DecimalModeValue decimalModeFromLocale(DecimalModeValue current = 0);
QChar decimalSeparator(DecimalModeValue mode);

// The lenient reading of a number shown in a label or a file field: blanks are ignored, then
// an optional sign, digits and "." are read up to the first other character. Empty or
// non-numeric text gives 0.
double leadingNumber(const QString& text);

// The strict reading of a number field: blanks and tabs around it, then an optional sign and
// decimal digits with at most one "." among them, and nothing else (no exponent, no "inf" or
// "nan", no hexadecimal). Empty for any other text; a number too large for a double gives an
// infinity of its sign, so the caller's range check refuses it as too large.
std::optional<double> strictNumber(QStringView text);

// Rounds to the nearest 32-bit integer, halves to even. Empty when the value does not fit.
std::optional<qint32> roundHalfEven32(double value);

// Fixed-point text with `decimals` places, halves rounded away from zero, and the given decimal
// separator. The float overload rounds the shortest decimal form of the float, so 123.45f shows
// as 123.5 as a user expects and not as the 123.4 its binary value would give.
QString formatFixed(double value, int decimals, QChar separator);
QString formatFixed(float value, int decimals, QChar separator);

// Reads a number written with the default locale's separator (blanks around it allowed).
std::optional<double> parseLocaleNumber(const QString& text);

} // namespace orma
