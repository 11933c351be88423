#pragma once

#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "probe/SimulatedDurIra.h"
#include "report/FileViewer.h"
#include "windows/main/MainWindow.h"

#include <QTemporaryDir>

namespace orma::test {

// Records the files the program would show in the system's viewer, and starts none.
struct ShownFiles final : FileViewer {
    QStringList opened;
    bool works = true;
    bool open(const QString& path) override {
        opened << path;
        return works;
    }
};

// What the real main window is built on in a test: a data folder of its own, scripted dialogs,
// a stepping clock, fixed numbers, the simulated DUR-Ira and a viewer that shows nothing.
struct MainWindowParts {
    QTemporaryDir dir;
    AppState app;
    ScriptedDialogs dialogs;
    SteppingClock clock;
    FixedRandom random{{0.25, 0.75, 0.5, 0.9}};
    SimulatedDurIra unit{random};
    ShownFiles viewer;

    // The link's reopen pace follows the stepping clock too, so a test that steps past an
    // unplugging sees the unit found again whatever the machine's speed.
    MainWindow::Services services() {
        MainWindow::Services s{app,    dialogs, clock,
                               random, unit,    [this] { return clock.time.toMSecsSinceEpoch(); }};
        s.viewer = &viewer;
        return s;
    }
};

} // namespace orma::test
