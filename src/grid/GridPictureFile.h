#pragma once

#include "common/FileError.h"

#include <QImage>
#include <optional>

namespace orma {

// The grid picture file: a Windows BMP of the print area.
class GridPictureFile {
public:
    // Written to a temporary file that replaces the old one only when complete.
    static std::optional<FileError> write(const QString& path, const QImage& picture);
};

} // namespace orma
