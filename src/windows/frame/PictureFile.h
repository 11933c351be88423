#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace orma {

// A picture of a window's content saved as a file: PNG for a name ending in ".png", SVG for
// ".svg" (the same pixels inside, so a viewer shows what the clipboard copy shows, at its size).
class PictureFile {
public:
    enum class Format { Png, Svg };

    // The format a name asks for; nothing for any other ending.
    static std::optional<Format> formatOf(const QString& path);
    // The name with ".png" added when it ends in neither.
    static QString withExtension(const QString& path);

    static QByteArray pngBytes(const QImage& image);
    static QByteArray svgBytes(const QImage& image, const QString& title);

    // Writes the picture through the checked disk write; the error names the file.
    static std::optional<FileError> write(const QString& path, const QImage& image,
                                          const QString& title);
};

} // namespace orma
