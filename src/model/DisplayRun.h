#pragma once

#include "model/DisplayCycle.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <optional>

namespace orma {

class MeasurementSession;
struct ProbeSample;

// The highest resultant of a display run and when it was read.
struct MaxHold {
    float nT = 0.0f;
    QDateTime at;
    bool operator==(const MaxHold&) const = default;
};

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

    // The highest resultant read since the start or the last reset; none before the first
    // fresh reading. A second the probe did not answer, or that overflowed, holds no value.
    const std::optional<MaxHold>& maxHold() const { return maxHold_; }
    void resetMaxHold();

public slots:
    // One second of the display: asks for a reading, which comes back as shown().
    void Timer2_Timer();

signals:
    void shown(const orma::DisplayCycleResult& result);
    void runningChanged();
    void maxHoldChanged();

private:
    void deliver(const ProbeSample& sample);
    void hold(const ProbeSample& sample);

    MeasurementSession& session_;
    DisplayCycle cycle_;
    QTimer Timer2_;
    std::optional<MaxHold> maxHold_;
};

} // namespace orma
