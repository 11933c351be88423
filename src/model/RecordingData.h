#pragma once

#include "base/FilledSpan.h"
#include "base/MeasurementSettings.h"
#include "base/RecordingEvent.h"
#include "base/RecordingNote.h"
#include "base/SampleBuffer.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace orma {

// The recording the program holds: the one recorded here, or one opened or recovered.
struct RecordingData {
    enum class Origin { None, Recorded, Opened, Recovered };

    SampleBuffer samples;
    qint32 count = 0; // valid samples
    Origin origin = Origin::None;
    // When the first sample was taken, and the settings it was recorded with. Known for a
    // recording made here; read from the text once for an opened or recovered one, and
    // invalid when that text gives no date and time (or two, and the user did not say which).
    QDateTime start;
    MeasurementSettings settings;
    // Header lines 2 and 3 as a file holds them: the start ("dd.MM.yyyy hh:mm:ss" as ORMA
    // writes it; an older file's own text when its start is not known) and the elapsed time.
    QString startText;
    QString elapsedText;
    RecordingNote note;
    // The events set while recording or read from beside the file, sorted by sample.
    QList<RecordingEvent> events;
    // The seconds that hold the last usable value instead of a reading of their own,
    // ascending: recorded as they were filled, or read from beside the file.
    QList<FilledSpan> gaps;
    // Nothing on screen needs saving (an opened file is saved by definition).
    bool saved = true;
    // The file it was last saved to or opened from; empty for one recorded and not saved, or
    // recovered from the buffer files.
    QString file;

    bool unsaved() const { return !saved && count > 0; }
};

} // namespace orma
