#pragma once

#include "common/FileError.h"
#include "common/ReadingConversion.h"
#include "model/RecordingProgress.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace orma {

// What one measuring cycle of the recording did; the window shows it.
struct RecordingTick {
    QDateTime now;
    QString nowText;            // "hh:mm:ss"
    QString elapsedText;        // lblZeit during the recording
    RecordingProgress progress; // seconds passed of the duration, and the duration
    FieldReading reading;
    // lblErsatzFSt, lblxWert, lblyWert, lblzWert: whole numbers followed by " nT".
    std::array<QString, 4> valueTexts;

    // The duration had passed: nothing was stored, the recording ends at this tick.
    bool ended = false;
    QString durationText; // lblZeit at the end: a blank and the true duration

    int storedIndex = -1; // index of the sample stored at this tick, -1 when none
    // Seconds marked filled at this tick (those before it that no tick came for, and its own
    // when the reading was not fresh), and all filled so far.
    int filledSeconds = 0;
    int filledTotal = 0;
    bool bufferFull = false; // the sample stored was the last the buffer holds

    // The probe state, empty in Demo and while the probe answers: "not answering since"
    // while it fails, "did not answer from ... to ..." after it recovered.
    QString probeNotice;
    bool probeFailing = false;
    LangText probeProblem; // the link's own words, for a tool tip
    // No fresh reading this second: the values shown are the last usable ones, or none.
    bool stale = false;
    bool neverRead = false;
    // Status panel 3 during the recording: the tick count.
    QString tickText;
};

} // namespace orma
