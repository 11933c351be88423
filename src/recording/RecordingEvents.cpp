/*
 * Stores the events of a recording in a text file beside it and reads them back, checked against
 * the number of samples. Writing goes from the list through lines() to writeOrRemove(), reading
 * from read() through parse() to insert(); cleanText() is applied both ways, so a text cannot
 * break the form of one event per line. keepUnreadable() makes the same read as a trial and has a
 * failing file renamed. It must run before write(), which replaces or removes whatever file is
 * there.
 */
#include "recording/RecordingEvents.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace orma::RecordingEvents {

QString sidecarPath(const QString& recordingPath) {
    return recordingPath + QStringLiteral(".events");
}

QString cleanText(const QString& text) {
    QString t = text;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    // Runs of blanks are collapsed before the cut, so they do not use up the permitted length.
    return t.simplified().left(MaxTextLength);
}

// The list must be sorted already. upper_bound finds the place behind equal samples: with 3, 7, 7
// a new 7 goes to the end and a 5 to index 1.
void insert(QList<RecordingEvent>& events, const RecordingEvent& event) {
    const auto at =
        std::upper_bound(events.begin(), events.end(), event.sample,
                         [](int sample, const RecordingEvent& e) { return sample < e.sample; });
    events.insert(at, {event.sample, cleanText(event.text)});
}

QStringList lines(const QList<RecordingEvent>& events) {
    QStringList out;
    // The text is filled in last, so a "%1" typed by the user is not taken for a placeholder.
    for (const RecordingEvent& e : events)
        out << QStringLiteral("%1\t%2").arg(e.sample).arg(cleanText(e.text));
    return out;
}

RecordingEventsRead parse(const QStringList& lines, int samples, const QString& fileName) {
    RecordingEventsRead result;
    QList<RecordingEvent> events;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Skipped lines still count in i, so an error names the true line of the file.
        if (lines[i].isEmpty())
            continue;
        const qsizetype tab = lines[i].indexOf(QLatin1Char('\t'));
        bool ok = false;
        // Without a TAB, or with nothing before it, ok stays false and the line is refused. With
        // 100 samples, 99 is the highest number accepted.
        const int sample = tab > 0 ? lines[i].left(tab).toInt(&ok) : 0;
        if (!ok || sample < 0 || sample >= samples) {
            // Half a list would put events at the wrong moments without saying so.
            result.error = FileError::at(
                fileName, static_cast<int>(i + 1),
                LangText(596, QStringLiteral("needs a sample number 0 to %1, a TAB and a text"),
                         {QString::number(samples - 1)}));
            return result;
        }
        // Lines may come in any order, since insert() sorts them. Further TABs in the text become
        // blanks there.
        insert(events, {sample, lines[i].mid(tab + 1)});
    }
    result.events = events;
    return result;
}

RecordingEventsRead read(const QString& recordingPath, int samples) {
    const QString path = sidecarPath(recordingPath);
    if (!QFileInfo::exists(path))
        return {};
    const TextLines file = TextFile::read(path, 1024 * 1024);
    if (!file.ok()) {
        RecordingEventsRead r;
        r.error = file.error;
        return r;
    }
    return parse(file.lines, samples, QDir::toNativeSeparators(path));
}

std::optional<FileError> writeOrRemove(const QString& sidecar, const QStringList& lines,
                                       const LangText& cannotRemove) {
    if (lines.isEmpty()) {
        // What an earlier recording under the same name had must not come back with this one.
        if (QFileInfo::exists(sidecar) && !QFile::remove(sidecar))
            return FileError::at(QDir::toNativeSeparators(sidecar), 0, cannotRemove);
        return std::nullopt;
    }
    return TextFile::write(sidecar, lines);
}

// An empty list gives no lines, which makes writeOrRemove() delete the file instead of writing it.
std::optional<FileError> write(const QString& recordingPath, const QList<RecordingEvent>& events) {
    return writeOrRemove(sidecarPath(recordingPath), lines(events),
                         LangText(597, QStringLiteral("an old event file cannot be removed")));
}

// The trial includes the sample range, so a well-formed file can fail too: an event at sample 150
// gets it moved when the recording has 100 samples.
KeptSidecar keepUnreadable(const QString& recordingPath, int samples) {
    const QString path = sidecarPath(recordingPath);
    // Only a file: anything else in its place is refused by the write, as before.
    if (!QFileInfo(path).isFile() || !read(recordingPath, samples).error)
        return {};
    return moveAside(path);
}

KeptSidecar moveAside(const QString& path) {
    QString aside = path + QStringLiteral(".damaged");
    // Tries names until one is free: with ".damaged" and ".damaged-2" taken, it ends at
    // ".damaged-3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1").arg(n);
    // On failure the file is still in its old place and keptAs is empty, so look at the error
    // before writing there.
    if (!QFile::rename(path, aside))
        return {QString(), FileError::at(QDir::toNativeSeparators(path), 0,
                                         LangText(742, QStringLiteral("cannot be moved to %1"),
                                                  {QDir::toNativeSeparators(aside)}))};
    return {aside, std::nullopt};
}

} // namespace orma::RecordingEvents
