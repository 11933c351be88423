#include "base/ProbeReadout.h"

#include "base/AppState.h"
#include "common/Clock.h"
#include "common/LocaleDates.h"
#include "common/LocaleNumbers.h"
#include "common/RandomSource.h"
#include "probe/DurIraLink.h"

#include <QLocale>
#include <cmath>

namespace orma {

namespace {

// Share of the range's full scale that the simulated x, y and z can reach.
constexpr double DemoAxisScale[3] = {1.0, 0.8, 0.1};

QString clockOf(const QTime& t) {
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

ProbeReadout::ProbeReadout(AppState& app, DurIraLink& link, const Clock& clock,
                           RandomSource& random)
    : app_(app), link_(link), clock_(clock), random_(random) {}

QString ProbeReadout::panelText(int axis) const {
    return axis >= 0 && axis < 3 ? lastRaw_[static_cast<std::size_t>(axis)] : QString();
}

void ProbeReadout::setPanelText(int axis, const QString& text) {
    if (axis >= 0 && axis < 3)
        lastRaw_[static_cast<std::size_t>(axis)] = text;
}

QString ProbeReadout::timeText(const QDateTime& when, const QDateTime& now) {
    const QString clock = clockOf(when.time());
    if (when.date() == now.date())
        return clock;
    return LocaleDates::date(when.date()) + QLatin1Char(' ') + clock;
}

QString ProbeReadout::noticeFor(const ProbeSample& sample) const {
    if (!sample.fresh && sample.failingSince.isValid())
        return app_.T(58).arg(timeText(sample.failingSince, sample.at));
    if (sample.recovered)
        return app_.T(59).arg(timeText(sample.failedFrom, sample.at),
                              timeText(sample.failedUntil, sample.at));
    return QString();
}

bool ProbeReadout::sendRangeAndFilter(const MeasurementSettings& settings) {
    if (settings.demo())
        return true;
    return link_.SendRangeAndFilter(settings.rangeIndex, settings.filterIndex);
}

LangText ProbeReadout::restart(const MeasurementSettings& settings) {
    failingSince_ = QDateTime();
    lastFailedAt_ = QDateTime();
    restartedAt_ = clock_.now();
    readSinceStart_ = {};
    displayWalk_ = {};
    if (settings.demo())
        return {};
    LangText why = link_.ensureOpen();
    if (why.isEmpty())
        sendRangeAndFilter(settings);
    return why;
}

FieldReading ProbeReadout::simulated(const MeasurementSettings& settings,
                                     const CalibrationFactors& f, DemoSource source) {
    const float factor[3] = {f.FactorX, f.FactorY, f.FactorZ};
    const int fullScale = settings.fullScale;
    FieldReading r;
    switch (source) {
    case DemoSource::Display: {
        for (float& walk : displayWalk_)
            walk = static_cast<float>(walk + (random_.next() - 0.5) * 0.1);
        float value[3];
        for (int axis = 0; axis < 3; ++axis) {
            const double v = random_.next();
            value[axis] = static_cast<float>(
                std::fabs(1.0 - std::fabs(displayWalk_[static_cast<std::size_t>(axis)] + 0.5)) *
                fullScale * factor[axis] * DemoAxisScale[axis] * v);
        }
        r = {value[0], value[1], value[2], 0.0f};
        break;
    }
    case DemoSource::Recording: {
        double d[3];
        for (double& di : d)
            di = (random_.next() - 0.5) * 0.1;
        float value[3];
        for (int axis = 0; axis < 3; ++axis) {
            const double v = random_.next();
            value[axis] =
                static_cast<float>(v * factor[axis] * fullScale *
                                   std::fabs(1.0 - std::fabs(0.5 + d[axis])) * DemoAxisScale[axis]);
        }
        r = {value[0], value[1], value[2], 0.0f};
        break;
    }
    case DemoSource::Grid: {
        for (float& walk : gridWalk_)
            walk = static_cast<float>(walk + (random_.next() - 0.5) * 0.1);
        const float c = static_cast<float>(fullScale);
        const auto share = [](float walk) { return std::fabs(1.0f - std::fabs(walk + 0.5f)); };
        r.x = static_cast<float>(share(gridWalk_[0]) * c * f.FactorX * random_.next());
        r.y = static_cast<float>(c * share(gridWalk_[1]) * f.FactorY * 0.8f * random_.next());
        r.z = static_cast<float>(c * share(gridWalk_[2]) * f.FactorZ * 0.1f * random_.next());
        gridCounter_ += 1.0f;
        break;
    }
    }
    r.resultant = resultantOf(r.x, r.y, r.z);
    return r;
}

void ProbeReadout::readAxes(ProbeSample& sample, bool& anyFailed,
                            const std::function<bool()>& cancelled) {
    anyFailed = false;
    for (int axis = 0; axis < 3; ++axis) {
        if (cancelled && cancelled()) {
            sample.cancelled = true;
            return;
        }
        sample.raw[static_cast<std::size_t>(axis)] = link_.readProbe(axis);
        // Kept and Failed both mean the value is the last usable one, not a new reading.
        if (link_.lastOutcome() != DurIraLink::ReadingOutcome::Fresh) {
            anyFailed = true;
            sample.problem = link_.lastFailure();
        } else {
            readSinceStart_[static_cast<std::size_t>(axis)] = true;
        }
    }
}

ProbeSample ProbeReadout::read(const MeasurementSettings& settings,
                               const CalibrationFactors& factors, DemoSource source,
                               const std::function<bool()>& cancelled) {
    ProbeSample s;
    s.at = clock_.now();
    if (settings.demo()) {
        failingSince_ = QDateTime();
        s.simulated = true;
        s.fresh = true;
        s.reading = simulated(settings, factors, source);
        for (int axis = 0; axis < 3; ++axis)
            s.raw[static_cast<std::size_t>(axis)] =
                roundHalfEven32(leadingNumber(lastRaw_[static_cast<std::size_t>(axis)]))
                    .value_or(0);
    } else {
        bool failed = false;
        readAxes(s, failed, cancelled);
        if (!s.cancelled && !failed && failingSince_.isValid()) {
            // The unit or the probe is back and may have forgotten its settings: they go out
            // again, and the reading used is one taken after them.
            sendRangeAndFilter(settings);
            readAxes(s, failed, cancelled);
        }
        // Half a reading says nothing about the probe: the failure state stays as it was.
        if (s.cancelled)
            return s;
        if (failed) {
            // A failure older than this measurement began for it at its start.
            if (!failingSince_.isValid())
                failingSince_ =
                    link_.failingSince().isValid() && link_.failingSince() >= restartedAt_
                        ? link_.failingSince()
                        : s.at;
            lastFailedAt_ = s.at;
            s.failingSince = failingSince_;
        } else if (failingSince_.isValid()) {
            s.recovered = true;
            s.failedFrom = failingSince_;
            s.failedUntil = lastFailedAt_;
            failingSince_ = QDateTime();
        }
        s.fresh = !failed;
        s.neverRead = !(readSinceStart_[0] && readSinceStart_[1] && readSinceStart_[2]);
        s.reading =
            convertRaw(s.raw[0], s.raw[1], s.raw[2], settings.rangeIndex, factors.working());
    }
    // The raw memory counts in Demo as well: there it holds whatever it last held.
    for (int axis = 0; axis < 3; ++axis)
        s.overflow[static_cast<std::size_t>(axis)] =
            leadingNumber(lastRaw_[static_cast<std::size_t>(axis)]) >= OverflowCounts;
    s.panelTexts = lastRaw_;
    return s;
}

} // namespace orma
