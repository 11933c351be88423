#pragma once

#include "common/FileError.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

struct AppState;

namespace OutputTarget {

// Why an output must not be written to `path`, or nothing when it may. Refused are what a
// new file would destroy or cannot replace: a folder, a device, a pipe, a socket, one of the
// `inputs` (under any name) and any measurement file, which an export would put out of reach.
std::optional<FileError> refusal(const QString& path, const QStringList& inputs,
                                 const AppState& app);

} // namespace OutputTarget
} // namespace orma
