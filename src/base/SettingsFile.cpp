/*
 * Turns the setting boxes' indexes into one line of text and back. Reading goes from the file's
 * lines through parse, which fills six positions in order, to apply, which checks each number
 * against its box. An error does not discard the numbers read before it, so apply can still use
 * them.
 */
#include "base/SettingsFile.h"

#include "common/NumberText.h"
#include "common/TextFile.h"

#include <QDir>

namespace orma::SettingsFile {

QString FileName() {
    return QStringLiteral("ORMA.cfg");
}

// The third number is a fixed 0 that holds its place; apply skips that position, and leaving it
// out would shift the three after it.
QString formatLine(const BoxSelections& s) {
    return zonedLine({numberText(s.MessTyp), numberText(s.MessBereich), numberText(0),
                      numberText(s.MessFilter), numberText(s.MessDT), numberText(s.MessT)});
}

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char(',');
}

} // namespace

SettingsReadResult parse(const QStringList& lines, const QString& fileName) {
    SettingsReadResult result;
    std::size_t next = 0;
    // Numbers are counted across line ends, so six lines of one number read like one line of six.
    // Whatever follows the sixth is ignored.
    for (qsizetype ln = 0; ln < lines.size() && next < result.values.size(); ++ln) {
        const QString& line = lines[ln];
        qsizetype i = 0;
        while (i < line.size() && next < result.values.size()) {
            // A run of separators counts as one: "1,,2" holds two numbers, not an empty setting
            // between them.
            while (i < line.size() && isSeparator(line[i]))
                ++i;
            // Blanks at the end of a line lead here, with no number left to read.
            if (i >= line.size())
                break;
            const qsizetype start = i;
            while (i < line.size() && !isSeparator(line[i]))
                ++i;
            bool ok = false;
            const int value = line.mid(start, i - start).toInt(&ok);
            if (!ok) {
                // Numbers after a damaged one cannot be trusted to sit at their positions.
                result.error =
                    FileError::at(fileName, static_cast<int>(ln + 1),
                                  LangText(322, QStringLiteral("setting %1 is not a whole number"),
                                           {QString::number(next + 1)}));
                return result;
            }
            // Advances only after a good number, so `next` is both the count read so far and the
            // position to fill.
            result.values[next++] = value;
        }
    }
    if (next < result.values.size())
        result.error = FileError::at(
            fileName, static_cast<int>(std::max<qsizetype>(lines.size(), 1)),
            LangText(323, QStringLiteral("holds %1 of 6 settings"), {QString::number(next)}));
    return result;
}

SettingsReadResult read(const QString& path) {
    const TextLines file = TextFile::read(path, 1024 * 1024);
    if (!file.ok()) {
        SettingsReadResult r;
        r.error = file.error;
        return r;
    }
    return parse(file.lines, QDir::toNativeSeparators(path));
}

BoxSelections apply(const SettingsReadResult& read, const BoxSelections& preselection,
                    const BoxSizes& sizes) {
    BoxSelections s = preselection;
    // Valid indexes run from 0 to size - 1: with three intervals a stored 2 is taken, while 3 or a
    // missing number leaves the preselection.
    auto take = [&](std::size_t pos, int size, int& target) {
        const auto& v = read.values[pos];
        if (v && *v >= 0 && *v < size)
            target = *v;
    };
    take(0, sizes.MessTyp, s.MessTyp);
    take(1, sizes.MessBereich, s.MessBereich);
    take(3, sizes.MessFilter, s.MessFilter);
    take(4, sizes.MessDT, s.MessDT);
    take(5, sizes.MessT, s.MessT);
    return s;
}

std::optional<FileError> write(const QString& path, const BoxSelections& s) {
    return TextFile::write(path, {formatLine(s)});
}

} // namespace orma::SettingsFile
