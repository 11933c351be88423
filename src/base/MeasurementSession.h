#pragma once

#include "base/GridNote.h"
#include "base/MeasurementSettings.h"
#include "base/ProbeReadout.h"
#include "base/RecordingEvent.h"
#include "base/RecordingNote.h"
#include "base/SampleBuffer.h"
#include "probe/DurIraLink.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <array>

namespace orma {

struct AppState;
class Clock;
class HidTransport;
class RandomSource;

// The recording the program holds: the one recorded here, or one opened or recovered.
struct RecordingData {
    enum class Origin { None, Recorded, Opened, Recovered };

    SampleBuffer samples;
    qint32 count = 0; // valid samples
    Origin origin = Origin::None;
    // When the first sample was taken, and the settings it was recorded with.
    QDateTime start;
    MeasurementSettings settings;
    // Header lines 2 and 3 as the file says them or the recording set them: the start in the
    // files' general date format and the elapsed time.
    QString startText;
    QString elapsedText;
    RecordingNote note;
    // The events set while recording or read from beside the file, sorted by sample.
    QList<RecordingEvent> events;
    // Nothing on screen needs saving (an opened file is saved by definition).
    bool saved = true;
    // The file it was last saved to or opened from; empty for one recorded and not saved, or
    // recovered from the buffer files.
    QString file;

    bool unsaved() const { return !saved && count > 0; }
};

// One captured grid point and the settings it was captured with.
struct GridPointCapture {
    bool captured = false;
    FieldReading sample;
    int rangeIndex = -1;
    QString rangeText;
    int filterIndex = -1;
    QString filterText;
    QDateTime when;
    // Resultant, x, y, z as the grid's table shows them: a number in the range's format,
    // "OVERFL", or empty. A loaded file's points have only these.
    std::array<QString, 4> texts{};
};

// The grid measurement the program holds.
struct GridData {
    static constexpr int Points = 9;
    std::array<GridPointCapture, Points + 1> points{}; // 1..9
    GridNote note;
    short componentIndex = 0; // the map's quantity: 0 resultant, 1 x, 2 y, 3 z
    bool saved = true;

    bool anyCaptured() const;
    bool unsaved() const { return !saved && anyCaptured(); }
    // The point captured last, or 0.
    int latestPoint() const;
};

// What a measurement is, apart from any window: the settings snapshot taken at its start, the
// probe link and its one read-out, the recording and the grid with their notes, and whether
// they have been saved. Owned by the application; the windows draw what it reports.
class MeasurementSession : public QObject {
    Q_OBJECT
public:
    MeasurementSession(AppState& app, const Clock& clock, RandomSource& random, HidTransport& hid,
                       DurIraLink::MonotonicMillis monotonic = {}, QObject* parent = nullptr);
    ~MeasurementSession() override;

    AppState& app() const { return app_; }
    const Clock& clock() const { return clock_; }
    RandomSource& random() const { return random_; }
    DurIraLink& link() { return link_; }
    ProbeReadout& readout() { return readout_; }
    const ProbeReadout& readout() const { return readout_; }

    // What the setting boxes say now; the main window keeps it current.
    const MeasurementSettings& selected() const { return selected_; }
    void select(const MeasurementSettings& settings);
    // The snapshot of the measurement running or made last.
    const MeasurementSettings& settings() const { return settings_; }
    // Takes `settings` as the snapshot without starting a measurement.
    void adopt(const MeasurementSettings& settings) { settings_ = settings; }

    // A measurement in `measMode` starts with the selected settings: the snapshot is taken,
    // the read-out restarts (range and filter go to the unit). Empty, or why the unit is not
    // there.
    LangText start(int measMode);
    void stop();
    bool measuring() const { return measuring_; }
    int measuringMode() const { return measuring_ ? measuringMode_ : 0; }

    // One reading with the snapshot's settings; the status panels are told by sampleRead.
    ProbeSample read(DemoSource source);

    RecordingData& recording() { return recording_; }
    const RecordingData& recording() const { return recording_; }
    GridData& grid() { return grid_; }
    const GridData& grid() const { return grid_; }

    // Data of `measMode` (recording or grid) that was measured and not saved.
    bool hasUnsaved(int measMode) const;
    void setRecordingSaved(bool saved);
    void setGridSaved(bool saved);

    // Tells the listeners that measuring state or saved state changed.
    void notifyChanged() { emit stateChanged(); }

signals:
    void stateChanged();
    void sampleRead(const orma::ProbeSample& sample);

private:
    AppState& app_;
    const Clock& clock_;
    RandomSource& random_;
    ProbeReadout readout_;
    DurIraLink link_;
    MeasurementSettings selected_;
    MeasurementSettings settings_;
    bool measuring_ = false;
    int measuringMode_ = 0;
    RecordingData recording_;
    GridData grid_;
};

} // namespace orma
