#pragma once

#include "report/SurveyReport.h"

namespace orma {

struct CalibrationFactors;
struct GridData;
struct MeasurementSettings;
struct RecordingData;
class MeasurementSession;

// What a client report is made of, gathered in one place for every way of making one: files
// named on the command line, or the recording and grid measurement the program holds.
namespace ReportSources {

struct FileAdded {
    std::optional<FileError> error; // why the file could not be taken
    bool unknownKind = false;       // neither a recording nor a grid file (`error` says why)
    bool ok() const { return !error.has_value(); }
};

// A recording file (with its events) or, failing that, a grid file, added to `input`. A damaged
// file adds nothing.
FileAdded addFile(ReportInput& input, const QString& file);

struct SurveyAdded {
    std::optional<FileError> error; // the survey's index could not be read: nothing was added
    QStringList files;              // every file read for it: the index, the members, their marks
};

// A survey's folder: its index (client, address, ...) and every member the index names, each
// with its place, assessment and verdict. A member that is missing or is no measurement is not
// added but kept in `skipped` with the reason, and so is one the index itself could not take;
// the rest is reported.
SurveyAdded addSurvey(ReportInput& input, const QString& folder);

// The session's recording, as saving it would write it. Its samples are not copied: the
// report must be composed while the session still holds them.
ReportRecording recording(const RecordingData& data, const AppState& app);
// The session's grid measurement with the texts its table shows.
ReportGrid grid(const GridData& data, const MeasurementSettings& fallback, const AppState& app);
// Probe serial number and calibration date of the factor file.
void setCalibration(ReportInput& input, const QString& probeSerial, const QString& calibDate);

// Everything the session holds (the recording when it has samples, the grid when a point is
// captured), the active limits and the factor file's probe and date.
ReportInput fromSession(const MeasurementSession& session);
// The limits, night span and probe of the session, with no measurement yet.
ReportInput settingsOf(const MeasurementSession& session);
// Whether the session holds anything to report.
bool sessionHasData(const MeasurementSession& session);

} // namespace ReportSources

} // namespace orma
