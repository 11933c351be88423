/*
 * Decides whether an output path may be written, by checks of which the first to match supplies
 * the message. The check for inputs precedes the one on content, so an input that is itself a
 * measurement is reported as an input.
 */
#include "recording/OutputTarget.h"

#include "common/FileKind.h"
#include "recording/MeasurementFileCheck.h"

#include <QDir>

namespace orma::OutputTarget {

std::optional<FileError> refusal(const QString& path, const QStringList& inputs,
                                 const AppState& app) {
    if (auto refused = FileKind::notAFile(path))
        return refused;
    const QString shown = QDir::toNativeSeparators(path);
    for (const QString& input : inputs)
        if (FileKind::same(path, input))
            return FileError::at(
                shown, 0,
                LangText(785, QStringLiteral("is read for this output and is not overwritten")));
    // Comes last because it has to open the file and read from it.
    if (HoldsMeasurement(path, app))
        return FileError::at(
            shown, 0,
            LangText(786, QStringLiteral("holds a measurement (a recording or a grid file) "
                                         "and is not overwritten")));
    return std::nullopt;
}

} // namespace orma::OutputTarget
