/*
 * Holds one measurement's state and passes its work to the read-out and the link. select() only
 * stores settings; start() copies them into the snapshot that read() uses, so a later selection
 * does not touch a running measurement. Changes of measuring or saved state go out through
 * stateChanged, readings through sampleRead.
 */
#include "base/MeasurementSession.h"

#include "base/AppState.h"

namespace orma {

bool GridData::anyCaptured() const {
    for (const GridPointCapture& p : points)
        if (p.captured)
            return true;
    return false;
}

int GridData::latestPoint() const {
    int latest = 0;
    for (int k = 1; k <= Points; ++k) {
        const GridPointCapture& p = points[static_cast<std::size_t>(k)];
        // On equal times the higher point number wins, because of >=; 0 means none found yet.
        if (p.captured && (latest == 0 || p.when >= points[static_cast<std::size_t>(latest)].when))
            latest = k;
    }
    return latest;
}

// Members are built in declaration order, so readout_ gets a reference to link_ before link_
// exists; its constructor may only store it.
MeasurementSession::MeasurementSession(AppState& app, const Clock& clock, RandomSource& random,
                                       HidTransport& hid, DurIraLink::MonotonicMillis monotonic,
                                       QObject* parent)
    : QObject(parent), app_(app), clock_(clock), random_(random),
      readout_(app, link_, clock, random), link_(hid, readout_, clock, std::move(monotonic)) {}

MeasurementSession::~MeasurementSession() = default;

void MeasurementSession::select(const MeasurementSettings& settings) {
    selected_ = settings;
}

LangText MeasurementSession::start(int measMode) {
    settings_ = selected_;
    measuring_ = true;
    measuringMode_ = measMode;
    // A non-empty reason does not undo the start: measuring() stays true until stop().
    const LangText why = readout_.restart(settings_);
    emit stateChanged();
    return why;
}

void MeasurementSession::stop() {
    if (!measuring_)
        return;
    measuring_ = false;
    emit stateChanged();
}

ProbeSample MeasurementSession::read(DemoSource source) {
    ProbeSample s = readout_.read(settings_, source);
    emit sampleRead(s);
    return s;
}

bool MeasurementSession::hasUnsaved(int measMode) const {
    if (measMode == MeasRecording)
        return recording_.unsaved();
    if (measMode == MeasGrid)
        return grid_.unsaved();
    return false;
}

void MeasurementSession::setRecordingSaved(bool saved) {
    if (recording_.saved == saved)
        return;
    recording_.saved = saved;
    emit stateChanged();
}

void MeasurementSession::setGridSaved(bool saved) {
    if (grid_.saved == saved)
        return;
    grid_.saved = saved;
    emit stateChanged();
}

} // namespace orma
