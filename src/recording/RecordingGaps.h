#pragma once

#include "base/FilledSpan.h"
#include "common/FileError.h"
#include "recording/RecordingEvents.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

class SampleBuffer;

struct RecordingGapsRead {
    QList<FilledSpan> spans; // ascending, apart; empty when there is no sidecar
    std::optional<FileError> error;
};

// The seconds of a recording that were filled with the last usable value live beside it in
// "<recording file>.gaps", as its events do in ".events": Windows-1252, CR LF, one span a line
// "FIRST<TAB>LAST" (sample indexes, both included). Without filled seconds there is no file.
namespace RecordingGaps {

QString sidecarPath(const QString& recordingPath);

// Marks sample `index` as filled; spans stay ascending, and touching ones become one.
void mark(QList<FilledSpan>& spans, int index);
bool isFilled(const QList<FilledSpan>& spans, int index);
// Filled seconds among samples first .. last.
qint64 countIn(const QList<FilledSpan>& spans, int first, int last);
qint64 total(const QList<FilledSpan>& spans);
// The spans that reach into samples 0 .. count - 1, cut at its end.
QList<FilledSpan> within(const QList<FilledSpan>& spans, int count);

QStringList lines(const QList<FilledSpan>& spans);

// How a span beyond the recording's samples is taken: as damage (a saved recording and its
// marks are written together), or cut off (the buffer files' marks may be a second ahead of
// the samples a crash left on the disk).
enum class Beyond { Damage, Cut };
// `samples` is the recording's sample count. A line that is not two sample numbers, a span
// whose first sample comes after its last, one beyond the recording or one overlapping another
// is an error naming the line, and no span is kept: half a list would pass filled seconds off
// as readings. A missing sidecar is no error.
RecordingGapsRead parse(const QStringList& lines, int samples, const QString& fileName,
                        Beyond beyond = Beyond::Damage);
RecordingGapsRead read(const QString& recordingPath, int samples, Beyond beyond = Beyond::Damage);
// Writes the sidecar, or removes a stale one when nothing is filled.
std::optional<FileError> write(const QString& recordingPath, const QList<FilledSpan>& spans);

// Before a save writes or removes the sidecar of `recordingPath`: one there that cannot be read
// for `samples` samples is moved to a free name beside it ("….gaps.damaged", ...), as the
// events' sidecar is, never deleted.
RecordingEvents::KeptSidecar keepUnreadable(const QString& recordingPath, int samples);

// "12:03:10–12:03:24 (15 s)" for each span, in `pattern` (%1 first time, %2 last, %3 seconds).
QStringList spanTexts(const QList<FilledSpan>& spans, const SampleBuffer& samples, int count,
                      const QString& pattern);

} // namespace RecordingGaps

} // namespace orma
