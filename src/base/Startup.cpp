#include "base/Startup.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/DataFolderLock.h"
#include "base/LanguageFolder.h"
#include "base/QtTranslations.h"
#include "base/UserTexts.h"
#include "calibration/FactorFile.h"
#include "common/Dialogs.h"
#include "common/LocaleNumbers.h"

#include <QDir>

namespace orma {

void SelectLanguage(AppState& app, int languageIndex, const QString& programFolder,
                    Dialogs& dialogs) {
    if (languageIndex < 0 || languageIndex >= LanguageCount)
        languageIndex = 0;
    TextTableData& table = app.Languages[static_cast<std::size_t>(languageIndex)];
    const QString path =
        QDir(LanguageFolder(programFolder)).filePath(languageFileName(languageIndex));
    const LanguageLoadResult loaded = LoadLanguage(path, table);
    if (loaded.error) {
        table = builtinGermanTexts();
        dialogs.message(QStringLiteral("ORMA : Error"),
                        QStringLiteral("Die Sprachdatei kann nicht gelesen werden; ORMA zeigt "
                                       "die eingebauten deutschen Texte.\n"
                                       "The language file cannot be read; ORMA shows its built-in "
                                       "German texts.\n\n%1\n%2")
                            .arg(describe(*loaded.error, builtinGermanTexts()),
                                 describe(*loaded.error, builtinEnglishTexts())),
                        Dialogs::Icon::Warning);
    }
    ActivateLanguage(table, app.TextTable);
    // The language of the texts actually shown: the report writes its numbers and dates by it,
    // and German texts with English numbers ("9,982.9") would read wrongly. So do Qt's dialogs
    // and buttons.
    const int shown = loaded.error ? 0 : languageIndex;
    app.LanguageIndex = static_cast<short>(shown);
    QtTranslations::install(shown);
}

int LanguageForLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::German:
        return 0;
    case QLocale::French:
        return 2;
    case QLocale::Spanish:
        return 3;
    case QLocale::Italian:
        return 4;
    default:
        return 1;
    }
}

namespace {

// Held by another live program: the user is told which one and chooses another folder or
// quits. The buffer files of a held folder are never read or written here.
bool LockDataFolder(AppState& app, Dialogs& dialogs) {
    const TextTableData& de = builtinGermanTexts();
    const TextTableData& en = builtinEnglishTexts();
    // No language is chosen yet: the text in German and English, the buttons in the system's.
    const TextTableData& shown = LanguageForLocale(QLocale()) == 0 ? de : en;
    while (!app.DataFolder.isEmpty()) {
        auto lock = std::make_shared<DataFolderLock>(app.DataFolder);
        if (lock->take()) {
            app.FolderLock = std::move(lock);
            return true;
        }
        const DataFolderLock::Holder holder = lock->holder();
        // A lock file that cannot be written: the folder takes no buffer files either.
        if (holder.pid <= 0)
            return true;
        const QString folder = QDir::toNativeSeparators(app.DataFolder);
        const QString pid = QString::number(holder.pid);
        const QString text = de[770].arg(folder, pid, holder.host) + QStringLiteral("\n\n") +
                             en[770].arg(folder, pid, holder.host);
        if (dialogs.choose(QStringLiteral("ORMA"), text, Dialogs::Icon::Warning, shown[771],
                           QString(), shown[772]) != Dialogs::Answer::Yes)
            return false;
        const QString other = dialogs.chooseFolder(shown[773], app.DataFolder);
        if (other.isEmpty())
            continue;
        LangText folderError;
        const QString cleaned = QDir::cleanPath(other);
        if (EnsureFolder(cleaned, &folderError))
            app.DataFolder = cleaned;
        else
            dialogs.message(QStringLiteral("ORMA : Error"),
                            describe(folderError, de) + QStringLiteral("\n\n") +
                                describe(folderError, en),
                            Dialogs::Icon::Critical);
    }
    return true;
}

} // namespace

