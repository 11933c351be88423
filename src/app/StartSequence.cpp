#include "app/StartSequence.h"

#include "app/frmSplash.h"
#include "base/AppState.h"

namespace orma {

StartSequence::StartSequence(const MDIForm1::Services& services, const StartupOptions& options,
                             QObject* parent)
    : QObject(parent), services_(services), options_(options) {}

StartSequence::~StartSequence() = default;

void StartSequence::begin() {
    PrepareDataFolder(services_.app, options_, services_.dialogs);
    splash_ = std::make_unique<frmSplash>(options_.programFolder, services_.app.DataFolder);
    connect(splash_.get(), &frmSplash::languageChosen, this, &StartSequence::openMainWindow);
    splash_->show();
}

void StartSequence::openMainWindow(int language) {
    if (main_)
        return;
    const StartupResult state = RunStartup(services_.app, options_, language, services_.dialogs);
    // The main window is shown before the start window closes, so that closing it does not
    // count as the program's last window.
    main_ = std::make_unique<MDIForm1>(services_, state.selections, state.notes);
    emit mainWindowOpened(main_.get());
    main_->show();
}

} // namespace orma
