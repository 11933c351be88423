/*
 * Leads the user through saving, exporting and opening a recording: checks come first, then the
 * questions, then the write, then a message about the outcome. Saving and exporting both end
 * before any file name is asked when there are no samples, and an empty answer to a question ends
 * them without a message from here. The note, the samples and the file name are read from the run
 * each time and not kept here. The object holds references to the main frame and the run, so both
 * must outlive it.
 */
#include "windows/recording/RecordingFileCommands.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Cp1252.h"
#include "common/Dialogs.h"
#include "common/SaveName.h"
#include "model/MeasurementSession.h"
#include "recording/ByteFile.h"
#include "recording/MeasurementFileCheck.h"
#include "recording/RecordingCsv.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingGaps.h"
#include "survey/SurveyFlow.h"
#include "windows/frame/MainFrame.h"

#include <QDir>
#include <QFileInfo>

namespace orma {

namespace {
const QString ErrorTitle = QStringLiteral("ORMA : Error");
} // namespace

RecordingFileCommands::RecordingFileCommands(MainFrame& main, RecordingRun& run)
    : main_(main), run_(run) {}

// An empty result means that no data folder is set; offeredPath hands it on unchanged.
QString RecordingFileCommands::recordingFolder() const {
    const QString data = main_.app().DataFolder;
    if (data.isEmpty())
        return QString();
    const QString folder = QDir(data).filePath(QStringLiteral("Aufzeichnung"));
    // A folder that cannot be made leaves the dialog in the data folder.
    return EnsureFolder(folder) ? folder : data;
}

QString RecordingFileCommands::offeredPath(const QString& extension) const {
    // A recording opened or saved before is offered under its own name, a CSV beside it; a new
    // one in the recordings' folder.
    const QString file = run_.data().file;
    if (file.isEmpty())
        return recordingFolder();
    // The recording's own path goes back whole, whatever suffix it has.
    if (extension == QLatin1String("txt"))
        return file;
    // completeBaseName cuts at the last dot only, so a recording "Halle.2.txt" is offered as
    // "Halle.2.csv" in the same folder.
    const QFileInfo info(file);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + extension);
}

// The steps depend on their order: a place chosen for a survey goes into the note first, so that
// the character check and the written file both see the final note. In the result, ok false with a
// path means that the recording itself was written but its events or gaps were not; ok false
// without a path means that it was not saved.
RecordingFileCommands::Saved RecordingFileCommands::save() {
    const AppState& app = main_.app();
    Dialogs& dialogs = main_.dialogs();
    if (run_.cycle().SampleCount() <= 0) {
        dialogs.message(app.T(41), app.T(73), Dialogs::Icon::Information);
        return {};
    }
    // In a survey the place names the measurement and the surveyor made it.
    OpenSurvey& survey = main_.session().survey();
    // No value means that the save goes on as an ordinary one, with the path from offeredPath; a
    // value with an empty place ends it.
    const auto target =
        SurveyFlow::askPlace(survey, dialogs, app, run_.data().note.location,
                             // Named by when it began, as the report lists it.
                             run_.data().start.isValid() ? run_.data().start : main_.clock().now());
    if (target && target->place.isEmpty())
        return {};
    if (target) {
        // Changes a copy, so the date and comment already in the note stay, and the operator is
        // replaced only when the survey names one. The run keeps the new place even if the save is
        // given up at a later step.
        RecordingNote placed = run_.data().note;
        placed.location = target->place;
        if (!target->operatorName.isEmpty())
            placed.operatorName = target->operatorName;
        run_.setNote(placed);
    }
    // The file is Windows-1252: a character it cannot hold would silently become "?".
    const RecordingNote& note = run_.data().note;
    // The three texts can be joined without a separator because only the characters matter, not
    // the field they stand in; one message then lists them together.
    const QStringList unstorable =
        Cp1252::unstorable(note.operatorName + note.location + note.comment);
    if (!unstorable.isEmpty()) {
        dialogs.message(app.T(41), app.T(121).arg(unstorable.join(QStringLiteral(", "))),
                        Dialogs::Icon::Exclamation);
        return {};
    }
    const QString path = SaveName::ask(
        dialogs, app.T(41), target ? target->suggestedPath : offeredPath(QStringLiteral("txt")),
        app.T(104), QStringLiteral("txt"), app.T(36));
    if (path.isEmpty())
        return {};
    const RecordingRun::SaveOutcome saved = run_.save(path);
    // Joined only after the recording was written, so the survey gains no member from a failed
    // save. Failed events or gaps do not prevent it, as they are looked at later.
    if (!saved.error && target)
        SurveyFlow::join(survey, dialogs, app, path, SurveyMember::Kind::Recording, target->place);
    if (saved.error) {
        dialogs.message(ErrorTitle,
                        app.T(198) + QStringLiteral("\n\n") + describe(*saved.error, app),
                        Dialogs::Icon::Critical);
        return {};
    }
    // From here on the recording is on disk, so even the failures below return its path and only
    // take back ok.
    Saved result{true, QDir::toNativeSeparators(path)};
    if (saved.eventsError) {
        dialogs.message(ErrorTitle,
                        app.T(608) + QStringLiteral("\n\n") + describe(*saved.eventsError, app),
                        Dialogs::Icon::Critical);
        result.ok = false;
        return result;
    }
    if (saved.gapsError) {
        dialogs.message(ErrorTitle,
                        app.T(812) + QStringLiteral("\n\n") + describe(*saved.gapsError, app),
                        Dialogs::Icon::Critical);
        result.ok = false;
        return result;
    }
    // This notice and the two after it leave ok true. They are independent of each other, so one
    // save can show several in turn.
    if (!saved.gapsKeptAs.isEmpty())
        dialogs.message(app.T(41),
                        app.T(813).arg(QDir::toNativeSeparators(RecordingGaps::sidecarPath(path)),
                                       QDir::toNativeSeparators(saved.gapsKeptAs)),
                        Dialogs::Icon::Exclamation);
    if (!saved.eventsKeptAs.isEmpty())
        dialogs.message(app.T(41),
                        app.T(741).arg(QDir::toNativeSeparators(RecordingEvents::sidecarPath(path)),
                                       QDir::toNativeSeparators(saved.eventsKeptAs)),
                        Dialogs::Icon::Exclamation);
    if (saved.markError)
        dialogs.message(app.T(41),
                        app.T(776).arg(QDir::toNativeSeparators(path)) + QStringLiteral("\n\n") +
                            describe(*saved.markError, app),
                        Dialogs::Icon::Exclamation);
    return result;
}

