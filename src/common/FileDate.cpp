#include "common/FileDate.h"

#include <QLocale>
#include <QStringList>

namespace orma {

namespace {

// A date and time is a few dozen characters; a longer text is no date, and is not searched.
constexpr qsizetype MaxTextLength = 80;

const char* const MonthNames[12] = {"january",   "february", "march",    "april",
                                    "may",       "june",     "july",     "august",
                                    "september", "october",  "november", "december"};
const char* const WeekdayNames[7] = {"monday", "tuesday",  "wednesday", "thursday",
                                     "friday", "saturday", "sunday"};

QString withoutDot(const QString& word) {
    return word.endsWith(QLatin1Char('.')) ? word.chopped(1) : word;
}

// A full English name or an abbreviation of three letters or more ("Mar", "Sept").
bool abbreviates(const QString& word, const char* name) {
    const QString w = withoutDot(word).toLower();
    return w.size() >= 3 && QLatin1String(name).startsWith(w);
}

int monthNamed(const QString& word) {
    for (int m = 0; m < 12; ++m)
        if (abbreviates(word, MonthNames[m]))
            return m + 1;
    return 0;
}

bool isWeekday(const QString& word) {
    for (const char* name : WeekdayNames)
        if (abbreviates(word, name))
            return true;
    return false;
}

bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Day or month: one or two digits.
std::optional<int> smallNumber(const QString& s) {
    if (!allDigits(s) || s.size() > 2)
        return std::nullopt;
    return s.toInt();
}

// Four digits from 1970 on; two digits 70 to 99 as 19xx, 00 to 69 as 20xx.
std::optional<int> yearOf(const QString& s) {
    if (!allDigits(s))
        return std::nullopt;
    const int y = s.toInt();
    if (s.size() == 4)
        return y >= 1970 ? std::optional<int>(y) : std::nullopt;
    if (s.size() == 2)
        return y < 70 ? 2000 + y : 1900 + y;
    return std::nullopt;
}

QDate dateOf(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
    if (!year || !month || !day)
        return {};
    return QDate(*year, *month, *day);
}

// One reading, two, or none.
QList<QDate> readings(const QDate& dayFirst, const QDate& monthFirst) {
    QList<QDate> dates;
    if (dayFirst.isValid())
        dates << dayFirst;
    if (monthFirst.isValid() && monthFirst != dayFirst)
        dates << monthFirst;
    return dates;
}

// "5 Mar 2026", "March 5 2026", "5. März" is no English and gives none.
QList<QDate> namedDate(const QStringList& words) {
    if (words.size() != 3)
        return {};
    int monthAt = -1;
    int month = 0;
    for (int i = 0; i < 3; ++i) {
        const int m = monthNamed(words[i]);
        if (m == 0)
            continue;
        if (monthAt >= 0)
            return {};
        monthAt = i;
        month = m;
    }
    if (monthAt < 0)
        return {};
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        if (i != monthAt)
            numbers << withoutDot(words[i]);
    // The four-digit number is the year; with none, the later number is.
    const bool firstIsYear = numbers[0].size() == 4 && numbers[1].size() != 4;
    const QString& year = firstIsYear ? numbers[0] : numbers[1];
    const QString& day = firstIsYear ? numbers[1] : numbers[0];
    const QDate date = dateOf(yearOf(year), month, smallNumber(day));
    return date.isValid() ? QList<QDate>{date} : QList<QDate>{};
}

QList<QDate> numericDate(const QString& word) {
    QChar separator;
    for (const QChar c : word) {
        if (c.isLetterOrNumber())
            continue;
        if (separator.isNull())
            separator = c;
        else if (c != separator)
            return {};
    }
    if (separator.isNull())
        return {};
    const QStringList parts = word.split(separator);
    if (parts.size() != 3)
        return {};
    if (separator != QLatin1Char('.') && separator != QLatin1Char('/') &&
        separator != QLatin1Char('-'))
        return {};
    // "15-Dec-2026"
    if (!allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
        return namedDate(parts);
    if (parts[0].size() == 4)
        return readings(dateOf(yearOf(parts[0]), smallNumber(parts[1]), smallNumber(parts[2])), {});
    const std::optional<int> year = yearOf(parts[2]);
    const QDate dayFirst = dateOf(year, smallNumber(parts[1]), smallNumber(parts[0]));
    // Only the slash is written month first (the United States' "3/5/2026").
    const QDate monthFirst = separator == QLatin1Char('/')
                                 ? dateOf(year, smallNumber(parts[0]), smallNumber(parts[1]))
                                 : QDate();
    return readings(dayFirst, monthFirst);
}

// 0 none, 1 AM, 2 PM.
int meridiemOf(const QString& word) {
    const QString w = word.toLower().remove(QLatin1Char('.'));
    if (w == QLatin1String("am"))
        return 1;
    if (w == QLatin1String("pm"))
        return 2;
    return 0;
}

QTime timeOf(const QString& clock, int meridiem) {
    const QStringList parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    const std::optional<int> h = smallNumber(parts[0]);
    if (!h || parts[1].size() != 2 || !allDigits(parts[1]) ||
        (parts.size() == 3 && (parts[2].size() != 2 || !allDigits(parts[2]))))
        return {};
    int hour = *h;
    if (meridiem != 0) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    return QTime(hour, parts[1].toInt(), parts.size() == 3 ? parts[2].toInt() : 0);
}

} // namespace

QString FileDate::recordingText(const QDateTime& when) {
    if (!when.isValid())
        return {};
    return QLocale::c().toString(when, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString FileDate::gridText(const QDateTime& when) {
    if (!when.isValid())
        return {};
    return QLocale::c().toString(when, QStringLiteral("dd.MM.yy HH:mm:ss"));
}

std::optional<QDate> FileDate::Reading::date(std::optional<DateOrder> order) const {
    if (dates.size() == 1)
        return dates.first();
    if (dates.size() == 2 && order)
        return dates[*order == DateOrder::DayMonth ? 0 : 1];
    return std::nullopt;
}

std::optional<QDateTime> FileDate::Reading::dateTime(std::optional<DateOrder> order) const {
    const std::optional<QDate> d = date(order);
    if (!d || !time.isValid())
        return std::nullopt;
    return QDateTime(*d, time);
}

FileDate::Reading FileDate::read(const QString& text) {
    Reading r;
    if (text.size() > 4 * MaxTextLength)
        return r;
    QString t = text.simplified();
    if (t.isEmpty() || t.size() > MaxTextLength)
        return r;
    // ISO's "2026-03-05T10:11:12".
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1Char('T') && t[i - 1].isDigit() && t[i + 1].isDigit())
            t[i] = QLatin1Char(' ');
    // "Thursday, March 5, 2026"
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);

    int meridiem = 0;
    if (!words.isEmpty() && (meridiem = meridiemOf(words.last())) != 0)
        words.removeLast();
    QString clock;
    if (!words.isEmpty() && words.last().contains(QLatin1Char(':'))) {
        clock = words.takeLast();
        // "10:11:12PM"
        for (const char* mark : {"AM", "PM"})
            if (meridiem == 0 && clock.endsWith(QLatin1String(mark), Qt::CaseInsensitive)) {
                meridiem = meridiemOf(clock.right(2));
                clock.chop(2);
            }
    }
    if (meridiem != 0 && clock.isEmpty())
        return r;
    if (!words.isEmpty() && isWeekday(words.first()) && monthNamed(words.first()) == 0)
        words.removeFirst();

    if (words.size() == 1)
        r.dates = numericDate(words.first());
    else if (words.size() == 3)
        r.dates = namedDate(words);
    // A time alone dates nothing.
    if (r.dates.isEmpty())
        return r;
    if (!clock.isEmpty())
        r.time = timeOf(clock, meridiem);
    return r;
}

QString FileDate::orderName(DateOrder order) {
    return order == DateOrder::DayMonth ? QStringLiteral("dmy") : QStringLiteral("mdy");
}

std::optional<DateOrder> FileDate::orderNamed(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("dmy"))
        return DateOrder::DayMonth;
    if (n == QLatin1String("mdy"))
        return DateOrder::MonthDay;
    return std::nullopt;
}

} // namespace orma
