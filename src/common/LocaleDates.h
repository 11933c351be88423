#pragma once

#include <QDateTime>
#include <QString>

namespace orma {

// Dates as the windows, their printouts and copies show them: in the system's formats
// (QLocale()), from this one place, so that a window never shows a date in two conventions.
// Files never take these texts: they hold the fixed forms of FileDate.
namespace LocaleDates {

// The system's short date: "05.03.2026", "3/5/26".
QString date(const QDate& date);
// The system's short date with a four-digit year and the time with seconds:
// "05.03.2026 10:11:12", "3/5/2026 10:11:12". Empty for an invalid one.
QString dateTime(const QDateTime& when);
// A file's date and time (FileDate) in the same form; the file's text itself where it gives no
// one date and time, so that nothing is shown as a date it may not be.
QString fileDateTime(const QString& text);

} // namespace LocaleDates

} // namespace orma
