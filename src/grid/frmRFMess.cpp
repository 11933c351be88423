/*
 * Sets up the grid window purely through PendingWindow, adding nothing itself.
 */
#include "frmRFMess.h"

#include "AppState.h"
#include "MainFrame.h"

namespace orma {

frmRFMess::frmRFMess(MainFrame& main, QWidget* parent)
    : PendingWindow(main, QStringLiteral("frmRFMess"), main.app().T(88), parent) {}

} // namespace orma
