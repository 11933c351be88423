#pragma once

#include <QDate>
#include <QImage>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace orma {

struct AppState;
class Dialogs;

// The one landscape page every working window prints: a heading line at the top ("Druckdatum: "
// and the date; a window may add to it), and the window's picture 200 mm wide at 40 mm, 40 mm
// from the printable origin, its proportions kept. The printer and a PDF file get the same
// drawing.
class PrintPattern {
public:
    struct Page {
        QString heading;
        QImage picture;
        QString title; // the window's title: the document's name in the print queue and the PDF
        QDate date;    // the day of the printout, part of the suggested PDF file name
    };

    // A printer to paint on, or null when the system has none.
    using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;

    explicit PrintPattern(const AppState& app, Dialogs& dialogs,
                          PrinterSource printers = systemPrinter);

    // "Druckdatum: " and the date in the system's short format.
    static QString heading(const QDate& today);
    // Where the picture goes, in millimetres from the printable origin. A picture too tall for
    // a printable height of `pageHeightMm` is made smaller, in proportion, so nothing is cut off.
    static QRectF pictureRect(const QSize& picture, qreal pageHeightMm = 0);
    // Paints the page on a device with `dotsPerMm`, its printable origin at (0, 0).
    static void drawPage(QPainter& painter, qreal dotsPerMm, const Page& page);
    // The system's default printer (or, without a default, the first one); null when there is
    // none.
    static std::unique_ptr<QPrinter> systemPrinter();
    // Whether a report may be written to path: nothing there yet, or an older PDF.
    static bool mayReplaceWithPdf(const QString& path);
    // Writes the page as a PDF file. The file is complete or, on failure, left as it was.
    static bool writePdf(const QString& path, const Page& page);

    // Prints the page. Without a printer, or when the printer does not take the page, says so
    // and offers to save the page as a PDF file.
    void print(const Page& page);
    // Asks for a file name and saves the page as PDF there; a cancelled dialog does nothing.
    void printToPdf(const Page& page);

private:
    enum class Outcome { Printed, Cancelled, Failed };
    static Outcome printOn(QPrinter& printer, const Page& page);

    const AppState& app_;
    Dialogs& dialogs_;
    PrinterSource printers_;
};

} // namespace orma
