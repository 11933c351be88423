#pragma once

#include "common/LangText.h"

#include <QString>

namespace orma {

// Where a file operation failed and why, so a window can name the file and line to the user.
struct FileError {
    QString file;
    int line = 0;    // 1-based; 0 when the failure is not tied to a line
    QString message; // the reason in English, for logs and the command-line tool
    LangText reason; // the same reason for the user's language

    static FileError at(const QString& file, int line, const LangText& reason) {
        return FileError{file, line, reason.english, reason};
    }

    QString text() const {
        if (line > 0)
            return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(message);
        if (file.isEmpty())
            return message;
        return QStringLiteral("%1: %2").arg(file, message);
    }
};

} // namespace orma
