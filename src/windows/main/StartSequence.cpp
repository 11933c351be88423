#include "windows/main/StartSequence.h"

#include "base/AppState.h"
#include "base/LanguageFolder.h"
#include "base/LanguageTexts.h"
#include "windows/main/StartWindow.h"

#include <QDir>
#include <QLocale>

namespace orma {

StartSequence::StartSequence(const MainWindow::Services& services, const StartupOptions& options,
                             QObject* parent)
    : QObject(parent), services_(services), options_(options) {}

StartSequence::~StartSequence() = default;

void StartSequence::begin() {
    // Quitting rather than sharing a folder with another program opens no window.
    if (!PrepareDataFolder(services_.app, options_, services_.dialogs))
        return;
    if (options_.languageIndex >= 0 && options_.languageIndex < LanguageCount) {
        // The language was chosen on the command line: as if its button had been clicked.
        openMainWindow(options_.languageIndex);
        return;
    }
    // Before the choice the start window speaks the system's language where it can.
    const int shown = LanguageForLocale(QLocale());
    TextTableData texts = builtinGermanTexts();
    LoadLanguage(QDir(LanguageFolder(options_.programFolder)).filePath(languageFileName(shown)),
                 texts);
    splash_ =
        std::make_unique<StartWindow>(options_.programFolder, services_.app.DataFolder, texts);
    connect(splash_.get(), &StartWindow::languageChosen, this, &StartSequence::openMainWindow);
    splash_->show();
}

void StartSequence::openMainWindow(int language) {
    if (main_)
        return;
    const StartupResult state = RunStartup(services_.app, options_, language, services_.dialogs);
    // The main window is shown before the start window closes, so that closing it does not
    // count as the program's last window.
    main_ = std::make_unique<MainWindow>(services_, state.selections, state.notes);
    emit mainWindowOpened(main_.get());
    main_->show();
}

} // namespace orma
