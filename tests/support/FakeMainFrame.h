#pragma once

#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "common/RandomSource.h"
#include "model/MeasurementSession.h"
#include "probe/DurIraLink.h"
#include "probe/SimulatedDurIra.h"
#include "windows/frame/MainFrame.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace orma::test {

// A main window for working-window tests: German texts, factors 1, the setting boxes with the
// main window's entries and preselection, a real session with a simulated DUR-Ira (opened)
// behind its link. While no measurement runs, the session's snapshot follows the boxes, so a
// test can set a box and tick. Everything is public to arrange and inspect.
class FakeMainFrame final : public MainFrame {
public:
    // The buffer files are written before a tick returns unless a test asks for the writer's
    // own thread, as the program has it.
    explicit FakeMainFrame(BufferWriter::Mode bufferWriting = BufferWriter::Mode::OnCallersThread);

    AppState state;
    ScriptedDialogs scriptedDialogs;
    SteppingClock steppingClock;
    FixedRandom fixedRandom;    // what the windows draw (demo values)
    SeededRandom unitRandom{7}; // the simulated unit's own noise, apart from the windows'
    SimulatedDurIra unit{unitRandom};
    qint64 monotonicMs = 100000; // the link's monotonic clock, see stepSeconds()

    struct SettingBox {
        QStringList entries;
        int index = -1;
    };
    QMap<Control, SettingBox> boxes;
    QString panels[8];                  // status panels 1..7 (0 unused)
    QList<int> menuClicks;              // imgMenu_Click items in order
    QList<QWidget*> unloaded;           // windows passed to unloadWindow, in order
    QList<MeasMode> openedMeasurements; // openSavedMeasurement modes, in order

    // Port kind Demo (simulated values) or HIDComm (the simulated unit behind the link).
    void setDemo(bool demo) { select(Control::cmbMessTyp, demo ? 0 : 1); }
    // Selects entry `index` of a setting box.
    void select(Control box, int index) { boxes[box].index = index; }
    // Moves the clock and the link's monotonic clock on together.
    void stepSeconds(int seconds = 1);

    AppState& app() override { return state; }
    Dialogs& dialogs() override { return scriptedDialogs; }
    const Clock& clock() const override { return steppingClock; }
    RandomSource& random() override { return fixedRandom; }
    MeasurementSession& session() override;
    // Starts a measurement in the session with the boxes' settings, as "Start Messung" does.
    QString begin(MeasMode measMode);
    // The boxes as the session's selected settings.
    MeasurementSettings boxSettings() const;

    int listIndex(Control box) const override;
    QString listText(Control box) const override;
    void selectListIndex(Control box, int index) override { select(box, index); }
    // As the main window shows it: the control table for the session's state.
    bool isControlEnabled(Control control) const override {
        return enabled(control, sessionModel.uiState());
    }
    QString statusPanel(int panel) const override;
    void setStatusPanel(int panel, const QString& text) override;

    // Records the call.
    void imgMenu_Click(int item) override { menuClicks.append(item); }
    // Records the window and closes it at once (the main window waits for the event's end).
    void unloadWindow(QWidget* window) override;
    void openSavedMeasurement(MeasMode measMode) override { openedMeasurements.append(measMode); }

    MeasurementSession sessionModel;
    DurIraLink& link;
};

} // namespace orma::test
