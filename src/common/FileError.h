#pragma once

#include <QString>

namespace orma {

// Where a file operation failed and why, so a window can name the file and line to the user.
struct FileError {
    QString file;
    int line = 0; // 1-based; 0 when the failure is not tied to a line
    QString message;

    QString text() const {
        if (line > 0)
            return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(message);
        if (file.isEmpty())
            return message;
        return QStringLiteral("%1: %2").arg(file, message);
    }
};

} // namespace orma
