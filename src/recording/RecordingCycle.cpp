#include "RecordingCycle.h"

#include "AppHelpers.h"
#include "AppState.h"
#include "DurIraLink.h"
#include "MainFrame.h"
#include "RandomSource.h"
#include "RecordingFormat.h"
#include "RecordingNote.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orma {

namespace {

using Control = MainFrame::Control;

constexpr int TickPanel = 3;
constexpr int FirstAxisPanel = 4; // 4, 5, 6 hold the raw x, y, z readings
// Share of the range's full scale that the simulated x, y and z can reach.
constexpr double DemoAxisScale[3] = {1.0, 0.8, 0.1};

// Halves to the even neighbour as the buffer stores them; a value beyond the 32-bit range
// (absurd factors) is kept at its end instead of wrapping round.
qint32 storedValue(float value) {
    if (const auto rounded = roundHalfEven32(value))
        return *rounded;
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

QString clockOf(const QDateTime& when) {
    return RecordingFormat::clockText(RecordingFormat::secondsOfDay(when.time()));
}

} // namespace

RecordingCycle::RecordingCycle(MainFrame& main) : main_(main) {}

qint32 RecordingCycle::durationFromBox(int index, const QString& text) {
    if (index < 0)
        return 0;
    const double minutesOrHours = std::trunc(leadingNumber(text));
    const double seconds = minutesOrHours * (index <= 3 ? 60.0 : 3600.0);
    if (!(seconds > 0.0))
        return 0;
    return seconds >= std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max()
                                                         : static_cast<qint32>(seconds);
}

RecordingCycle::ChartScale RecordingCycle::chartScaleFor(int intervalIndex) {
    switch (intervalIndex) {
    case 0:
        return {60, 10};
    case 1:
        return {300, 2};
    case 2:
        return {600, 1};
    default:
        return {};
    }
}

QString RecordingCycle::timeText(const QDateTime& when, const QDateTime& now) {
    const QString clock = clockOf(when);
    if (when.date() == now.date())
        return clock;
    return QLocale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + clock;
}

void RecordingCycle::load() {
    scale_ = chartScaleFor(main_.listIndex(Control::cmbMessDT));
    RecordingDuration_ =
        durationFromBox(main_.listIndex(Control::cmbMessT), main_.listText(Control::cmbMessT));
    SampleCount_ = 0;
    ElapsedTicks_ = 0;
    buffer_.setFolder(main_.app().DataFolder);
}

void RecordingCycle::clear() {
    SampleBuffer_.clear();
    SampleCount_ = 0;
    startText_.clear();
    elapsedText_.clear();
    failingSince_ = QDateTime();
}

void RecordingCycle::setSampleCount(qint32 count) {
    SampleCount_ = std::clamp<qint32>(count, 0, SampleBuffer::Size);
}

std::optional<FileError> RecordingCycle::startDataFile() {
    buffer_.setFolder(main_.app().DataFolder);
    return buffer_.startDataFile(RecordingFormat::columnHeads(main_.app()));
}

QString RecordingCycle::durationText() const {
    const qint64 span = SampleBuffer_.spanSeconds(SampleCount_);
    return QLatin1Char(' ') +
           SecondsToClock(static_cast<qint32>(std::clamp<qint64>(
               span, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
}

FieldReading RecordingCycle::simulatedReading(int fullScale) {
    RandomSource& random = main_.random();
    double d[3];
    for (double& di : d)
        di = (random.next() - 0.5) * 0.1;
    const CalibrationFactors& f = main_.app().Factors;
    const float factor[3] = {f.FactorX, f.FactorY, f.FactorZ};
    float value[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double v = random.next();
        value[axis] =
            static_cast<float>(v * factor[axis] * fullScale *
                               std::fabs(1.0 - std::fabs(0.5 + d[axis])) * DemoAxisScale[axis]);
    }
    return {value[0], value[1], value[2], resultantOf(value[0], value[1], value[2])};
}

FieldReading RecordingCycle::probeReading(RecordingTick& tick) {
    AppState& app = main_.app();
    UpdateFactors(app.Factors);
    DurIraLink& probe = main_.probe();
    qint32 raw[3];
    bool fresh = true;
    for (int axis = 0; axis < 3; ++axis) {
        raw[axis] = probe.readProbe(axis);
        // Kept and Failed both mean the value is the last usable one, not a new reading.
        if (probe.lastOutcome() != DurIraLink::ReadingOutcome::Fresh) {
            fresh = false;
            tick.probeProblem = probe.lastFailure();
        }
        main_.setStatusPanel(FirstAxisPanel + axis, QString::number(raw[axis]));
    }
    if (!fresh) {
        if (!failingSince_.isValid())
            failingSince_ = probe.failingSince().isValid() ? probe.failingSince() : tick.now;
        lastFailedAt_ = tick.now;
        tick.probeFailing = true;
        tick.probeNotice = app.T(58).arg(timeText(failingSince_, tick.now));
    } else if (failingSince_.isValid()) {
        // The samples taken in that span hold repeated values; the user should know which.
        tick.probeNotice =
            app.T(59).arg(timeText(failingSince_, tick.now), timeText(lastFailedAt_, tick.now));
        failingSince_ = QDateTime();
    }
    return convertRaw(raw[0], raw[1], raw[2], main_.listIndex(Control::cmbMessBereich),
                      app.Factors.working());
}

RecordingHeader RecordingCycle::header(const RecordingNote& note, qint32 lastIndex) const {
    const AppState& app = main_.app();
    RecordingHeader h;
    h.title = app.T(166);
    h.start = startText_;
    h.elapsed = elapsedText_;
    h.operatorName = note.operatorName;
    h.location = note.location;
    h.comment = note.comment;
    h.range = main_.listText(Control::cmbMessBereich);
    h.filter = main_.listText(Control::cmbMessFilter);
    h.lastIndex = lastIndex;
    h.chartCapacity = scale_.capacity;
    return h;
}

void RecordingCycle::writeBuffers(const RecordingNote& note, int index, RecordingTick& tick) {
    const AppState& app = main_.app();
    auto error = buffer_.writeHeader(RecordingFormat::headerLines(app, header(note, index)));
    if (!error)
        error = buffer_.appendSample(SampleBuffer_, index, RecordingFormat::columnHeads(app));
    if (error) {
        buffering_ = false;
        tick.bufferError = error;
    }
}

std::optional<FileError> RecordingCycle::syncBufferFiles(const RecordingNote& note) {
    if (SampleCount_ <= 0)
        return std::nullopt;
    const AppState& app = main_.app();
    auto error =
        buffer_.writeHeader(RecordingFormat::headerLines(app, header(note, SampleCount_ - 1)));
    if (!error)
        error =
            buffer_.rewriteDataFile(SampleBuffer_, SampleCount_, RecordingFormat::columnHeads(app));
    if (error)
        buffering_ = false;
    return error;
}

RecordingTick RecordingCycle::tick(const RecordingNote& note) {
    RecordingTick t;
    const AppState& app = main_.app();
    t.now = main_.clock().now();
    t.nowText = clockOf(t.now);
    t.elapsedText = SecondsToClock(ElapsedTicks_);
    elapsedText_ = t.elapsedText;

    const int fullScale = rangeFullScale(main_.listText(Control::cmbMessBereich));
    if (app.DemoMode) {
        failingSince_ = QDateTime();
        CurrentSample_ = simulatedReading(fullScale);
    } else {
        CurrentSample_ = probeReading(t);
    }
    t.reading = CurrentSample_;
    const QChar separator = decimalSeparator(app.DecimalMode);
    const float shown[4] = {CurrentSample_.resultant, CurrentSample_.x, CurrentSample_.y,
                            CurrentSample_.z};
    for (int i = 0; i < 4; ++i)
        t.valueTexts[static_cast<std::size_t>(i)] =
            formatFixed(shown[i], 0, separator) + QStringLiteral(" nT");

    // A buffer that is full already cannot take another sample, whatever the duration says.
    if (ElapsedTicks_ > RecordingDuration_ || SampleCount_ > SampleBuffer::LastIndex) {
        t.ended = true;
        t.durationText = durationText();
        return t;
    }

    scale_ = chartScaleFor(main_.listIndex(Control::cmbMessDT));
    t.bufferFull = SampleCount_ >= SampleBuffer::LastIndex;

    const int index = SampleCount_;
    SampleBuffer_.set(index, {storedValue(CurrentSample_.resultant), storedValue(CurrentSample_.x),
                              storedValue(CurrentSample_.y), storedValue(CurrentSample_.z),
                              RecordingFormat::secondsOfDay(t.now.time())});
    if (index == 0) {
        startText_ = RecordingFormat::generalDateText(t.now);
        t.startText = startText_;
    }
    if (buffering_)
        writeBuffers(note, index, t);
    main_.setStatusPanel(TickPanel, QLatin1Char(' ') + QString::number(ElapsedTicks_));
    t.storedIndex = index;
    ++SampleCount_;
    ++ElapsedTicks_;
    return t;
}

} // namespace orma
