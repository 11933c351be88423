#pragma once

#include <QString>
#include <cerrno>
#include <cstring>

namespace orma::test {

// The system's words for a full disk, in the language the test runs under: "No space left on
// device" in English, translated under another locale.
inline QString noSpaceLeft() {
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

} // namespace orma::test
