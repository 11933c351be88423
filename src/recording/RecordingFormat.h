#pragma once

#include "base/RecordingSample.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orma {

struct AppState;

// What the 15 header lines of a buffer header file or a recording file hold.
struct RecordingHeader {
    QString title;   // text of the chart title label
    QString start;   // date and time of the first sample, "dd.MM.yyyy hh:mm:ss" when written
    QString elapsed; // "hh:mm:ss"
    QString operatorName;
    QString location;
    QString comment;
    QString range;  // selected range text; trimmed when written
    QString filter; // selected filter text; trimmed when written
    qint32 lastIndex = 0;
    qint32 chartCapacity = 0;
};

// The lines of ORMA's recording files, shared by the buffer files and the saved recordings.
// Readers take the values by column, so every line is built exactly as they expect.
class RecordingFormat {
public:
    static constexpr int HeaderLineCount = 15;
    // Where the header's figures of a recording's progress stand (0-based lines).
    static constexpr int DurationLine = 2;
    static constexpr int LastIndexLine = 11;

    // "hh:mm:ss" of a time of day in seconds since midnight.
    static QString clockText(qint32 secondsOfDay);
    static qint32 secondsOfDay(const QTime& time);

    // The zoned line of the column heads T(75) to T(79).
    static QString columnHeads(const AppState& app);
    // Time, then the number texts of E, X, Y and Z, in print zones.
    static QString sampleLine(const RecordingSample& sample);
    static QStringList headerLines(const AppState& app, const RecordingHeader& header);
    // A labelled header line with a new value: the part up to and including its first TAB
    // kept (the whole line and a TAB when it has none), then `value` on one line.
    static QString withValue(const QString& line, const QString& value);
};

} // namespace orma
