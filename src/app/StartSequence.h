#pragma once

#include "app/MDIForm1.h"
#include "app/Startup.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace orma {

class frmSplash;

// The way into the program: the start window offers the languages; the chosen one is loaded,
// the state steps of the start run and the main window opens.
class StartSequence : public QObject {
    Q_OBJECT
public:
    StartSequence(const MDIForm1::Services& services, const StartupOptions& options,
                  QObject* parent = nullptr);
    ~StartSequence() override;

    // Prepares the data folder (unless done) and shows the start window.
    void begin();

    frmSplash* splash() const { return splash_.get(); }
    MDIForm1* mainWindow() const { return main_.get(); }

signals:
    void mainWindowOpened(orma::MDIForm1* window);

private:
    void openMainWindow(int language);

    MDIForm1::Services services_;
    StartupOptions options_;
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<MDIForm1> main_;
};

} // namespace orma
