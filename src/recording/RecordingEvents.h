#pragma once

#include "base/RecordingEvent.h"
#include "common/FileError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

struct RecordingEventsRead {
    QList<RecordingEvent> events; // sorted by sample; empty when there is no sidecar
    std::optional<FileError> error;
};

// The events of a recording live beside it in "<recording file>.events", so that the recording
// file keeps its own format: Windows-1252, CR LF, one event per line "SAMPLE<TAB>TEXT".
namespace RecordingEvents {

inline constexpr int MaxTextLength = 60;

QString sidecarPath(const QString& recordingPath);
// A text as it can be stored: no line breaks or TABs, blanks trimmed, at most MaxTextLength.
QString cleanText(const QString& text);
// Keeps the list sorted by sample; events at the same sample keep the order they were set in.
void insert(QList<RecordingEvent>& events, const RecordingEvent& event);

QStringList lines(const QList<RecordingEvent>& events);
// `samples` is the recording's sample count: an event beyond it is an error, as is any line
// that is not "SAMPLE<TAB>TEXT". A missing sidecar is no error (a recording without events).
RecordingEventsRead parse(const QStringList& lines, int samples, const QString& fileName);
RecordingEventsRead read(const QString& recordingPath, int samples);
// Writes the sidecar, or removes a stale one when there are no events.
std::optional<FileError> write(const QString& recordingPath, const QList<RecordingEvent>& events);

struct KeptSidecar {
    QString keptAs; // where an unreadable sidecar went; empty when none was in the way
    std::optional<FileError> error;
};
// Before a save writes or removes the sidecar of `recordingPath`: a sidecar there that cannot
// be read for a recording of `samples` samples held events nobody has seen, so it is moved to
// a free name beside it ("….events.damaged", "….events.damaged-2", ...), never deleted.
KeptSidecar keepUnreadable(const QString& recordingPath, int samples);

// Shared by the sidecars of a recording: `sidecar` moved to its free "….damaged" name.
KeptSidecar moveAside(const QString& sidecar);
// `lines` written as the sidecar; none: a sidecar there removed (`cannotRemove` when it stays).
std::optional<FileError> writeOrRemove(const QString& sidecar, const QStringList& lines,
                                       const LangText& cannotRemove);

} // namespace RecordingEvents

} // namespace orma
