#pragma once

#include "base/MeasMode.h"
#include "model/ControlTable.h"

#include <QString>

class QWidget;

namespace orma {

struct AppState;
class Clock;
class Dialogs;
class MeasurementSession;
class RandomSource;

// What a working window may ask of the main window. The main window implements it; working
// windows never include the main window itself, so each subsystem builds and tests on its own.
class MainFrame {
public:
    // The main window's controls that working windows enable and disable, by their own names.
    using Control = FrameControl;

    virtual ~MainFrame() = default;

    virtual AppState& app() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual const Clock& clock() const = 0;
    virtual RandomSource& random() = 0;
    virtual MeasurementSession& session() = 0;

    // The setting boxes: list index and text of the selected entry.
    virtual int listIndex(Control box) const = 0;
    virtual QString listText(Control box) const = 0;
    // Selects an entry by program; the box reacts as to a user's choice. Out-of-list indexes
    // are ignored.
    virtual void selectListIndex(Control box, int index) = 0;

    // Whether a control is enabled now; the control table alone decides it.
    virtual bool isControlEnabled(Control control) const = 0;

    // Status-bar panels 1..7 (4, 5, 6 show the session's last raw x, y, z readings).
    virtual QString statusPanel(int panel) const = 0;
    virtual void setStatusPanel(int panel, const QString& text) = 0;

    // The side menu's dispatch (items 1..6).
    virtual void imgMenu_Click(int item) = 0;

    // Closes a working window once the current event is handled (a window may ask this for
    // itself from one of its own handlers).
    virtual void unloadWindow(QWidget* window) = 0;
    // Opens a saved recording or grid measurement in its window.
    virtual void openSavedMeasurement(MeasMode measMode) = 0;
    // A setting of the application state the user changed (the night span): kept for the
    // next start.
    virtual void settingsChanged() {}
};

} // namespace orma
