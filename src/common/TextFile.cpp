/*
 * Converts between files and lists of Windows-1252 lines. read() gets its data from readBytes(),
 * which checks size and errors, and passes it to splitLines(); write() and append() share
 * encodeLines() and leave the disk work to DiskWrite. Failures come back as a FileError value.
 */
#include "common/TextFile.h"

#include "common/Cp1252.h"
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

QStringList TextFile::splitLines(const QByteArray& data) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << Cp1252::decode(data.mid(start, i - start));
        // CR LF counts as one end; without the skip its LF would add an empty line.
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Data that closes with a line end leaves start equal to n and adds nothing, so empty data
    // gives an empty list.
    if (start < n)
        lines << Cp1252::decode(data.mid(start));
    return lines;
}

TextLines TextFile::read(const QString& path, qint64 maxBytes) {
    TextLines result;
    FileBytes data = readBytes(path, maxBytes);
    if (data.ok())
        result.lines = splitLines(data.bytes);
    else
        result.error = std::move(data.error);
    return result;
}

FileBytes TextFile::readBytes(const QString& path, qint64 maxBytes) {
    FileBytes result;
    QFile file;
    if ((result.error = FileKind::openForReading(path, file)))
        return result;
    if (file.size() > maxBytes) {
        result.error = fileError(path, LangText(254, QStringLiteral("is too large or not a file")));
        return result;
    }
    // Asking for one byte beyond the limit reveals a file that holds more than size() reported,
    // for instance because it has grown since.
    const QByteArray data = file.read(maxBytes + 1);
    if (data.size() > maxBytes) {
        result.error = fileError(path, LangText(254, QStringLiteral("is too large or not a file")));
        return result;
    }
    // A failed read can look like a short or empty file, so error() decides; partial data is
    // dropped.
    if (file.error() != QFileDevice::NoError) {
        result.error =
            fileError(path, LangText(255, QStringLiteral("read failed: %1"), {file.errorString()}));
        return result;
    }
    result.bytes = data;
    return result;
}

QByteArray TextFile::encodeLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += Cp1252::encode(line);
        out += "\r\n";
    }
    return out;
}

std::optional<FileError> TextFile::write(const QString& path, const QStringList& lines) {
    return DiskWrite::replace(path, encodeLines(lines));
}

std::optional<FileError> TextFile::append(const QString& path, const QStringList& lines) {
    return DiskWrite::append(path, encodeLines(lines));
}

} // namespace orma
