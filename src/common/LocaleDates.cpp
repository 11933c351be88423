#include "common/LocaleDates.h"

#include "common/FileDate.h"

#include <QLocale>

namespace orma::LocaleDates {

QString date(const QDate& date) {
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Two digits of a year are enough for today, not for a measurement kept for years.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

QString time(const QTime& time) {
    const QLocale locale;
    // The long form is the one with seconds; a measurement's second matters, its zone not.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.simplified());
}

QString dateTime(const QDateTime& when) {
    if (!when.isValid())
        return {};
    return date(when.date()) + QLatin1Char(' ') + time(when.time());
}

QString fileDateTime(const QString& text) {
    if (const auto when = FileDate::read(text).dateTime())
        return dateTime(*when);
    return text;
}

} // namespace orma::LocaleDates
