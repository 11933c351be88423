#pragma once

#include "base/FieldLimits.h"
#include "common/FileDate.h"
#include "common/FileError.h"
#include "grid/GridFile.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingGaps.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

namespace orma {

struct AppState;
class SampleBuffer;

// One recording of a survey, as read from its file (with the events beside it) or as the
// program holds it.
struct ReportRecording {
    QString file; // empty for a recording not saved yet
    // The start the program knows; invalid for a file, whose start is read from its text.
    QDateTime start;
    RecordingFileRead read;
    std::shared_ptr<const SampleBuffer> samples;
    QList<RecordingEvent> events;
    QList<FilledSpan> gaps; // seconds filled with the last usable value
};

struct ReportGrid {
    QString file; // empty for a measurement not saved yet
    // The last capture's time the program knows; invalid for a file, whose date is read from
    // its note.
    QDateTime date;
    GridFileContent content;
    // The separator the point texts are written with.
    DecimalModeValue decimalMode = 1;
};

// Everything one client report shows.
struct ReportInput {
    QList<ReportRecording> recordings;
    QList<ReportGrid> grids;
    QString probeSerial; // from the factor file; empty when unknown
    QString calibrationDate;
    LimitChoice limits;
    // Decides the files' dates that read two ways ("3/5/2026"); without it they are shown as
    // the files hold them.
    std::optional<DateOrder> dateOrder;
};

// The client report: an A4 PDF with a cover (the survey's note, the probe and its calibration,
// range, filter and the limits with their sources), then for each recording its whole-duration
// chart with limit lines and events, its statistics and how it stands against the limits, and
// for each grid measurement its map with legend and the table of its nine points. Text is
// written as text, so the PDF can be searched and copied from.
namespace SurveyReport {

// The PDF's bytes, in the language of `app`'s active table and by that language's conventions
// for numbers and dates (ReportConventions), whatever the system's locale.
QByteArray compose(const ReportInput& input, const AppState& app);
// Composes and writes through the checked disk write.
std::optional<FileError> write(const QString& path, const ReportInput& input, const AppState& app);

} // namespace SurveyReport

} // namespace orma
