#include "recording/RecordingCsv.h"

#include "base/AppState.h"
#include "base/SampleBuffer.h"

#include <QList>

namespace orma {

namespace {

constexpr qint32 HalfDay = 43200;

// The forms generalDateText writes under the usual locales (their short date with a four-digit
// year), and the two-digit years of older files. Only numeric forms, read with QDate rather than
// the locale, so that a start text gives the same date on every computer.
const char* const WrittenDateForms[] = {"d.M.yyyy", "d/M/yyyy", "d-M-yyyy", "M/d/yyyy",
                                        "yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "d.M.yy",
                                        "d/M/yy",   "d-M-yy",   "M/d/yy"};

// Two-digit years read as 19xx, and "yyyy" takes "24" as the year 24; no recording was made
// before ORMA existed.
QDate withCentury(QDate date, const QString& form) {
    if (!date.isValid())
        return date;
    if (form.contains(QStringLiteral("yyyy")))
        return date.year() >= 1970 ? date : QDate();
    return date.year() < 1970 ? date.addYears(100) : date;
}

QByteArray csvField(const QString& text, QChar separator) {
    QString t = text.trimmed();
    if (t.contains(separator) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r'))) {
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t.toUtf8();
}

char* putNumber(char* out, qint32 value) {
    quint32 magnitude = static_cast<quint32>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

char* putTwo(char* out, int value) {
    *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

} // namespace

QChar RecordingCsv::separatorFor(DecimalModeValue mode) {
    return mode == 0 ? QLatin1Char(';') : QLatin1Char(',');
}

QList<QDate> RecordingCsv::startDateReadings(const QString& startText) {
    QStringList words = startText.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The time of day (and an AM/PM after it) follows the date.
    while (!words.isEmpty() &&
           (words.last().contains(QLatin1Char(':')) ||
            words.last().compare(QStringLiteral("AM"), Qt::CaseInsensitive) == 0 ||
            words.last().compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0))
        words.removeLast();
    const QString text = words.join(QLatin1Char(' '));
    QList<QDate> readings;
    if (text.isEmpty())
        return readings;
    for (const char* f : WrittenDateForms) {
        const QString form = QString::fromLatin1(f);
        const QDate date = withCentury(QDate::fromString(text, form), form);
        if (date.isValid() && !readings.contains(date))
            readings.append(date);
    }
    return readings;
}

std::optional<QDate> RecordingCsv::startDate(const QString& startText) {
    // Day and month that could be swapped are not guessed: a wrong guess dates every row wrong.
    const QList<QDate> readings = startDateReadings(startText);
    if (readings.size() != 1)
        return std::nullopt;
    return readings.first();
}

FileError RecordingCsv::undated(const QString& file, const QString& startText) {
    const QList<QDate> readings = startDateReadings(startText);
    const int line = file.isEmpty() ? 0 : 2;
    if (readings.size() > 1) {
        LangText dates = readings.first().toString(Qt::ISODate);
        for (qsizetype i = 1; i < readings.size(); ++i)
            dates = LangText(288, QStringLiteral("%1 or %2"),
                             {dates, readings[i].toString(Qt::ISODate)});
        return FileError::at(file, line,
                             LangText(286,
                                      QStringLiteral("the start of the recording, \"%1\", can be "
                                                     "read as %2; the day and month are not "
                                                     "guessed, so the samples cannot be dated"),
                                      {startText.trimmed(), dates}));
    }
    return FileError::at(file, line,
                         LangText(287,
                                  QStringLiteral("the start of the recording, \"%1\", holds no "
                                                 "date that can be read, so the samples cannot "
                                                 "be dated"),
                                  {startText.trimmed()}));
}

QStringList RecordingCsv::heads(const AppState& app) {
    return {app.T(200), app.T(76), app.T(77), app.T(78), app.T(79)};
}

QByteArray RecordingCsv::compose(const QStringList& heads, const SampleBuffer& samples, int count,
                                 const QDate& start, QChar separator,
                                 const QList<RecordingEvent>& events) {
    count = std::clamp(count, 0, SampleBuffer::Size);
    const char sep = separator.toLatin1();
    QByteArray out;
    out.reserve(200 + qsizetype(count) * 48);
    out += "\xEF\xBB\xBF";
    for (qsizetype i = 0; i < heads.size(); ++i) {
        if (i > 0)
            out += sep;
        out += csvField(heads[i], separator);
    }
    out += "\r\n";

    QDate date = start;
    char dateText[11];
    const auto setDate = [&] {
        const int y = std::clamp(date.year(), 0, 9999);
        dateText[0] = static_cast<char>('0' + y / 1000);
        dateText[1] = static_cast<char>('0' + y / 100 % 10);
        putTwo(dateText + 2, y % 100);
        dateText[4] = '-';
        putTwo(dateText + 5, date.month());
        dateText[7] = '-';
        putTwo(dateText + 8, date.day());
        dateText[10] = ' ';
    };
    setDate();
    char row[11 + 8 + 4 * 12 + 2];
    qint32 previous = 0;
    qsizetype nextEvent = 0; // events are sorted by sample
    for (int i = 0; i < count; ++i) {
        const RecordingSample& s = samples.at(i);
        if (i > 0 && previous - s.Time > HalfDay) {
            date = date.addDays(1);
            setDate();
        }
        previous = s.Time;
        char* p = std::copy(dateText, dateText + 11, row);
        const qint32 t = ((s.Time % 86400) + 86400) % 86400;
        p = putTwo(p, t / 3600);
        *p++ = ':';
        p = putTwo(p, t / 60 % 60);
        *p++ = ':';
        p = putTwo(p, t % 60);
        for (const qint32 v : {s.E, s.X, s.Y, s.Z}) {
            *p++ = sep;
            p = putNumber(p, v);
        }
        out.append(row, p - row);
        if (!events.isEmpty()) {
            out += sep;
            QStringList texts;
            while (nextEvent < events.size() && events[nextEvent].sample <= i) {
                if (events[nextEvent].sample == i)
                    texts << events[nextEvent].text;
                ++nextEvent;
            }
            if (!texts.isEmpty())
                out += csvField(texts.join(QStringLiteral(" / ")), separator);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace orma
