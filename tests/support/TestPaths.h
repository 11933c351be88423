#pragma once

#include <QString>
#include <QtGlobal>

namespace orma::test {

// The source tree, for tests that read the shipped language files.
inline QString sourceDir() {
    return qEnvironmentVariable("ORMA_SOURCE_DIR", QStringLiteral(ORMA_DEFAULT_SOURCE_DIR));
}

} // namespace orma::test
