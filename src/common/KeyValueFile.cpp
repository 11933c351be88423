/*
 * Splits a settings file into lines that each keep their raw bytes beside the key and value read
 * from them, and joins those raw bytes again for writing. Lookups search the keys in file order,
 * and a change swaps whole lines in the list, so untouched lines never pass through the text
 * decoder on their way back. Loading reads the bytes and parses them; saving hands the joined
 * bytes to the disk write.
 */
#include "common/KeyValueFile.h"

#include "common/DiskWrite.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace orma {

namespace {

// Keeps messages short even when a line is megabytes of binary.
QString excerpt(const QString& text) {
    constexpr qsizetype Max = 40;
    QString shown = text.left(Max);
    for (QChar& c : shown)
        if (!c.isPrint())
            c = QLatin1Char('?');
    if (text.size() > Max)
        shown += QStringLiteral("...");
    return shown;
}

bool isComment(const QString& trimmed) {
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

bool fitsOnOneLine(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

} // namespace

KeyValueFile KeyValueFile::parse(QByteArrayView bytes, const QString& fileName,
                                 QList<FileError>* problems) {
    KeyValueFile file;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const auto problem = [&](int lineNo, const LangText& reason) {
        if (problems)
            problems->append(FileError::at(fileName, lineNo, reason));
    };
    qsizetype start = 0;
    int lineNo = 0;
    // A line end at the very end of the bytes starts no further line: "a=1\n" is one line, and
    // empty input has none.
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        ++lineNo;
        Line line{bytes.sliced(start, end - start).toByteArray(), {}, {}, lineNo};
        // CR LF, a lone LF and a lone CR all end a line; the first one found is kept for
        // writing, so a file edited on another system keeps its line ends.
        start = end;
        if (start < bytes.size()) {
            // CR LF must be taken as one end; otherwise its LF would count as an empty line and
            // shift every later line number.
            const bool crlf =
                bytes[start] == '\r' && start + 1 < bytes.size() && bytes[start + 1] == '\n';
            if (lineNo == 1)
                file.lineEnd_ = crlf ? QByteArray("\r\n") : QByteArray(1, bytes[start]);
            start += crlf ? 2 : 1;
        }

        // Stateless makes a character cut off at the end of the line an error instead of something
        // to be continued. The decoding runs when the result becomes a QString, so hasError()
        // means something only after that.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(line.raw);
        const QString trimmed = text.trimmed();
        if (utf8.hasError()) {
            problem(lineNo, LangText(720, QStringLiteral("the line is not UTF-8 text")));
        } else if (!isComment(trimmed)) {
            // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c", and
            // "a=" has an empty value. A line starting with "=" has no key and is a problem.
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            const QString key = eq > 0 ? trimmed.left(eq).trimmed() : QString();
            if (key.isEmpty())
                problem(lineNo, LangText(721, QStringLiteral("\"%1\" is not of the form key=value"),
                                         {excerpt(trimmed)}));
            else {
                line.key = key;
                line.value = trimmed.mid(eq + 1).trimmed();
            }
        }
        file.lines_.append(std::move(line));
    }
    return file;
}

KeyValueFile::Loaded KeyValueFile::load(const QString& path) {
    Loaded loaded;
    if (!QFileInfo::exists(path))
        return loaded;
    const FileBytes read = TextFile::readBytes(path, MaxBytes);
    if (!read.ok()) {
        loaded.error = read.error;
        return loaded;
    }
    loaded.file = parse(read.bytes, QDir::toNativeSeparators(path), &loaded.problems);
    return loaded;
}

QList<KeyValueFile::Entry> KeyValueFile::entries(const QString& key) const {
    QList<Entry> found;
    // Comments and unreadable lines have an empty key; skipping them keeps a search for an empty
    // key from finding them all.
    for (const Line& line : lines_)
        if (!line.key.isEmpty() && line.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            found.append({line.number, line.value});
    return found;
}

QStringList KeyValueFile::values(const QString& key) const {
    QStringList found;
    for (const Entry& e : entries(key))
        found << e.value;
    return found;
}

std::optional<QString> KeyValueFile::value(const QString& key) const {
    const QStringList found = values(key);
    if (found.isEmpty())
        return std::nullopt;
    return found.last();
}

bool KeyValueFile::setValues(const QString& key, const QStringList& values) {
    const QString k = key.trimmed();
    // These keys would not survive the next parse: one with "=" would be cut there, and one
    // starting with "#" would become a comment. Keys and values are all checked before the first
    // line is removed, so a refusal changes nothing.
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('#')) ||
        !fitsOnOneLine(k))
        return false;
    for (const QString& v : values)
        if (!fitsOnOneLine(v))
            return false;
    // `at` stays right during the removals because later matches stand behind it. With the lines
    // a=1, b=2, a=3 and the new values x and y for "a", `at` is 0, b=2 remains, and the result is
    // a=x, a=y, b=2.
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines_.size();) {
        if (!lines_[i].key.isEmpty() && lines_[i].key.compare(k, Qt::CaseInsensitive) == 0) {
            if (at < 0)
                at = i;
            lines_.removeAt(i);
        } else {
            ++i;
        }
    }
    if (at < 0)
        at = lines_.size();
    for (const QString& v : values) {
        const QString value = v.trimmed();
        // The value is stored trimmed, as parse() would read it back. Lines further down keep the
        // numbers they had in the file read.
        lines_.insert(at++, Line{(k + QLatin1Char('=') + value).toUtf8(), k, value, 0});
    }
    return true;
}

QByteArray KeyValueFile::bytes() const {
    QByteArray out;
    // The last line gets a line end too, even if it had none when read.
    for (const Line& line : lines_) {
        out += line.raw;
        out += lineEnd_;
    }
    return out;
}

std::optional<FileError> KeyValueFile::save(const QString& path) const {
    return DiskWrite::replace(path, bytes());
}

} // namespace orma
