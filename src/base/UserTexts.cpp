/*
 * Turns texts kept by language entry into strings of a given language table. The arguments of a
 * text are texts themselves, so they are resolved first, recursively, and then placed into the
 * pattern. A file error becomes such a text too, wrapped around its own reason, and the AppState
 * forms pass on the program's active table.
 */
#include "base/UserTexts.h"

#include "base/AppState.h"

#include <QStringList>

namespace orma {

namespace {

// The framing of a file error: "file, line n: reason" and "file: reason".
constexpr int FileLineEntry = 250;
constexpr int FileEntry = 251;

// Index 0 or one beyond the table gives an empty string, which describe takes as a missing entry.
QString entry(const TextTableData& table, int index) {
    return index >= 1 && index <= TextTableSize ? table[static_cast<std::size_t>(index)]
                                                : QString();
}

} // namespace

QString describe(const LangText& text, const TextTableData& table) {
    const QString pattern = entry(table, text.index);
    // A table without the entry (an old language file) still says something.
    if (text.index == 0 || pattern.isEmpty())
        return text.english;
    QStringList values;
    for (const LangText& value : text.args)
        values << describe(value, table);
    return fillPlaceholders(pattern, values);
}

QString describe(const LangText& text, const AppState& app) {
    return describe(text, app.TextTable);
}

// A line of 0 or less means the error concerns the whole file, so the number is dropped; without a
// file name the reason stands alone.
QString describe(const FileError& error, const TextTableData& table) {
    const QString reason = error.reason.isEmpty() ? error.message : describe(error.reason, table);
    if (error.line > 0)
        return describe(LangText(FileLineEntry, QStringLiteral("%1, line %2: %3"),
                                 {error.file, QString::number(error.line), reason}),
                        table);
    if (error.file.isEmpty())
        return reason;
    return describe(LangText(FileEntry, QStringLiteral("%1: %2"), {error.file, reason}), table);
}

QString describe(const FileError& error, const AppState& app) {
    return describe(error, app.TextTable);
}

const TextTableData& builtinEnglishTexts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TextTableData table = [] {
        TextTableData t = builtinGermanTexts(); // also makes the resources known
        LoadLanguage(QStringLiteral(":/lang/ORMA.EN"), t);
        return t;
    }();
    return table;
}

} // namespace orma
