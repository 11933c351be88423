#pragma once

#include "BufferFiles.h"
#include "RecordingFormat.h"
#include "RecordingTick.h"
#include "SampleBuffer.h"

#include <QDateTime>

namespace orma {

class MainFrame;
struct RecordingNote;

// The recording's acquisition state and the data work of its one-second cycle (Timer2_Timer):
// readings (simulated in DemoMode, else from the probe), the sample buffer, the end after the
// chosen duration and the buffer files. The window shows what a tick returns.
class RecordingCycle {
public:
    struct ChartScale {
        int capacity = 0; // ChartCapacity: samples across the chart
        int step = 0;     // ChartStep: chart units per sample
    };

    explicit RecordingCycle(MainFrame& main);

    // RecordingDuration from the duration box: the number at the start of the entry's text
    // times 60 for entries 0 to 3 and times 3600 from entry 4 on.
    static qint32 durationFromBox(int index, const QString& text);
    // ChartCapacity and ChartStep from the interval box; zero for an entry outside 0 to 2.
    static ChartScale chartScaleFor(int intervalIndex);
    // "hh:mm:ss" of a moment, with the date in front when it lies on another day than `now`.
    static QString timeText(const QDateTime& when, const QDateTime& now);

    // The acquisition values of a new window: chart scale, duration, counters zero.
    void load();
    // MessungLöschen's data part: the buffer cleared, SampleCount zero.
    void clear();
    // A start: the data file replaced by one holding only the column heads.
    std::optional<FileError> startDataFile();

    RecordingTick tick(const RecordingNote& note);

    // Brings both buffer files up to the samples stored so far (after buffering was turned
    // back on). Turns buffering off when that fails.
    std::optional<FileError> syncBufferFiles(const RecordingNote& note);

    bool buffering() const { return buffering_; }
    void setBuffering(bool on) { buffering_ = on; }

    const SampleBuffer& samples() const { return SampleBuffer_; }
    SampleBuffer& samples() { return SampleBuffer_; }
    qint32 SampleCount() const { return SampleCount_; }
    // For a recording read from a file: how many of the buffer's samples are valid, and the
    // chart scale of its interval entry.
    void setSampleCount(qint32 count);
    void setChartScale(ChartScale scale) { scale_ = scale; }
    qint32 ElapsedTicks() const { return ElapsedTicks_; }
    qint32 RecordingDuration() const { return RecordingDuration_; }
    qint32 ChartCapacity() const { return scale_.capacity; }
    qint32 ChartStep() const { return scale_.step; }
    const FieldReading& CurrentSample() const { return CurrentSample_; }
    // lblZeit at the end: a blank followed by the time from the first to the last sample.
    QString durationText() const;
    QString startText() const { return startText_; }

    BufferFiles& bufferFiles() { return buffer_; }

private:
    FieldReading simulatedReading(int fullScale);
    FieldReading probeReading(RecordingTick& tick);
    RecordingHeader header(const RecordingNote& note, qint32 lastIndex) const;
    void writeBuffers(const RecordingNote& note, int index, RecordingTick& tick);

    MainFrame& main_;
    SampleBuffer SampleBuffer_;
    qint32 SampleCount_ = 0;
    qint32 ElapsedTicks_ = 0;
    qint32 RecordingDuration_ = 0;
    ChartScale scale_;
    FieldReading CurrentSample_;
    QString startText_;
    QString elapsedText_;
    bool buffering_ = true;
    BufferFiles buffer_;
    QDateTime failingSince_;
    QDateTime lastFailedAt_;
};

} // namespace orma
