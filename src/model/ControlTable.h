#pragma once

#include "base/MeasMode.h"
#include "model/RunState.h"

namespace orma {

// The main window's controls, by their own names.
enum class FrameControl {
    tlbReplay,    // toolbar button 3, open a file
    tlbSpeichern, // toolbar button 4, save
    tlbDrucken,   // toolbar button 5, print (and its PDF button)
    mnuReplay,
    mnuSpeichern,
    mnuDrucken, // with "Drucken als PDF ..."
    mnuExportCsv,
    mnuBerichtPdf,
    mnuCopy,
    mnuBildSpeichern, // "Diagramm als Bild speichern": the chart or the map as PNG or SVG
    mnuRecent,        // the recordings and grids opened or saved last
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
constexpr int FrameControlCount = static_cast<int>(FrameControl::mnuTest) + 1;

// Everything the main window's controls depend on.
struct UiState {
    MeasMode mode = MeasMode::None;
    // The life of the mode's measurement.
    RunState run = RunState::Idle;
    // The mode has data to save, export or mark (samples of a recording, points of a grid).
    bool hasData = false;
    // Some measurement is held that a report can be made of.
    bool anyData = false;
    // A survey is open: its saved measurements can be reported.
    bool surveyOpen = false;
    // The connection test's window is in front; a test is running on the probe's thread.
    bool connectionTest = false;
    bool testing = false;
};

// The one table of what the controls may do: every control is enabled or not by the state
// alone, so nothing can change range, filter or the probe under a running measurement, and no
// control stays on or off because of the way the state was reached.
bool enabled(FrameControl control, const UiState& state);

} // namespace orma
