#pragma once

#include <QString>
#include <cerrno>
#include <cstring>

namespace orma::test {

// Whether a message gives the system's words for a full disk: the C library's, in the language
// the test runs under ("No space left on device", "Auf dem Gerät ist kein Speicherplatz mehr
// verfügbar"), or Qt's own, which it keeps in English without its translations.
inline bool saysNoSpaceLeft(const QString& text) {
    return text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))) ||
           text.contains(QStringLiteral("No space left on device"));
}

} // namespace orma::test
