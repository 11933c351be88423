#pragma once

#include "base/MeasurementSettings.h"
#include "base/ProbeFailure.h"
#include "calibration/CalibrationFactors.h"
#include "common/LangText.h"
#include "common/ReadingConversion.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace orma {

struct AppState;
class Clock;
class DurIraLink;
class RandomSource;

// Which simulated source a Demo reading comes from. Each mode keeps the character of its own
// simulation: the display's slow random walk, the recording's independent seconds, and the
// grid's walk that lasts the whole run.
enum class DemoSource { Display, Recording, Grid };

// One reading of the three axes as every measuring mode uses it.
struct ProbeSample {
    QDateTime at;
    // The clock's steady milliseconds when the reading began: the second it belongs to, however
    // long a silent probe kept it waiting.
    qint64 atMs = 0;
    FieldReading reading;        // calibrated nT
    std::array<qint32, 3> raw{}; // counts; the last usable ones where nothing fresh came
    // Axes that have had a usable raw reading, in this measurement or an earlier one; `raw` is
    // 0 for the others. Taken with the reading so that a window never asks the read-out while
    // it reads.
    std::array<bool, 3> rawHeld{};
    // An axis whose last raw reading is at or beyond the overflow limit.
    std::array<bool, 3> overflow{};
    bool simulated = false;
    // Every axis answered now (always so in Demo).
    bool fresh = false;
    // Some axis has never answered since the measurement started: the values are no reading.
    bool neverRead = false;
    LangText problem; // the link's own words when not fresh
    // While not fresh: when the failure began.
    QDateTime failingSince;
    // At the first fresh reading after a failure: its span, for "did not answer from ... to".
    bool recovered = false;
    QDateTime failedFrom;
    QDateTime failedUntil;
    // Stopped half-way because its measurement ended: it is no reading.
    bool cancelled = false;

    bool anyOverflow() const { return overflow[0] || overflow[1] || overflow[2]; }
};

// The one read-out of the probe behind Display, Recording and Grid: the three axis readings
// through the link (or the Demo sources), calibration, the overflow rule, and the one record of
// whether and since when the probe fails. It keeps the last usable raw value of each axis as a
// number; the status panels only show them.
class ProbeReadout {
public:
    ProbeReadout(AppState& app, DurIraLink& link, const Clock& clock, RandomSource& random);

    // A measurement starts: failure times start afresh, the display's walk is zero, and the
    // unit gets the range and filter of `settings` (not in Demo). Empty, or why the unit is not
    // there.
    LangText restart(const MeasurementSettings& settings);
    // Sends range and filter of `settings`; false when some step was not answered.
    bool sendRangeAndFilter(const MeasurementSettings& settings);

    // One reading with `factors` as they were when it was asked for. `cancelled`, asked between
    // the axes, lets an ended measurement stop waiting for a silent probe.
    ProbeSample read(const MeasurementSettings& settings, const CalibrationFactors& factors,
                     DemoSource source, const std::function<bool()>& cancelled = {});

    // The last usable raw counts of an axis; none before its first usable reading. Like
    // failure(), only for whoever runs the readings: a window takes it from the sample.
    std::optional<qint32> lastRaw(int axis) const;
    const ProbeFailure& failure() const { return failure_; }

    // "hh:mm:ss", with the date in front when `when` lies on another day than `now`.
    static QString timeText(const QDateTime& when, const QDateTime& now);
    // Texts 58 and 59 of the language files for a sample's failure state; empty when fresh
    // and not just recovered.
    QString noticeFor(const ProbeSample& sample) const;

    std::array<float, 3> displayWalk() const { return displayWalk_; }
    std::array<float, 3> gridWalk() const { return gridWalk_; }
    float gridCounter() const { return gridCounter_; }

private:
    FieldReading simulated(const MeasurementSettings& settings, const CalibrationFactors& f,
                           DemoSource source);
    struct AxesFound;
    AxesFound readAxes(ProbeSample& sample, const std::function<bool()>& cancelled);

    AppState& app_;
    DurIraLink& link_;
    const Clock& clock_;
    RandomSource& random_;
    std::array<qint32, 3> lastRaw_{};
    std::array<bool, 3> rawHeld_{};
    std::array<bool, 3> readSinceStart_{};
    ProbeFailure failure_;
    std::array<float, 3> displayWalk_{};
    std::array<float, 3> gridWalk_{};
    float gridCounter_ = 0.0f;
};

} // namespace orma
