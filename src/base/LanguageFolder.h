#pragma once

#include <QString>

namespace orma {

// The folder the language files are read from, for a program (or orma-tool) in `programFolder`:
// beside it when any of the five files lies there (the build tree, a folder copied by hand),
// else ../share/orma when they lie there (an installed package: /usr/bin -> /usr/share/orma,
// or one unpacked anywhere), else the program's folder, so that a message names the file where
// it was looked for first.
QString LanguageFolder(const QString& programFolder);

} // namespace orma
