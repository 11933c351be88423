/*
 * Lays out one page, a heading above a picture, and sends it to a printer or into a PDF file. Both
 * ways go through printOn(), which starts the painter, calls drawPage() and turns the printer's
 * state into an outcome. print() tries the printer first and offers printToPdf() when there is
 * none or the job fails; printToPdf() asks for a path, checks it and leaves the writing to
 * writePdf(). The picture's place is worked out in millimetres and becomes dots in drawPage().
 */
#include "windows/frame/PrintPattern.h"

#include "base/AppState.h"
#include "common/Dialogs.h"
#include "common/LocaleDates.h"
#include "common/SaveName.h"
#include "design/DesignFont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace orma {

namespace {

constexpr qreal PictureLeftMm = 40;
constexpr qreal PictureTopMm = 40;
constexpr qreal PictureWidthMm = 200;
constexpr qreal HeadingPointSize = 10;
// A PDF has no hardware margins; these match what office printers leave blank.
constexpr qreal PdfMarginMm = 10;

const QString ErrorTitle = QStringLiteral("ORMA : Error");

// The menu entry's words without the dots that promise a dialog.
QString pdfTitle(const AppState& app) {
    QString title = app.T(195).trimmed();
    while (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    // The second trim matters for a text such as "PDF ...": removing the dots leaves "PDF " with a
    // space at the end.
    return title.trimmed();
}

// Where the last PDF of this run went: reports are usually saved together.
QString& lastPdfFolder() {
    // Static, so the folder outlives the single PrintPattern; the returned reference lets
    // printToPdf() assign it.
    static QString folder;
    return folder;
}

// Makes a file name part from a window title: "Tag / Nacht" becomes "Tag_Nacht", as the slash is
// dropped and the second space finds an underscore already there. A title with nothing usable in
// it gives "ORMA".
QString fileStem(const QString& title) {
    QString stem;
    for (const QChar c : title.simplified()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            stem += c;
        else if (c.isSpace() && !stem.endsWith(QLatin1Char('_')))
            stem += QLatin1Char('_');
    }
    return stem.isEmpty() ? QStringLiteral("ORMA") : stem;
}

QString suggestedPdfPath(const PrintPattern::Page& page) {
    QString folder = lastPdfFolder();
    // The remembered folder may be gone by now; then the documents folder is tried, and after it
    // the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString name = fileStem(page.title);
    if (page.date.isValid())
        name += QLatin1Char('_') + page.date.toString(QStringLiteral("yyyy-MM-dd"));
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// Passing UTF-16 keeps umlauts and other non-ASCII letters intact whatever the system's narrow
// encoding is.
std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

PrintPattern::PrintPattern(const AppState& app, Dialogs& dialogs, PrinterSource printers)
    : app_(app), dialogs_(dialogs), printers_(std::move(printers)) {}

QString PrintPattern::heading(const QDate& today) {
    return QStringLiteral("Druckdatum: ") + LocaleDates::date(today);
}

// A 1000 x 500 picture becomes 200 x 100 mm. A 1000 x 1000 one would be 200 mm high; on a page of
// 190 mm the room is 150 mm, so it shrinks to 150 x 150 mm. A page height of 0 means no limit, and
// a page too short to reach the picture's top leaves the size unchanged too.
QRectF PrintPattern::pictureRect(const QSize& picture, qreal pageHeightMm) {
    if (picture.isEmpty())
        return {};
    const qreal height = qRound(picture.height() * PictureWidthMm / picture.width());
    const qreal room = pageHeightMm - PictureTopMm;
    if (pageHeightMm <= 0 || height <= room || room <= 0)
        return {PictureLeftMm, PictureTopMm, PictureWidthMm, height};
    return {PictureLeftMm, PictureTopMm, std::floor(PictureWidthMm * room / height), room};
}

void PrintPattern::drawPage(QPainter& painter, qreal dotsPerMm, const Page& page) {
    painter.save();
    painter.setFont(designFont(HeadingPointSize));
    painter.setPen(Qt::black);
    // Four blank lines follow the heading; a long heading may wrap into them, never into the
    // picture.
    const QPaintDevice* device = painter.device();
    const qreal pageWidth = device ? device->width() : 0;
    // Without a device the height is 0, which pictureRect() takes as no limit.
    const qreal pageHeightMm = device ? device->height() / dotsPerMm : 0;
    painter.drawText(QRectF(0, 0, pageWidth, (PictureTopMm - 2) * dotsPerMm),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, page.heading);

    const QRectF mm = pictureRect(page.picture.size(), pageHeightMm);
    if (!mm.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A picture of figures and text must not get JPEG blur in a PDF.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                                 mm.height() * dotsPerMm),
                          page.picture);
    }
    painter.restore();
}

std::unique_ptr<QPrinter> PrintPattern::systemPrinter() {
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            return nullptr;
        chosen = all.first();
    }
    return std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
}

