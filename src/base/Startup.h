#pragma once

#include "base/SettingsFile.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orma {

struct AppState;
class Dialogs;

struct StartupOptions {
    QString programFolder; // the program's own folder: LanguageFolder looks from here
    QString dataFolder;    // empty: the user's documents folder + ZRN/ORMA_300
    QDate today = QDate::currentDate();
    int languageIndex = -1; // 0..4: chosen on the command line, the start window is skipped
};

struct StartupResult {
    BoxSelections selections; // what the setting boxes are to show
    QStringList notes;        // things the user should see in the status bar, not in a box
};

// Loads the chosen language, falling back to the built-in German texts with a notice, and
// installs Qt's own translations for the language shown.
void SelectLanguage(AppState& app, int languageIndex, const QString& programFolder,
                    Dialogs& dialogs);

// The language a start window speaks before the user has chosen one: the system's, when the
// program has it, else English.
int LanguageForLocale(const QLocale& locale);

// The data folder, created when missing (the start window shows it before a language is chosen).
// Runs once; a folder that cannot be created is told once and leaves DataFolder empty. The
// folder is locked for this program; when another one holds it, the user chooses another
// folder or quits: false, DataFolder is empty and the program is to end.
bool PrepareDataFolder(AppState& app, const StartupOptions& options, Dialogs& dialogs);

// The state steps of the start: data folder, language, decimal mode, calibration factors and
// the stored box selections. Nothing here stops the start; every failure is shown.
// The data folder is prepared first unless it already is.
StartupResult RunStartup(AppState& app, const StartupOptions& options, int languageIndex,
                         Dialogs& dialogs);

} // namespace orma
