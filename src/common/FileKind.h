#pragma once

#include "common/FileError.h"

#include <QFile>
#include <QString>
#include <optional>

namespace orma {

// What a path names on the disk. Only a regular file is a file to ORMA: opening a pipe blocks
// until someone writes to it, a device delivers without end, and replacing either by a new file
// would destroy it.
class FileKind {
public:
    enum class Kind { Missing, Regular, Folder, Pipe, Device, Socket, Other };

    // Follows symbolic links, as opening the path does.
    static Kind of(const QString& path);

    // Why `path` is not to be read or replaced as a file; nothing for a regular file or none.
    static std::optional<FileError> notAFile(const QString& path);

    // Opens a regular file for reading and nothing else, without ever waiting on a pipe: what the
    // path names is looked at before it is opened, and once more after, on what was opened.
    static std::optional<FileError> openForReading(const QString& path, QFile& file);

    // Whether both paths name the same file on the disk (through links, other spellings of the
    // path, hard links); false when either does not exist.
    static bool same(const QString& a, const QString& b);
};

} // namespace orma
