/*
 * An application-wide event filter waits for the first Expose event of a window that is then
 * really exposed, and ends the process from a zero-delay timer once that event is handled.
 */
#include "windows/frame/FirstWindowExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace orma {

void FirstWindowExit::installIfAsked() {
    if (!qEnvironmentVariableIsSet(Variable))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstWindowExit(application));
}

bool FirstWindowExit::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Expose && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed()) {
        seen_ = true;
        // The window paints while handling this event; the exit waits until it has.
        QTimer::singleShot(0, [] {
            // _Exit flushes no stdio buffers, so pending output is written out first.
            std::fflush(nullptr);
            std::_Exit(0);
        });
    }
    return false;
}

} // namespace orma
