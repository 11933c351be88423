/*
 * Mirrors the samples in memory to the header and data files, and remembers what it wrote so that
 * later calls can tell whether the files are still its own. startDataFile and rewriteDataFile set
 * the sample and byte counts, appendSamples adds to them, and holds compares them with the disk. A
 * failed data write or a new folder resets the counts to -1, and the next append then rewrites the
 * whole file. The header is tracked apart from this, through the bytes last written.
 */
#include "recording/BufferFiles.h"

#include "base/SampleBuffer.h"
#include "common/Cp1252.h"
#include "common/DiskWrite.h"
#include "common/FileKind.h"
#include "common/TextFile.h"
#include "recording/RecordingFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace orma {

const QString BufferFiles::HeaderFileName = QStringLiteral("~H0000.TMP");
const QString BufferFiles::DataFileName = QStringLiteral("~A0000.TMP");
const QString BufferFiles::SavedMarkerFileName = QStringLiteral("~S0000.TMP");

QStringList BufferFiles::removeInterruptedWrites(const QString& folder) {
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    const QDir dir(folder);
    // A replace writes "NAME.XXXXXX" beside NAME: six letters or digits, nothing more.
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QStringList buffers{HeaderFileName, DataFileName, SavedMarkerFileName};
        const bool leftover =
            std::any_of(buffers.begin(), buffers.end(), [&name](const QString& buffer) {
                // For "~H0000.TMP.a1B2c3" the rest is ".a1B2c3", which matches; for "~H0000.TMP"
                // itself the rest is empty, so the live file stays.
                return name.startsWith(buffer) && suffix.match(name.mid(buffer.size())).hasMatch();
            });
        if (leftover && FileKind::of(dir.filePath(name)) == FileKind::Kind::Regular &&
            QFile::remove(dir.filePath(name)))
            removed << name;
    }
    return removed;
}

namespace {

// Has to agree with the bytes TextFile::write puts on the disk, because holds and appendSamples
// compare the sum with the file's size: 20 encoded bytes count as 22.
qint64 encodedSize(const QString& line) {
    return Cp1252::encode(line).size() + 2; // CR LF
}

// Whether two headers differ in the duration and the last index only: the lines of both by
// their place in the header.
bool progressOnly(const QByteArray& before, const QByteArray& after) {
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    // Lines are compared by position, so with a line more or less the positions would no longer
    // match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && i != RecordingFormat::DurationLine &&
            i != RecordingFormat::LastIndexLine)
            return false;
    return true;
}

} // namespace

BufferFiles::BufferFiles(QString folder) : folder_(std::move(folder)) {}

// The counts and the header bytes describe files in the old folder. Dropping them makes the next
// append rewrite the data file and the next header write replace the header.
void BufferFiles::setFolder(const QString& folder) {
    folder_ = folder;
    forget();
    headerWritten_.clear();
}

// Without a folder the path stays null, since QDir would take an empty folder for the current
// directory.
QString BufferFiles::headerPath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(HeaderFileName);
}

QString BufferFiles::dataPath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(DataFileName);
}

QString BufferFiles::savedMarkerPath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(SavedMarkerFileName);
}

// False also for a file with column heads only, as a count of 0 is refused. The cheap comparisons
// come first; the header's size is checked before its content is read.
bool BufferFiles::holds(int count) const {
    if (count <= 0 || samplesInFile_ != count)
        return false;
    const QFileInfo data(dataPath());
    if (!data.isFile() || data.size() != bytesInFile_)
        return false;
    // Count and size say nothing about whose samples they are: the header names the
    // recording's start and settings, and must be the one written here.
    QFile header(headerPath());
    if (headerWritten_.isEmpty() || !header.open(QIODevice::ReadOnly) ||
        header.size() != headerWritten_.size())
        return false;
    return header.readAll() == headerWritten_;
}

// -1 equals neither a real sample count nor a file size, so the comparisons in holds and
// appendSamples fail until a write succeeds.
void BufferFiles::forget() {
    samplesInFile_ = -1;
    bytesInFile_ = -1;
}

std::optional<FileError> BufferFiles::folderError(const QString& path) const {
    if (folder_.isEmpty())
        return FileError::at(QString(), 0, LangText(265, QStringLiteral("no data folder is set")));
    if (!QFileInfo(folder_).isDir())
        return FileError::at(QDir::toNativeSeparators(path), 0,
                             LangText(266, QStringLiteral("the folder %1 does not exist"),
                                      {QDir::toNativeSeparators(folder_)}));
    return std::nullopt;
}

