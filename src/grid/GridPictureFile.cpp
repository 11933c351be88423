#include "grid/GridPictureFile.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

namespace orma {

std::optional<FileError> GridPictureFile::write(const QString& path, const QImage& picture) {
    const QString name = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileError{name, 0, QStringLiteral("cannot be written: %1").arg(file.errorString())};
    QImageWriter writer(&file, "bmp");
    if (!writer.write(picture)) {
        const QString why = writer.errorString();
        file.cancelWriting();
        return FileError{name, 0, QStringLiteral("write failed: %1").arg(why)};
    }
    if (!file.commit())
        return FileError{name, 0, QStringLiteral("cannot be saved: %1").arg(file.errorString())};
    return std::nullopt;
}

} // namespace orma
