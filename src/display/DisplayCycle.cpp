/*
 * Performs one measuring step: run() takes a reading, from the probe or from a random walk in
 * DemoMode, and turns it into texts, overflow marks and each axis's share of the field. The probe
 * path writes its raw counts to the status panels and run() reads them back from there to detect
 * overflow, so the reading has to come first. The last reading, the walk and the start of an
 * outage carry over from one step to the next.
 */
#include "DisplayCycle.h"

#include "AppState.h"
#include "DurIraLink.h"
#include "MainFrame.h"
#include "RandomSource.h"

#include <QLocale>
#include <cmath>

namespace orma {

namespace {

using Control = MainFrame::Control;

// Status-bar panels 4, 5, 6 hold the raw x, y, z readings.
constexpr int FirstAxisPanel = 4;
// Share of the range's full scale that the simulated x, y and z can reach.
constexpr double DemoAxisScale[3] = {1.0, 0.8, 0.1};

const QString Overflow = QStringLiteral("OVERFLOW");

} // namespace

DisplayCycle::DisplayCycle(MainFrame& main) : main_(main) {}

// The start of an outage is left alone, so a probe that is still silent keeps its original time in
// the message.
void DisplayCycle::reset() {
    last_ = {};
    walk_ = {};
}

QString DisplayCycle::valueText(float value, int rangeIndex, DecimalModeValue mode) {
    return formatRangeValue(value, rangeIndex, mode) + QStringLiteral(" nT");
}

QString DisplayCycle::percentText(double percent, DecimalModeValue mode) {
    return formatFixed(percent, 2, decimalSeparator(mode)) + QStringLiteral(" %");
}

QString DisplayCycle::probeNotAnsweringText(int languageIndex, const QDateTime& since,
                                            const QDateTime& now) {
    QString when = since.time().toString(QStringLiteral("HH:mm:ss"));
    // The date is added only when the outage began on another day, such as one from 23:50 seen at
    // 00:10.
    if (since.date() != now.date())
        when = QLocale().toString(since.date(), QLocale::ShortFormat) + QLatin1Char(' ') + when;
    switch (languageIndex) {
    case 0:
        return QStringLiteral("Sonde antwortet nicht seit %1").arg(when);
    case 2:
        return QStringLiteral("La sonde ne répond pas depuis %1").arg(when);
    case 3:
        return QStringLiteral("La sonda no responde desde %1").arg(when);
    case 4:
        return QStringLiteral("La sonda non risponde da %1").arg(when);
    default:
        return QStringLiteral("Probe not answering since %1").arg(when);
    }
}

FieldReading DisplayCycle::simulatedReading(int fullScale) {
    RandomSource& random = main_.random();
    // Each step moves an axis by at most 0.05 either way. All three walk draws come before the
    // three value draws; changing that order changes what a seeded source produces.
    for (float& walk : walk_)
        walk = static_cast<float>(walk + (random.next() - 0.5) * 0.1);
    const CalibrationFactors& f = main_.app().Factors;
    const float factor[3] = {f.FactorX, f.FactorY, f.FactorZ};
    float value[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double v = random.next();
        // With walk 0, full scale 20000, factor 1 and v 0.5, x becomes 0.5 * 20000 * 1 * 1.0 * 0.5
        // = 5000 and z, scaled by 0.1, 500.
        value[axis] = static_cast<float>(std::fabs(1.0 - std::fabs(walk_[axis] + 0.5)) * fullScale *
                                         factor[axis] * DemoAxisScale[axis] * v);
    }
    FieldReading r;
    r.x = value[0];
    r.y = value[1];
    r.z = value[2];
    r.resultant = resultantOf(r.x, r.y, r.z);
    return r;
}

FieldReading DisplayCycle::probeReading(int rangeIndex, DisplayCycleResult& result) {
    AppState& app = main_.app();
    UpdateFactors(app.Factors);
    DurIraLink& probe = main_.probe();
    qint32 raw[3];
    bool fresh = true;
    for (int axis = 0; axis < 3; ++axis) {
        raw[axis] = probe.readProbe(axis);
        // Kept and Failed both mean the value is the last usable one, not a new reading.
        if (probe.lastOutcome() != DurIraLink::ReadingOutcome::Fresh) {
            // Set only once per outage, so later failing cycles keep reporting the first time.
            if (!notAnsweringSince_.isValid())
                notAnsweringSince_ =
                    probe.failingSince().isValid() ? probe.failingSince() : main_.clock().now();
            fresh = false;
            result.problem = probe.lastFailure();
        }
        main_.setStatusPanel(FirstAxisPanel + axis, QString::number(raw[axis]));
    }
    // One stale axis is enough to report the probe as not answering; the reading is still
    // converted from whatever values were returned.
    if (!fresh) {
        result.status =
            probeNotAnsweringText(app.LanguageIndex, notAnsweringSince_, main_.clock().now());
    } else if (notAnsweringSince_.isValid()) {
        // Clearing the time makes this message appear only in the first fully fresh cycle after an
        // outage.
        notAnsweringSince_ = QDateTime();
        result.status = app.T(168);
    }
    return convertRaw(raw[0], raw[1], raw[2], rangeIndex, app.Factors.working());
}

DisplayCycleResult DisplayCycle::run() {
    DisplayCycleResult result;
    const AppState& app = main_.app();
    const int rangeIndex = main_.listIndex(Control::cmbMessBereich);
    const int fullScale = rangeFullScale(main_.listText(Control::cmbMessBereich));

    last_ = app.DemoMode ? simulatedReading(fullScale) : probeReading(rangeIndex, result);
    result.reading = last_;

    const DecimalModeValue mode = app.DecimalMode;
    result.ersatzFSt = valueText(last_.resultant, rangeIndex, mode);
    const float values[3] = {last_.x, last_.y, last_.z};
    for (int axis = 0; axis < 3; ++axis) {
        result.axisTexts[axis] = valueText(values[axis], rangeIndex, mode);
        // The panels are read in DemoMode as well: there they show whatever they last held.
        if (leadingNumber(main_.statusPanel(FirstAxisPanel + axis)) >= OverflowCounts) {
            // The resultant is built from all three axes, so one overflowing axis replaces its
            // text too; the numbers in result.reading stay.
            result.overflow[axis] = true;
            result.axisTexts[axis] = Overflow;
            result.ersatzFSt = Overflow;
        }
    }

    // A zero resultant would mean dividing by zero, so percents and bars are then not set.
    if (last_.resultant != 0.0f) {
        const double r2 = static_cast<double>(last_.resultant) * last_.resultant;
        std::array<QString, 3> percents;
        std::array<double, 3> bars{};
        for (int axis = 0; axis < 3; ++axis) {
            // Squares are used because they add up to the squared resultant: axes 3, 4, 0 give
            // 9/25, 16/25 and 0, shown as 36, 64 and 0 percent.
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
