/*
 * Builds the text lines of recording files: the header block, the column heads and the sample
 * lines. It only makes strings and touches no file. The position of an entry in headerLines is its
 * line number in the file, and RecordingFile looks its values up by those numbers, so the two must
 * change together.
 */
#include "recording/RecordingFormat.h"

#include "base/AppState.h"
#include "common/NumberText.h"

namespace orma {

namespace {

const QString Separator = QStringLiteral("-------------");
const QString Blanks18(18, QLatin1Char(' '));

// A line break typed or pasted into a note would split the line and shift every line after it.
QString oneLine(QString text) {
    // Each break becomes one blank, so a CR LF leaves two and the length stays the same. `text` is
    // a copy; the caller's note is unchanged.
    for (QChar& c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

QString labelled(const QString& label, const QString& value) {
    return label + QLatin1Char('\t') + oneLine(value);
}

} // namespace

QString RecordingFormat::clockText(qint32 secondsOfDay) {
    // In C++ the remainder of a negative number is negative, hence the addition and the second
    // remainder: -1 becomes 86399, shown as 23:59:59, and 86400 becomes 00:00:00.
    const qint32 s = ((secondsOfDay % 86400) + 86400) % 86400;
    // One expression per digit: 45296 gives 1, 2, 3, 4, 5, 6, that is 12:34:56.
    const char16_t text[8] = {char16_t(u'0' + s / 36000),      char16_t(u'0' + s / 3600 % 10), u':',
                              char16_t(u'0' + s % 3600 / 600), char16_t(u'0' + s / 60 % 10),   u':',
                              char16_t(u'0' + s % 60 / 10),    char16_t(u'0' + s % 10)};
    // The array has no closing zero, so the length must be given.
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

qint32 RecordingFormat::secondsOfDay(const QTime& time) {
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

QString RecordingFormat::columnHeads(const AppState& app) {
    return zonedLine({app.T(75), app.T(76), app.T(77), app.T(78), app.T(79)});
}

QString RecordingFormat::sampleLine(const RecordingSample& s) {
    return zonedLine(
        {clockText(s.Time), numberText(s.E), numberText(s.X), numberText(s.Y), numberText(s.Z)});
}

QStringList RecordingFormat::headerLines(const AppState& app, const RecordingHeader& h) {
    return {labelled(app.T(180), h.title),
            labelled(app.T(181), h.start),
            labelled(app.T(182), h.elapsed),
            labelled(app.T(190), h.operatorName),
            labelled(app.T(183), h.location),
            labelled(app.T(184), h.comment),
            Separator,
            labelled(app.T(114), h.range.trimmed()),
            labelled(app.T(115), h.filter.trimmed()),
            Separator,
            Blanks18,
            app.T(177) + numberText(h.lastIndex),
            app.T(178) + numberText(h.chartCapacity),
            Blanks18,
            columnHeads(app)};
}

QString RecordingFormat::withValue(const QString& line, const QString& value) {
    // Only the first TAB divides label from value, so an old value with TABs of its own is
    // replaced as a whole.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    return (tab >= 0 ? line.left(tab + 1) : line + QLatin1Char('\t')) + oneLine(value);
}

} // namespace orma
