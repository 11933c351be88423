#pragma once

#include "base/LanguageTexts.h"
#include "common/FileError.h"
#include "common/LangText.h"

#include <QString>

namespace orma {

struct AppState;

// A text kept by its language entry, in the language of `table`. A value with no entry shows
// as it is.
QString describe(const LangText& text, const TextTableData& table);
QString describe(const LangText& text, const AppState& app);

// A file error as every window shows it: the file, the line and the reason, all in the active
// language.
QString describe(const FileError& error, const TextTableData& table);
QString describe(const FileError& error, const AppState& app);

// The English texts compiled into the program, for the command-line tool's output.
const TextTableData& builtinEnglishTexts();

} // namespace orma
