#include "probe/ReplyDigits.h"

#include <limits>

namespace orma {

std::optional<qint32> ReplyDigits(QStringView reply) {
    constexpr qint64 Largest = std::numeric_limits<qint32>::max();
    qint64 value = 0;
    for (const QChar c : reply) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        value = value * 10 + (c.unicode() - u'0');
        // Leading zeros keep the value at 0, so only real magnitude can overflow.
        if (value > Largest)
            return std::nullopt;
    }
    return static_cast<qint32>(value);
}

} // namespace orma
