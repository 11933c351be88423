/*
 * Builds a CSV table from a sample buffer, and supplies its column heads, its separator and the
 * error for a start text that gives no single date. Heads and event texts pass through one quoting
 * step, while dates, clock times and field values are written digit by digit into a fixed row
 * buffer. compose() walks the samples once, with one cursor moving along the sorted events and
 * another along the filled spans. The longer heads() and compose() test events and gaps in the
 * same way, so both must be given the same lists or the heads will not match the columns.
 */
#include "recording/RecordingCsv.h"

#include "base/AppState.h"
#include "base/SampleBuffer.h"
#include "common/FileDate.h"

#include <QList>

namespace orma {

namespace {

// A spreadsheet takes a cell that starts with one of these as a formula (TAB and CR as the
// start of one after its own trimming), so such a text is written after an apostrophe, the
// usual mark of "text as typed".
bool startsLikeFormula(const QString& text) {
    // front() needs at least one character, so an empty text leaves before the switch.
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

QByteArray csvField(const QString& text, QChar separator) {
    QString t = text.trimmed();
    // Both forms are tested because trimming removes a leading TAB or CR, which only the raw text
    // still shows, and can uncover a sign behind blanks: " =1+2" is written as "'=1+2".
    if (startsLikeFormula(text) || startsLikeFormula(t))
        t.prepend(QLatin1Char('\''));
    if (t.contains(separator) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, or the outer pair would be
        // doubled too: a"b becomes "a""b".
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t.toUtf8();
}

char* putNumber(char* out, qint32 value) {
    quint32 magnitude = static_cast<quint32>(value);
    if (value < 0) {
        *out++ = '-';
        // Negated as unsigned because -2147483648 has no positive counterpart in qint32; here it
        // gives 2147483648, whose ten digits just fill the array.
        magnitude = 0u - magnitude;
    }
    char digits[10];
    int n = 0;
    // The digits come out lowest first and are copied backwards below. The test at the end of the
    // loop lets 0 still give one digit.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// Writes exactly two digits, 7 as "07", and drops hundreds; the value must not be negative.
char* putTwo(char* out, int value) {
    *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

} // namespace

QChar RecordingCsv::separatorFor(DecimalModeValue mode) {
    return mode == 0 ? QLatin1Char(';') : QLatin1Char(',');
}

FileError RecordingCsv::undated(const QString& file, const QString& startText) {
    const QList<QDate> readings = FileDate::read(startText).dates;
    const int line = file.isEmpty() ? 0 : 2;
    if (readings.size() > 1) {
        // Day and month that could be swapped are not guessed: a wrong guess dates every row
        // wrong. Day first, then month first, as dmy and mdy name them.
        const LangText dates(
            288, QStringLiteral("%1 or %2"),
            {readings[0].toString(Qt::ISODate), readings[1].toString(Qt::ISODate)});
        return FileError::at(
            file, line,
            LangText(286,
                     QStringLiteral("the start of the recording, \"%1\", can be read as %2; "
                                    "give --date-order dmy or --date-order mdy to say which"),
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

QStringList RecordingCsv::heads(const AppState& app, const QList<RecordingEvent>& events,
                                const QList<FilledSpan>& gaps) {
    QStringList out = heads(app);
    // Gaps alone also call for the events column, which then stays empty, so that the filled mark
    // is always the seventh column.
    if (!events.isEmpty() || !gaps.isEmpty())
        out << app.T(584);
    if (!gaps.isEmpty())
        out << app.T(810);
    return out;
}

QByteArray RecordingCsv::compose(const QStringList& heads, const SampleBuffer& samples, int count,
                                 const QDate& start, QChar separator,
                                 const QList<RecordingEvent>& events,
                                 const QList<FilledSpan>& gaps) {
    // Keeps samples.at(i) inside the buffer; a negative count gives a table of heads only.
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
    // Fills dateText with "yyyy-MM-dd " without a terminator. It runs once at the start and again
    // only when the day changes, and the rows copy the finished text.
    const auto setDate = [&] {
        // The year has room for four digits, so it is held to 0 .. 9999.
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
    // Date and blank take 11 bytes, the clock 8, and each of the four values up to 12: a separator
    // and the 11 characters of "-2147483648". putNumber() checks no bounds, so another value needs
    // more room here.
    char row[11 + 8 + 4 * 12 + 2];
    qint32 previous = 0;
    qsizetype nextEvent = 0; // events are sorted by sample
    qsizetype nextGap = 0;   // and so are the filled spans
    for (int i = 0; i < count; ++i) {
        const RecordingSample& s = samples.at(i);
        // The first sample has no predecessor; comparing it with the initial 0 could move the date
        // before the first row.
        if (i > 0 && SampleBuffer::nextDay(previous, s.Time)) {
            date = date.addDays(1);
            setDate();
        }
        previous = s.Time;
        char* p = std::copy(dateText, dateText + 11, row);
        // The remainder of a negative time is negative in C++, so a day is added and the remainder
        // taken again: -1 becomes 86399, written 23:59:59.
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
        if (!events.isEmpty() || !gaps.isEmpty()) {
            out += sep;
            QStringList texts;
            // Passes every event up to this sample, so one with a lower number cannot hold up the
            // cursor. Several events at one sample share the cell, joined by " / ".
            while (nextEvent < events.size() && events[nextEvent].sample <= i) {
                if (events[nextEvent].sample == i)
                    texts << events[nextEvent].text;
                ++nextEvent;
            }
            if (!texts.isEmpty())
                out += csvField(texts.join(QStringLiteral(" / ")), separator);
        }
        if (!gaps.isEmpty()) {
            out += sep;
            // Both ends of a span belong to it: first 5 and last 7 mark samples 5, 6 and 7, and at
            // 8 the cursor moves on.
            while (nextGap < gaps.size() && gaps[nextGap].last < i)
                ++nextGap;
            if (nextGap < gaps.size() && gaps[nextGap].first <= i)
                out += '1';
        }
        out += "\r\n";
    }
    return out;
}

} // namespace orma
