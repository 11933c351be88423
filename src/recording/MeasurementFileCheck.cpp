/*
 * Tells a recording from a grid by trying to read the file as each in turn. The recording test
 * comes first because it needs only the start of the file; what fails it goes to the grid reader
 * by path. HoldsMeasurement reduces the result to yes or no.
 */
#include "recording/MeasurementFileCheck.h"

#include "base/AppState.h"
#include "common/FileKind.h"
#include "grid/GridFile.h"
#include "recording/RecordingFile.h"

#include <QDir>
#include <QFile>

namespace orma {

MeasurementKindRead KindOfMeasurement(const QString& path, const AppState& app) {
    MeasurementKindRead result;
    QFile file;
    // A file that cannot be opened keeps the kind None and carries the error from opening it.
    if (const std::optional<FileError> error = FileKind::openForReading(path, file)) {
        result.error = error;
        return result;
    }
    // The header lies in the first lines; the samples need not be read to know the file.
    const QByteArray start = file.read(64 * 1024);
    qsizetype samplesOffset = 0;
    if (RecordingFile::parseHeader(start, path, RecordingFile::broadbandNames(app.T(19)),
                                   &samplesOffset)
            .headerRead) {
        result.kind = MeasurementKind::Recording;
        return result;
    }
    const GridFile::ReadOptions options{app.DecimalMode, app.T(19), GridFile::mainWindowLists(app)};
    if (GridFile::read(path, options).ok()) {
        result.kind = MeasurementKind::Grid;
        return result;
    }
    // The grid reader's own error is not passed on, as the file need not have been meant as a
    // grid.
    result.error =
        FileError::at(QDir::toNativeSeparators(path), 0,
                      LangText(904, QStringLiteral("neither a recording nor a grid measurement")));
    return result;
}

bool HoldsMeasurement(const QString& path, const AppState& app) {
    return KindOfMeasurement(path, app).kind != MeasurementKind::None;
}

} // namespace orma
