/*
 * Turns numbers into text and text into numbers, mostly without the system's locale, which only
 * the mode lookup and the locale reading consult. Formatting rounds the digits of the shortest
 * decimal text and not the binary value, so the result matches what a user would round by hand.
 * Both point-based readers first copy the accepted characters into a plain string and then convert
 * that with from_chars, which ignores the locale.
 */
#include "common/LocaleNumbers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace orma {

namespace {

// Rounds a plain decimal text ("-123.456", "1e-05" forms are normalised first) half away from zero.
QString roundDecimalText(std::string digits, int decimals, QChar separator) {
    bool negative = false;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        digits.erase(0, 1);
    }
    std::string intPart = digits;
    std::string frac;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        intPart = digits.substr(0, dot);
        frac = digits.substr(dot + 1);
    }
    if (intPart.empty())
        intPart.push_back('0');
    // The first dropped digit alone decides. "123.45" with one place keeps "4", sees "5" and
    // rounds up: the digits 1234 become 1235, shown as 123.5. The resize below also pads with
    // zeros, so "5" with two places gives 5.00.
    const bool roundUp =
        static_cast<int>(frac.size()) > decimals && frac[static_cast<std::size_t>(decimals)] >= '5';
    frac.resize(static_cast<std::size_t>(decimals), '0');
    std::string all = intPart + frac;
    // The carry runs over the digits without the point. "9.99" with one place leaves 99, which
    // turns into 00 and, with no digit left to raise, gets a 1 in front: 100, shown as 10.0.
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0)
            all.insert(all.begin(), '1');
    }
    // Counted from the end, as the carry may have added a digit in front.
    const std::size_t intLen = all.size() - static_cast<std::size_t>(decimals);
    QString out = QString::fromLatin1(all.substr(0, intLen).c_str());
    if (decimals > 0)
        out += separator + QString::fromLatin1(all.substr(intLen).c_str());
    // A value rounded to nothing loses its sign: -0.04 with one place is 0.0.
    const bool allZero = all.find_first_not_of('0') == std::string::npos;
    if (negative && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

template <typename T> std::string plainDecimal(T value) {
    // Fixed notation of the shortest round-trip form; never exponent notation.
    char buf[512];
    // T must still be float here for a float, since the shortest form depends on the type. Any
    // finite double fits the buffer in this notation.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return "0";
    return std::string(buf, res.ptr);
}

template <typename T> QString formatImpl(T value, int decimals, QChar separator) {
    // NaN and infinities are handled first because to_chars writes them as letters, which the
    // rounding would treat as digits.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    // roundDecimalText uses the number of places as an unsigned size, so a negative one becomes 0
    // here.
    return roundDecimalText(plainDecimal(value), decimals < 0 ? 0 : decimals, separator);
}

} // namespace

DecimalModeValue decimalModeFromLocale(DecimalModeValue current) {
    const QString text = QLocale().toString(0.9);
    DecimalModeValue mode = current;
    if (text.contains(QLatin1Char(',')))
        mode = 0;
    if (text.contains(QLatin1Char('.')))
        mode = 1;
    return mode;
}

QChar decimalSeparator(DecimalModeValue mode) {
    return mode == 0 ? QLatin1Char(',') : QLatin1Char('.');
}

double leadingNumber(const QString& text) {
    std::string s;
    s.reserve(static_cast<std::size_t>(std::min<qsizetype>(text.size(), 64)));
    bool seenDigit = false;
    bool seenDot = false;
    for (const QChar c : text) {
        // Blanks are skipped between digits too: "1 234 m" gives 1234.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // A sign counts only before anything else was taken; in "5-3" it ends the number at 5.
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && s.empty()) {
            s += static_cast<char>(c.unicode());
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s += static_cast<char>(c.unicode());
            seenDigit = true;
            continue;
        }
        if (c == QLatin1Char('.') && !seenDot) {
            s += '.';
            seenDot = true;
            continue;
        }
        break;
    }
    if (!seenDigit)
        return 0.0;
    // from_chars accepts a leading minus but no plus.
    if (s[0] == '+')
        s.erase(0, 1);
    double value = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        return s[0] == '-' ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    return res.ec == std::errc() ? value : 0.0;
}

std::optional<double> strictNumber(QStringView text) {
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype first = 0, end = text.size();
    while (first < end && blank(text[first]))
        ++first;
    while (end > first && blank(text[end - 1]))
        --end;
    std::string s;
    s.reserve(static_cast<std::size_t>(std::min<qsizetype>(end - first, 64)));
    bool seenDigit = false;
    bool seenDot = false;
    for (qsizetype i = first; i < end; ++i) {
        const QChar c = text[i];
        // A plus is accepted but not copied, because from_chars would refuse it.
        if (i == first && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            if (c == QLatin1Char('-'))
                s += '-';
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s += static_cast<char>(c.unicode());
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenDot) {
            s += '.';
            seenDot = true;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ptr != s.data() + s.size())
        return std::nullopt;
    // from_chars reports too large and too small alike and leaves `value` untouched, so the text
    // decides. If the first digit other than 0 stands after the point, the magnitude is below 1
    // and can only be too small.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small a magnitude is 0; too large one cannot be held.
        const bool tiny = s.find_first_of("123456789") != std::string::npos &&
                          s.find('.') != std::string::npos &&
                          s.find_first_of("123456789") > s.find('.');
        if (tiny)
            return 0.0;
        return s[0] == '-' ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<qint32> roundHalfEven32(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // 2.5 has the remainder 0.5 and gives 2; 3.5 has the remainder -0.5 and gives 4.
    const double r = value - std::remainder(value, 1.0); // remainder() ties to even
    // The range is tested on the rounded value and before the cast, which is undefined for a value
    // that does not fit: 2147483647.4 passes, 2147483647.5 rounds to 2147483648 and is refused.
    if (r < static_cast<double>(std::numeric_limits<qint32>::min()) ||
        r > static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return static_cast<qint32>(r);
}

QString formatFixed(double value, int decimals, QChar separator) {
    return formatImpl(value, decimals, separator);
}

QString formatFixed(float value, int decimals, QChar separator) {
    return formatImpl(value, decimals, separator);
}

std::optional<double> parseLocaleNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    // Unlike strictNumber, this gives no infinity to the caller: a result that is not finite
    // counts as unreadable.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace orma
