/*
 * Carries out the data work of a recording, one tick() at a time: it takes a reading from the
 * session, stores it as whole numbers in the session's sample buffer and, while buffering is on,
 * writes it to the buffer files. The recording itself belongs to the session; kept here are the
 * chart scale, the duration, the tick counter and the start time of the recording that the files
 * hold. load() or begin() must set the duration and zero the counter before the first tick. A
 * failing buffer file turns buffering off, but the recording goes on in memory.
 */
#include "recording/RecordingCycle.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/MeasurementSession.h"
#include "recording/RecordingFormat.h"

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
    // NaN compares false with everything, so without this test it would pass the sign check below
    // and be stored as the maximum.
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

QString clockOf(const QDateTime& when) {
    return RecordingFormat::clockText(RecordingFormat::secondsOfDay(when.time()));
}

} // namespace

RecordingCycle::RecordingCycle(MeasurementSession& session) : session_(session) {}

// Fetched from the session on each call, and writable even though the method is const: a const
// cycle does not protect the recording.
RecordingData& RecordingCycle::data() const {
    return session_.recording();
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

// Capacity times step is 600 chart units in each of the three cases. Any other index gives zero
// for both, so test the capacity before dividing by it.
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
    buffer_.setFolder(session_.app().DataFolder);
}

// Reads settings(), where load() reads selected(). The samples already stored are left alone.
void RecordingCycle::begin() {
    const MeasurementSettings& s = session_.settings();
    scale_ = chartScaleFor(s.intervalIndex);
    RecordingDuration_ = s.durationSeconds;
    ElapsedTicks_ = 0;
}

// Leaves the tick counter and the buffer files as they are; begin() and startDataFile() deal with
// those. The session is notified last, when all fields agree again.
void RecordingCycle::clear() {
    RecordingData& d = data();
    d.samples.clear();
    d.count = 0;
    d.origin = RecordingData::Origin::None;
    d.start = QDateTime();
    d.startText.clear();
    d.elapsedText.clear();
    d.events.clear();
    // An empty recording has nothing left to save.
    d.saved = true;
    elapsedText_.clear();
    session_.notifyChanged();
}

void RecordingCycle::setSampleCount(qint32 count) {
    data().count = std::clamp<qint32>(count, 0, SampleBuffer::Size);
}

std::optional<FileError> RecordingCycle::startDataFile() {
    buffer_.setFolder(session_.app().DataFolder);
    // Forgotten before the file is replaced, so that bufferHoldsRecording() cannot vouch for the
    // old contents, even if the replacement fails.
    bufferStart_ = QDateTime();
    return buffer_.startDataFile(RecordingFormat::columnHeads(session_.app()));
}

QString RecordingCycle::durationText() const {
    const qint64 span = data().samples.spanSeconds(data().count);
    return QLatin1Char(' ') +
           SecondsToClock(static_cast<qint32>(std::clamp<qint64>(
               span, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
}

// Takes the index of the last sample, not the count. The chart capacity comes from the recording's
// own settings, since scale_ may have followed another selection by now.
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

// Expects the sample at `index` and the recording's start to be set already. The sample is
// appended only after the header was written, and bufferStart_ is set only when both succeeded.
void RecordingCycle::writeBuffers(int index, RecordingTick& tick) {
    const AppState& app = session_.app();
    auto error = buffer_.writeHeader(RecordingFormat::headerLines(app, header(index)));
    if (!error)
        error = buffer_.appendSample(data().samples, index, RecordingFormat::columnHeads(app));
    if (error) {
        buffering_ = false;
        tick.bufferError = error;
    } else {
        bufferStart_ = data().start;
    }
}

// The start time ties the files to this recording. Its validity is tested separately because two
// unset QDateTime values compare equal.
bool RecordingCycle::bufferHoldsRecording() const {
    const RecordingData& d = data();
    return d.origin == RecordingData::Origin::Recorded && d.count > 0 && bufferStart_.isValid() &&
           bufferStart_ == d.start && buffer_.holds(d.count);
}

// Rewrites the whole data file instead of appending, so samples taken while buffering was off get
// in as well. An empty recording, or one not recorded here, is left alone without an error.
// Success does not turn buffering on.
std::optional<FileError> RecordingCycle::syncBufferFiles() {
    const RecordingData& d = data();
    if (d.count <= 0 || d.origin != RecordingData::Origin::Recorded)
        return std::nullopt;
    const AppState& app = session_.app();
    auto error = buffer_.writeHeader(RecordingFormat::headerLines(app, header(d.count - 1)));
    if (!error)
        error = buffer_.rewriteDataFile(d.samples, d.count, RecordingFormat::columnHeads(app));
    if (error)
        buffering_ = false;
    else
        bufferStart_ = d.start;
    return error;
}

RecordingTick RecordingCycle::tick() {
    RecordingTick t;
    RecordingData& d = data();
    const AppState& app = session_.app();
    const ProbeSample sample = session_.read(DemoSource::Recording);
    t.now = sample.at;
    t.nowText = clockOf(t.now);
    // Taken before the counter rises, so the first tick shows zero elapsed time.
    t.elapsedText = SecondsToClock(ElapsedTicks_);
    elapsedText_ = t.elapsedText;
    // A reading that is not fresh is only flagged; it is still stored below like any other.
    t.probeFailing = !sample.fresh;
    t.stale = !sample.fresh;
    t.neverRead = sample.neverRead;
    if (!sample.fresh)
        t.probeProblem = sample.problem;
    t.probeNotice = session_.readout().noticeFor(sample);

    CurrentSample_ = sample.reading;
    t.reading = CurrentSample_;
    const QChar separator = decimalSeparator(app.DecimalMode);
    const float shown[4] = {CurrentSample_.resultant, CurrentSample_.x, CurrentSample_.y,
                            CurrentSample_.z};
    for (int i = 0; i < 4; ++i)
        t.valueTexts[static_cast<std::size_t>(i)] =
            formatFixed(shown[i], 0, separator) + QStringLiteral(" nT");

    // A buffer that is full already cannot take another sample, whatever the duration says.
    if (ElapsedTicks_ > RecordingDuration_ || d.count > SampleBuffer::LastIndex) {
        // Nothing is stored on this tick. A duration of 10 stores at counter values 0 to 10, which
        // makes 11 samples, and the twelfth call ends here.
        t.ended = true;
        t.durationText = durationText();
        return t;
    }

    // True on the tick that fills the last place; the sample is still stored, and the next call
    // ends the recording.
    t.bufferFull = d.count >= SampleBuffer::LastIndex;

    const int index = d.count;
    d.samples.set(index, {storedValue(CurrentSample_.resultant), storedValue(CurrentSample_.x),
                          storedValue(CurrentSample_.y), storedValue(CurrentSample_.z),
                          RecordingFormat::secondsOfDay(t.now.time())});
    // The first sample fixes start, settings and start text. This must precede writeBuffers(),
    // whose header and bufferStart_ are taken from them. The count is still 0 when the session is
    // notified.
    if (index == 0) {
        d.origin = RecordingData::Origin::Recorded;
        d.start = t.now;
        d.settings = session_.settings();
        d.startText = RecordingFormat::generalDateText(t.now);
        d.saved = false;
        t.startText = d.startText;
        session_.notifyChanged();
    }
    d.elapsedText = elapsedText_;
    if (buffering_)
        writeBuffers(index, t);
    t.storedIndex = index;
    t.tickText = QLatin1Char(' ') + QString::number(ElapsedTicks_);
    ++d.count;
    ++ElapsedTicks_;
    return t;
}

} // namespace orma
