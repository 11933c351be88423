#pragma once

#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "probe/SimulatedDurIra.h"
#include "windows/main/MainWindow.h"

#include <QTemporaryDir>

namespace orma::test {

// What the real main window is built on in a test: a data folder of its own, scripted dialogs,
// a stepping clock, fixed numbers and the simulated DUR-Ira.
struct MainWindowParts {
    QTemporaryDir dir;
    AppState app;
    ScriptedDialogs dialogs;
    SteppingClock clock;
    FixedRandom random{{0.25, 0.75, 0.5, 0.9}};
    SimulatedDurIra unit{random};

    // The link's reopen pace follows the stepping clock too, so a test that steps past an
    // unplugging sees the unit found again whatever the machine's speed.
    MainWindow::Services services() {
        return {app,    dialogs, clock,
                random, unit,    [this] { return clock.time.toMSecsSinceEpoch(); }};
    }
};

} // namespace orma::test
