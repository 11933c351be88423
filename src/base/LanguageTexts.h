#pragma once

#include "common/FileError.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orma {

// The Part's 200 texts plus room for the texts added since (201 and up).
inline constexpr int TextTableSize = 999;
using TextTableData = std::array<QString, TextTableSize + 1>; // index 0..999
using LanguageTables = std::array<TextTableData, 5>; // German, English, French, Spanish, Italian

inline constexpr int LanguageCount = 5;

// ORMA.DE, ORMA.EN, QOLAN.FR, QOLAN.SP, QOLAN.IT for LanguageIndex 0..4.
QString languageFileName(int languageIndex);

struct LanguageLine {
    int index = -1;
    QString text;
};

// One line of a language file: entry lines start with a blank, the index stands in columns 1 to 4,
// the text runs from column 7 to the second-to-last character. Empty for anything else.
std::optional<LanguageLine> parseLanguageLine(const QString& line);

struct LanguageLoadResult {
    int entries = 0;                // lines stored into the table
    std::optional<FileError> error; // the file could not be read or holds no entry at all
    QList<FileError> skipped; // entry lines whose index was bad (the rest of the file is read)
};

// Reads a language file into `table`; later lines win. When the file cannot be read or holds no
// entry, the table is left as it was.
LanguageLoadResult LoadLanguage(const QString& path, TextTableData& table);

// Copies entries 1 to 999 into the active table (entry 0 is never used).
void ActivateLanguage(const TextTableData& from, TextTableData& textTable);

// The German texts compiled into the program, for when no language file can be read.
const TextTableData& builtinGermanTexts();

} // namespace orma
