#pragma once

#include "base/MeasMode.h"
#include "base/MeasurementSettings.h"
#include "base/ProbeReadout.h"
#include "base/ProbeThread.h"
#include "common/Clock.h"
#include "model/ControlTable.h"
#include "model/DisplayRun.h"
#include "model/GridData.h"
#include "model/GridRun.h"
#include "model/RecordingData.h"
#include "model/RecordingRun.h"
#include "probe/DurIraLink.h"
#include "survey/OpenSurvey.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <array>
#include <atomic>
#include <functional>
#include <optional>

namespace orma {

struct AppState;
class HidTransport;
class RandomSource;

// What a measurement is, apart from any window: the settings snapshot taken at its start, the
// probe link and its one read-out, the recording and the grid with their notes, and whether
// they have been saved. Owned by the application; the windows draw what it reports.
//
// With a probe thread (the program) every exchange with the unit runs there and its result
// comes back as a queued call; the link and the read-out then belong to that thread and only
// jobs posted by useProbe() may touch them. Without one (the tests of the cycles) everything
// runs at once on the caller's thread.
class MeasurementSession : public QObject {
    Q_OBJECT
public:
    enum class Acquisition { OnCallersThread, OnProbeThread };

    MeasurementSession(AppState& app, const Clock& clock, RandomSource& random, HidTransport& hid,
                       DurIraLink::MonotonicMillis monotonic = {},
                       Acquisition acquisition = Acquisition::OnCallersThread,
                       BufferWriter::Mode bufferWriting = BufferWriter::Mode::OnCallersThread,
                       QObject* parent = nullptr);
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

    // The working mode: which working window the user works in.
    MeasMode mode() const { return mode_; }
    void setMode(MeasMode mode);
    // The connection test's window is in front, and a connection test is running.
    bool connectionTestShown() const { return connectionTestShown_; }
    void setConnectionTestShown(bool shown);
    bool connectionTesting() const { return connectionTesting_; }
    void setConnectionTesting(bool testing);

    // Where the data of `mode` stands, whether it has any, and the whole state the controls
    // are enabled by.
    RunState runState(MeasMode mode) const;
    bool hasData(MeasMode mode) const;
    UiState uiState() const;

    // The measurement of each measuring mode.
    DisplayRun& displayRun() { return displayRun_; }
    RecordingRun& recordingRun() { return recordingRun_; }
    const RecordingRun& recordingRun() const { return recordingRun_; }

    // A measurement in `measMode` starts with the selected settings: the snapshot is taken,
    // the read-out restarts (range and filter go to the unit). Whether the unit is there is
    // told by unitChecked, and kept in startProblem().
    void start(MeasMode measMode);
    // Readings asked for and not yet delivered are dropped; one waiting for the probe stops
    // after its current exchange.
    void stop();
    bool measuring() const { return measuring_; }
    MeasMode measuringMode() const { return measuring_ ? measuringMode_ : MeasMode::None; }
    // Why the unit was not there at the last start; empty when it was, or not known yet.
    LangText startProblem() const { return startProblem_; }

    // Asks for one reading with the snapshot's settings and the factors as they are now;
    // `done` gets it on `context`'s thread unless the measurement has ended or been started
    // anew by then. While a reading is on its way a new request waits for it and replaces any
    // other waiting one, so a silent probe never piles up requests.
    void requestReading(DemoSource source, QObject* context,
                        std::function<void(const ProbeSample&)> done);
    bool readingUnderway() const { return underway_; }
    // One reading at once on the caller's thread; only for a session without a probe thread.
    ProbeSample read(DemoSource source);

    // Sends the range and filter of `settings` to the unit (not in Demo).
    void sendRangeAndFilter(const MeasurementSettings& settings);
    // Runs `job` where the exchanges run, after the jobs asked for before it; the function it
    // returns, if any, runs afterwards on `context`'s thread unless `context` is gone.
    using ProbeJob = std::function<std::function<void()>(DurIraLink& link)>;
    void useProbe(QObject* context, ProbeJob job);

    const RecordingData& recording() const { return recordingRun_.data(); }
    const GridData& grid() const { return gridRun_.data(); }
    GridRun& gridRun() { return gridRun_; }
    // The survey visit the measurements are saved into, when one is open.
    OpenSurvey& survey() { return survey_; }
    const OpenSurvey& survey() const { return survey_; }

    // Data of `measMode` (recording or grid) that was measured and not saved.
    bool hasUnsaved(MeasMode measMode) const;

    // The operator typed last into a note: the next recording's and grid's notes start with
    // it. An emptied field keeps the name for the next measurement.
    const QString& operatorName() const { return operatorName_; }
    void setOperatorName(const QString& name);

    // Tells the listeners that measuring state or saved state changed.
    void notifyChanged() { emit stateChanged(); }

signals:
    void stateChanged();
    // Every reading delivered, for the status panels.
    void sampleRead(const orma::ProbeSample& sample);
    void unitChecked(const orma::LangText& why);
    // The operator's name changed (typed into a note, or set at the start).
    void operatorChanged(const QString& name);

private:
    struct Request {
        DemoSource source;
        QPointer<QObject> context;
        std::function<void(const ProbeSample&)> done;
    };
    void post(Request request);
    CalibrationFactors factorsForReading();
    bool current(quint64 generation) const { return generation_.load() == generation; }

    AppState& app_;
    const Clock& clock_;
    RandomSource& random_;
    DurIraLink link_;
    ProbeReadout readout_;
    MeasurementSettings selected_;
    MeasurementSettings settings_;
    bool measuring_ = false;
    MeasMode measuringMode_ = MeasMode::None;
    MeasMode mode_ = MeasMode::None;
    bool connectionTestShown_ = false;
    bool connectionTesting_ = false;
    LangText startProblem_;
    QString operatorName_;
    // Counts starts and stops; a reading asked for under another count is stale.
    std::atomic<quint64> generation_{0};
    bool underway_ = false;
    std::optional<Request> waiting_;
    DisplayRun displayRun_;
    RecordingRun recordingRun_;
    GridRun gridRun_;
    OpenSurvey survey_;
    // Last: it is finished first, while what its jobs use still exists.
    ProbeThread thread_;
};

} // namespace orma
