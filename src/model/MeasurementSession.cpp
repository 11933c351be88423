/*
 * Drives measurements on one probe: session state stays with the caller's side, while jobs posted
 * to thread_ talk to the unit and deliver their results back. start() copies the selected
 * settings, raises generation_ and sets the mode's run going; readings then pass through
 * requestReading() and post() and return as sampleRead and the requester's callback. The start
 * check and the readings remember the generation_ they were posted under, so an answer from before
 * a later start() or stop() no longer reaches the requester. The state queries combine the runs'
 * data with the session's flags for the controls.
 */
#include "model/MeasurementSession.h"

#include "base/AppState.h"

namespace orma {

MeasurementSession::MeasurementSession(AppState& app, const Clock& clock, RandomSource& random,
                                       HidTransport& hid, DurIraLink::MonotonicMillis monotonic,
                                       Acquisition acquisition, BufferWriter::Mode bufferWriting,
                                       QObject* parent)
    : QObject(parent), app_(app), clock_(clock), random_(random), link_(hid, std::move(monotonic)),
      readout_(app, link_, clock, random), displayRun_(*this), recordingRun_(*this, bufferWriting),
      gridRun_(*this),
      survey_([&app](const QString& path) { return OpenSurvey::measurementKind(path, app); }),
      thread_(acquisition == Acquisition::OnProbeThread) {
    // What the runs change, the controls follow.
    connect(&displayRun_, &DisplayRun::runningChanged, this, &MeasurementSession::stateChanged);
    connect(&recordingRun_, &RecordingRun::stateChanged, this, &MeasurementSession::stateChanged);
    connect(&gridRun_, &GridRun::stateChanged, this, &MeasurementSession::stateChanged);
    connect(&survey_, &OpenSurvey::changed, this, &MeasurementSession::stateChanged);
}

MeasurementSession::~MeasurementSession() {
    // A reading waiting for a silent probe gives up after its current exchange.
    ++generation_;
    thread_.finish();
}

void MeasurementSession::select(const MeasurementSettings& settings) {
    // A running measurement keeps its own snapshot in settings_; the new choice counts from the
    // next start().
    selected_ = settings;
}

void MeasurementSession::setMode(MeasMode mode) {
    if (mode_ == mode)
        return;
    mode_ = mode;
    emit stateChanged();
}

void MeasurementSession::setConnectionTestShown(bool shown) {
    if (connectionTestShown_ == shown)
        return;
    connectionTestShown_ = shown;
    emit stateChanged();
}

void MeasurementSession::setConnectionTesting(bool testing) {
    if (connectionTesting_ == testing)
        return;
    connectionTesting_ = testing;
    emit stateChanged();
}

RunState MeasurementSession::runState(MeasMode mode) const {
    // Running comes first: a grid being measured again reports Running even if it already holds
    // captured points.
    if (measuring_ && measuringMode_ == mode)
        return RunState::Running;
    switch (mode) {
    case MeasMode::Recording:
        return recordingRun_.state();
    case MeasMode::Grid:
        if (!grid().anyCaptured())
            return RunState::Idle;
        return grid().saved ? RunState::Saved : RunState::Finished;
    default:
        return RunState::Idle;
    }
}

bool MeasurementSession::hasData(MeasMode mode) const {
    if (mode == MeasMode::Recording)
        return recording().count > 0;
    if (mode == MeasMode::Grid)
        return grid().anyCaptured();
    return false;
}

UiState MeasurementSession::uiState() const {
    UiState s;
    s.mode = mode_;
    s.run = runState(mode_);
    s.hasData = hasData(mode_);
    // Looks at both kinds of data whatever the mode, so a recording still counts while the user
    // works in the grid.
    s.anyData = hasData(MeasMode::Recording) || hasData(MeasMode::Grid);
    s.surveyOpen = survey_.isOpen();
    s.connectionTest = connectionTestShown_;
    s.testing = connectionTesting_;
    return s;
}

void MeasurementSession::start(MeasMode measMode) {
    settings_ = selected_;
    measuring_ = true;
    measuringMode_ = measMode;
    // The answer may come later from the probe thread, so the last start's problem must not linger
    // until then.
    startProblem_ = {};
    const quint64 generation = ++generation_;
    const MeasurementSettings settings = settings_;
    thread_.post([this, settings, generation] {
        const LangText why = readout_.restart(settings);
        thread_.deliver([this, why, generation] {
            // A check that answers after a stop or another start must not overwrite the newer
            // startProblem_.
            if (!current(generation))
                return;
            startProblem_ = why;
            emit unitChecked(why);
        });
    });
    // The run starts after the restart job was posted, so the readings it asks for queue behind
    // the restart.
    if (measMode == MeasMode::Display)
        displayRun_.start();
    else if (measMode == MeasMode::Recording)
        recordingRun_.start();
    else if (measMode == MeasMode::Grid)
        gridRun_.start();
    emit stateChanged();
}

void MeasurementSession::stop() {
    if (!measuring_)
        return;
    measuring_ = false;
    // Makes the reading on its way stale and lets its cancel check end it. underway_ stays set
    // until that reading is delivered, so a quick new start waits for it.
    ++generation_;
    waiting_.reset();
    displayRun_.stop();
    recordingRun_.stop();
    emit stateChanged();
}

CalibrationFactors MeasurementSession::factorsForReading() {
    // A reading through the unit takes the factors as they stand (the Demo values keep the
    // working copies of the start).
    if (!settings_.demo())
        UpdateFactors(app_.Factors);
    return app_.Factors;
}

ProbeSample MeasurementSession::read(DemoSource source) {
    Q_ASSERT(!thread_.ownThread());
    ProbeSample s = readout_.read(settings_, factorsForReading(), source);
    emit sampleRead(s);
    return s;
}

// Holds at most one waiting request. With A underway, B waits; if C arrives next, it replaces B,
// whose callback is never called.
void MeasurementSession::requestReading(DemoSource source, QObject* context,
                                        std::function<void(const ProbeSample&)> done) {
    Request request{source, context, std::move(done)};
    if (underway_) {
        waiting_ = std::move(request);
        return;
    }
    post(std::move(request));
}

void MeasurementSession::post(Request request) {
    // Set before posting: without a probe thread the job and its delivery run inside
    // thread_.post(), and setting it afterwards would undo their reset.
    underway_ = true;
    const quint64 generation = generation_.load();
    const MeasurementSettings settings = settings_;
    // Settings and factors are copied here on the caller's side, so the job does not read them
    // while they change.
    const CalibrationFactors factors = factorsForReading();
    thread_.post([this, request = std::move(request), generation, settings, factors] {
        // The cancel check is called from the probe thread, which is why generation_ is atomic.
        const ProbeSample sample = readout_.read(
            settings, factors, request.source, [this, generation] { return !current(generation); });
        thread_.deliver([this, request, generation, sample] {
            underway_ = false;
            if (!sample.cancelled)
                emit sampleRead(sample);
            // Checked after sampleRead, since a listener may have stopped the measurement.
            // Example: start makes the count 1, stop 2, a new start 3; a reading posted under 1 is
            // not passed to its requester, but a request waiting since the new start is still
            // posted, under 3.
            if (current(generation) && !sample.cancelled && request.context)
                request.done(sample);
            // The one that waited goes now, with the settings of its own time.
            if (waiting_) {
                Request next = std::move(*waiting_);
                // Emptied before post(), which without a probe thread delivers at once and would
                // find the moved-from request still waiting.
                waiting_.reset();
                post(std::move(next));
            }
        });
    });
}

void MeasurementSession::sendRangeAndFilter(const MeasurementSettings& settings) {
    thread_.post([this, settings] { readout_.sendRangeAndFilter(settings); });
}

// These jobs ignore generation_, so stop() does not drop them. The guard is tested only at
// delivery, when the context may have been destroyed; a null context gets no result either.
void MeasurementSession::useProbe(QObject* context, ProbeJob job) {
    const QPointer<QObject> guard(context);
    thread_.post([this, guard, job = std::move(job)] {
        std::function<void()> result = job(link_);
        if (!result)
            return;
        thread_.deliver([guard, result] {
            if (guard)
                result();
        });
    });
}

bool MeasurementSession::hasUnsaved(MeasMode measMode) const {
    if (measMode == MeasMode::Recording)
        return recording().unsaved();
    if (measMode == MeasMode::Grid)
        return grid().unsaved();
    return false;
}

void MeasurementSession::setOperatorName(const QString& name) {
    const QString trimmed = name.trimmed();
    // A name of blanks only counts as empty: the old one stays and no signal goes out.
    if (trimmed.isEmpty() || trimmed == operatorName_)
        return;
    operatorName_ = trimmed;
    emit operatorChanged(operatorName_);
}

} // namespace orma
