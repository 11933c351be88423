#pragma once

#include "common/FileError.h"

#include <QByteArray>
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
    static std::optional<FileError> write(const QString& path, const QByteArray& bytes);
};

} // namespace orma
