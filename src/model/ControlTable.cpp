#include "model/ControlTable.h"

namespace orma {

bool enabled(FrameControl control, const UiState& s) {
    using C = FrameControl;
    using M = MeasMode;
    const bool running = s.run == RunState::Running;
    const bool front = s.connectionTest;
    const bool measuring = isMeasuringMode(s.mode) && !front;
    switch (control) {
    // What a measurement is started with, and whatever would talk to the unit, stay as they are
    // while it runs or while the connection is being tested. Calibration and diagnosis do not
    // measure with them; interval and duration belong to the recording alone.
    case C::cmbMessTyp:
    case C::cmbMessBereich:
    case C::cmbMessFilter:
        return !running && !s.testing &&
               (front || (s.mode != M::Calibration && s.mode != M::Diagnosis));
    case C::cmbMessDT:
    case C::cmbMessT:
        return !running && !s.testing && (front || s.mode == M::Recording || s.mode == M::None);
    case C::mnuAnschluss:
    case C::mnuAnwKalib:
    case C::mnuTest:
        return !running && !s.testing;
    // A switch asks first about what is running or unsaved.
    case C::imgMenu1:
    case C::imgMenu3:
    case C::imgMenu4:
    case C::mnuDisplay:
    case C::mnuAnwLangzeit:
    case C::mnuAnwRechteck:
        return !s.testing;
    case C::imgMenu2:
        return false;
    case C::imgMenu5:
    case C::mnuMessStart:
        return measuring && !running && !s.testing;
    case C::imgMenu6:
    case C::mnuMessStop:
        return measuring && running;
    // An opened file would replace the data while it is measured.
    case C::tlbReplay:
    case C::mnuReplay:
        return !front && !running && (s.mode == M::Recording || s.mode == M::Grid);
    // A recording is saved once it has stopped and has a sample; the grid's note dialog saves
    // whatever it holds, also while points are taken.
    case C::tlbSpeichern:
    case C::mnuSpeichern:
        return !front && ((s.mode == M::Recording && !running && s.hasData) || s.mode == M::Grid);
    case C::mnuExportCsv:
        return !front && s.mode == M::Recording && !running && s.hasData;
    case C::tlbDrucken:
    case C::mnuDrucken:
        return !front && (measuring || s.mode == M::Calibration);
    case C::mnuCopy:
        return !front && s.mode != M::None;
    case C::mnuBildSpeichern:
        return !front && (s.mode == M::Recording || s.mode == M::Grid);
    // A file opened from the list replaces what is held and switches to its mode, as the
    // connection test's own opening does; never under a running measurement.
    case C::mnuRecent:
        return !running && !s.testing;
    case C::mnuBerichtPdf:
        return s.anyData || s.surveyOpen;
    }
    return false;
}

} // namespace orma
