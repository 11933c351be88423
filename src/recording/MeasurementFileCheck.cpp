#include "recording/MeasurementFileCheck.h"

#include "base/AppState.h"
#include "common/FileKind.h"
#include "grid/GridFile.h"
#include "recording/RecordingFile.h"

#include <QFile>

namespace orma {

bool HoldsMeasurement(const QString& path, const AppState& app) {
    return MeasurementKindOf(path, app).has_value();
}

std::optional<MeasurementKind> MeasurementKindOf(const QString& path, const AppState& app) {
    QFile file;
    if (FileKind::openForReading(path, file))
        return std::nullopt;
    // The header lies in the first lines; the samples need not be read to know the file.
    const QByteArray start = file.read(64 * 1024);
    qsizetype samplesOffset = 0;
    if (RecordingFile::parseHeader(start, path, RecordingFile::broadbandNames(app.T(19)),
                                   &samplesOffset)
            .headerRead)
        return MeasurementKind::Recording;
    const GridFile::ReadOptions options{app.DecimalMode, app.T(19), GridFile::mainWindowLists(app)};
    if (GridFile::read(path, options).ok())
        return MeasurementKind::Grid;
    return std::nullopt;
}

} // namespace orma
