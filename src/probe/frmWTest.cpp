/*
 * Hands PendingWindow the window's name and text 142 and adds nothing else.
 */
#include "frmWTest.h"

#include "AppState.h"
#include "MainFrame.h"

namespace orma {

frmWTest::frmWTest(MainFrame& main, QWidget* parent)
    : PendingWindow(main, QStringLiteral("frmWTest"), main.app().T(142), parent) {}

} // namespace orma
