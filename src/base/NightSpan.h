#pragma once

#include <QString>
#include <optional>

namespace orma {

// The span of the clock that counts as night when a sleeping place is judged: 22:00 to 06:00
// unless the surveyor sets another. The span may run over midnight (from > to) or not; from ==
// to is no night at all.
struct NightSpan {
    int fromMinute = 22 * 60; // minutes after midnight, 0..1439
    int toMinute = 6 * 60;    // the first minute that is day again

    bool operator==(const NightSpan&) const = default;

    // Whether a clock time (minutes after midnight) lies in the night.
    bool contains(int minuteOfDay) const {
        if (fromMinute == toMinute)
            return false;
        if (fromMinute < toMinute)
            return minuteOfDay >= fromMinute && minuteOfDay < toMinute;
        return minuteOfDay >= fromMinute || minuteOfDay < toMinute;
    }

    // "22:00-06:00", as the settings file and the tool's option write it.
    QString text() const {
        return QStringLiteral("%1:%2-%3:%4")
            .arg(fromMinute / 60, 2, 10, QLatin1Char('0'))
            .arg(fromMinute % 60, 2, 10, QLatin1Char('0'))
            .arg(toMinute / 60, 2, 10, QLatin1Char('0'))
            .arg(toMinute % 60, 2, 10, QLatin1Char('0'));
    }

    // Reads "HH:MM-HH:MM"; nothing for anything else.
    static std::optional<NightSpan> parse(const QString& text) {
        const auto minute = [](QStringView t) -> std::optional<int> {
            if (t.size() != 5 || t[2] != QLatin1Char(':'))
                return std::nullopt;
            bool okH = false, okM = false;
            const int h = t.first(2).toInt(&okH);
            const int m = t.sliced(3).toInt(&okM);
            if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59 || !t[0].isDigit() ||
                !t[3].isDigit())
                return std::nullopt;
            return h * 60 + m;
        };
        const QStringView t(text);
        if (t.size() != 11 || t[5] != QLatin1Char('-'))
            return std::nullopt;
        const auto from = minute(t.first(5));
        const auto to = minute(t.sliced(6));
        if (!from || !to)
            return std::nullopt;
        return NightSpan{*from, *to};
    }
};

} // namespace orma
