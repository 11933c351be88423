#include "model/DisplayRun.h"

#include "model/MeasurementSession.h"

namespace orma {

DisplayRun::DisplayRun(MeasurementSession& session) : session_(session), cycle_(session) {
    Timer2_.setObjectName(QStringLiteral("Timer2"));
    Timer2_.setInterval(1000);
    connect(&Timer2_, &QTimer::timeout, this, &DisplayRun::Timer2_Timer);
}

void DisplayRun::start() {
    cycle_.reset();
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
    emit shown(cycle_.run(sample));
}

} // namespace orma
