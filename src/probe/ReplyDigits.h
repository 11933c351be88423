#pragma once

#include <QStringView>
#include <optional>

namespace orma {

// The number a probe reply stands for: its decimal digits "0" to "9" in order, every other
// character (sign, decimal point, letters, blanks, CR, "?") dropped; no digit gives 0. Empty
// when the digits exceed the 32-bit range, so that an overlong reply is never shown as a wrong
// number.
std::optional<qint32> ReplyDigits(QStringView reply);

} // namespace orma
