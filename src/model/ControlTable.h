#pragma once

namespace orma {

// The main window's controls, by their own names.
enum class FrameControl {
    tlbReplay,    // toolbar button 3, open a file
    tlbSpeichern, // toolbar button 4, save
    tlbDrucken,   // toolbar button 5, print
    mnuReplay,
    mnuSpeichern,
    mnuDrucken,
    mnuDisplay,
    mnuAnwLangzeit,
    mnuAnwRechteck,
    mnuMessStart,
    mnuMessStop,
    imgMenu1, // side-menu items 1..6 (5 = Start Messung, 6 = Stop Messung)
    imgMenu2,
    imgMenu3,
    imgMenu4,
    imgMenu5,
    imgMenu6,
    cmbMessTyp,
    cmbMessBereich,
    cmbMessFilter,
    cmbMessDT,
    cmbMessT,
    mnuAnschluss, // "Verbindungstest"
    mnuAnwKalib,  // "Kalibrierfaktoren"
    mnuTest,      // the diagnosis window (hidden entry, Ctrl+Shift+D)
};

// The state the main window's controls depend on.
struct ControlContext {
    int measMode = 0;
    // The mode of the measurement running, 0 when none runs.
    int measuringMode = 0;
};

// Display, recording and grid: the modes that measure.
bool isMeasuringMode(int measMode);

// The one table of what a state forbids: a control locked here stays disabled whatever a window
// asks, so nothing can change range, filter or probe under a running measurement.
bool controlLocked(FrameControl control, const ControlContext& context);

} // namespace orma
