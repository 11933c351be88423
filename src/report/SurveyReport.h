#pragma once

#include "base/FieldLimits.h"
#include "base/NightSpan.h"
#include "common/FileDate.h"
#include "common/FileError.h"
#include "grid/GridFile.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingGaps.h"
#include "survey/SurveyIndex.h"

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
    // From the survey's index: where it was made, the surveyor's words on it, and the verdict
    // as the surveyor edited it (empty: the one proposed from the figures).
    QString place;
    QString assessment;
    QString verdict;
};

struct ReportGrid {
    QString file; // empty for a measurement not saved yet
    // The last capture's time the program knows; invalid for a file, whose date is read from
    // its note.
    QDateTime date;
    GridFileContent content;
    // The separator the point texts are written with.
    DecimalModeValue decimalMode = 1;
    QString place; // as for a recording
    QString assessment;
    QString verdict;
};

// A measurement of a survey that is not in the report, named with the reason.
struct ReportSkipped {
    QString file;
    std::optional<FileError> error; // none: the file is missing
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
    // The survey visit the measurements belong to: client, address, surveyor, company, date
    // and the whole visit's assessment. None for files reported alone.
    std::optional<Survey> survey;
    QList<ReportSkipped> skipped;
    NightSpan night; // the span the night's figures are of
};

// The client report: an A4 PDF with a cover (who and where, the probe and its calibration, the
// limits with their source, the measurements), a summary with each measurement's class and
// verdict and the files the report is made from, then for each recording its note, its
// whole-duration chart with limit lines and events, its statistics and classes, and for each
// grid measurement its note, its map with legend and the class of each point. Text is written
// as text, so the PDF can be searched and copied from.
namespace SurveyReport {

// The PDF's bytes, in the language of `app`'s active table and by that language's conventions
// for numbers and dates (ReportConventions), whatever the system's locale.
QByteArray compose(const ReportInput& input, const AppState& app);
// The report's title: the survey's with its client, never a file's name.
QString title(const ReportInput& input, const AppState& app);
// Composes and writes through the checked disk write.
std::optional<FileError> write(const QString& path, const ReportInput& input, const AppState& app);

} // namespace SurveyReport

} // namespace orma
