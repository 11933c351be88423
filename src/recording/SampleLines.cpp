#include "recording/SampleLines.h"

#include "base/SampleBuffer.h"
#include "common/NumberText.h"

#include <QtEndian>
#include <bit>
#include <cstring>
#include <limits>

namespace orma {

namespace {

constexpr int FieldCount = 5;
const char* const FieldNames[FieldCount] = {"time", "E", "X", "Y", "Z"};

// The time column's name has words; E, X, Y and Z read the same in every language.
LangText fieldName(int k) {
    if (k == 0)
        return LangText(278, QLatin1String(FieldNames[0]));
    return QString(QLatin1String(FieldNames[k]));
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What a message quotes of a field: printable ASCII, at most 20 characters.
QString excerpt(const char* begin, const char* end) {
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    QString text;
    for (const char* p = begin; p < end && text.size() < 20; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        text += c >= 0x20 && c < 0x7f ? QChar(c) : QChar(u'?');
    }
    if (end - begin > 20)
        text += QStringLiteral("...");
    return text;
}

bool onlyBlanks(const char* p, const char* end) {
    for (; p < end; ++p)
        if (!isBlank(*p))
            return false;
    return true;
}

// "h:mm:ss" or "hh:mm:ss", blanks around it.
bool parseTime(const char* p, const char* end, qint32& seconds) {
    while (p < end && isBlank(*p))
        ++p;
    int hours = 0;
    int digits = 0;
    while (p < end && isDigit(*p) && digits < 2) {
        hours = hours * 10 + (*p++ - '0');
        ++digits;
    }
    if (digits == 0 || end - p < 6 || p[0] != ':' || p[3] != ':')
        return false;
    if (!isDigit(p[1]) || !isDigit(p[2]) || !isDigit(p[4]) || !isDigit(p[5]))
        return false;
    const int minutes = (p[1] - '0') * 10 + (p[2] - '0');
    const int secs = (p[4] - '0') * 10 + (p[5] - '0');
    if (hours > 23 || minutes > 59 || secs > 59)
        return false;
    if (!onlyBlanks(p + 6, end))
        return false;
    seconds = hours * 3600 + minutes * 60 + secs;
    return true;
}

enum class ValueProblem { None, NotANumber, TooLarge };

// An optional sign, digits, an optional decimal part after "." or ","; blanks around it.
// Rounded exactly, halves to the even neighbour, without a detour through floating point.
ValueProblem parseValue(const char* p, const char* end, qint32& value) {
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    constexpr qint64 Limit = qint64(std::numeric_limits<qint32>::max()) + 2;
    qint64 whole = 0;
    int digits = 0;
    for (; p < end && isDigit(*p); ++p, ++digits)
        if (whole <= Limit)
            whole = whole * 10 + (*p - '0');
    int firstDecimal = -1;
    bool laterDecimals = false;
    if (p < end && (*p == '.' || *p == ',')) {
        ++p;
        for (; p < end && isDigit(*p); ++p, ++digits) {
            if (firstDecimal < 0)
                firstDecimal = *p - '0';
            else if (*p != '0')
                laterDecimals = true;
        }
    }
    if (digits == 0 || !onlyBlanks(p, end))
        return ValueProblem::NotANumber;
    if (firstDecimal > 5 || (firstDecimal == 5 && (laterDecimals || whole % 2 == 1)))
        ++whole;
    const qint64 signedValue = negative ? -whole : whole;
    if (signedValue < std::numeric_limits<qint32>::min() ||
        signedValue > std::numeric_limits<qint32>::max())
        return ValueProblem::TooLarge;
    value = static_cast<qint32>(signedValue);
    return ValueProblem::None;
}

char* putNumberText(char* out, qint32 value) {
    *out++ = value < 0 ? '-' : ' ';
    quint32 magnitude = value < 0 ? 0u - static_cast<quint32>(value) : static_cast<quint32>(value);
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0)
        *out++ = digits[--n];
    *out++ = ' ';
    return out;
}

Q_ALWAYS_INLINE quint64 load8(const char* p) {
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    return qFromLittleEndian(w);
}

// The value of the `n` digits (1 to 7) that begin the word `w`, without a branch per digit.
Q_ALWAYS_INLINE qint32 digitsValue(quint64 w, int n) {
    quint64 v = (w - 0x3030303030303030ULL) << (8 * (8 - n));
    v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
    return static_cast<qint32>(v);
}

bool digit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

constexpr quint64 EightBlanks = 0x2020202020202020ULL;

// True when [from, end) holds only blanks; at most 13 bytes, read in two words that may
// overlap and may begin before `from` (the bytes before it are masked off).
Q_ALWAYS_INLINE bool blanksUpTo(const char* from, const char* end) {
    const qsizetype n = end - from;
    if (n <= 0)
        return n == 0;
    const quint64 tail = load8(end - 8) ^ EightBlanks;
    if (n >= 8)
        return tail == 0 && (load8(from) ^ EightBlanks) == 0;
    return (tail & (~0ULL << (8 * (8 - n)))) == 0;
}

Q_ALWAYS_INLINE bool readTime(const char* p, qint32& seconds) {
    if (!(digit(p[0]) && digit(p[1]) && p[2] == ':' && digit(p[3]) && digit(p[4]) && p[5] == ':' &&
          digit(p[6]) && digit(p[7])))
        return false;
    const int hours = (p[0] - '0') * 10 + (p[1] - '0');
    const int minutes = (p[3] - '0') * 10 + (p[4] - '0');
    const int secs = (p[6] - '0') * 10 + (p[7] - '0');
    seconds = hours * 3600 + minutes * 60 + secs;
    return hours <= 23 && minutes <= 59 && secs <= 59 && blanksUpTo(p + 8, p + ZoneWidth);
}

Q_ALWAYS_INLINE bool readNumber(const char* f, bool last, qint32& value, const char*& after) {
    const bool negative = f[0] == '-';
    if (!negative && f[0] != ' ')
        return false;
    const quint64 w = load8(f + 1);
    const quint64 notDigit =
        ((w & 0xF0F0F0F0F0F0F0F0ULL) ^ 0x3030303030303030ULL) |
        (((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) ^ 0x3030303030303030ULL);
    if (notDigit == 0)
        return false;
    const int n = std::countr_zero(notDigit) / 8;
    if (n == 0 || f[1 + n] != ' ' || (!last && !blanksUpTo(f + 2 + n, f + ZoneWidth)))
        return false;
    const qint32 v = digitsValue(w, n);
    value = negative ? -v : v;
    after = f + 2 + n;
    return true;
}

// The line exactly as ORMA writes it: "hh:mm:ss" and number texts of up to seven digits at the
// zone starts, CR LF or LF after the last. Anything else (decimals, other spacing, a damaged
// line) is left to parseLine, which reads every form and says what is wrong. Reads up to 80
// bytes from `p`.
Q_ALWAYS_INLINE bool parseWritten(const char* p, RecordingSample& out, const char*& next) {
    qint32 values[5];
    const char* c = nullptr;
    if (!readTime(p, values[0]))
        return false;
    for (int k = 1; k <= 4; ++k)
        if (!readNumber(p + ZoneWidth * k, k == 4, values[k], c))
            return false;
    if (c[0] == '\r' && c[1] == '\n')
        next = c + 2;
    else if (c[0] == '\n')
        next = c + 1;
    else
        return false;
    out = RecordingSample{values[1], values[2], values[3], values[4], values[0]};
    return true;
}

} // namespace

LangText SampleLines::parseLine(QByteArrayView line, RecordingSample& out) {
    const char* const begin = line.data();
    const qsizetype size = line.size();
    qint32 fields[FieldCount] = {};
    for (int k = 0; k < FieldCount; ++k) {
        const qsizetype start = qsizetype(k) * ZoneWidth;
        if (start >= size)
            return LangText(279, QStringLiteral("the line ends before its %1 value"),
                            {fieldName(k)});
        const char* f = begin + start;
        const char* fEnd = begin + std::min(size, start + ZoneWidth);
        if (onlyBlanks(f, fEnd))
            return LangText(
                280, QStringLiteral("the %1 value in columns %2 to %3 is missing"),
                {fieldName(k), QString::number(start + 1), QString::number(start + ZoneWidth)});
        if (k == 0) {
            if (!parseTime(f, fEnd, fields[0]))
                return LangText(281,
                                QStringLiteral("the time \"%1\" is not a time of day (hh:mm:ss)"),
                                {excerpt(f, fEnd)});
            continue;
        }
        switch (parseValue(f, fEnd, fields[k])) {
        case ValueProblem::None:
            break;
        case ValueProblem::NotANumber:
            return LangText(282, QStringLiteral("the %1 value \"%2\" is not a number"),
                            {fieldName(k), excerpt(f, fEnd)});
        case ValueProblem::TooLarge:
            return LangText(283,
                            QStringLiteral("the %1 value %2 is beyond the range of a recording's "
                                           "values"),
                            {fieldName(k), excerpt(f, fEnd)});
        }
    }
    out = RecordingSample{fields[1], fields[2], fields[3], fields[4], fields[0]};
    return {};
}

namespace {

// Reads up to `wanted` lines from `offset` on; `store(i, sample)` keeps line i's sample and
// says whether it could.
template <typename Store>
SampleLines::Result parseWith(QByteArrayView data, qsizetype offset, int wanted, Store&& store) {
    SampleLines::Result r;
    const char* const base = data.data();
    const char* const stop = base + data.size();
    const char* p = base + std::clamp<qsizetype>(offset, 0, data.size());
    RecordingSample sample;
    // A whole line of the usual form needs no more than 80 bytes.
    const char* const fastStop = data.size() > 80 ? stop - 80 : base;
    while (r.count < wanted) {
        if (p >= stop) {
            r.ended = true;
            break;
        }
        const char* next = nullptr;
        const char* e = p;
        if (p < fastStop && parseWritten(p, sample, next)) {
            e = next;
        } else {
            while (e < stop && *e != '\r' && *e != '\n')
                ++e;
            if (e == stop) {
                // A line without its end is one the writer did not finish: a value cut short
                // would read as a wrong number, so the line is not taken.
                r.torn = true;
                r.badLine = r.count;
                r.problem = LangText(
                    284, QStringLiteral("the line is incomplete: the file ends within it"));
                break;
            }
            const LangText problem = SampleLines::parseLine(QByteArrayView(p, e - p), sample);
            if (!problem.isEmpty()) {
                r.badLine = r.count;
                r.problem = problem;
                break;
            }
            next = e + 1;
            if (*e == '\r' && next < stop && *next == '\n')
                ++next;
        }
        if (!store(r.count, sample)) {
            r.badLine = r.count;
            r.problem = LangText(285, QStringLiteral("the recording holds no more samples"));
            break;
        }
        ++r.count;
        p = next;
    }
    r.next = p - base;
    return r;
}

} // namespace

// One thread: reading the largest file in two halves at once saved no wall time on a busy
// machine and cost more CPU in all.
SampleLines::Result SampleLines::parse(QByteArrayView data, qsizetype offset, int wanted,
                                       SampleBuffer& into, int firstIndex) {
    offset = std::clamp<qsizetype>(offset, 0, data.size());
    return parseWith(data, offset, wanted, [&into, firstIndex](int i, const RecordingSample& s) {
        return into.set(firstIndex + i, s);
    });
}

void SampleLines::append(QByteArray& out, const RecordingSample& s) {
    // Time in zone 1, the four number texts at the starts of zones 2 to 5; a number text is
    // at most 12 characters, so each field fits its zone.
    char line[ZoneWidth * 4 + 12 + 2];
    std::fill(std::begin(line), std::end(line), ' ');
    const qint32 t = ((s.Time % 86400) + 86400) % 86400;
    const int parts[3] = {t / 3600, t / 60 % 60, t % 60};
    for (int i = 0; i < 3; ++i) {
        line[i * 3] = static_cast<char>('0' + parts[i] / 10);
        line[i * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
        if (i < 2)
            line[i * 3 + 2] = ':';
    }
    const qint32 values[4] = {s.E, s.X, s.Y, s.Z};
    char* end = line;
    for (int k = 0; k < 4; ++k)
        end = putNumberText(line + ZoneWidth * (k + 1), values[k]);
    *end++ = '\r';
    *end++ = '\n';
    out.append(line, end - line);
}

} // namespace orma
