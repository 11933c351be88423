#pragma once

#include "app/SettingsFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace orma {

struct AppState;
class Dialogs;

struct StartupOptions {
    QString programFolder; // where the language files lie
    QString dataFolder;    // empty: the user's documents folder + ZRN/ORMA_300
    QDate today = QDate::currentDate();
};

struct StartupResult {
    BoxSelections selections; // what the setting boxes are to show
    QStringList notes;        // things the user should see in the status bar, not in a box
};

// Loads the chosen language, falling back to the built-in German texts with a notice.
void SelectLanguage(AppState& app, int languageIndex, const QString& programFolder,
                    Dialogs& dialogs);

// The data folder, created when missing (the start window shows it before a language is chosen).
// Runs once; a folder that cannot be created is told once and leaves DataFolder empty.
void PrepareDataFolder(AppState& app, const StartupOptions& options, Dialogs& dialogs);

// The state steps of the start: data folder, language, decimal mode, calibration factors and
// the stored box selections. Nothing here stops the start; every failure is shown.
// The data folder is prepared first unless it already is.
StartupResult RunStartup(AppState& app, const StartupOptions& options, int languageIndex,
                         Dialogs& dialogs);

} // namespace orma
