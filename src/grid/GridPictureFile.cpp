#include "grid/GridPictureFile.h"

#include "common/DiskWrite.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

namespace orma {

std::optional<FileError> GridPictureFile::write(const QString& path, const QImage& picture) {
    // Encoded in memory first, so the file goes to the disk through the checked write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture))
        return FileError::at(
            QDir::toNativeSeparators(path), 0,
            LangText(303, QStringLiteral("write failed: %1"), {writer.errorString()}));
    return DiskWrite::replace(path, bytes);
}

} // namespace orma
