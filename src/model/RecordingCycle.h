#pragma once

#include "base/SampleBuffer.h"
#include "model/BufferWriter.h"
#include "model/RecordingProgress.h"
#include "model/RecordingTick.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingFormat.h"

#include <QDateTime>

namespace orma {

class MeasurementSession;
struct ProbeSample;
struct RecordingData;
struct RecordingNote;

// The data work of the recording's one-second cycle (Timer2_Timer): the session's reading with
// the settings the recording started with, the session's sample buffer, the end after the
// chosen duration and the buffer files, which its writer writes (on a thread of its own in the
// program). The window shows what a tick returns.
class RecordingCycle {
public:
    struct ChartScale {
        int capacity = 0; // ChartCapacity: samples across the chart
        int step = 0;     // ChartStep: chart units per sample
    };

    // The data work on `data`, the recording that the session's recording run holds.
    RecordingCycle(MeasurementSession& session, RecordingData& data,
                   BufferWriter::Mode writing = BufferWriter::Mode::OnCallersThread);

    // ChartCapacity and ChartStep from the interval box; zero for an entry outside 0 to 2.
    static ChartScale chartScaleFor(int intervalIndex);
    // The acquisition values of a new window: chart scale and duration of the selected
    // settings, counters zero.
    void load();
    // MessungLoeschen's data part: the session's recording emptied, SampleCount zero.
    void clear();
    // A start: chart scale and duration of the session's snapshot.
    void begin();
    // A start: the data file replaced by one holding only the column heads.
    std::optional<FileError> startDataFile();

    // One tick of the recording: stores the reading as the sample of the second it was taken
    // in, filling seconds no tick came for. Those, and a reading that is not fresh, hold the
    // last usable value and are marked as filled.
    RecordingTick tick(const ProbeSample& sample);
    // The same with a reading taken at once (a session without a probe thread).
    RecordingTick tick();
    // When the next tick is due, so that the timer stays on the recording's seconds.
    qint64 msUntilNextSample() const;
    // Seconds of this recording filled with the last usable value.
    qint32 FilledSeconds() const;

    // Brings both buffer files up to the samples stored so far (after buffering was turned
    // back on). Only the recording measured here is written there: an opened one never
    // replaces what the files hold. A failure is told by the writer.
    void syncBufferFiles();
    // The buffer files hold exactly the recording in memory, written by this cycle. Waits for
    // the writes handed over.
    bool bufferHoldsRecording() const;
    // Waits until the seconds handed to the writers are on the disk or have failed.
    void drainBuffer() const;

    bool buffering() const { return buffering_; }
    void setBuffering(bool on) { buffering_ = on; }

    const SampleBuffer& samples() const;
    SampleBuffer& samples();
    qint32 SampleCount() const;
    // For a recording read from a file: how many of the buffer's samples are valid, and the
    // chart scale of its interval entry.
    void setSampleCount(qint32 count);
    void setChartScale(ChartScale scale) { scale_ = scale; }
    qint32 ElapsedTicks() const { return ElapsedTicks_; }
    // The seconds passed of the duration, as of the last tick.
    RecordingProgress progress() const;
    qint32 RecordingDuration() const { return RecordingDuration_; }
    qint32 ChartCapacity() const { return scale_.capacity; }
    qint32 ChartStep() const { return scale_.step; }
    const FieldReading& CurrentSample() const { return CurrentSample_; }
    // lblZeit at the end: a blank followed by the time from the first to the last sample.
    QString durationText() const;
    QString startText() const;

    // The files as the writes handed over left them: waits for those writes.
    const BufferFiles& bufferFiles() const { return writer_.files(); }
    BufferWriter& bufferWriter() { return writer_; }

private:
    RecordingHeader header(qint32 lastIndex) const;
    void writeBuffers(int index);
    void store(int index, const RecordingSample& sample);
    // The marks of filled seconds beside the buffer's data file, as the recording has them.
    void writeBufferGaps();
    RecordingData& data() const;

    MeasurementSession& session_;
    RecordingData& data_;
    qint32 ElapsedTicks_ = 0;
    qint32 RecordingDuration_ = 0;
    qint64 startMs_ = 0; // the clock's elapsedMs at the first sample
    qint32 elapsedSeconds_ = 0;
    ChartScale scale_;
    FieldReading CurrentSample_;
    QString elapsedText_;
    bool buffering_ = true;
    BufferWriter writer_;
    // The start of the recording the buffer files were written for by this cycle.
    QDateTime bufferStart_;
};

} // namespace orma
