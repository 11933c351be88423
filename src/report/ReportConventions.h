#pragma once

#include "common/FileDate.h"
#include "common/LocaleNumbers.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace orma {

// How the client report writes numbers and dates: by the conventions of its own language,
// throughout, whatever the system's locale, so that a reader never meets two on one page.
// German "9.982,9" and "15.12.2026"; English "9,982.9" and ISO dates "2026-12-15", which no
// English reader takes the wrong way round; French, Spanish and Italian their own numbers and
// "15/12/2026". Times are "18:10:59" in every language.
class ReportConventions {
public:
    // LanguageIndex 0 to 4: German, English, French, Spanish, Italian.
    explicit ReportConventions(int languageIndex);

    QString number(double value, int decimals) const;
    QString integer(qint64 value) const;
    QString date(const QDate& date) const;
    QString dateTime(const QDateTime& when) const;

    // A file's date and time, read with FileDate (`order` decides a date that reads two
    // ways); the text itself, trimmed, where it gives no one date and time.
    QString fileDateTime(const QString& text, std::optional<DateOrder> order = std::nullopt) const;
    // The same for a date alone (a factor file's calibration date).
    QString fileDate(const QString& text) const;
    // A number as a window or file writes it with `mode`'s separator ("12,5", "-3.25"), with
    // as many decimals as it has; anything else ("OVERFL", empty) as it is.
    QString numberText(const QString& text, DecimalModeValue mode) const;

private:
    QLocale locale_;
    QString dateFormat_;
};

} // namespace orma
