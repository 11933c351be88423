/*
 * Picks the folder for the language files by looking for them beside the program and then in the
 * shared folder.
 */
#include "base/LanguageFolder.h"

#include "base/LanguageTexts.h"

#include <QDir>
#include <QFileInfo>

namespace orma {

namespace {

bool holdsLanguageFiles(const QDir& folder) {
    // One file is enough, so a partly filled folder beside the program still wins over a complete
    // shared one.
    for (int language = 0; language < LanguageCount; ++language)
        if (QFileInfo(folder.filePath(languageFileName(language))).isFile())
            return true;
    return false;
}

} // namespace

QString LanguageFolder(const QString& programFolder) {
    const QDir beside(programFolder);
    if (holdsLanguageFiles(beside))
        return programFolder;
    const QString shared = QDir::cleanPath(beside.filePath(QStringLiteral("../share/orma")));
    if (holdsLanguageFiles(QDir(shared)))
        return shared;
    return programFolder;
}

} // namespace orma
