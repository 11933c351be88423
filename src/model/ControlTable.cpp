#include "model/ControlTable.h"

#include "base/AppState.h"

namespace orma {

bool isMeasuringMode(int measMode) {
    return measMode == MeasGrid || measMode == MeasRecording || measMode == MeasDisplay;
}

bool controlLocked(FrameControl control, const ControlContext& context) {
    using C = FrameControl;
    if (!isMeasuringMode(context.measMode)) {
        // Start and Stop have nothing to measure in the other windows.
        switch (control) {
        case C::imgMenu5:
        case C::imgMenu6:
        case C::mnuMessStart:
        case C::mnuMessStop:
            return true;
        default:
            break;
        }
    }
    if (context.measuringMode == MeasNone)
        return false;
    switch (control) {
    // What the measurement was started with, and whatever would talk to the unit or replace
    // the data while it runs.
    case C::cmbMessTyp:
    case C::cmbMessBereich:
    case C::cmbMessFilter:
    case C::cmbMessDT:
    case C::cmbMessT:
    case C::mnuAnschluss:
    case C::mnuAnwKalib:
    case C::mnuTest:
    case C::tlbReplay:
    case C::mnuReplay:
    case C::imgMenu5:
    case C::mnuMessStart:
        return true;
    // A recording is saved once it has stopped.
    case C::tlbSpeichern:
    case C::mnuSpeichern:
        return context.measuringMode == MeasRecording;
    default:
        return false;
    }
}

} // namespace orma
