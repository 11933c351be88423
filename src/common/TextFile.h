#pragma once

#include "common/FileError.h"

#include <QStringList>
#include <optional>

namespace orma {

struct FileBytes {
    QByteArray bytes;
    std::optional<FileError> error;
    bool ok() const { return !error.has_value(); }
};

struct TextLines {
    QStringList lines;
    std::optional<FileError> error;
    bool ok() const { return !error.has_value(); }
};

// Windows-1252 text files with CR LF line ends, the format of every file ORMA reads or writes.
class TextFile {
public:
    // No file of ours comes near this; a larger one is refused instead of filling the memory.
    static constexpr qint64 MaxReadBytes = 64LL * 1024 * 1024;

    // Reads and splits into lines. CR LF, a lone LF and a lone CR all end a line, so files
    // edited on other systems still read; a last line without an end is kept.
    static TextLines read(const QString& path, qint64 maxBytes = MaxReadBytes);
    // The file's bytes as they are, with the same checks and messages.
    static FileBytes readBytes(const QString& path, qint64 maxBytes = MaxReadBytes);
    static QStringList splitLines(const QByteArray& data);

    // Writes each line followed by CR LF. The file is replaced atomically: a failure leaves the
    // previous file as it was.
    static std::optional<FileError> write(const QString& path, const QStringList& lines);

    // Appends lines and flushes them to the disk before returning, so a crash loses nothing
    // that was appended.
    static std::optional<FileError> append(const QString& path, const QStringList& lines);

    static QByteArray encodeLines(const QStringList& lines);
};

} // namespace orma
