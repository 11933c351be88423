#pragma once

#include "base/Startup.h"
#include "windows/main/MainWindow.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace orma {

class StartWindow;

// The way into the program: the start window offers the languages; the chosen one is loaded,
// the state steps of the start run and the main window opens.
class StartSequence : public QObject {
    Q_OBJECT
public:
    StartSequence(const MainWindow::Services& services, const StartupOptions& options,
                  QObject* parent = nullptr);
    ~StartSequence() override;

    // Prepares the data folder (unless done) and shows the start window.
    void begin();

    StartWindow* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return main_.get(); }

signals:
    void mainWindowOpened(orma::MainWindow* window);

private:
    void openMainWindow(int language);

    MainWindow::Services services_;
    StartupOptions options_;
    std::unique_ptr<StartWindow> splash_;
    std::unique_ptr<MainWindow> main_;
};

} // namespace orma
