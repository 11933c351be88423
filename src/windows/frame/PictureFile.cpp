/*
 * Turns an image into the bytes of a PNG or SVG file in memory and hands them to DiskWrite in one
 * piece. The ending of the file name picks the format. An empty array means the encoding failed,
 * and write() reports that before the disk is touched.
 */
#include "windows/frame/PictureFile.h"

#include "common/DiskWrite.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace orma {

std::optional<PictureFile::Format> PictureFile::formatOf(const QString& path) {
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Format::Png;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return Format::Svg;
    return std::nullopt;
}

QString PictureFile::withExtension(const QString& path) {
    return formatOf(path) ? path : path + QStringLiteral(".png");
}

QByteArray PictureFile::pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray PictureFile::svgBytes(const QImage& image, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // In the picture's own pixels: a screen at 150 % gives a larger picture of the same size.
    const QSize size = image.size();
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // An image 1200 pixels wide at ratio 1.5 is declared at 144 dpi, so it measures the same as
    // 800 pixels at 96 dpi.
    svg.setResolution(qRound(96 * image.devicePixelRatio()));
    svg.setTitle(title);
    {
        QImage plain = image;
        // Drawn at ratio 1.5, those 1200 pixels would cover just 800 units of the view box.
        plain.setDevicePixelRatio(1);
        // The painter's end at the closing brace completes the SVG text in `bytes`.
        QPainter painter(&svg);
        painter.drawImage(QPoint(0, 0), plain);
    }
    return bytes;
}

std::optional<FileError> PictureFile::write(const QString& path, const QImage& image,
                                            const QString& title) {
    // A name with neither ending gets PNG bytes.
    const QByteArray bytes =
        formatOf(path) == Format::Svg ? svgBytes(image, title) : pngBytes(image);
    if (bytes.isEmpty())
        return FileError::at(QDir::toNativeSeparators(path), 0,
                             LangText(910, QStringLiteral("the picture could not be made")));
    return DiskWrite::replace(path, bytes);
}

} // namespace orma
