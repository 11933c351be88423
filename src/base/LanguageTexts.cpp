/*
 * Reads language files into tables of numbered texts. Each line goes through classify, which
 * parseLanguageLine and LoadLanguage share, so both accept the same lines. LoadLanguage works on a
 * copy and hands it over only on success; ActivateLanguage then copies a loaded table into the one
 * in use. The built-in German table takes the same path from a compiled-in resource.
 */
#include "base/LanguageTexts.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>

// Resources of a static library must be registered by hand, and only outside a namespace.
static void initLanguageResources() {
    Q_INIT_RESOURCE(orma_lang);
}

namespace orma {

QString languageFileName(int languageIndex) {
    // The order is that of CommandLine::languageCodes, so index 3, "es", belongs to QOLAN.SP.
    static const char* const names[LanguageCount] = {"ORMA.DE", "ORMA.EN", "QOLAN.FR", "QOLAN.SP",
                                                     "QOLAN.IT"};
    if (languageIndex < 0 || languageIndex >= LanguageCount)
        return QString();
    return QString::fromLatin1(names[languageIndex]);
}

namespace {

// The four index columns as a whole number (blanks ignored, optional "-"); empty when they hold
// anything else, which also keeps a binary line from becoming an entry by accident.
std::optional<int> indexColumns(const QString& line) {
    const QString field = line.left(4).trimmed();
    if (field.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

enum class LineKind { NotEntry, Entry, BadEntry };

// The index takes columns 0 to 3 and the text starts at column 6; the last character is dropped as
// the closing delimiter. The 12 characters of  326 "Hello" with its leading blank give index 326
// and Hello. Delimiters are not checked.
LineKind classify(const QString& line, LanguageLine& out) {
    if (line.isEmpty() || line[0] != QLatin1Char(' '))
        return LineKind::NotEntry;
    // Seven characters are the shortest entry, one with an empty text.
    if (line.size() < 7)
        return LineKind::BadEntry;
    const auto index = indexColumns(line);
    if (!index || *index < 0 || *index > TextTableSize)
        return LineKind::BadEntry;
    out.index = *index;
    out.text = line.mid(6, line.size() - 7);
    return LineKind::Entry;
}

} // namespace

std::optional<LanguageLine> parseLanguageLine(const QString& line) {
    LanguageLine out;
    if (classify(line, out) != LineKind::Entry)
        return std::nullopt;
    return out;
}

LanguageLoadResult LoadLanguage(const QString& path, TextTableData& table) {
    LanguageLoadResult result;
    const TextLines file = TextFile::read(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    // Starting from the present table keeps the old text wherever the file has no entry. If an
    // index occurs twice, the later line wins.
    TextTableData loaded = table;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        LanguageLine entry;
        switch (classify(file.lines[i], entry)) {
        case LineKind::Entry:
            loaded[static_cast<std::size_t>(entry.index)] = entry.text;
            ++result.entries;
            break;
        case LineKind::BadEntry:
            result.skipped.append(
                FileError::at(QDir::toNativeSeparators(path), static_cast<int>(i + 1),
                              LangText(324, QStringLiteral("not a language entry, skipped"))));
            break;
        case LineKind::NotEntry:
            break;
        }
    }
    if (result.entries == 0) {
        result.error = FileError::at(QDir::toNativeSeparators(path), 0,
                                     LangText(325, QStringLiteral("holds no language entries")));
        return result;
    }
    table = loaded;
    return result;
}

void ActivateLanguage(const TextTableData& from, TextTableData& textTable) {
    // Entry 0 is left alone, as T never returns it.
    for (int i = 1; i <= TextTableSize; ++i)
        textTable[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
}

const TextTableData& builtinGermanTexts() {
    static const TextTableData table = [] {
        // Must come before the load, which reads from the resource path.
        initLanguageResources();
        TextTableData t{};
        LoadLanguage(QStringLiteral(":/lang/ORMA.DE"), t);
        return t;
    }();
    return table;
}

} // namespace orma
