#include "recording/ByteFile.h"

#include "common/DiskWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orma {

namespace {

FileError fileError(const QString& path, const LangText& reason) {
    return FileError::at(QDir::toNativeSeparators(path), 0, reason);
}

} // namespace

ByteFile::Read ByteFile::read(const QString& path, qint64 maxBytes) {
    Read result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = fileError(path, LangText(252, QStringLiteral("file not found")));
        return result;
    }
    if (info.isDir()) {
        result.error = fileError(path, LangText(262, QStringLiteral("is a folder, not a file")));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = fileError(
            path, LangText(253, QStringLiteral("cannot be opened: %1"), {file.errorString()}));
        return result;
    }
    if (file.size() > maxBytes) {
        result.error =
            fileError(path, LangText(263, QStringLiteral("is too large (%1 bytes; at most %2)"),
                                     {QString::number(file.size()), QString::number(maxBytes)}));
        return result;
    }
    // A regular file is read in one piece of its own size; devices and pipes report no size,
    // and the limit still holds for what they deliver.
    const qint64 size = file.size();
    if (size > 0) {
        result.bytes.resize(size);
        const qint64 got = file.read(result.bytes.data(), size);
        result.bytes.resize(std::max<qint64>(got, 0));
        if (got == size && !file.atEnd())
            result.bytes += file.read(maxBytes + 1 - size);
    } else {
        result.bytes = file.read(maxBytes + 1);
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error =
            fileError(path, LangText(255, QStringLiteral("read failed: %1"), {file.errorString()}));
    } else if (result.bytes.size() > maxBytes) {
        result.bytes.clear();
        result.error =
            fileError(path, LangText(264, QStringLiteral("is too large (more than %1 bytes)"),
                                     {QString::number(maxBytes)}));
    }
    return result;
}

std::optional<FileError> ByteFile::write(const QString& path, const QByteArray& bytes) {
    return DiskWrite::replace(path, bytes);
}

} // namespace orma
