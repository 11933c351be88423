#pragma once

#include <QString>

namespace orma {

class Dialogs;

namespace SaveName {

// The name the user meant: the format's extension is added when the typed file name has
// none ("wohnzimmer" -> "wohnzimmer.txt"); a trailing dot counts as none, a typed extension
// in any case is kept. Dots in folder names do not count.
QString withExtension(const QString& path, const QString& extension);

// The save dialog, then the extension, then the question about replacing the final name
// (replaceQuestion holds %1 for it). Empty: the user cancelled or did not want to replace.
QString ask(Dialogs& dialogs, const QString& caption, const QString& folder, const QString& filter,
            const QString& extension, const QString& replaceQuestion);

// Whether a PDF may be written to `path`: nothing there yet, or an older PDF. A measurement or
// any other file stays.
bool mayReplaceWithPdf(const QString& path);

} // namespace SaveName
} // namespace orma
