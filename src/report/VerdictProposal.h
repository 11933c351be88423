#pragma once

#include "base/FieldLimits.h"
#include "report/ReportFigures.h"

#include <QString>

namespace orma {

struct AppState;
class ReportConventions;

// The class a measurement reached and the sentence proposed for it from its figures, until the
// surveyor writes their own.
namespace VerdictProposal {

// Which figure the class is read from.
enum class Basis {
    NightPercentile95, // a recording that covers the night: the sleeper's exposure
    Percentile95,      // any other recording
    HighestPoint,      // a grid: its highest point
};

struct Judgement {
    int cls = 0;
    Basis basis = Basis::Percentile95;
    bool operator==(const Judgement&) const = default;
};

Judgement judge(const MeasurementFigures& figures, const LimitChoice& limits);
// "Nachts 38 % der Zeit über 100 nT (starke Anomalie)": how much of the judged span lies in the
// reached class or above it (at or below the first mark for the lowest class), and the class
// (the set's name for a set without class names).
// Without limits, or without a figure, the sentence says so.
QString sentence(const MeasurementFigures& figures, const LimitChoice& limits, const AppState& app,
                 const ReportConventions& conv);
// Language entry of the basis ("nach P95 nachts").
int basisText(Basis basis);

} // namespace VerdictProposal

} // namespace orma
