#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace orma {

// A whole file as bytes: read with a size limit, so a wrong file cannot fill the memory, and
// written atomically, so a failed write leaves the file that was there before untouched.
class ByteFile {
public:
    struct Read {
        QByteArray bytes;
        std::optional<FileError> error;
        bool ok() const { return !error.has_value(); }
    };

    static Read read(const QString& path, qint64 maxBytes);
    // Opens `file` for reading after the checks every reader makes: it exists, is a regular
    // file (no folder, pipe or device, which could block or deliver without end), and is not
    // larger than `maxBytes`.
    static std::optional<FileError> open(const QString& path, qint64 maxBytes, QFile& file);
    static FileError readFailed(const QString& path, const QFile& file);
    // For a file that grew past `maxBytes` while it was read.
    static FileError tooLarge(const QString& path, qint64 maxBytes);
    static std::optional<FileError> write(const QString& path, const QByteArray& bytes);
};

} // namespace orma
