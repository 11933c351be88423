#include "common/LocaleDates.h"

#include "common/FileDate.h"

#include <QLocale>

namespace orma::LocaleDates {

QString date(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString dateTime(const QDateTime& when) {
    if (!when.isValid())
        return {};
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Two digits of a year are enough for today, not for a measurement kept for years.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(when.date(), format) + QLatin1Char(' ') +
           when.time().toString(QStringLiteral("HH:mm:ss"));
}

QString fileDateTime(const QString& text) {
    if (const auto when = FileDate::read(text).dateTime())
        return dateTime(*when);
    return text;
}

} // namespace orma::LocaleDates