bool PrepareDataFolder(AppState& app, const StartupOptions& options, Dialogs& dialogs) {
    if (app.DataFolderChecked)
        return !app.FolderRefused;
    app.DataFolderChecked = true;
    LangText folderError;
    if (options.dataFolder.isEmpty()) {
        app.DataFolder = DefaultDataFolder(&folderError);
    } else {
        app.DataFolder = QDir::cleanPath(options.dataFolder);
        if (!EnsureFolder(app.DataFolder, &folderError))
            app.DataFolder.clear();
    }
    // Without the folder nothing goes to disk behind the user's back, least of all into the
    // folder the program happened to be started from.
    // No language is chosen yet: the notice speaks German and English.
    if (!folderError.isEmpty()) {
        const TextTableData& de = builtinGermanTexts();
        const TextTableData& en = builtinEnglishTexts();
        dialogs.message(QStringLiteral("ORMA : Error"),
                        describe(folderError, de) + QLatin1Char(' ') + de[328] +
                            QStringLiteral("\n\n") + describe(folderError, en) + QLatin1Char(' ') +
                            en[328],
                        Dialogs::Icon::Critical);
    }
    if (LockDataFolder(app, dialogs))
        return true;
    app.DataFolder.clear();
    app.FolderRefused = true;
    return false;
}

StartupResult RunStartup(AppState& app, const StartupOptions& options, int languageIndex,
                         Dialogs& dialogs) {
    StartupResult result;
    PrepareDataFolder(app, options, dialogs);

    SelectLanguage(app, languageIndex, options.programFolder, dialogs);
    app.DecimalMode = decimalModeFromLocale(app.DecimalMode);
    if (app.DataFolder.isEmpty()) {
        // Told once already: neutral factors in memory, the boxes as they are.
        app.Factors.ProbeSerial = QStringLiteral("DEMO");
        UseNeutralFactors(app.Factors);
        return result;
    }

    // Factors: a first start gets a neutral DEMO file so that readings are not silently zero.
    const FactorFileResult ensured = EnsureCurrentFactorFile(app.DataFolder, options.today);
    const QString factorPath = FactorFilePath(app.DataFolder, app.T(140));
    const FactorFileResult factors = LoadFactors(factorPath, app.Factors, app.DecimalMode);
    if (!factors.ok()) {
        // Factors 0 would turn every reading into 0.0 nT while the measurement seems to run.
        UseNeutralFactors(app.Factors);
        // A file that could not be written is why none can be read: one message says both.
        const std::optional<FileError>& why = ensured.error ? ensured.error : factors.error;
        dialogs.message(QStringLiteral("ORMA : Error"),
                        app.T(329) + QStringLiteral("\n\n") +
                            (why ? describe(*why, app) + QStringLiteral("\n\n") : QString()) +
                            app.T(743),
                        Dialogs::Icon::Warning);
    } else if (ensured.error) {
        dialogs.message(QStringLiteral("ORMA : Error"), describe(*ensured.error, app),
                        Dialogs::Icon::Critical);
    }

    const QString settingsPath = QDir(app.DataFolder).filePath(SettingsFile::FileName());
    const SettingsReadResult settings = SettingsFile::read(settingsPath);
    result.selections = SettingsFile::apply(settings, BoxSelections{}, BoxSizes{});
    // A first start has no settings file yet; only a damaged one is worth a word.
    if (settings.error && FileExists(settingsPath))
        result.notes << describe(*settings.error, app);
    // The limit set is saved with the settings, in a file of its own beside them.
    const QString limitsPath = QDir(app.DataFolder).filePath(LimitFile::FileName());
    if (FileExists(limitsPath)) {
        const LimitFileRead limits = LimitFile::read(limitsPath);
        app.Limits = limits.choice;
        if (limits.error)
            result.notes << describe(*limits.error, app);
    }
    return result;
}

} // namespace orma
