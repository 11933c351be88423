#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

namespace orma {

// A command's standard output with every write checked. Through stdio a full disk, /dev/full or
// a closed pipe went unnoticed, and a command that wrote nothing ended as if it had.
class StandardOutput {
public:
    StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    QTextStream& stream() { return stream_; }

    // Writes what is left and closes the output. `code` is the command's exit code; a write
    // that failed, now or before, is told on `err` under `program` and turns success into 1.
    int finish(int code, QTextStream& err, const QString& program);

private:
    QFile file_;
    QTextStream stream_;
};

} // namespace orma
