/*
 * Draws one quantity of a grid file as a colour map and saves it as PNG. map() settles the options
 * first, then reads the file, takes the quantity from -q or else from the file, and refuses a file
 * with points missing. The picture is drawn in memory, the output path is checked, and savePng()
 * encodes and writes it, so a refusal before that step leaves the disk untouched. Wrong options
 * return Usage and later failures Failed.
 */
#include "tool/GridCommands.h"

#include "base/AppHelpers.h"
#include "base/MeasurementSettings.h"
#include "base/UserTexts.h"
#include "common/DiskWrite.h"
#include "grid/ColourScale.h"
#include "grid/FieldMap.h"
#include "grid/GridFile.h"
#include "grid/GridPicture.h"
#include "grid/GridTable.h"
#include "recording/OutputTarget.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QImageWriter>

namespace orma {

namespace {

// Gives back the message for the user, or nullopt once the file is written.
std::optional<QString> savePng(const QString& path, const QImage& image) {
    // Encoded in memory first, so the file goes to the disk through the checked write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named outright, so the picture is PNG whatever the output's extension.
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return QStringLiteral("%1: write failed: %2")
            .arg(QDir::toNativeSeparators(path), writer.errorString());
    if (const auto error = DiskWrite::replace(path, bytes))
        return describe(*error, builtinEnglishTexts());
    return std::nullopt;
}

} // namespace

int GridCommands::map(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption quantityOption(
        QStringLiteral("q"), QStringLiteral("quantity G, X, Y or Z"), QStringLiteral("letter"));
    const QCommandLineOption outputOption(QStringLiteral("o"), QStringLiteral("PNG file"),
                                          QStringLiteral("file"));
    const QCommandLineOption legendOption(QStringLiteral("legend"),
                                          QStringLiteral("add the legend below the map"));
    parser.addOptions({quantityOption, outputOption, legendOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("grid file"));
    // QCommandLineParser::parse() takes its first entry for the program's name, so the command's
    // name is put in front; without it the first real argument would be swallowed. parse() reports
    // failure instead of ending the process as process() does.
    if (!parser.parse(QStringList{QStringLiteral("grid-map")} + args)) {
        err << "grid-map: " << parser.errorText() << Qt::endl;
        return Usage;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet(outputOption)) {
        err << "usage: orma-tool grid-map FILE [-q G|X|Y|Z] -o OUT.png [--legend]" << Qt::endl;
        return Usage;
    }
    // A null letter means that -q was not given and the file's own choice applies.
    QChar letter;
    if (parser.isSet(quantityOption)) {
        // Upper case first, so "-q x" gives X; the size test comes before q[0], which an empty
        // value does not have.
        const QString q = parser.value(quantityOption).toUpper();
        if (q.size() != 1 || !quantities().contains(q[0])) {
            err << "grid-map: -q takes G, X, Y or Z, not \"" << parser.value(quantityOption) << "\""
                << Qt::endl;
            return Usage;
        }
        letter = q[0];
    }

    const GridFileRead read = GridCommands::readGrid(files[0]);
    if (!read.ok()) {
        err << "grid-map: " << describe(*read.error, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    const GridFileContent& c = read.content;
    if (letter.isNull())
        letter = c.settings.letter;
    // The index serves as the row of the table too: Y gives 2. A letter outside G, X, Y, Z gives
    // -1 and must stop here, before it is used as a row.
    const qsizetype component = quantities().indexOf(letter);
    if (component < 0) {
        err << "grid-map: " << QDir::toNativeSeparators(files[0])
            << ": the file names no quantity (letter K); choose one with -q G|X|Y|Z" << Qt::endl;
        return Failed;
    }
    const QList<int> missing = c.values.missingPoints();
    if (!missing.isEmpty()) {
        err << "grid-map: " << QDir::toNativeSeparators(files[0])
            << ": no map without all nine points; missing: "
            << GridTable::missingList(missing).chopped(2) << Qt::endl;
        return Failed;
    }

    // The colours and the point values must use the same range, so both take it from the file's
    // settings.
    ColourScale scale;
    scale.SetScale(c.settings.range);
    const int fullScale = MeasurementSettings::fullScaleOf(c.settings.range);
    const QImage map =
        FieldMap::image(c.values.pointValues(static_cast<int>(component), 1, fullScale), scale);
    // Each point's value beside it, as the window shows them.
    std::array<QString, GridGeometry::PointCount> values;
    // Points count from 1 and the array from 0, so point 9 lands in slot 8.
    for (int k = 1; k <= GridGeometry::PointCount; ++k)
        values[static_cast<std::size_t>(k - 1)] = c.values.text(static_cast<int>(component), k);
    const QImage picture = parser.isSet(legendOption)
                               ? GridPicture::areaWithLegend(&map, scale, {}, values)
                               : GridPicture::area(&map, values);
    const QString output = parser.value(outputOption);
    // The grid file is passed along as a source that the picture may not overwrite.
    if (const auto refused =
            OutputTarget::refusal(output, {files[0]}, GridCommands::builtinState())) {
        err << "grid-map: " << describe(*refused, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    if (const auto problem = savePng(output, picture)) {
        err << "grid-map: " << *problem << Qt::endl;
        return Failed;
    }
    out << QDir::toNativeSeparators(output) << ": " << picture.width() << " x " << picture.height()
        << " pixels, " << quantityName(component) << ", " << entry(RangeEntries(), c.settings.range)
        << Qt::endl;
    return Done;
}

} // namespace orma