PrintPattern::Outcome PrintPattern::printOn(QPrinter& printer, const Page& page) {
    // Set before the painter begins, so that the device size drawPage() reads is that of the
    // landscape page.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("ORMA - ") + page.title);
    QPainter painter;
    if (!painter.begin(&printer))
        return Outcome::Failed;
    // Dots per inch over 25.4 mm: 600 dpi gives about 23.6 dots per mm.
    drawPage(painter, printer.resolution() / 25.4, page);
    const bool ended = painter.end();
    // Asked before the error check, so that an aborted job counts as cancelled even when end()
    // returned false.
    if (printer.printerState() == QPrinter::Aborted)
        return Outcome::Cancelled;
    if (!ended || printer.printerState() == QPrinter::Error)
        return Outcome::Failed;
    return Outcome::Printed;
}

bool PrintPattern::writePdf(const QString& path, const Page& page) {
    // Written beside the target and moved over it when complete, so a failure never leaves a
    // broken report under the chosen name. The temporary file is created anew under a name
    // nobody can foresee, so no file placed there beforehand is written through.
    const QFileInfo target(path);
    QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() +
                                                      QStringLiteral(".XXXXXX.part")));
    if (!part.open())
        return false;
    // A temporary file is private to its owner; the report is an ordinary file to hand on.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Closed so that the printer can open the file by name; the file itself stays until `part` is
    // destroyed.
    part.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part.fileName());
    printer.setCreator(QStringLiteral("ORMA 3.0.0"));
    printer.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                      ? QPageSize::Letter
                                      : QPageSize::A4));
    printer.setPageMargins(QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm),
                           QPageLayout::Millimeter);
    // An empty file counts as a failure even when the printer reports success. On a failing return
    // `part` deletes the temporary file.
    if (printOn(printer, page) != Outcome::Printed || QFileInfo(part.fileName()).size() == 0)
        return false;
    std::error_code error;
    // Replaces an existing report, where QFile::rename would refuse. Both names are in the same
    // folder, so nothing has to be copied across drives.
    std::filesystem::rename(fsPath(part.fileName()), fsPath(path), error);
    if (error)
        return false;
    // The file has moved to its final name, so there is nothing left for the destructor to remove.
    part.setAutoRemove(false);
    return true;
}

bool PrintPattern::mayReplaceWithPdf(const QString& path) {
    return SaveName::mayReplaceWithPdf(path);
}

void PrintPattern::print(const Page& page) {
    std::unique_ptr<QPrinter> printer = printers_ ? printers_() : nullptr;
    QString text = app_.T(197);
    if (printer) {
        // A cancelled job ends here like a printed one; the PDF offer is for failures.
        if (printOn(*printer, page) != Outcome::Failed)
            return;
        if (!printer->printerName().isEmpty())
            text += QStringLiteral("\n\n") + printer->printerName();
    }
    if (dialogs_.ask(app_.T(4), text, Dialogs::Icon::Warning, Dialogs::Buttons::YesNo) ==
        Dialogs::Answer::Yes)
        printToPdf(page);
}

void PrintPattern::printToPdf(const Page& page) {
    const QString path =
        SaveName::ask(dialogs_, app_.T(195), suggestedPdfPath(page), QStringLiteral("PDF (*.pdf)"),
                      QStringLiteral("pdf"), app_.T(36));
    if (path.isEmpty())
        return;
    // Remembered before the checks, so the next suggestion starts in this folder even if this save
    // fails.
    lastPdfFolder() = QFileInfo(path).absolutePath();
    if (!mayReplaceWithPdf(path)) {
        dialogs_.message(app_.T(195), app_.T(37).arg(QDir::toNativeSeparators(path)),
                         Dialogs::Icon::Exclamation);
        return;
    }
    if (!writePdf(path, page))
        dialogs_.message(ErrorTitle,
                         app_.T(198) + QLatin1Char('\n') + QDir::toNativeSeparators(path),
                         Dialogs::Icon::Critical);
    else
        dialogs_.message(pdfTitle(app_), app_.T(202).arg(QDir::toNativeSeparators(path)),
                         Dialogs::Icon::Information);
}

} // namespace orma