std::optional<FileError> BufferFiles::startDataFile(const QString& columnHeads) {
    // Comes before any step that can fail, so an early return leaves the counts unknown instead of
    // describing the recording before.
    forget();
    if (auto error = folderError(dataPath()))
        return error;
    // Removed before the new data file is written: a stop between the two steps then leaves the
    // old recording without its marker, not the new one with it.
    QFile::remove(savedMarkerPath());
    if (auto error = TextFile::write(dataPath(), {columnHeads}))
        return error;
    samplesInFile_ = 0;
    bytesInFile_ = encodedSize(columnHeads);
    return std::nullopt;
}

std::optional<FileError> BufferFiles::writeHeader(const QStringList& lines) {
    const QByteArray bytes = TextFile::encodeLines(lines);
    // From one second to the next only the duration and the last index change, in place: those
    // bytes are written over the file's, unsynced, since a recovery takes both from the data
    // file. Whatever else changes (the note, a longer index) replaces the file, synced.
    if (!headerWritten_.isEmpty() && bytes.size() == headerWritten_.size()) {
        // Finds the smallest span that covers all changes. If bytes 40, 41 and 60 differ, first is
        // 40 and last is 60, and 21 bytes are written at offset 40, the unchanged ones between
        // included.
        qsizetype first = 0;
        while (first < bytes.size() && bytes[first] == headerWritten_[first])
            ++first;
        if (first == bytes.size())
            return std::nullopt;
        qsizetype last = bytes.size() - 1;
        // Needs no lower bound: the byte at first differs, so the loop stops there at the latest.
        while (bytes[last] == headerWritten_[last])
            --last;
        // An error from overwrite is not returned; control goes on to the full replace below.
        if (progressOnly(headerWritten_, bytes) &&
            !DiskWrite::overwrite(headerPath(), headerWritten_.size(), first,
                                  bytes.mid(first, last - first + 1))) {
            headerWritten_ = bytes;
            return std::nullopt;
        }
    }
    // Cleared before the replace, so that after a failure holds returns false and the next call
    // replaces the whole file instead of patching it.
    headerWritten_.clear();
    if (auto error = folderError(headerPath()))
        return error;
    if (auto error = DiskWrite::replace(headerPath(), bytes))
        return error;
    headerWritten_ = bytes;
    return std::nullopt;
}

std::optional<FileError> BufferFiles::rewriteDataFile(const SampleBuffer& samples, int count,
                                                      const QString& columnHeads) {
    forget();
    if (auto error = folderError(dataPath()))
        return error;
    QStringList lines;
    lines.reserve(count + 1);
    lines << columnHeads;
    for (int i = 0; i < count; ++i)
        lines << RecordingFormat::sampleLine(samples.at(i));
    if (auto error = TextFile::write(dataPath(), lines))
        return error;
    // Set only after the write succeeded; until then forget has left both at -1.
    samplesInFile_ = count;
    bytesInFile_ = TextFile::encodeLines(lines).size();
    return std::nullopt;
}

std::optional<FileError> BufferFiles::appendSample(const SampleBuffer& samples, int index,
                                                   const QString& columnHeads) {
    return appendSamples(samples, index, 1, columnHeads);
}

std::optional<FileError> BufferFiles::appendSamples(const SampleBuffer& samples, int first,
                                                    int count, const QString& columnHeads) {
    const QFileInfo info(dataPath());
    // With samples 0 to 119 in the file, first = 120 is appended. With first = 125 and count = 1
    // the file is rewritten with samples 0 to 125.
    if (samplesInFile_ != first || !info.isFile() || info.size() != bytesInFile_)
        return rewriteDataFile(samples, first + count, columnHeads);
    QStringList lines;
    lines.reserve(count);
    for (int i = first; i < first + count; ++i)
        lines << RecordingFormat::sampleLine(samples.at(i));
    const QByteArray bytes = TextFile::encodeLines(lines);
    if (auto error = DiskWrite::append(dataPath(), bytes)) {
        // A failed append may have left part of a line in the file, so the next call must rewrite
        // it.
        forget();
        return error;
    }
    samplesInFile_ += count;
    bytesInFile_ += bytes.size();
    return std::nullopt;
}

} // namespace orma
