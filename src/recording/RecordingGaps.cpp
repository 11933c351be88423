/*
 * Keeps track of which samples of a recording were filled in, as spans of sample numbers with both
 * ends included, and stores them as text in a file beside the recording. The spans are kept in
 * ascending order, without overlaps and with neighbours joined; mark preserves this and parse
 * establishes it anew for whatever order a file has. isFilled and mark search by halves and give
 * wrong answers on an unsorted list.
 */
#include "recording/RecordingGaps.h"

#include "base/SampleBuffer.h"
#include "common/TextFile.h"
#include "recording/RecordingFormat.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace orma::RecordingGaps {

namespace {

// A sample number as the file holds it: digits only, so "3.5", "-1" or "0x10" are no span.
std::optional<int> sampleNumber(QStringView text) {
    // Nine digits at most, 999999999, always fit an int, so toInt() cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}

FileError lineError(const QString& fileName, qsizetype index, const LangText& reason) {
    // The index counts from 0, the line in the message from 1.
    return FileError::at(fileName, static_cast<int>(index + 1), reason);
}

} // namespace

QString sidecarPath(const QString& recordingPath) {
    return recordingPath + QStringLiteral(".gaps");
}

// Adds one sample: it is already covered, extends a span at its end or its start, joins two spans,
// or becomes a span of its own. Negative indexes are ignored, and marking a sample twice changes
// nothing.
void mark(QList<FilledSpan>& spans, int index) {
    if (index < 0)
        return;
    // The first span that ends at or after the sample before this one.
    auto at = std::lower_bound(spans.begin(), spans.end(), index - 1,
                               [](const FilledSpan& s, int i) { return s.last < i; });
    if (at != spans.end() && at->first <= index && index <= at->last)
        return;
    // With spans 3-5 and 7-9, marking 6 finds 3-5, extends it to 3-6, sees that the next span
    // starts at 7 and joins both to 3-9. Without that last step two touching spans would remain.
    if (at != spans.end() && at->last == index - 1) {
        at->last = index;
        const auto next = at + 1;
        if (next != spans.end() && next->first == index + 1) {
            at->last = next->last;
            spans.erase(next);
        }
        return;
    }
    // No span before this one can touch the index, since the search would have found that one
    // first. Marking 6 with only 7-9 present gives 6-9.
    if (at != spans.end() && at->first == index + 1) {
        at->first = index;
        return;
    }
    // `at` is the first span behind the index, or the end of the list, so inserting before it
    // keeps the order.
    spans.insert(at, FilledSpan{index, index});
}

bool isFilled(const QList<FilledSpan>& spans, int index) {
    // Finds the first span that does not end before the index; if that one starts after it, the
    // index lies in a gap.
    const auto at = std::lower_bound(spans.begin(), spans.end(), index,
                                     [](const FilledSpan& s, int i) { return s.last < i; });
    return at != spans.end() && at->first <= index;
}

qint64 countIn(const QList<FilledSpan>& spans, int first, int last) {
    qint64 n = 0;
    for (const FilledSpan& s : spans) {
        // Cuts the span to the range asked for: 5-9 within 8 to 20 leaves 8-9, which counts 2. A
        // span outside the range ends with `from` above `to` and adds nothing.
        const int from = std::max(s.first, first);
        const int to = std::min(s.last, last);
        if (from <= to)
            n += to - from + 1;
    }
    return n;
}

qint64 total(const QList<FilledSpan>& spans) {
    qint64 n = 0;
    for (const FilledSpan& s : spans)
        n += s.seconds();
    return n;
}

// `count` is a number of samples, so the last one allowed is count - 1. With 10 samples 8-12
// becomes 8-9, and 10-12 is dropped.
QList<FilledSpan> within(const QList<FilledSpan>& spans, int count) {
    QList<FilledSpan> out;
    for (const FilledSpan& s : spans)
        if (s.first < count)
            out << FilledSpan{s.first, std::min(s.last, count - 1)};
    return out;
}

QStringList lines(const QList<FilledSpan>& spans) {
    QStringList out;
    for (const FilledSpan& s : spans)
        out << QStringLiteral("%1\t%2").arg(s.first).arg(s.last);
    return out;
}

// Stops at the first faulty line. The spans are handed over only at the very end, so a result with
// an error holds none of them.
RecordingGapsRead parse(const QStringList& lines, int samples, const QString& fileName,
                        Beyond beyond) {
    RecordingGapsRead result;
    // The line travels with its span, because after sorting the position no longer tells where it
    // stood in the file.
    struct Read {
        FilledSpan span;
        qsizetype line = 0;
    };
    QList<Read> read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line with one field or with three fails in the same way as one whose fields are no
        // numbers.
        const auto first = fields.size() == 2 ? sampleNumber(fields[0].trimmed()) : std::nullopt;
        const auto last = fields.size() == 2 ? sampleNumber(fields[1].trimmed()) : std::nullopt;
        if (!first || !last) {
            result.error = lineError(
                fileName, i,
                LangText(804, QStringLiteral("needs two sample numbers, FIRST<TAB>LAST")));
            return result;
        }
        if (*first > *last) {
            result.error = lineError(
                fileName, i,
                LangText(805, QStringLiteral("the first sample %1 comes after the last, %2"),
                         {QString::number(*first), QString::number(*last)}));
            return result;
        }
        // With 100 samples and a `beyond` other than Damage, 95-110 is cut to 95-99 and 100-110 is
        // skipped.
        if (*last >= samples) {
            if (beyond == Beyond::Damage) {
                result.error = lineError(
                    fileName, i,
                    LangText(806,
                             QStringLiteral("names sample %1, beyond the recording's %2 samples"),
                             {QString::number(*last), QString::number(samples)}));
                return result;
            }
            // Seconds a crash took with it: their marks go with them.
            if (*first < samples)
                read << Read{{*first, samples - 1}, i};
            continue;
        }
        read << Read{{*first, *last}, i};
    }
    // A file edited by hand may list its spans in any order; two that share a second may not.
    std::stable_sort(read.begin(), read.end(),
                     [](const Read& a, const Read& b) { return a.span.first < b.span.first; });
    QList<FilledSpan> spans;
    for (qsizetype k = 0; k < read.size(); ++k) {
        // Comparing neighbours is enough once the spans are sorted by start. An equal start counts
        // as an overlap too, so a span listed twice is refused.
        if (k > 0 && read[k].span.first <= read[k - 1].span.last) {
            // Sorting may have swapped the two, so their line numbers decide: the message stands
            // at the line further down and names the one above it.
            const Read& later = read[k].line > read[k - 1].line ? read[k] : read[k - 1];
            const Read& earlier = read[k].line > read[k - 1].line ? read[k - 1] : read[k];
            result.error = lineError(fileName, later.line,
                                     LangText(807, QStringLiteral("overlaps the span of line %1"),
                                              {QString::number(earlier.line + 1)}));
            return result;
        }
        // Joins spans that touch, such as 3-5 and 6-9 to 3-9, as mark would have done.
        if (!spans.isEmpty() && spans.last().last + 1 == read[k].span.first)
            spans.last().last = read[k].span.last;
        else
            spans << read[k].span;
    }
    result.spans = spans;
    return result;
}

