#pragma once

#include "common/FileError.h"
#include "model/RecordingCycle.h"
#include "model/RecordingData.h"
#include "model/RecordingTick.h"
#include "model/RunState.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingRecovery.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <optional>

namespace orma {

class Dialogs;
class MeasurementSession;
struct ProbeSample;

// The recording's measurement and the recording it holds: one sample a second into the sample
// buffer and the buffer files while it runs, its end after the chosen duration, and what is
// done with it afterwards (events, note, saving, opening, recovering, export). The recording
// window draws what it reports and asks it for these operations; it owns no timer, no cycle
// and no data.
class RecordingRun : public QObject {
    Q_OBJECT
public:
    explicit RecordingRun(MeasurementSession& session,
                          BufferWriter::Mode writing = BufferWriter::Mode::OnCallersThread);

    RunState state() const;
    bool running() const { return Timer2_.isActive(); }
    const QTimer& timer() const { return Timer2_; }
    const RecordingData& data() const { return data_; }
    const RecordingCycle& cycle() const { return cycle_; }
    // How far the recording running (or made last) has come.
    RecordingProgress progress() const { return cycle_.progress(); }
    // The range the chart's value axis is drawn for: the recording's own, else the selected.
    int chartRangeIndex() const;

    // The values a new window starts with: chart scale and duration of the selected settings.
    void load();
    // A new recording: the last one goes (its note keeps what was typed since it stopped or was
    // saved, as the coming recording's note), the buffer's data file starts afresh, and a sample
    // is taken every second from the next on.
    void start();
    // No more samples; what was recorded stays.
    void stop();

    // Disk buffering: off, the recording goes on in memory; on again, the files take up what
    // was recorded meanwhile. A failure turns it off and is told by bufferingStopped(), once,
    // when the writer reports it (within the tick on the caller's thread, else soon after).
    bool buffering() const { return cycle_.buffering(); }
    void setBuffering(bool on);
    // The buffer files hold the recording shown: it was recorded or recovered here.
    bool ownsBuffer() const { return ownsBuffer_; }

    // The note as the note dialog has it typed.
    void setNote(const RecordingNote& note);
    // Events: each change leaves the recording unsaved and goes beside the buffer files.
    void insertEvent(const RecordingEvent& event);
    void changeEventText(int index, const QString& text);
    void removeEvent(int index);

    struct SaveOutcome {
        std::optional<FileError> error;       // the recording was not saved
        std::optional<FileError> eventsError; // saved, but its events were not
        QString eventsKeptAs; // an unreadable event file there, kept aside under this name
        std::optional<FileError> gapsError; // saved, but its marks of filled seconds were not
        QString gapsKeptAs; // an unreadable file of filled seconds there, kept aside
        // Saved, but the mark that keeps the buffer's copy from being offered again could not
        // be written anywhere.
        std::optional<FileError> markError;
    };
    // Saves the recording, its events and the marks of its filled seconds under `path`.
    SaveOutcome save(const QString& path);

    struct OpenOutcome {
        bool shown = false; // false: no readable recording; what was held stays
        RecordingFileRead read;
        std::optional<FileError> eventsError; // the recording opened without its events
        // The recording opened without the marks of its filled seconds.
        std::optional<FileError> gapsError;
    };
    // Reads a recording file, or the buffer files left by a crash, in place of the recording
    // held. A start that can be read two ways is asked about through `dialogs` (as `title`).
    OpenOutcome open(const QString& path, Dialogs& dialogs, const QString& title);
    OpenOutcome recover(Dialogs& dialogs, const QString& title);
    // A switch to another mode drops an opened recording nobody changed, as its window goes.
    void dropIfUnchanged();
    // "Verwerfen": the recording is left unsaved on purpose; the buffer's copy is offered no
    // more.
    void discard();
    // An unsaved recording in the buffer files that is not the one held here (its offer was
    // declined): a start would overwrite it.
    std::optional<RecordingRecovery::Offer> unsavedInBuffer() const;
    // "Verwerfen" for that recording.
    void discardBuffer();
    // The start's date for dated exports: known, or read from its text once more, asking for the
    // order of day and month where it reads two ways. No date when the user cancelled that
    // question, or when the text holds no date.
    struct StartDate {
        std::optional<QDate> date;
        bool cancelled = false;
    };
    StartDate startDate(Dialogs& dialogs, const QString& title);

public slots:
    // One second of the recording: asks for a reading, stored by storeReading().
    void Timer2_Timer();
    void storeReading(const ProbeSample& sample);

signals:
    // The recording was emptied by a start.
    void cleared();
    // A second's tick; finished() follows when it was the last.
    void ticked(const orma::RecordingTick& tick);
    // The recording ended by itself (its duration, or a full buffer), with its duration text.
    void finished(const QString& durationText, bool bufferFull);
    // Disk buffering failed and is off; the recording goes on in memory.
    void bufferingStopped(const orma::FileError& error);
    // Another recording was opened or recovered; its note, events or saved state changed.
    void loaded();
    void eventsChanged();
    void noteChanged();
    void stateChanged();

private:
    void finish(const QString& durationText, bool bufferFull);
    void stopBuffering(const FileError& error);
    void bufferWriteFailed(const FileError& error);
    void keepEventsInBuffer();
    void eventsEdited();
    OpenOutcome show(const RecordingFileRead& read, const QString& name, const QString& file,
                     Dialogs& dialogs, const QString& title);

    MeasurementSession& session_;
    RecordingData data_;
    RecordingCycle cycle_;
    QTimer Timer2_;
    bool ownsBuffer_ = false;
    bool inTick_ = false;
    // A buffer failure told by the writer within a tick waits for the tick's own report.
    std::optional<FileError> tickBufferError_;
    // The note's texts were typed since the last stop, save or opening.
    bool noteTyped_ = false;
};

} // namespace orma
