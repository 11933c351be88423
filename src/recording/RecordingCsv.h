#pragma once

#include "base/FilledSpan.h"
#include "common/FileError.h"
#include "common/LocaleNumbers.h"
#include "recording/RecordingEvents.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace orma {

class SampleBuffer;
struct AppState;

// A recording as CSV for spreadsheets: UTF-8 with a byte-order mark (so that spreadsheet
// programs detect it), a row of column heads, then one row per sample: the full date and time
// "yyyy-MM-dd hh:mm:ss", E, X, Y and Z in whole nT. Sample times carry no date, so the date
// starts at the recording's start and moves on a day where the clock time goes back by more
// than half a day, as at midnight; a clock set back by seconds or an hour (daylight saving
// time) is no new day. SampleBuffer::spanSeconds counts the days the same way.
class RecordingCsv {
public:
    // ";" where the system writes a decimal comma (spreadsheets there expect it), "," elsewhere.
    static QChar separatorFor(DecimalModeValue mode);
    // What to say when the start text of line 2 gives no date (FileDate): it holds none, or
    // it reads two ways and no order was given; then both dates are named, and the
    // command line's --date-order that decides.
    static FileError undated(const QString& file, const QString& startText);

    // "Datum und Uhrzeit" and the column heads of E, X, Y, Z in the active language.
    static QStringList heads(const AppState& app);
    // The same with the heads of the columns that `events` and `gaps` call for ("Ereignisse",
    // "Gefüllt"), as compose() writes them.
    static QStringList heads(const AppState& app, const QList<RecordingEvent>& events,
                             const QList<FilledSpan>& gaps);

    // With events, a sixth column holds the texts of the events set at each sample (`heads`
    // then names six columns); without, the five columns as before. A text that a spreadsheet
    // would evaluate (starting with "=", "+", "-", "@", TAB or CR) gets a leading apostrophe.
    // With filled seconds, a seventh column after the events' (empty where there are none)
    // holds 1 for each filled second and nothing for a reading. The window's export and
    // orma-tool both write through here.
    static QByteArray compose(const QStringList& heads, const SampleBuffer& samples, int count,
                              const QDate& start, QChar separator,
                              const QList<RecordingEvent>& events = {},
                              const QList<FilledSpan>& gaps = {});
};

} // namespace orma