void RecordingFileCommands::exportCsv() {
    const AppState& app = main_.app();
    Dialogs& dialogs = main_.dialogs();
    if (run_.cycle().SampleCount() <= 0) {
        dialogs.message(app.T(70), app.T(73), Dialogs::Icon::Information);
        return;
    }
    // The start date is settled before the file name is asked, because composing the CSV needs it.
    // A cancelled question ends quietly; a missing date is reported together with the run's start
    // text.
    const RecordingRun::StartDate start = run_.startDate(dialogs, app.T(70));
    if (start.cancelled)
        return;
    if (!start.date) {
        dialogs.message(ErrorTitle,
                        app.T(198) + QStringLiteral("\n\n") +
                            describe(RecordingCsv::undated(QString(), run_.data().startText), app),
                        Dialogs::Icon::Critical);
        return;
    }
    const QString path = SaveName::ask(dialogs, app.T(70), offeredPath(QStringLiteral("csv")),
                                       app.T(71), QStringLiteral("csv"), app.T(36));
    if (path.isEmpty())
        return;
    // Has to stand before the write: a path caught here is named in a message and nothing is
    // written to it.
    if (HoldsMeasurement(path, app)) {
        dialogs.message(app.T(70), app.T(37).arg(QDir::toNativeSeparators(path)),
                        Dialogs::Icon::Exclamation);
        return;
    }
    const QList<RecordingEvent>& events = run_.data().events;
    const RecordingCycle& cycle = run_.cycle();
    // The spans are limited by the sample count once, and the same list goes to the heads and to
    // the rows, so that the two agree.
    const QList<FilledSpan> gaps = RecordingGaps::within(run_.data().gaps, cycle.SampleCount());
    const QByteArray csv = RecordingCsv::compose(
        RecordingCsv::heads(app, events, gaps), cycle.samples(), cycle.SampleCount(), *start.date,
        RecordingCsv::separatorFor(app.DecimalMode), events, gaps);
    if (const auto error = ByteFile::write(path, csv)) {
        dialogs.message(ErrorTitle, app.T(198) + QStringLiteral("\n\n") + describe(*error, app),
                        Dialogs::Icon::Critical);
        return;
    }
    // Said where it went; the line under the chart keeps naming the recording shown.
    dialogs.message(app.T(70), app.T(202).arg(QDir::toNativeSeparators(path)),
                    Dialogs::Icon::Information);
}

// Call this after the run has taken over the opened recording: the origin is read from the run,
// not from the outcome passed in. If nothing is shown, one message ends it; otherwise read, event
// and gap errors are each told in a box of their own.
void RecordingFileCommands::tellOpened(const RecordingRun::OpenOutcome& opened) {
    const AppState& app = main_.app();
    Dialogs& dialogs = main_.dialogs();
    const RecordingFileRead& read = opened.read;
    if (!opened.shown) {
        // The reason stays empty when the recording is not shown although the read reported no
        // error.
        const QString why = read.error ? describe(*read.error, app) : QString();
        dialogs.message(app.T(186), app.T(199) + QStringLiteral("\n\n") + why,
                        Dialogs::Icon::Critical);
        return;
    }
    const bool recovered = run_.data().origin == RecordingData::Origin::Recovered;
    if (read.error) {
        // Both conditions are needed for the plain notice with the sample count. A torn last line
        // in a recording of another origin, or another error in a recovered one, gets the warning
        // with its description.
        if (recovered && read.tornLastLine)
            dialogs.message(app.T(186), app.T(72).arg(read.samples), Dialogs::Icon::Information);
        else
            dialogs.message(app.T(186),
                            app.T(68).arg(read.samples) + QStringLiteral("\n\n") +
                                describe(*read.error, app),
                            Dialogs::Icon::Exclamation);
    }
    // A damaged event file costs the events, never the recording.
    if (opened.eventsError)
        dialogs.message(app.T(186),
                        app.T(609) + QStringLiteral("\n\n") + describe(*opened.eventsError, app),
                        Dialogs::Icon::Exclamation);
    // So do damaged marks of filled seconds: told once, as the recording opens.
    if (opened.gapsError)
        dialogs.message(app.T(186),
                        app.T(811) + QStringLiteral("\n\n") + describe(*opened.gapsError, app),
                        Dialogs::Icon::Exclamation);
}

} // namespace orma
