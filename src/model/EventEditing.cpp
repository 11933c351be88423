/*
 * Lets the user set, change or delete events of the session's recording. add() and edit() check
 * their index, ask through the dialogs, and hand the outcome to the session's recording run, which
 * makes the change. Both take typed text from askText(), so new and changed events pass the same
 * cleaning and code page check.
 */
#include "model/EventEditing.h"

#include "base/AppState.h"
#include "common/Cp1252.h"
#include "common/Dialogs.h"
#include "model/MeasurementSession.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFormat.h"

#include <optional>

namespace orma::EventEditing {

namespace {

// The sample must exist in the recording; add() checks its own against the count before the time
// is looked up.
QString timeOf(const RecordingData& data, int sample) {
    return RecordingFormat::clockText(data.samples.at(sample).Time);
}

// The text typed for the event at `sample`, cleaned as the sidecar keeps it; empty when the
// user cancelled or left it empty. A character the sidecar's code page lacks is told and the
// text offered again, so nothing is stored as "?".
std::optional<QString> askText(MeasurementSession& session, Dialogs& dialogs, int sample,
                               QString text) {
    const AppState& app = session.app();
    const QString label = app.T(603).arg(timeOf(session.recording(), sample));
    for (;;) {
        const std::optional<QString> typed =
            dialogs.askText(app.T(600), label, text, RecordingEvents::MaxTextLength);
        if (!typed)
            return std::nullopt;
        // Cleaning comes before the empty test, so input of which nothing remains counts as a
        // cancel.
        const QString clean = RecordingEvents::cleanText(*typed);
        if (clean.isEmpty())
            return std::nullopt;
        const QStringList unstorable = Cp1252::unstorable(clean);
        if (unstorable.isEmpty())
            return clean;
        dialogs.message(app.T(600), app.T(607).arg(unstorable.join(QStringLiteral(", "))),
                        Dialogs::Icon::Exclamation);
        // The next round starts from the cleaned text, so the user corrects what was typed and
        // need not enter it again.
        text = clean;
    }
}

} // namespace

bool add(MeasurementSession& session, Dialogs& dialogs, int sample) {
    // Valid samples run from 0 to count - 1, so an empty recording takes no event.
    if (sample < 0 || sample >= session.recording().count)
        return false;
    const std::optional<QString> text = askText(session, dialogs, sample, QString());
    if (!text)
        return false;
    session.recordingRun().insertEvent({sample, *text});
    return true;
}

bool edit(MeasurementSession& session, Dialogs& dialogs, int index) {
    const AppState& app = session.app();
    const QList<RecordingEvent>& events = session.recording().events;
    if (index < 0 || index >= events.size())
        return false;
    const RecordingEvent event = events[index];
    const QString time = timeOf(session.recording(), event.sample);
    // Yes changes the text and No deletes the event; every other answer leaves it alone.
    switch (dialogs.choose(app.T(600), app.T(604).arg(time, event.text), Dialogs::Icon::Question,
                           app.T(605), app.T(606), app.T(47))) {
    case Dialogs::Answer::Yes: {
        const std::optional<QString> text = askText(session, dialogs, event.sample, event.text);
        // Confirming the same text is no change, so the recording run is not called.
        if (!text || *text == event.text)
            return false;
        session.recordingRun().changeEventText(index, *text);
        return true;
    }
    case Dialogs::Answer::No:
        session.recordingRun().removeEvent(index);
        return true;
    default:
        return false;
    }
}

QString listText(const MeasurementSession& session, int index) {
    const RecordingData& data = session.recording();
    const RecordingEvent& e = data.events.at(index);
    return timeOf(data, e.sample) + QStringLiteral("  ") + e.text;
}

} // namespace orma::EventEditing
