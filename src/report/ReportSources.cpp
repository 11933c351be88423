/*
 * Gathers what a report is made of, either from files on disk or from what a session holds in
 * memory. addSurvey walks the index of a survey folder and hands each member to addFile, which
 * tries the recording format first and the grid format second. fromSession starts from settingsOf
 * and converts the session's own data through recording() and grid(). Both routes fill the same
 * two lists of a ReportInput, so the code that composes the report need not know where a
 * measurement came from.
 */
#include "report/ReportSources.h"

#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "model/GridCapture.h"
#include "model/MeasurementSession.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingGaps.h"

#include <QDir>
#include <QFileInfo>

namespace orma::ReportSources {

namespace {

const QString QuantityLetters = QStringLiteral("GXYZ");

} // namespace

FileAdded addFile(ReportInput& input, const QString& file) {
    FileAdded added;
    const TextTableData& german = builtinGermanTexts();
    auto samples = std::make_shared<SampleBuffer>();
    ReportRecording r;
    r.file = file;
    r.samples = samples;
    r.read = RecordingFile::read(file, *samples, RecordingFile::broadbandNames(german[19]));
    // A header that could be read settles the kind: from here on the file is a recording, and a
    // failure is reported as such instead of being retried as a grid. `input` is touched after all
    // three reads succeed, so an error leaves it as it was.
    if (r.read.headerRead) {
        // A damaged recording must not pass part of a survey off as all of it.
        if (!r.read.ok()) {
            added.error = r.read.error;
            return added;
        }
        const RecordingEventsRead events = RecordingEvents::read(file, r.read.samples);
        if (events.error) {
            added.error = events.error;
            return added;
        }
        r.events = events.events;
        // Without its marks a report would count filled seconds as readings without a word.
        const RecordingGapsRead gaps = RecordingGaps::read(file, r.read.samples);
        if (gaps.error) {
            added.error = gaps.error;
            return added;
        }
        r.gaps = gaps.spans;
        input.recordings << r;
        return added;
    }
    // A temporary AppState gets the German texts just to supply the lists for the grid reader; the
    // program's own state and language stay out of it.
    AppState lists;
    ActivateLanguage(german, lists.TextTable);
    const GridFileRead grid =
        GridFile::read(file, {1, german[19], GridFile::mainWindowLists(lists)});
    if (!grid.ok()) {
        added.error = grid.error;
        added.unknownKind = true;
        return added;
    }
    ReportGrid g;
    g.file = file;
    g.content = grid.content;
    g.decimalMode = 1;
    input.grids << g;
    return added;
}

SurveyAdded addSurvey(ReportInput& input, const QString& folder) {
    SurveyAdded added;
    // An unreadable index is the one failure returned as an error. Trouble with a single member
    // goes to input.skipped and the loop carries on.
    const SurveyRead read = SurveyIndex::read(folder);
    if (read.error) {
        added.error = read.error;
        return added;
    }
    added.files << SurveyIndex::path(folder);
    input.survey = read.survey;
    for (const FileError& problem : read.problems)
        input.skipped << ReportSkipped{problem.file, problem};
    const QDir dir(folder);
    for (const SurveyMember& m : read.survey.members) {
        const QString path = dir.filePath(m.file);
        // A skipped entry without an error is what the report prints as a missing file.
        if (!QFileInfo(path).isFile()) {
            input.skipped << ReportSkipped{path, std::nullopt};
            continue;
        }
        added.files << path << RecordingEvents::sidecarPath(path)
                    << RecordingGaps::sidecarPath(path);
        // addFile does not say which list it extended, so the sizes are compared. With 2
        // recordings and 1 grid before and 3 and 1 after, the last recording gets the member's
        // place and verdict.
        const qsizetype recordings = input.recordings.size();
        const qsizetype grids = input.grids.size();
        const FileAdded file = addFile(input, path);
        if (!file.ok()) {
            input.skipped << ReportSkipped{path, file.error};
            continue;
        }
        const auto describeMember = [&m](auto& item) {
            item.place = m.place;
            item.assessment = m.assessment;
            item.verdict = m.verdict;
        };
        if (input.recordings.size() > recordings)
            describeMember(input.recordings.last());
        else if (input.grids.size() > grids)
            describeMember(input.grids.last());
    }
    return added;
}

ReportRecording recording(const RecordingData& data, const AppState& app) {
    ReportRecording r;
    r.file = data.file;
    // The start is never read back from a text where the program knows it.
    r.start = data.start;
    RecordingHeader& h = r.read.header;
    h.title = app.T(166);
    h.start = data.startText;
    h.elapsed = data.elapsedText;
    h.operatorName = data.note.operatorName;
    h.location = data.note.location;
    h.comment = data.note.comment;
    h.range = data.settings.rangeText;
    h.filter = data.settings.filterText;
    // Samples count from 0, so 7200 samples end at index 7199.
    h.lastIndex = data.count - 1;
    r.read.rangeIndex = data.settings.rangeIndex;
    r.read.filterIndex = data.settings.filterIndex;
    r.read.intervalIndex = data.settings.intervalIndex;
    r.read.samples = data.count;
    r.read.headerRead = true;
    // Shares the session's buffer without owning it.
    r.samples = std::shared_ptr<const SampleBuffer>(std::shared_ptr<void>(), &data.samples);
    r.events = data.events;
    r.gaps = RecordingGaps::within(data.gaps, data.count);
    return r;
}

ReportGrid grid(const GridData& data, const MeasurementSettings& fallback, const AppState& app) {
    ReportGrid g;
    g.decimalMode = app.DecimalMode;
    GridFileContent& c = g.content;
    c.note = data.note;
    // Captured here: the time of the last capture, which a loaded file's points lack.
    if (const int latest = data.latestPoint(); latest > 0)
        g.date = data.points[static_cast<std::size_t>(latest)].when;
    const GridRangeFilter rf = GridCapture::rangeFilterOf(data, fallback);
    c.rangeText = rf.rangeText.trimmed();
    c.filterText = rf.filterText.trimmed();
    // Points count from 1, and 0 stands for none, as in the test of `latest` above. A point not
    // captured stays unset, which later suppresses the map and prints the not-captured text.
    for (int k = 1; k <= GridData::Points; ++k) {
        const GridPointCapture& p = data.points[static_cast<std::size_t>(k)];
        if (p.captured)
            c.values.setPoint(k, p.texts);
    }
    c.settings.range = std::max(0, rf.rangeIndex);
    c.settings.filter = std::max(0, rf.filterIndex);
    // Index 2 gives Y, while -1 or 4 gives K. As K is not among the quantity letters, gridArea
    // falls back to the first quantity for it.
    c.settings.letter = data.componentIndex >= 0 && data.componentIndex < QuantityLetters.size()
                            ? QuantityLetters.at(data.componentIndex)
                            : QLatin1Char('K');
    return g;
}

void setCalibration(ReportInput& input, const QString& probeSerial, const QString& calibDate) {
    input.probeSerial = probeSerial.trimmed();
    input.calibrationDate = calibDate.trimmed();
}

bool sessionHasData(const MeasurementSession& session) {
    // The same two tests decide in fromSession what is added, so true here means it yields at
    // least one measurement.
    return session.recording().count > 0 || session.grid().anyCaptured();
}

ReportInput settingsOf(const MeasurementSession& session) {
    const AppState& app = session.app();
    // Also the first step for a survey: addSurvey fills in neither limits, night span nor
    // calibration.
    ReportInput input;
    input.limits = app.Limits;
    input.night = app.Night;
    setCalibration(input, app.Factors.ProbeSerial, app.Factors.CalibDate);
    return input;
}

ReportInput fromSession(const MeasurementSession& session) {
    const AppState& app = session.app();
    ReportInput input = settingsOf(session);
    if (session.recording().count > 0)
        input.recordings << recording(session.recording(), app);
    if (session.grid().anyCaptured())
        input.grids << grid(session.grid(), session.settings(), app);
    return input;
}

} // namespace orma::ReportSources
