#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace orma::fuzz {

inline QByteArrayView bytes(const uint8_t* data, size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A folder of this run, for the readers that take a path; it goes when the run ends.
inline const QTemporaryDir& folder() {
    static const QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

// Writes `content` as the file `name` in the run's folder and returns its path. A file that
// cannot be written is a broken run, not a finding about the reader.
inline QString writeFile(const QString& name, QByteArrayView content) {
    const QString path = folder().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(content.data(), content.size()) != content.size())
        std::abort();
    return path;
}

} // namespace orma::fuzz
