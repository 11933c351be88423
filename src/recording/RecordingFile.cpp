/*
 * Reads recording files into a header and a SampleBuffer, and composes and saves them again. On
 * reading, parseHeader comes first, because the number of samples to take and the offset of the
 * first sample line both come from it; SampleLines then parses the sample lines, and settleSamples
 * turns the outcome into the sample count and the error. parse does this on bytes held in memory,
 * while read does it piece by piece, adding up the partial results so that both end in the same
 * settleSamples. Saving runs through composeFromBuffer, or through compose when that gives
 * nothing, and then writes the bytes in one go.
 */
#include "recording/RecordingFile.h"

#include "base/RecordingNote.h"
#include "base/SampleBuffer.h"
#include "common/Cp1252.h"
#include "common/TextFile.h"
#include "recording/BufferFiles.h"
#include "recording/ByteFile.h"
#include "recording/PieceReader.h"
#include "recording/SampleLines.h"

#include <QDir>
#include <array>

namespace orma {

namespace {

// Counted from 1, as error messages show them, so each access to the list of lines subtracts 1.
// RecordingFormat::LastIndexLine counts the same line from 0 and is therefore 11, not 12.
constexpr int TitleLine = 1, StartLine = 2, ElapsedLine = 3, OperatorLine = 4, LocationLine = 5,
              CommentLine = 6, FirstSeparator = 7, RangeLine = 8, FilterLine = 9,
              SecondSeparator = 10, LastIndexLine = 12, CapacityLine = 13;

// The texts of entry 19 in the language files ORMA ships.
const std::array<const char*, 5> ShippedBroadband = {"Breitband", "Broadband", "Large bande",
                                                     "Banda ancha", "Banda larga"};

// Searched in this order; a later find replaces an earlier one.
const std::array<const char*, 3> RangeNames = {"20000 nT", "2000 nT", "200 nT"};
// The position here is the filter index returned, 0 to 2; index 3 is left to the broadband names,
// which depend on the language.
const std::array<const char*, 3> FilterNames = {"BP 16.7 Hz", "HP 50 Hz", "HP 2 kHz"};

// Makes a piece of a possibly binary file fit for a message: characters that cannot be printed
// become '?', and anything past 30 characters is cut and marked with "...".
QString excerpt(const QString& text) {
    QString shown = text.trimmed();
    for (QChar& c : shown)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return shown.size() > 30 ? shown.left(30) + QStringLiteral("...") : shown;
}

// The value of a labelled line: what follows its first TAB (column 15 when the label has the
// usual 13 characters); from column 15 when there is no TAB.
QString valueOf(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // Position 14 is column 15 counted from 1. A line shorter than that gives an empty value, not
    // an error.
    return tab >= 0 ? line.mid(tab + 1) : line.mid(14);
}

// What follows the label of lines 12 and 13: the text after its colon, or from column 18 when
// the label has none.
QString numberPart(const QString& line) {
    // The last colon counts, so a label that contains a colon itself does not spoil the number.
    const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
    return (colon >= 0 ? line.mid(colon + 1) : line.mid(17)).trimmed();
}

// The whole number after the label. A sign is kept, so "-1" (an empty recording) reads as -1.
std::optional<qint64> labelledNumber(const QString& line) {
    // For "Label: -1" the text is "-1": the sign is noted, the digit loop gives 1, and the result
    // is -1.
    const QString text = numberPart(line);
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (negative)
        ++i;
    // An empty text and a lone "-" are no number. The limit of 12 digits keeps the sum below far
    // inside the range of qint64, so the loop needs no overflow check.
    if (i == text.size() || text.size() - i > 12)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense; the second test leaves only 0 to 9.
        if (!text[i].isDigit() || text[i].unicode() > '9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

bool isSeparatorLine(const QString& line) {
    // Three dashes are enough; the rest of the line is not looked at.
    return line.startsWith(QStringLiteral("---"));
}

FileError errorAt(const QString& file, int line, const LangText& reason) {
    return FileError::at(file, line, reason);
}

} // namespace

// The active language's text comes first, then each shipped name not yet in the list. The
// comparison ignores case, so an active text of "broadband" keeps "Broadband" from being added
// again.
QStringList RecordingFile::broadbandNames(const QString& activeText) {
    QStringList names;
    if (!activeText.trimmed().isEmpty())
        names << activeText.trimmed();
    for (const char* name : ShippedBroadband)
        if (!names.contains(QLatin1String(name), Qt::CaseInsensitive))
            names << QString::fromLatin1(name);
    return names;
}

int RecordingFile::rangeIndexIn(const QString& line) {
    // None of the three names contains another: in "20000 nT" the digits "2000" are followed by a
    // zero, not by the blank that "2000 nT" needs. A line with a single range name therefore gives
    // a single find.
    int found = -1;
    for (int i = 0; i < int(RangeNames.size()); ++i)
        if (line.contains(QLatin1String(RangeNames[i]), Qt::CaseInsensitive))
            found = i;
    return found;
}

int RecordingFile::filterIndexIn(const QString& line, const QStringList& broadbandNames) {
    int found = -1;
    for (int i = 0; i < int(FilterNames.size()); ++i)
        if (line.contains(QLatin1String(FilterNames[i]), Qt::CaseInsensitive))
            found = i;
    // Checked last, so a broadband name found in the line wins over the fixed filter names. Empty
    // names are skipped because every line contains the empty text.
    for (const QString& name : broadbandNames)
        if (!name.isEmpty() && line.contains(name, Qt::CaseInsensitive))
            found = 3;
    return found;
}

int RecordingFile::intervalIndexFor(qint64 chartCapacity) {
    // Compares the full 64-bit number, so a huge chart width cannot be narrowed into one of the
    // three valid ones.
    switch (chartCapacity) {
    case 60:
        return 0;
    case 300:
        return 1;
    case 600:
        return 2;
    default:
        return -1;
    }
}

namespace {

// The line that begins at `pos`: where it ends (at CR, LF or the end of the bytes) and where
// the next one begins (after CR, LF or CR LF).
struct LineSpan {
    qsizetype end;
    qsizetype next;
};

// For "a\r\nb" and pos 0 the line ends at 1 and the next begins at 3. When no line end follows,
// `end` is the size of the bytes and `next` lies one beyond it, so callers must limit `next`
// before they use it as an offset.
LineSpan lineFrom(QByteArrayView bytes, qsizetype pos) {
    const qsizetype n = bytes.size();
    qsizetype end = pos;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    qsizetype next = end + 1;
    if (end < n && bytes[end] == '\r' && next < n && bytes[next] == '\n')
        ++next;
    return {end, next};
}

} // namespace

// Checks from the general to the particular: enough lines, both separators, the last index, the
// chart width. The first check that fails sets the error and returns with headerRead still false;
// the header's fields are filled only after all have passed.
RecordingFileRead RecordingFile::parseHeader(QByteArrayView bytes, const QString& fileName,
                                             const QStringList& broadbandNames,
                                             qsizetype* samplesOffset) {
    RecordingFileRead r;
    QStringList lines;
    const char* const base = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    // An empty line counts as a line, but a line end at the very end of the bytes does not open
    // another one.
    while (lines.size() < HeaderLineCount && pos < n) {
        const LineSpan line = lineFrom(bytes, pos);
        lines << Cp1252::decode(QByteArray(base + pos, line.end - pos));
        pos = line.next;
    }
    // If the last line has no line end, `next` points one past the bytes; the limit makes the
    // offset usable as an empty rest.
    pos = std::min(pos, n);
    // Set before any check, so the caller gets an offset even when the header is refused.
    if (samplesOffset)
        *samplesOffset = pos;

    if (lines.size() < HeaderLineCount) {
        r.error = errorAt(
            fileName, int(lines.size()) + 1,
            lines.isEmpty()
                ? LangText(268, QStringLiteral("the file is empty"))
                : LangText(269,
                           QStringLiteral("not a recording file: it ends after %1 "
                                          "lines, within the %2 header lines"),
                           {QString::number(lines.size()), QString::number(HeaderLineCount)}));
        return r;
    }
    for (const int separator : {FirstSeparator, SecondSeparator}) {
        if (!isSeparatorLine(lines[separator - 1])) {
            r.error = errorAt(fileName, separator,
                              LangText(270, QStringLiteral("not a recording file: the line is "
                                                           "not the separator line "
                                                           "\"-------------\"")));
            return r;
        }
    }
    const std::optional<qint64> last = labelledNumber(lines[LastIndexLine - 1]);
    if (!last) {
        r.error = errorAt(
            fileName, LastIndexLine,
            LangText(271, QStringLiteral("the index of the last sample cannot be read from \"%1\""),
                     {excerpt(numberPart(lines[LastIndexLine - 1]))}));
        return r;
    }
    // -1 is allowed: it stands for a recording without samples, and namedSamples then becomes 0.
    if (*last < -1) {
        r.error =
            errorAt(fileName, LastIndexLine,
                    LangText(272, QStringLiteral("the index of the last sample, %1, is negative"),
                             {QString::number(*last)}));
        return r;
    }
    const std::optional<qint64> capacity = labelledNumber(lines[CapacityLine - 1]);
    // An unreadable number and a width outside the three known ones both end as -1 and share one
    // message. Past this check `capacity` surely holds a value, which the assignment to
    // chartCapacity relies on.
    r.intervalIndex = capacity ? intervalIndexFor(*capacity) : -1;
    if (r.intervalIndex < 0) {
        r.error = errorAt(
            fileName, CapacityLine,
            LangText(273, QStringLiteral("the chart width \"%1\" is none of 60, 300 and 600"),
                     {excerpt(numberPart(lines[CapacityLine - 1]))}));
        return r;
    }

    RecordingHeader& h = r.header;
    h.title = valueOf(lines[TitleLine - 1]);
    h.start = valueOf(lines[StartLine - 1]);
    h.elapsed = valueOf(lines[ElapsedLine - 1]);
    h.operatorName = valueOf(lines[OperatorLine - 1]);
    h.location = valueOf(lines[LocationLine - 1]);
    h.comment = valueOf(lines[CommentLine - 1]);
    h.range = valueOf(lines[RangeLine - 1]);
    h.filter = valueOf(lines[FilterLine - 1]);
    // Up to 12 digits get through labelledNumber, more than qint32 can hold. A last index of
    // 3000000000 is stored as 2147483647, while namedSamples keeps 3000000001 for the messages.
    h.lastIndex = static_cast<qint32>(std::min<qint64>(*last, std::numeric_limits<qint32>::max()));
    r.namedSamples = *last + 1;
    h.chartCapacity = static_cast<qint32>(*capacity);
    // Searches the whole line, label included, and not just the value. A range or filter that is
    // not recognised leaves -1 and is no error.
    r.rangeIndex = rangeIndexIn(lines[RangeLine - 1]);
    r.filterIndex = filterIndexIn(lines[FilterLine - 1], broadbandNames);
    r.headerRead = true;
    return r;
}

namespace {

// How many samples may go into the buffer: as many as wanted, but no more than it holds. A
// negative number means "until the end" and allows the full buffer.
int samplesToTake(qint64 wanted) {
    return wanted < 0 ? SampleBuffer::Size
                      : static_cast<int>(std::min<qint64>(wanted, SampleBuffer::Size));
}

} // namespace

void RecordingFile::parseSamples(QByteArrayView bytes, qsizetype offset, int firstLine,
                                 qint64 wanted, const QString& fileName, SampleBuffer& into,
                                 RecordingFileRead& r) {
    const SampleLines::Result s = SampleLines::parse(bytes, offset, samplesToTake(wanted), into);
    settleSamples(s, s.next < bytes.size(), firstLine, wanted, fileName, into, r);
}

// Works through the outcomes in order of weight: a damaged line, then an early end, then too many
// samples. Only the first that applies is reported, and the samples read before it stay in the
// buffer in each case.
void RecordingFile::settleSamples(const SampleLines::Result& s, bool moreAfter, int firstLine,
                                  qint64 wanted, const QString& fileName, SampleBuffer& into,
                                  RecordingFileRead& r) {
    const bool untilEnd = wanted < 0;
    const int take = samplesToTake(wanted);
    // Done before any return, so samples left from an earlier recording never remain behind the
    // new ones.
    into.clearFrom(s.count);
    r.samples = s.count;
    r.tornLastLine = s.torn;
    if (!s.problem.isEmpty()) {
        // badLine counts from the first sample line, beginning at 0; adding firstLine gives the
        // line number in the file.
        r.error = errorAt(fileName, firstLine + s.badLine, s.problem);
        return;
    }
    if (s.ended) {
        if (!untilEnd)
            r.error = errorAt(
                fileName, firstLine + s.count,
                LangText(274, QStringLiteral("the file ends after %1 samples; line %2 names %3"),
                         {QString::number(s.count), QString::number(LastIndexLine),
                          QString::number(wanted)}));
        return;
    }
    // The buffer is full here, so whatever still follows is reported at the first line that was
    // not taken.
    if (untilEnd) {
        if (moreAfter)
            r.error = errorAt(fileName, firstLine + s.count,
                              LangText(275,
                                       QStringLiteral("a recording holds at most %1 samples; the "
                                                      "lines from here on were not read"),
                                       {QString::number(SampleBuffer::Size)}));
    } else if (wanted > take) {
        r.error = errorAt(fileName, LastIndexLine,
                          LangText(276,
                                   QStringLiteral("the line names %1 samples, more than the %2 a "
                                                  "recording holds; the first %2 were read"),
                                   {QString::number(wanted), QString::number(SampleBuffer::Size)}));
    }
}

RecordingFileRead RecordingFile::parse(QByteArrayView bytes, const QString& fileName,
                                       SampleBuffer& into, const QStringList& broadbandNames) {
    qsizetype offset = 0;
    RecordingFileRead r = parseHeader(bytes, fileName, broadbandNames, &offset);
    // With a refused header neither the count nor the offset can be relied on, so the buffer is
    // not touched.
    if (r.headerRead)
        parseSamples(bytes, offset, FirstSampleLine, r.namedSamples, fileName, into, r);
    return r;
}

namespace {

// Where the header's lines end, once the bytes hold all of them and the end of the last is
// certain (a CR may yet be followed by its LF).
bool holdsHeader(QByteArrayView bytes) {
    qsizetype pos = 0;
    for (int k = 0; k < RecordingFormat::HeaderLineCount; ++k) {
        const LineSpan line = lineFrom(bytes, pos);
        // Either the line's end has not come yet, or it is a CR at the very end of the held bytes.
        // Taking that CR as complete would make an LF in the next piece look like an additional
        // empty line.
        if (line.end >= bytes.size() || (bytes[line.end] == '\r' && line.end + 1 >= bytes.size()))
            return false;
        pos = line.next;
    }
    return true;
}

} // namespace

RecordingFileRead RecordingFile::read(const QString& path, SampleBuffer& into,
                                      const QStringList& broadbandNames, qint64 pieceBytes) {
    RecordingFileRead r;
    PieceReader file;
    // An error from open() ends the call before the buffer is touched.
    if ((r.error = file.open(path, MaxBytes, pieceBytes)))
        return r;
    const QString fileName = QDir::toNativeSeparators(path);
    // The header's lines are looked for only once enough line ends have come: a file of one
    // endless line is read through once, not once per piece.
    while (!(file.holdsLineEnds(HeaderLineCount) && holdsHeader(file.held())) && file.readMore()) {
    }
    // The loop above also stops when nothing more can be read. A read error is returned here; a
    // file that is merely too short goes on to parseHeader, which names the absent line.
    if (file.error()) {
        r.error = file.error();
        return r;
    }
    qsizetype offset = 0;
    // Replaces the whole result, so nothing may be stored in `r` before this point except an error
    // that returns at once.
    r = parseHeader(file.held(), fileName, broadbandNames, &offset);
    if (!r.headerRead)
        return r;

    // The sample lines piece by piece, each time the complete lines held.
    const qint64 wanted = r.namedSamples;
    const int take = samplesToTake(wanted);
    SampleLines::Result all;
    for (;;) {
        const qsizetype complete = file.completeLines();
        // Parses when a complete line beyond the offset is held. At the end of the file it runs
        // even without one, because only this branch can finish the loop there.
        if (complete > offset || file.atEnd()) {
            // The limit shrinks by the samples already taken, and the last argument lets this
            // piece continue in the buffer where the one before stopped.
            const SampleLines::Result s = SampleLines::parse(file.held().first(complete), offset,
                                                             take - all.count, into, all.count);
            if (!s.problem.isEmpty()) {
                all.badLine = all.count + s.badLine;
                all.problem = s.problem;
                all.torn = s.torn;
            }
            all.count += s.count;
            offset = s.next;
            // Tested before the end of the file, so a recording that is complete exactly at its
            // end does not count as ended early.
            if (!s.problem.isEmpty() || all.count >= take)
                break;
            if (file.atEnd()) {
                all.ended = true;
                break;
            }
        }
        // Drops the bytes already parsed, the first time the header too, so that what remains
        // begins at 0 and the memory held does not grow with the file.
        file.consume(offset);
        offset = 0;
        // A false result without an error is no reason to stop here: the next turn sees atEnd()
        // and handles the remaining bytes.
        if (!file.readMore() && file.error())
            break;
    }
    // The read error is reported in place of settleSamples' checks. The samples taken before it
    // are kept and the rest of the buffer is cleared.
    if (file.error()) {
        into.clearFrom(all.count);
        r.samples = all.count;
        r.error = file.error();
        return r;
    }
    // Whether anything follows the lines taken: held bytes, or more in the file.
    const bool moreAfter = offset < file.held().size() || (!file.atEnd() && file.readMore());
    settleSamples(all, moreAfter, FirstSampleLine, wanted, fileName, into, r);
    return r;
}

QByteArray RecordingFile::compose(const QStringList& headerLines, const SampleBuffer& samples,
                                  int count) {
    QByteArray out = TextFile::encodeLines(headerLines);
    // A count outside the buffer is limited, so at() gets only valid indexes; a negative one gives
    // a file with the header alone.
    count = std::clamp(count, 0, SampleBuffer::Size);
    // Only reserves memory to spare repeated growth; longer lines still fit.
    out.reserve(out.size() + qsizetype(count) * 72);
    for (int i = 0; i < count; ++i)
        SampleLines::append(out, samples.at(i));
    return out;
}

// Takes the first 15 lines of the header file, puts the note's three values in, and copies the
// data file's bytes after its first line unchanged, without parsing them. `out` is written only
// when both files could be read, so on an error it keeps what it held.
std::optional<FileError> RecordingFile::composeFromBuffer(const BufferFiles& buffer,
                                                          const RecordingNote& note,
                                                          QByteArray& out) {
    const ByteFile::Read header = ByteFile::read(buffer.headerPath(), MaxBytes);
    if (!header.ok())
        return header.error;
    QStringList lines = TextFile::splitLines(header.bytes);
    if (lines.size() < HeaderLineCount)
        return FileError::at(QDir::toNativeSeparators(buffer.headerPath()), int(lines.size()) + 1,
                             LangText(277,
                                      QStringLiteral("the buffer header file ends after %1 lines"),
                                      {QString::number(lines.size())}));
    lines.resize(HeaderLineCount);
    lines[OperatorLine - 1] =
        RecordingFormat::withValue(lines[OperatorLine - 1], note.operatorName);
    lines[LocationLine - 1] = RecordingFormat::withValue(lines[LocationLine - 1], note.location);
    lines[CommentLine - 1] = RecordingFormat::withValue(lines[CommentLine - 1], note.comment);

    const ByteFile::Read data = ByteFile::read(buffer.dataPath(), MaxBytes);
    if (!data.ok())
        return data.error;
    // The data file's first line holds the column heads, which line 15 already has.
    const QByteArray& d = data.bytes;
    // Steps over the first line and a single line end, be it CR, LF or CR LF: for "T\r\n1" start
    // becomes 3. A data file without any line end leaves start at its size, and no samples are
    // appended.
    qsizetype start = 0;
    while (start < d.size() && d[start] != '\r' && d[start] != '\n')
        ++start;
    if (start < d.size() && d[start] == '\r')
        ++start;
    if (start < d.size() && d[start] == '\n')
        ++start;
    out = TextFile::encodeLines(lines);
    out.append(d.constData() + start, d.size() - start);
    return std::nullopt;
}

// `note` goes only into the copy of the buffer files. When memory serves, the note's texts are
// whatever `headerLines` already holds, so the caller must have put them there.
RecordingFile::SaveResult RecordingFile::save(const QString& path, const BufferFiles* buffer,
                                              const RecordingNote& note,
                                              const QStringList& headerLines,
                                              const SampleBuffer& samples, int count) {
    SaveResult result;
    QByteArray bytes;
    // Buffer files that cannot be read hold nothing that memory does not: memory then serves.
    result.fromBuffer = buffer && !composeFromBuffer(*buffer, note, bytes);
    if (!result.fromBuffer)
        bytes = compose(headerLines, samples, count);
    // The result's error speaks of this write alone; a failure to read the buffer files shows only
    // in fromBuffer being false.
    result.error = ByteFile::write(path, bytes);
    return result;
}

} // namespace orma
