#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orma {

// Which of two numbers is the day where a date can be read either way ("3/5/2026").
enum class DateOrder { DayMonth, MonthDay };

// The dates and times ORMA's files hold. They are written in one fixed form, whatever the
// system's locale, so that every reader on every computer reads them; they are read in that
// form and in every form older files may hold, which came from the system's locale of the
// computer that wrote them. Reading never consults the locale of the computer that reads.
class FileDate {
public:
    // A recording's start: "13.12.2025 10:11:12".
    static QString recordingText(const QDateTime& when);
    // A grid measurement's date, as German systems have always written it: "15.12.26 18:10:59".
    static QString gridText(const QDateTime& when);

    // What a date text can mean.
    struct Reading {
        // None, one, or two when day and month can be swapped: then the day-first reading
        // comes first.
        QList<QDate> dates;
        QTime time; // invalid when the text names none that can be read

        bool ambiguous() const { return dates.size() > 1; }
        // The date meant: the only reading, or the one of `order` where there are two.
        std::optional<QDate> date(std::optional<DateOrder> order = std::nullopt) const;
        // The same with its time; none when the time cannot be read.
        std::optional<QDateTime> dateTime(std::optional<DateOrder> order = std::nullopt) const;
    };

    // Reads numeric dates: day first with dots or hyphens ("05.03.2026", "5-3-2026"), either
    // order with slashes ("05/03/2026", "3/5/2026"), year first ("2026-03-05", ISO with "T"
    // too); two-digit years 70 to 99 as 19xx and 00 to 69 as 20xx; English month names ("5 Mar
    // 2026", "March 5, 2026", a weekday before them); then an optional time "hh:mm[:ss]" with
    // an optional AM or PM. A four-digit year before 1970 is no date of ORMA's. Anything else
    // gives no reading.
    static Reading read(const QString& text);

    // "dmy" and "mdy", the words of the command line and the settings file.
    static QString orderName(DateOrder order);
    static std::optional<DateOrder> orderNamed(const QString& name);
};

} // namespace orma
