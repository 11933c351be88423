/*
 * Swaps the translation Qt uses for its own dialogs and buttons, keeping the installed translator
 * as a named child of the application object so that the next call can find and remove it without
 * a stored pointer.
 */
#include "base/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orma {

namespace {

const char* const TranslatorName = "ormaQtTranslations";

} // namespace

QString QtTranslations::fileName(int languageIndex) {
    static const char* const codes[] = {"de", "en", "fr", "es", "it"};
    // An index outside 0 to 4 falls back to German: 7 gives "qtbase_de".
    if (languageIndex < 0 || languageIndex >= 5)
        languageIndex = 0;
    return QStringLiteral("qtbase_") + QLatin1String(codes[languageIndex]);
}

bool QtTranslations::install(int languageIndex, const QString& folder) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // Only one language at a time: the previous translator goes first.
    if (auto* previous = application->findChild<QTranslator*>(QLatin1String(TranslatorName),
                                                              Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    auto* translator = new QTranslator(application);
    // The next call looks for this name; without it the old translator would stay installed beside
    // the new one.
    translator->setObjectName(QLatin1String(TranslatorName));
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator->load(fileName(languageIndex), from) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleted at once, so a failed try leaves no idle child for the next call to find.
        delete translator;
        return false;
    }
    return true;
}

} // namespace orma
