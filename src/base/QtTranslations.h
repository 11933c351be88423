#pragma once

#include <QString>

namespace orma {

// Qt's own texts (file dialogs, standard buttons, the print dialog) in the program's language.
// The translator belongs to the application object; installing another language replaces it.
class QtTranslations {
public:
    // Qt's translation file for LanguageIndex 0..4 ("qtbase_de" ...).
    static QString fileName(int languageIndex);
    // Installs Qt's translations for the language in place of the ones installed before. False
    // when there is no application object or no such file in `folder` (empty: Qt's own
    // translations folder); Qt then speaks English.
    static bool install(int languageIndex, const QString& folder = QString());
};

} // namespace orma
