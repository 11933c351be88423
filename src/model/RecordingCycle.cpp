#include "model/RecordingCycle.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "common/FileDate.h"
#include "model/MeasurementSession.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingGaps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orma {

namespace {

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

RecordingCycle::RecordingCycle(MeasurementSession& session, RecordingData& data,
                               BufferWriter::Mode writing)
    : session_(session), data_(data), writer_(writing) {}

qint32 RecordingCycle::FilledSeconds() const {
    return static_cast<qint32>(RecordingGaps::total(data().gaps));
}

void RecordingCycle::drainBuffer() const {
    writer_.drain();
}

void RecordingCycle::writeBufferGaps() {
    // A copy: the writer's thread must not read the recording while the next tick marks.
    writer_.writeGaps(data().gaps);
}

RecordingData& RecordingCycle::data() const {
    return data_;
}

const SampleBuffer& RecordingCycle::samples() const {
    return data().samples;
}

SampleBuffer& RecordingCycle::samples() {
    return data().samples;
}

qint32 RecordingCycle::SampleCount() const {
    return data().count;
}

QString RecordingCycle::startText() const {
    return data().startText;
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

void RecordingCycle::load() {
    const MeasurementSettings& s = session_.selected();
    scale_ = chartScaleFor(s.intervalIndex);
    RecordingDuration_ = s.durationSeconds;
    ElapsedTicks_ = 0;
    elapsedSeconds_ = 0;
    writer_.setFolder(session_.app().DataFolder);
}

void RecordingCycle::begin() {
    const MeasurementSettings& s = session_.settings();
    scale_ = chartScaleFor(s.intervalIndex);
    RecordingDuration_ = s.durationSeconds;
    ElapsedTicks_ = 0;
    elapsedSeconds_ = 0;
}

RecordingProgress RecordingCycle::progress() const {
    // The recording ends where the buffer does, should the duration reach beyond it.
    const qint32 total = std::clamp<qint32>(RecordingDuration_, 0, SampleBuffer::LastIndex);
    return {std::min(elapsedSeconds_, total), total};
}

void RecordingCycle::clear() {
    RecordingData& d = data();
    d.samples.clear();
    d.count = 0;
    d.origin = RecordingData::Origin::None;
    d.start = QDateTime();
    d.startText.clear();
    d.elapsedText.clear();
    d.events.clear();
    d.gaps.clear();
    d.saved = true;
    d.file.clear();
    elapsedText_.clear();
}

void RecordingCycle::setSampleCount(qint32 count) {
    data().count = std::clamp<qint32>(count, 0, SampleBuffer::Size);
}

std::optional<FileError> RecordingCycle::startDataFile() {
    writer_.setFolder(session_.app().DataFolder);
    bufferStart_ = QDateTime();
    const std::optional<FileError> error =
        writer_.startDataFile(RecordingFormat::columnHeads(session_.app()));
    // The marks of the buffer's last recording must not come back with this one.
    if (!error)
        RecordingGaps::write(writer_.dataPath(), {});
    return error;
}

QString RecordingCycle::durationText() const {
    const qint64 span = data().samples.spanSeconds(data().count);
    return QLatin1Char(' ') +
           SecondsToClock(static_cast<qint32>(std::clamp<qint64>(
               span, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
}

RecordingHeader RecordingCycle::header(qint32 lastIndex) const {
    const RecordingData& d = data();
    RecordingHeader h;
    h.title = session_.app().T(166);
    h.start = d.startText;
    h.elapsed = elapsedText_;
    h.operatorName = d.note.operatorName;
    h.location = d.note.location;
    h.comment = d.note.comment;
    h.range = d.settings.rangeText;
    h.filter = d.settings.filterText;
    h.lastIndex = lastIndex;
    h.chartCapacity = chartScaleFor(d.settings.intervalIndex).capacity;
    return h;
}

void RecordingCycle::writeBuffers(int index) {
    const AppState& app = session_.app();
    writer_.writeSample(RecordingFormat::headerLines(app, header(index)), index,
                        data().samples.at(index), RecordingFormat::columnHeads(app));
    bufferStart_ = data().start;
}

bool RecordingCycle::bufferHoldsRecording() const {
    const RecordingData& d = data();
    return d.origin == RecordingData::Origin::Recorded && d.count > 0 && bufferStart_.isValid() &&
           bufferStart_ == d.start && writer_.files().holds(d.count);
}

void RecordingCycle::syncBufferFiles() {
    const RecordingData& d = data();
    if (d.count <= 0 || d.origin != RecordingData::Origin::Recorded)
        return;
    const AppState& app = session_.app();
    std::vector<RecordingSample> samples(static_cast<std::size_t>(d.count));
    for (int i = 0; i < d.count; ++i)
        samples[static_cast<std::size_t>(i)] = d.samples.at(i);
    writer_.rewrite(RecordingFormat::headerLines(app, header(d.count - 1)), std::move(samples),
                    RecordingFormat::columnHeads(app));
    writeBufferGaps();
    bufferStart_ = d.start;
}

qint64 RecordingCycle::msUntilNextSample() const {
    if (data().count == 0)
        return 1000;
    const qint64 due = startMs_ + qint64(data().count) * 1000;
    return std::clamp<qint64>(due - session_.clock().elapsedMs(), 1, 1000);
}

void RecordingCycle::store(int index, const RecordingSample& sample) {
    RecordingData& d = data();
    d.samples.set(index, sample);
    if (buffering_)
        writeBuffers(index);
    d.count = index + 1;
}

RecordingTick RecordingCycle::tick() {
    return tick(session_.read(DemoSource::Recording));
}

RecordingTick RecordingCycle::tick(const ProbeSample& sample) {
    RecordingTick t;
    RecordingData& d = data();
    const AppState& app = session_.app();
    // The second a reading belongs to is the one it was taken in: a silent probe that kept it
    // waiting must not push its repeated value into the next second and leave a filler before.
    const qint64 nowMs = sample.atMs;
    t.now = sample.at;
    t.nowText = clockOf(t.now);
    t.probeFailing = !sample.fresh;
    t.stale = !sample.fresh;
    t.neverRead = sample.neverRead;
    if (!sample.fresh)
        t.probeProblem = sample.problem;
    t.probeNotice = session_.readout().noticeFor(sample);

    CurrentSample_ = sample.reading;
    t.reading = CurrentSample_;
    t.filledTotal = FilledSeconds();
    const QChar separator = decimalSeparator(app.DecimalMode);
    const float shown[4] = {CurrentSample_.resultant, CurrentSample_.x, CurrentSample_.y,
                            CurrentSample_.z};
    for (int i = 0; i < 4; ++i)
        t.valueTexts[static_cast<std::size_t>(i)] =
            formatFixed(shown[i], 0, separator) + QStringLiteral(" nT");

    // The second this tick belongs to, counted by the clock from the first sample: a late tick
    // does not shift the samples after it. Rounded, so that a timer a little early or late
    // still hits its own second.
    qint64 due = 0;
    if (d.count > 0)
        due = std::max<qint64>(0, (nowMs - startMs_ + 500) / 1000);
    const qint64 last = std::min<qint64>(RecordingDuration_, SampleBuffer::LastIndex);
    elapsedSeconds_ = static_cast<qint32>(std::clamp<qint64>(due, 0, std::max<qint64>(last, 0)));
    t.elapsedText = SecondsToClock(static_cast<qint32>(std::min(due, last)));
    elapsedText_ = t.elapsedText;
    t.progress = progress();

    // A buffer that is full already cannot take another sample, whatever the duration says.
    if (d.count > last) {
        t.ended = true;
        t.durationText = durationText();
        return t;
    }
    // A second tick within the second of the last sample stores nothing.
    if (d.count > 0 && due < d.count)
        return t;

    // Seconds no tick came for hold the last usable value, as a failing reading does; the
    // recording still ends at start + duration.
    if (d.count > 0) {
        const qint64 fillTo = std::min(due, last + 1);
        const RecordingSample held = d.samples.at(d.count - 1);
        for (qint64 i = d.count; i < fillTo; ++i) {
            RecordingSample filled = held;
            filled.Time = RecordingFormat::secondsOfDay(d.start.addSecs(i).time());
            store(static_cast<int>(i), filled);
            RecordingGaps::mark(d.gaps, static_cast<int>(i));
            t.filledSeconds += 1;
        }
        if (due > last) {
            if (t.filledSeconds > 0 && buffering_)
                writeBufferGaps();
            t.filledTotal = FilledSeconds();
            t.ended = true;
            t.durationText = durationText();
            return t;
        }
    }

    const int index = d.count;
    t.bufferFull = index >= SampleBuffer::LastIndex;
    if (index == 0) {
        startMs_ = nowMs;
        d.origin = RecordingData::Origin::Recorded;
        d.file.clear();
        d.start = t.now;
        d.settings = session_.settings();
        d.startText = FileDate::recordingText(t.now);
        d.saved = false;
    }
    d.elapsedText = elapsedText_;
    store(index, {storedValue(CurrentSample_.resultant), storedValue(CurrentSample_.x),
                  storedValue(CurrentSample_.y), storedValue(CurrentSample_.z),
                  RecordingFormat::secondsOfDay(d.start.addSecs(index).time())});
    t.storedIndex = index;
    // No fresh reading: the value stored is the last usable one (or none), not a measurement.
    if (!sample.fresh) {
        RecordingGaps::mark(d.gaps, index);
        t.filledSeconds += 1;
    }
    if (t.filledSeconds > 0 && buffering_)
        writeBufferGaps();
    t.filledTotal = FilledSeconds();
    ElapsedTicks_ = index + 1;
    t.tickText = QLatin1Char(' ') + QString::number(index);
    return t;
}

} // namespace orma
