#include "recording/RecordingRecovery.h"

#include "base/AppHelpers.h"
#include "base/SampleBuffer.h"
#include "common/TextFile.h"
#include "recording/BufferFiles.h"
#include "recording/ByteFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace orma {

namespace {

// What tells the buffer's recording from any other: its start and settings as the header file
// names them, and the data file's first sample line, besides its size and count. Two
// recordings of the same length are never taken for one another.
struct BufferState {
    qint64 dataBytes = 0;
    QString start;
    QString range;
    QString filter;
    QString firstSample;
    int samples = 0;
    bool headerLost = false;
};

// Offset of the data file's second line: its first holds the column heads.
qsizetype afterFirstLine(const QByteArray& d) {
    qsizetype i = 0;
    while (i < d.size() && d[i] != '\r' && d[i] != '\n')
        ++i;
    if (i < d.size() && d[i] == '\r')
        ++i;
    if (i < d.size() && d[i] == '\n')
        ++i;
    return i;
}

QByteArray firstSampleLine(const QByteArray& d) {
    const qsizetype from = afterFirstLine(d);
    qsizetype to = from;
    while (to < d.size() && d[to] != '\r' && d[to] != '\n')
        ++to;
    return d.mid(from, to - from);
}

// Time of the first sample line, the only start the data file knows.
QString firstSampleTime(const QByteArray& d) {
    return QString::fromLatin1(firstSampleLine(d).left(8)).trimmed();
}

// The header file, unless it is missing, empty or torn: then the data file alone is left.
std::optional<RecordingFileRead> readableHeader(const BufferFiles& files,
                                                const QStringList& broadbandNames) {
    const ByteFile::Read header = ByteFile::read(files.headerPath(), RecordingFile::MaxBytes);
    if (!header.ok())
        return std::nullopt;
    RecordingFileRead h = RecordingFile::parseHeader(
        header.bytes, QDir::toNativeSeparators(files.headerPath()), broadbandNames, nullptr);
    if (!h.headerRead)
        return std::nullopt;
    return h;
}

std::optional<BufferState> bufferState(const QString& folder) {
    if (folder.isEmpty())
        return std::nullopt;
    const BufferFiles files(folder);
    const ByteFile::Read data = ByteFile::read(files.dataPath(), RecordingFile::MaxBytes);
    if (!data.ok())
        return std::nullopt;
    const std::optional<RecordingFileRead> h = readableHeader(files, {});
    BufferState state;
    state.dataBytes = data.bytes.size();
    state.headerLost = !h;
    state.start = h ? h->header.start : firstSampleTime(data.bytes);
    if (h) {
        state.range = h->header.range.trimmed();
        state.filter = h->header.filter.trimmed();
    }
    state.firstSample = QString::fromLatin1(firstSampleLine(data.bytes)).simplified();
    // Complete lines only: a line cut short is not a sample.
    for (qsizetype i = afterFirstLine(data.bytes); i < data.bytes.size(); ++i)
        if (data.bytes[i] == '\n' ||
            (data.bytes[i] == '\r' && (i + 1 == data.bytes.size() || data.bytes[i + 1] != '\n')))
            ++state.samples;
    return state;
}

const QString SavedAs = QStringLiteral("saved");
const QString Discarded = QStringLiteral("discarded");

QString markerText(const BufferState& state) {
    return QStringList{
        QString::number(state.dataBytes), state.start, state.range, state.filter, state.firstSample,
        QString::number(state.samples)}
        .join(QLatin1Char('\t'));
}

// Marks of earlier versions name the size and start only.
QString oldMarkerText(const BufferState& state) {
    return QString::number(state.dataBytes) + QLatin1Char('\t') + state.start;
}

// The first line names the recording, the second what became of it.
bool marks(const QString& path, const BufferState& state) {
    if (path.isEmpty())
        return false;
    const TextLines marker = TextFile::read(path, 64 * 1024);
    if (!marker.ok() || marker.lines.isEmpty())
        return false;
    if (marker.lines[0] == markerText(state))
        return true;
    return marker.lines.size() == 1 && marker.lines[0] == oldMarkerText(state);
}

std::optional<FileError> writeMark(const QString& folder, const QStringList& lines) {
    const std::optional<BufferState> state = bufferState(folder);
    if (!state)
        return FileError::at(QDir::toNativeSeparators(folder), 0,
                             LangText(267, QStringLiteral("the buffer files cannot be read")));
    const QStringList text = QStringList{markerText(*state)} + lines;
    const std::optional<FileError> beside =
        TextFile::write(BufferFiles(folder).savedMarkerPath(), text);
    if (!beside)
        return std::nullopt;
    // A full or read-only data folder must not turn a saved recording into a lost one: the
    // mark goes where the program can still write.
    const QString elsewhere = RecordingRecovery::fallbackMarkPath(folder);
    if (elsewhere.isEmpty() || !QDir().mkpath(QFileInfo(elsewhere).absolutePath()))
        return beside;
    if (TextFile::write(elsewhere, text))
        return beside;
    return std::nullopt;
}

} // namespace

std::optional<RecordingRecovery::Offer> RecordingRecovery::pending(const QString& folder) {
    const std::optional<BufferState> state = bufferState(folder);
    if (!state || state->samples <= 0)
        return std::nullopt;
    if (marks(BufferFiles(folder).savedMarkerPath(), *state) ||
        marks(fallbackMarkPath(folder), *state))
        return std::nullopt;
    return Offer{state->start, state->samples, state->headerLost};
}

std::optional<FileError> RecordingRecovery::markSaved(const QString& folder, const QString& file) {
    return writeMark(folder, {SavedAs + QLatin1Char('\t') + QDir::toNativeSeparators(file)});
}

std::optional<FileError> RecordingRecovery::markDiscarded(const QString& folder) {
    return writeMark(folder, {Discarded});
}

QString RecordingRecovery::fallbackMarkPath(const QString& folder) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || base.isEmpty())
        return QString();
    // One mark per data folder, named so that any folder name makes a valid file name.
    const QByteArray key = QCryptographicHash::hash(
        QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toUtf8(), QCryptographicHash::Sha1);
    return QDir(base).filePath(QStringLiteral("marks/") + QString::fromLatin1(key.toHex()) +
                               QStringLiteral(".mark"));
}

RecordingFileRead RecordingRecovery::read(const QString& folder, SampleBuffer& into,
                                          const QStringList& broadbandNames) {
    const BufferFiles files(folder);
    RecordingFileRead r;
    const ByteFile::Read data = ByteFile::read(files.dataPath(), RecordingFile::MaxBytes);
    if (!data.ok()) {
        r.error = data.error;
        return r;
    }
    if (const std::optional<RecordingFileRead> h = readableHeader(files, broadbandNames)) {
        r = *h;
    } else {
        // A header lost to a full disk or a crash does not take the samples with it: they are
        // read without it, and start date, range and filter stay unknown.
        r.headerRead = true;
        r.headerLost = true;
        r.header.start = firstSampleTime(data.bytes);
    }
    // The data file is the truth about the samples: the header may name one more, written
    // just before the program stopped.
    RecordingFile::parseSamples(data.bytes, afterFirstLine(data.bytes), 2, -1,
                                QDir::toNativeSeparators(files.dataPath()), into, r);
    r.header.lastIndex = r.samples - 1;
    // So is the duration: one sample a second, the first at 00:00:00.
    r.header.elapsed = SecondsToClock(std::max(0, r.samples - 1));
    return r;
}

} // namespace orma
