#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

// A settings file of "key=value" lines in UTF-8, for settings that several parts of the program
// keep in one file. Blank lines and lines starting with "#" are comments; a key may stand on
// several lines, which make a list. Keys are compared without regard to case; blanks around
// keys and values do not count.
//
// Rewriting keeps every line the program did not change as it was, byte for byte: comments,
// keys of other parts or later versions, and lines it cannot read (named as problems).
class KeyValueFile {
public:
    // Far beyond any settings a user gathers; a larger file is not read, and so not replaced.
    static constexpr qint64 MaxBytes = 4LL * 1024 * 1024;

    // Reads any bytes; a line that is no "key=value" in UTF-8 is kept and named in `problems`
    // with its line number.
    static KeyValueFile parse(QByteArrayView bytes, const QString& fileName,
                              QList<FileError>* problems = nullptr);

    struct Loaded;
    // A missing file is an empty one. A file that cannot be read gives `error`, and must then
    // not be written over: it may hold what others keep there.
    static Loaded load(const QString& path);

    struct Entry {
        int line = 0; // 1-based; 0 for a line not read from the file
        QString value;
    };
    // Every line of `key`, in the order of the file.
    QList<Entry> entries(const QString& key) const;
    QStringList values(const QString& key) const;
    // The value of the key's last line.
    std::optional<QString> value(const QString& key) const;

    // The key's lines become one line per value: in the place of its first line, or at the end
    // for a new key; no value removes the key. False, and nothing changes, for a key or a value
    // that cannot stand on one line ("=" or "#" beginning a key, a line break, an empty key).
    bool setValues(const QString& key, const QStringList& values);
    bool setValue(const QString& key, const QString& value) { return setValues(key, {value}); }

    // The file's bytes, each line ended as the file's first line was (CR LF for a new file).
    QByteArray bytes() const;
    // Replaces the file through the checked disk write.
    std::optional<FileError> save(const QString& path) const;

private:
    struct Line {
        QByteArray raw; // as read or as written, without its line end
        QString key;    // empty for a comment, a blank line or a line that cannot be read
        QString value;
        int number = 0;
    };
    QList<Line> lines_;
    QByteArray lineEnd_ = "\r\n";
};

struct KeyValueFile::Loaded {
    KeyValueFile file;
    std::optional<FileError> error;
    QList<FileError> problems;
    bool ok() const { return !error.has_value(); }
};

} // namespace orma
