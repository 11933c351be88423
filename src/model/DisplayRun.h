#pragma once

#include "model/DisplayCycle.h"

#include <QObject>
#include <QTimer>

namespace orma {

class MeasurementSession;
struct ProbeSample;

// The live display's measurement: one reading a second while it runs, turned into what the
// display window shows. The window draws what shown() reports; it owns no timer of its own.
class DisplayRun : public QObject {
    Q_OBJECT
public:
    explicit DisplayRun(MeasurementSession& session);

    bool running() const { return Timer2_.isActive(); }
    const DisplayCycle& cycle() const { return cycle_; }

    // The values start afresh and a reading is asked for every second; stop asks for no more.
    void start();
    void stop();

public slots:
    // One second of the display: asks for a reading, which comes back as shown().
    void Timer2_Timer();

signals:
    void shown(const orma::DisplayCycleResult& result);
    void runningChanged();

private:
    void deliver(const ProbeSample& sample);

    MeasurementSession& session_;
    DisplayCycle cycle_;
    QTimer Timer2_;
};

} // namespace orma
