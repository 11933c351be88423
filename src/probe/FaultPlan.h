#pragma once

#include "probe/SimulatedDurIra.h"

#include <QList>
#include <QString>
#include <optional>

namespace orma {

// When the simulated unit plays which fault: "unplug@20s+5s,noreply@40s+3s" unplugs it 20 s
// after the program's start for 5 s and lets the probe stay silent from 40 s for 3 s.
struct FaultSpan {
    SimulatedDurIra::Fault fault = SimulatedDurIra::Fault::None;
    qint64 startMs = 0;
    qint64 lengthMs = 0;
    bool operator==(const FaultSpan&) const = default;
};

struct FaultPlanParse {
    QList<FaultSpan> spans;
    QString error; // empty when the plan was read; names the part that could not be
};

namespace FaultPlan {

// The faults a plan may name: unplug, noprobe, noreply, garbage, nocr.
QString faultNames();
// An empty text is a healthy unit (plain --simulate).
FaultPlanParse parse(const QString& plan);
// The fault at `msSinceStart`: the first span that covers it, else none.
SimulatedDurIra::Fault at(const QList<FaultSpan>& spans, qint64 msSinceStart);

} // namespace FaultPlan

} // namespace orma
