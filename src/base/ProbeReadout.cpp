#include "base/ProbeReadout.h"

#include "base/AppState.h"
#include "common/Clock.h"
#include "common/LocaleDates.h"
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

// What one pass over the three axes found, before it counts for the probe's failure record.
struct ProbeReadout::AxesFound {
    bool failed = false;
    // When the axes that failed last in a row began to fail (an axis answering in between ends
    // an earlier row); a failure that starts with this pass began there.
    QDateTime failingFrom;
    DurIraLink::ReadingOutcome kind = DurIraLink::ReadingOutcome::Fresh;
    LangText message; // the latest axis's reason
};

ProbeReadout::ProbeReadout(AppState& app, DurIraLink& link, const Clock& clock,
                           RandomSource& random)
    : app_(app), link_(link), clock_(clock), random_(random) {}

std::optional<qint32> ProbeReadout::lastRaw(int axis) const {
    if (axis < 0 || axis >= 3 || !rawHeld_[static_cast<std::size_t>(axis)])
        return std::nullopt;
    return lastRaw_[static_cast<std::size_t>(axis)];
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
    // A failure before this measurement is none of its business.
    failure_ = ProbeFailure();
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

ProbeReadout::AxesFound ProbeReadout::readAxes(ProbeSample& sample,
                                               const std::function<bool()>& cancelled) {
    AxesFound found;
    for (int axis = 0; axis < 3; ++axis) {
        if (cancelled && cancelled()) {
            sample.cancelled = true;
            return found;
        }
        const auto i = static_cast<std::size_t>(axis);
        const DurIraLink::Reading reading = link_.readProbe(axis, lastRaw_[i]);
        sample.raw[i] = reading.value;
        if (reading.outcome == DurIraLink::ReadingOutcome::Fresh) {
            lastRaw_[i] = reading.value;
            rawHeld_[i] = true;
            readSinceStart_[i] = true;
            found.failingFrom = QDateTime();
        } else {
            // A failed reading gives back the last usable value, not a new one.
            found.failed = true;
            if (!found.failingFrom.isValid())
                found.failingFrom = clock_.now();
            found.kind = reading.outcome;
            found.message = reading.problem;
        }
    }
    return found;
}

ProbeSample ProbeReadout::read(const MeasurementSettings& settings,
                               const CalibrationFactors& factors, DemoSource source,
                               const std::function<bool()>& cancelled) {
    ProbeSample s;
    s.atMs = clock_.elapsedMs();
    s.at = clock_.now();
    if (settings.demo()) {
        failure_.since = QDateTime();
        s.simulated = true;
        s.fresh = true;
        s.reading = simulated(settings, factors, source);
        s.raw = lastRaw_;
    } else {
        AxesFound found = readAxes(s, cancelled);
        if (!s.cancelled && !found.failed && failure_.failing()) {
            // The unit or the probe is back and may have forgotten its settings: they go out
            // again, and the reading used is one taken after them.
            sendRangeAndFilter(settings);
            found = readAxes(s, cancelled);
        }
        // Half a reading says nothing about the probe: the failure record stays as it was.
        if (s.cancelled)
            return s;
        if (found.failed) {
            if (!failure_.failing())
                failure_.since = found.failingFrom.isValid() ? found.failingFrom : s.at;
            failure_.lastAt = s.at;
            failure_.kind = found.kind;
            failure_.message = found.message;
            s.failingSince = failure_.since;
            s.problem = failure_.message;
        } else if (failure_.failing()) {
            s.recovered = true;
            s.failedFrom = failure_.since;
            s.failedUntil = failure_.lastAt;
            failure_.since = QDateTime();
        }
        s.fresh = !found.failed;
        s.neverRead = !(readSinceStart_[0] && readSinceStart_[1] && readSinceStart_[2]);
        s.reading =
            convertRaw(s.raw[0], s.raw[1], s.raw[2], settings.rangeIndex, factors.working());
    }
    // The raw memory counts in Demo as well: there it holds whatever it last held.
    for (std::size_t i = 0; i < 3; ++i)
        s.overflow[i] = rawHeld_[i] && lastRaw_[i] >= OverflowCounts;
    s.rawHeld = rawHeld_;
    return s;
}

} // namespace orma
