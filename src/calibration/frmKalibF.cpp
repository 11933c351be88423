#include "frmKalibF.h"

#include "AppState.h"
#include "MainFrame.h"

namespace orma {

frmKalibF::frmKalibF(MainFrame& main, QWidget* parent)
    : PendingWindow(main, QStringLiteral("frmKalibF"), main.app().T(130), parent) {}

} // namespace orma
