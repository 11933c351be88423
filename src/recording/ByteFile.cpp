/*
 * Reads a whole file under a size limit and writes one through DiskWrite::replace. read first goes
 * through open, which turns away files already over the limit, and then checks the bytes it really
 * got, since the size can change meanwhile. When error is set, bytes is empty.
 */
#include "recording/ByteFile.h"

#include "common/DiskWrite.h"
#include "common/FileKind.h"

#include <QDir>
#include <QFile>

namespace orma {

namespace {

FileError fileError(const QString& path, const LangText& reason) {
    return FileError::at(QDir::toNativeSeparators(path), 0, reason);
}

} // namespace

std::optional<FileError> ByteFile::open(const QString& path, qint64 maxBytes, QFile& file) {
    if (auto refused = FileKind::openForReading(path, file))
        return refused;
    if (file.size() > maxBytes)
        return fileError(path, LangText(263, QStringLiteral("is too large (%1 bytes; at most %2)"),
                                        {QString::number(file.size()), QString::number(maxBytes)}));
    return std::nullopt;
}

FileError ByteFile::readFailed(const QString& path, const QFile& file) {
    return fileError(path, LangText(255, QStringLiteral("read failed: %1"), {file.errorString()}));
}

FileError ByteFile::tooLarge(const QString& path, qint64 maxBytes) {
    return fileError(path, LangText(264, QStringLiteral("is too large (more than %1 bytes)"),
                                    {QString::number(maxBytes)}));
}

ByteFile::Read ByteFile::read(const QString& path, qint64 maxBytes) {
    Read result;
    QFile file;
    if ((result.error = open(path, maxBytes, file)))
        return result;
    // Read in one piece of the file's size; a file that grows meanwhile still meets the limit.
    const qint64 size = file.size();
    if (size > 0) {
        result.bytes.resize(size);
        const qint64 got = file.read(result.bytes.data(), size);
        // read returns -1 on failure, which must not reach resize; a short read cuts the buffer to
        // what arrived.
        result.bytes.resize(std::max<qint64>(got, 0));
        // One byte past the limit is enough to detect the excess: with a limit of 100 and a size
        // of 60, up to 41 more bytes are read.
        if (got == size && !file.atEnd())
            result.bytes += file.read(maxBytes + 1 - size);
    } else {
        // Some special files report size 0 although they have content, so reading is tried up to
        // the limit.
        result.bytes = file.read(maxBytes + 1);
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = readFailed(path, file);
    } else if (result.bytes.size() > maxBytes) {
        result.bytes.clear();
        result.error = tooLarge(path, maxBytes);
    }
    return result;
}

std::optional<FileError> ByteFile::write(const QString& path, const QByteArray& bytes) {
    return DiskWrite::replace(path, bytes);
}

} // namespace orma
