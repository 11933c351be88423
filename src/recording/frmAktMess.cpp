/*
 * Builds the window by passing PendingWindow a fixed name and the application's text 46.
 */
#include "frmAktMess.h"

#include "AppState.h"
#include "MainFrame.h"

namespace orma {

frmAktMess::frmAktMess(MainFrame& main, QWidget* parent)
    : PendingWindow(main, QStringLiteral("frmAktMess"), main.app().T(46), parent) {}

} // namespace orma
