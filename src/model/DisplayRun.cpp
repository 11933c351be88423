#include "model/DisplayRun.h"

#include "model/MeasurementSession.h"

#include <algorithm>

namespace orma {

DisplayRun::DisplayRun(MeasurementSession& session) : session_(session), cycle_(session) {
    Timer2_.setObjectName(QStringLiteral("Timer2"));
    Timer2_.setInterval(1000);
    connect(&Timer2_, &QTimer::timeout, this, &DisplayRun::Timer2_Timer);
}

void DisplayRun::start() {
    cycle_.reset();
    resetMaxHold();
    Timer2_.start();
    emit runningChanged();
}

void DisplayRun::stop() {
    if (!Timer2_.isActive())
        return;
    Timer2_.stop();
    emit runningChanged();
}

void DisplayRun::Timer2_Timer() {
    if (!Timer2_.isActive())
        return;
    // The probe answers on its own thread; a silent one keeps only that thread waiting.
    session_.requestReading(DemoSource::Display, this,
                            [this](const ProbeSample& sample) { deliver(sample); });
}

void DisplayRun::deliver(const ProbeSample& sample) {
    if (!Timer2_.isActive())
        return;
    hold(sample);
    emit shown(cycle_.run(sample));
}

void DisplayRun::hold(const ProbeSample& sample) {
    // An old value repeated, or one past the range's end, is no measured maximum.
    if (!sample.fresh || sample.neverRead ||
        std::find(sample.overflow.begin(), sample.overflow.end(), true) != sample.overflow.end())
        return;
    const float nT = sample.reading.resultant;
    if (maxHold_ && !(nT > maxHold_->nT))
        return;
    maxHold_ = MaxHold{nT, sample.at};
    emit maxHoldChanged();
}

void DisplayRun::resetMaxHold() {
    if (!maxHold_)
        return;
    maxHold_.reset();
    emit maxHoldChanged();
}

} // namespace orma
