#include "model/RecordingRun.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/DateOrderQuestion.h"
#include "common/FileDate.h"
#include "common/LocaleDates.h"
#include "model/MeasurementSession.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingGaps.h"
#include "recording/RecordingRecovery.h"

#include <QDir>
#include <QScopedValueRollback>
#include <algorithm>

namespace orma {

RecordingRun::RecordingRun(MeasurementSession& session, BufferWriter::Mode writing)
    : session_(session), cycle_(session, data_, writing) {
    Timer2_.setObjectName(QStringLiteral("Timer2"));
    // A measuring instrument's second: precise, so that twelve hours do not drift.
    Timer2_.setTimerType(Qt::PreciseTimer);
    Timer2_.setInterval(1000);
    connect(&Timer2_, &QTimer::timeout, this, &RecordingRun::Timer2_Timer);
    connect(&cycle_.bufferWriter(), &BufferWriter::failed, this, &RecordingRun::bufferWriteFailed);
}

RunState RecordingRun::state() const {
    if (running())
        return RunState::Running;
    switch (data_.origin) {
    case RecordingData::Origin::None:
        return RunState::Idle;
    case RecordingData::Origin::Opened:
        return RunState::Opened;
    case RecordingData::Origin::Recovered:
        return data_.saved ? RunState::Saved : RunState::Recovered;
    case RecordingData::Origin::Recorded:
        return data_.saved ? RunState::Saved : RunState::Finished;
    }
    return RunState::Idle;
}

int RecordingRun::chartRangeIndex() const {
    if (running())
        return session_.settings().rangeIndex;
    if (data_.count > 0)
        return data_.settings.rangeIndex;
    return session_.selected().rangeIndex;
}

void RecordingRun::load() {
    if (running())
        return;
    cycle_.load();
    // A new window starts buffering, as its check box is designed.
    cycle_.setBuffering(true);
}

void RecordingRun::start() {
    Timer2_.stop();
    cycle_.clear();
    // The last room's place and comment must not go into the next file; texts typed since the
    // last stop or save are the coming recording's own.
    if (!noteTyped_) {
        data_.note.location.clear();
        data_.note.comment.clear();
    }
    // The date belongs to an opened recording; a new one printed with it would be misdated.
    data_.note.date.clear();
    // Whoever typed a note last measures this one too, until another name is typed.
    if (!session_.operatorName().isEmpty())
        data_.note.operatorName = session_.operatorName();
    noteTyped_ = false;
    cycle_.begin();
    const std::optional<FileError> error = cycle_.startDataFile();
    ownsBuffer_ = !error;
    // The events of the buffer's last recording must not come back with this one.
    keepEventsInBuffer();
    Timer2_.setInterval(1000);
    Timer2_.start();
    emit cleared();
    emit noteChanged();
    emit stateChanged();
    // Told once the recording runs, so that it goes on while the message is read.
    if (error)
        stopBuffering(*error);
}

void RecordingRun::stop() {
    if (!Timer2_.isActive())
        return;
    Timer2_.stop();
    // Stopped means on the disk: whatever follows (save, a new start) acts on complete files.
    cycle_.drainBuffer();
    noteTyped_ = false;
    emit stateChanged();
}

void RecordingRun::Timer2_Timer() {
    if (!Timer2_.isActive())
        return;
    // The probe answers on its own thread; a silent one keeps only that thread waiting.
    session_.requestReading(DemoSource::Recording, this,
                            [this](const ProbeSample& sample) { storeReading(sample); });
}

void RecordingRun::storeReading(const ProbeSample& sample) {
    // A message box opened while a tick is told runs the event loop; a tick never starts inside
    // a tick, nor after the recording has stopped.
    if (inTick_ || !Timer2_.isActive())
        return;
    RecordingTick tick;
    bool ended = false;
    bool bufferFull = false;
    {
        const QScopedValueRollback<bool> busy(inTick_, true);
        tick = cycle_.tick(sample);
        if (tick.ended) {
            ended = true;
            data_.elapsedText = tick.durationText;
        } else {
            // The next tick aims at the next second of the recording, whatever this one's
            // delay; a tick early in a second stores nothing and waits for the next.
            Timer2_.setInterval(static_cast<int>(cycle_.msUntilNextSample()));
            if (tick.storedIndex >= 0 && tick.bufferFull) {
                // The last sample is stored: finished like a recording whose time is up.
                ended = true;
                bufferFull = true;
                data_.elapsedText = cycle_.durationText();
            }
        }
        if (ended) {
            Timer2_.stop();
            noteTyped_ = false;
        }
    }
    // The recording is over: the session must not go on saying it measures.
    if (ended)
        session_.stop();
    emit ticked(tick);
    if (tick.storedIndex == 0)
        emit stateChanged();
    // Seconds filled on the last tick are written too: a failure there is told as well.
    if (tickBufferError_) {
        const FileError error = *tickBufferError_;
        tickBufferError_.reset();
        stopBuffering(error);
    }
    if (ended)
        emit finished(data_.elapsedText, bufferFull);
}

void RecordingRun::stopBuffering(const FileError& error) {
    cycle_.setBuffering(false);
    emit bufferingStopped(error);
}

void RecordingRun::bufferWriteFailed(const FileError& error) {
    if (inTick_)
        tickBufferError_ = error;
    else
        stopBuffering(error);
}

void RecordingRun::setBuffering(bool on) {
    cycle_.setBuffering(on);
    if (!on)
        return;
    // The files take up everything recorded while buffering was off, so they hold no gap.
    cycle_.syncBufferFiles();
}

void RecordingRun::setNote(const RecordingNote& note) {
    if (note.operatorName == data_.note.operatorName && note.location == data_.note.location &&
        note.comment == data_.note.comment && note.date == data_.note.date)
        return;
    const bool newOperator = note.operatorName != data_.note.operatorName;
    data_.note = note;
    noteTyped_ = true;
    emit noteChanged();
    if (newOperator)
        session_.setOperatorName(note.operatorName);
}

void RecordingRun::keepEventsInBuffer() {
    // Beside the buffer's data file, so that a recovered recording has its events too. Only
    // crash protection is lost when this cannot be written: the events stay in memory.
    if (ownsBuffer_ && cycle_.buffering())
        RecordingEvents::write(cycle_.bufferFiles().dataPath(), data_.events);
}

void RecordingRun::eventsEdited() {
    data_.saved = false;
    keepEventsInBuffer();
    emit eventsChanged();
    emit stateChanged();
}

void RecordingRun::insertEvent(const RecordingEvent& event) {
    if (event.sample < 0 || event.sample >= data_.count)
        return;
    RecordingEvents::insert(data_.events, event);
    eventsEdited();
}

void RecordingRun::changeEventText(int index, const QString& text) {
    if (index < 0 || index >= data_.events.size() || data_.events[index].text == text)
        return;
    data_.events[index].text = text;
    eventsEdited();
}

void RecordingRun::removeEvent(int index) {
    if (index < 0 || index >= data_.events.size())
        return;
    data_.events.removeAt(index);
    eventsEdited();
}

RecordingRun::SaveOutcome RecordingRun::save(const QString& path) {
    SaveOutcome out;
    // The copy of the buffer files and the saved mark need every second on the disk.
    cycle_.drainBuffer();
    const AppState& app = session_.app();
    RecordingHeader h;
    h.title = app.T(166);
    h.start = data_.startText;
    h.elapsed = data_.elapsedText;
    h.operatorName = data_.note.operatorName;
    h.location = data_.note.location;
    h.comment = data_.note.comment;
    h.range = data_.settings.rangeText;
    h.filter = data_.settings.filterText;
    h.lastIndex = data_.count - 1;
    h.chartCapacity = cycle_.ChartCapacity();
    // The buffer files are copied only when they hold exactly the recording held here.
    const bool copyBuffer = cycle_.buffering() && cycle_.bufferHoldsRecording();
    const RecordingFile::SaveResult saved =
        RecordingFile::save(path, copyBuffer ? &cycle_.bufferFiles() : nullptr, data_.note,
                            RecordingFormat::headerLines(app, h), data_.samples, data_.count);
    if (saved.error) {
        out.error = saved.error;
        return out;
    }
    // Without its events the recording is not saved as the user sees it. A sidecar there that
    // could not be read is kept aside, not replaced by the fewer events held here.
    const RecordingEvents::KeptSidecar kept = RecordingEvents::keepUnreadable(path, data_.count);
    out.eventsError = kept.error;
    if (!out.eventsError)
        out.eventsError = RecordingEvents::write(path, data_.events);
    if (out.eventsError)
        return out;
    out.eventsKeptAs = kept.keptAs;
    // Without its marks the filled seconds would pass for readings: not saved either.
    const RecordingEvents::KeptSidecar keptGaps = RecordingGaps::keepUnreadable(path, data_.count);
    out.gapsError = keptGaps.error;
    if (!out.gapsError)
        out.gapsError = RecordingGaps::write(path, RecordingGaps::within(data_.gaps, data_.count));
    if (out.gapsError)
        return out;
    out.gapsKeptAs = keptGaps.keptAs;
    data_.saved = true;
    data_.file = path;
    noteTyped_ = false;
    // Without the mark the next start would offer the buffer's recording as lost.
    if (ownsBuffer_)
        out.markError = RecordingRecovery::markSaved(app.DataFolder, path);
    emit stateChanged();
    return out;
}

RecordingRun::OpenOutcome RecordingRun::open(const QString& path, Dialogs& dialogs,
                                             const QString& title) {
    if (running())
        return {};
    const RecordingFileRead read = RecordingFile::read(
        path, data_.samples, RecordingFile::broadbandNames(session_.app().T(19)));
    OpenOutcome out = show(read, QDir::toNativeSeparators(path), path, dialogs, title);
    if (!out.shown)
        return out;
    data_.file = path;
    // A damaged sidecar costs the events, never the recording.
    const RecordingEventsRead events = RecordingEvents::read(path, read.samples);
    data_.events = events.events;
    out.eventsError = events.error;
    // So do damaged marks: the filled seconds are then shown as readings, and the user is told.
    const RecordingGapsRead gaps = RecordingGaps::read(path, read.samples);
    data_.gaps = gaps.spans;
    out.gapsError = gaps.error;
    emit loaded();
    emit stateChanged();
    return out;
}

RecordingRun::OpenOutcome RecordingRun::recover(Dialogs& dialogs, const QString& title) {
    if (running())
        return {};
    // Seconds still on their way to the files would be missing from what is read.
    cycle_.drainBuffer();
    const QString folder = session_.app().DataFolder;
    const RecordingFileRead read = RecordingRecovery::read(
        folder, data_.samples, RecordingFile::broadbandNames(session_.app().T(19)));
    const QString dataPath = BufferFiles(folder).dataPath();
    OpenOutcome out = show(read, QDir::toNativeSeparators(dataPath), QString(), dialogs, title);
    if (!out.shown)
        return out;
    ownsBuffer_ = true;
    const RecordingEventsRead events = RecordingEvents::read(dataPath, read.samples);
    data_.events = events.events;
    out.eventsError = events.error;
    // Marks may be a second ahead of the samples the crash left; those seconds are gone.
    const RecordingGapsRead gaps =
        RecordingGaps::read(dataPath, read.samples, RecordingGaps::Beyond::Cut);
    data_.gaps = gaps.spans;
    out.gapsError = gaps.error;
    emit loaded();
    emit stateChanged();
    return out;
}

RecordingRun::OpenOutcome RecordingRun::show(const RecordingFileRead& read, const QString& name,
                                             const QString& file, Dialogs& dialogs,
                                             const QString& title) {
    OpenOutcome out;
    out.read = read;
    if (!read.headerRead)
        return out;
    const AppState& app = session_.app();
    const RecordingHeader& h = read.header;
    const bool recovered = file.isEmpty();
    ownsBuffer_ = false;
    // The start is read from the file's text once, here; from now on the recording knows it.
    const FileDate::Reading startReading = FileDate::read(h.start);
    std::optional<DateOrder> order;
    if (startReading.ambiguous())
        order = DateOrderQuestion::ask(app, dialogs, {title, name, h.start, file}, startReading);
    const std::optional<QDateTime> start = startReading.dateTime(order);
    data_.note.date = start ? LocaleDates::dateTime(*start) : h.start.trimmed();
    data_.note.operatorName = h.operatorName;
    data_.note.location = h.location;
    data_.note.comment = h.comment;
    noteTyped_ = false;
    data_.origin = recovered ? RecordingData::Origin::Recovered : RecordingData::Origin::Opened;
    data_.file.clear(); // the opener names it
    // Events come from beside an opened file; the buffer files keep none.
    data_.events.clear();
    data_.gaps.clear();
    data_.start = start.value_or(QDateTime());
    // Saved again, the file holds the start in the form every reader reads.
    data_.startText = start ? FileDate::recordingText(*start) : h.start;
    // A file cut short holds less than its header names: the duration is that of what was
    // read, one sample a second, as for a recovered recording.
    data_.elapsedText = read.samples < read.namedSamples
                            ? SecondsToClock(std::max(0, read.samples - 1))
                            : h.elapsed;
    data_.settings = session_.selected();
    data_.settings.rangeIndex = read.rangeIndex;
    data_.settings.fullScale = MeasurementSettings::fullScaleOf(read.rangeIndex);
    data_.settings.rangeText = h.range;
    data_.settings.filterIndex = read.filterIndex;
    data_.settings.filterText = h.filter;
    data_.settings.intervalIndex = read.intervalIndex;
    // A recovered recording was never saved; an opened file is its own copy.
    data_.saved = !recovered;
    cycle_.setChartScale(RecordingCycle::chartScaleFor(read.intervalIndex));
    cycle_.setSampleCount(read.samples);
    emit noteChanged();
    out.shown = true;
    return out;
}

void RecordingRun::dropIfUnchanged() {
    if (running() || data_.origin == RecordingData::Origin::None || !data_.saved)
        return;
    // Its file holds it; the window that showed it goes, and with it what the session holds.
    cycle_.clear();
    ownsBuffer_ = false;
    emit loaded();
    emit stateChanged();
}

void RecordingRun::discard() {
    cycle_.drainBuffer();
    if (data_.saved)
        return;
    data_.saved = true;
    // Discarded on purpose: the next start must not offer it as lost.
    if (ownsBuffer_)
        RecordingRecovery::markDiscarded(session_.app().DataFolder);
    emit stateChanged();
}

std::optional<RecordingRecovery::Offer> RecordingRun::unsavedInBuffer() const {
    if (ownsBuffer_ || running())
        return std::nullopt;
    return RecordingRecovery::pending(session_.app().DataFolder);
}

void RecordingRun::discardBuffer() {
    if (!ownsBuffer_)
        RecordingRecovery::markDiscarded(session_.app().DataFolder);
}

RecordingRun::StartDate RecordingRun::startDate(Dialogs& dialogs, const QString& title) {
    if (data_.start.isValid())
        return {data_.start.date(), false};
    // Opened or recovered with a start whose order of day and month is not known yet: the date
    // is read from the text once more.
    const FileDate::Reading reading = FileDate::read(data_.startText);
    std::optional<DateOrder> order;
    if (reading.ambiguous()) {
        const QString file = data_.origin == RecordingData::Origin::Opened ? data_.file : QString();
        const QString name =
            data_.file.isEmpty() ? BufferFiles(session_.app().DataFolder).dataPath() : data_.file;
        order = DateOrderQuestion::ask(
            session_.app(), dialogs, {title, QDir::toNativeSeparators(name), data_.startText, file},
            reading);
        // Cancelled: the user chose not to go on.
        if (!order)
            return {std::nullopt, true};
        // Known from now on, as if it had been answered at the opening.
        if (const auto start = reading.dateTime(order)) {
            data_.start = *start;
            data_.startText = FileDate::recordingText(*start);
            data_.note.date = LocaleDates::dateTime(*start);
            emit noteChanged();
        }
    }
    return {reading.date(order), false};
}

} // namespace orma
