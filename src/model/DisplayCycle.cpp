/*
 * Turns one probe sample into the texts, bar fractions and status of the live display. run() takes
 * a reading from the session and passes it to run(sample), which formats it in the range the
 * session's settings hold at that moment. A sample that is not fresh is formatted as well, so the
 * result's flags tell a repeated value from a new one.
 */
#include "model/DisplayCycle.h"

#include "base/AppState.h"
#include "model/MeasurementSession.h"

namespace orma {

namespace {

const QString Overflow = QStringLiteral("OVERFLOW");

} // namespace

DisplayCycle::DisplayCycle(MeasurementSession& session) : session_(session) {}

void DisplayCycle::reset() {
    last_ = {};
}

QString DisplayCycle::valueText(float value, int rangeIndex, DecimalModeValue mode) {
    return formatRangeValue(value, rangeIndex, mode) + QStringLiteral(" nT");
}

QString DisplayCycle::percentText(double percent, DecimalModeValue mode) {
    return formatFixed(percent, 2, decimalSeparator(mode)) + QStringLiteral(" %");
}

DisplayCycleResult DisplayCycle::run() {
    return run(session_.read(DemoSource::Display));
}

DisplayCycleResult DisplayCycle::run(const ProbeSample& sample) {
    DisplayCycleResult result;
    const AppState& app = session_.app();
    const int rangeIndex = session_.settings().rangeIndex;
    if (!sample.fresh) {
        result.problem = sample.problem;
        result.status = session_.readout().noticeFor(sample);
        result.alarm = true;
    } else if (sample.recovered) {
        result.status = app.T(168);
    }
    result.stale = !sample.fresh;
    result.neverRead = sample.neverRead;
    last_ = sample.reading;
    result.reading = last_;

    const DecimalModeValue mode = app.DecimalMode;
    result.ersatzFSt = valueText(last_.resultant, rangeIndex, mode);
    const float values[3] = {last_.x, last_.y, last_.z};
    for (int axis = 0; axis < 3; ++axis) {
        result.axisTexts[axis] = valueText(values[axis], rangeIndex, mode);
        if (sample.overflow[static_cast<std::size_t>(axis)]) {
            result.overflow[axis] = true;
            result.axisTexts[axis] = Overflow;
            // One overflowing axis is enough to replace the resultant's number, which was set
            // before the loop and is not put back by a later axis.
            result.ersatzFSt = Overflow;
        }
    }

    if (last_.resultant != 0.0f) {
        const double r2 = static_cast<double>(last_.resultant) * last_.resultant;
        std::array<QString, 3> percents;
        std::array<double, 3> bars{};
        for (int axis = 0; axis < 3; ++axis) {
            // Squaring drops the sign, so shares are not negative: x 3, y -4, z 0 with resultant 5
            // give 0.36, 0.64 and 0, shown as 36, 64 and 0 per cent.
            const double share = static_cast<double>(values[axis]) * values[axis] / r2;
            percents[axis] = percentText(share * 100.0, mode);
            bars[axis] = share;
        }
        result.percents = percents;
        result.barFractions = bars;
    }
    return result;
}

} // namespace orma