RecordingGapsRead read(const QString& recordingPath, int samples, Beyond beyond) {
    const QString path = sidecarPath(recordingPath);
    // A recording without such a file simply has no filled samples; that is no error.
    if (!QFileInfo::exists(path))
        return {};
    const TextLines file = TextFile::read(path, 4 * 1024 * 1024);
    if (!file.ok()) {
        RecordingGapsRead r;
        r.error = file.error;
        return r;
    }
    return parse(file.lines, samples, QDir::toNativeSeparators(path), beyond);
}

std::optional<FileError> write(const QString& recordingPath, const QList<FilledSpan>& spans) {
    return RecordingEvents::writeOrRemove(
        sidecarPath(recordingPath), lines(spans),
        LangText(808, QStringLiteral("an old file of filled seconds cannot be removed")));
}

RecordingEvents::KeptSidecar keepUnreadable(const QString& recordingPath, int samples) {
    const QString path = sidecarPath(recordingPath);
    // Acts only on an existing regular file that read() refuses; a readable one stays where it is.
    // `beyond` is not passed, so its default decides whether spans past `samples` count as an
    // error.
    if (!QFileInfo(path).isFile() || !read(recordingPath, samples).error)
        return {};
    return RecordingEvents::moveAside(path);
}

QStringList spanTexts(const QList<FilledSpan>& spans, const SampleBuffer& samples, int count,
                      const QString& pattern) {
    QStringList out;
    // within() cuts the spans first, so both look-ups stay below `count`, and a span cut short
    // shows the time of the last sample that is left.
    for (const FilledSpan& s : within(spans, count))
        out << fillPlaceholders(pattern, {RecordingFormat::clockText(samples.at(s.first).Time),
                                          RecordingFormat::clockText(samples.at(s.last).Time),
                                          QString::number(s.seconds())});
    return out;
}

} // namespace orma::RecordingGaps
