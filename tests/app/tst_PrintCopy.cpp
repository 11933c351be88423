// Copy and print through the real main window: the clipboard picture of each mode's window, the
// PDF page written by the real print path, and what happens without a working printer.
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "calibration/FactorFile.h"
#include "probe/SimulatedDurIra.h"
#include "windows/calibration/CalibrationWindow.h"
#include "windows/display/DisplayWindow.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/PrintPattern.h"
#include "windows/main/MainWindow.h"
#include "windows/probe/ConnectionTestWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace orma;
using C = MainFrame::Control;

namespace {

// Builds the real main window on scripted dialogs, a stepping clock, fixed random values and a
// simulated unit. Member order counts: members are destroyed in reverse, so the window, declared
// last, goes before the objects it was built from, and random stands before the unit that takes
// it.
struct Fixture {
    QTemporaryDir dir;
    AppState app;
    test::ScriptedDialogs dialogs;
    test::SteppingClock clock;
    test::FixedRandom random{{0.25, 0.75, 0.5, 0.9}};
    SimulatedDurIra unit{random};
    std::unique_ptr<MainWindow> main;

    Fixture() {
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.DataFolder = dir.path();
        EnsureCurrentFactorFile(dir.path(), clock.time.date());
        // Fixed factors of 1 replace whatever the state started with, before the window is built
        // on it.
        for (float& f : app.Factors.RangeFactor)
            f = 1.0f;
        app.Factors.FilterFactor = 1.0f;
        main = std::make_unique<MainWindow>(MainWindow::Services{app, dialogs, clock, random, unit},
                                            BoxSelections{});
        // The window has to be on screen because openMode sends a real mouse click to one of its
        // buttons.
        main->show();
    }

    // Opens the mode's window as a user does; returns the window and its content box.
    WorkingWindow* openMode(const QString& mode) {
        // Only "display" takes the button; any other string ends in calibration, which is reached
        // through its menu entry.
        if (mode == "display") {
            QTest::mouseClick(main->connectionTestWindow()->Command1, Qt::LeftButton);
            // Lets everything the click has queued run before the display window is asked for.
            QCoreApplication::processEvents();
            return main->displayWindow();
        }
        main->mnuAnwKalib->trigger();
        return main->calibrationWindow();
    }
};

// What a PDF file shows of itself without a PDF library: its pages, their boxes and images.
struct PdfFacts {
    // A file that cannot be opened leaves this at 0, so a test can use pages == 0 to say that no
    // PDF was written.
    int pages = 0;
    // Width and height, one entry for each MediaBox found in the file.
    QList<QSizeF> mediaBoxes;
    QList<QSize> images;
    // Runs parallel to images: entry i is the filter of image i, or an empty string if its
    // dictionary names none.
    QStringList imageFilters;
    bool drawsText = false; // a content stream shows text
    qint64 bytes = 0;
};

// The streams that Flate packs, unpacked.
QByteArrayList inflatedStreams(const QByteArray& pdf) {
    QByteArrayList streams;
    // The lookbehind skips the "stream" inside "endstream", which is also followed by a line end
    // and would otherwise count as the start of another stream.
    static const QRegularExpression start(QStringLiteral("(?<!end)stream\\r?\\n"));
    // Latin-1 turns each byte into exactly one character, so a match position in this string is
    // also a valid offset into the raw bytes.
    const QString latin = QString::fromLatin1(pdf);
    for (const auto& m : start.globalMatch(latin)) {
        const qsizetype from = m.capturedEnd();
        const qsizetype to = pdf.indexOf("endstream", from);
        // Without a closing keyword the end of the data is unknown, so the search stops and keeps
        // what it has.
        if (to < 0)
            break;
        QByteArray packed = pdf.mid(from, to - from);
        // qUncompress wants zlib data behind the unpacked size; a generous guess is enough.
        const quint32 guess = 16u * 1024 * 1024;
        // The size goes in front as four bytes, highest first. Prepending therefore starts with
        // the lowest byte: 16 MiB is 0x01000000 and ends up as 01 00 00 00.
        packed.prepend(char(guess & 0xff))
            .prepend(char((guess >> 8) & 0xff))
            .prepend(char((guess >> 16) & 0xff))
            .prepend(char(guess >> 24));
        // Data that is not zlib gives an empty result, and such a stream is left out of the list.
        const QByteArray unpacked = qUncompress(packed);
        if (!unpacked.isEmpty())
            streams << unpacked;
    }
    return streams;
}

// Searches the raw file for page, box and image dictionaries, which have to lie there uncompressed
// to be found. Only the page contents need inflatedStreams. A missing file returns the default
// facts, without an error.
PdfFacts readPdf(const QString& path) {
    QFile file(path);
    PdfFacts facts;
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    const QByteArray bytes = file.readAll();
    const QString pdf = QString::fromLatin1(bytes);
    facts.bytes = pdf.size();
    // The lookahead keeps /Type /Pages, the node of the page tree, from being counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    facts.pages = static_cast<int>(pdf.count(page));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    // A box holds two opposite corners, so its size is the difference between them: [0 0 842 595]
    // gives 842 by 595.
    for (const auto& m : box.globalMatch(pdf))
        facts.mediaBoxes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                   m.captured(4).toDouble() - m.captured(2).toDouble());
    // [^>] keeps the match from running past the end of one dictionary into the next. The entries
    // must come in the order Subtype, Width, Height.
    static const QRegularExpression image(
        QStringLiteral("/Subtype\\s*/Image[^>]*?/Width\\s+(\\d+)[^>]*?/Height\\s+(\\d+)"));
    static const QRegularExpression filter(QStringLiteral("/Filter\\s*/(\\w+)"));
    for (const auto& m : image.globalMatch(pdf)) {
        facts.images << QSize(m.captured(1).toInt(), m.captured(2).toInt());
        // Cuts out the text from the match to the first ">>", so that the filter found belongs to
        // this image and not to a later object.
        const qsizetype end = pdf.indexOf(QStringLiteral(">>"), m.capturedStart());
        const QString dictionary = pdf.mid(m.capturedStart(), end - m.capturedStart());
        facts.imageFilters << filter.match(dictionary).captured(1);
    }
    // BT opens a text object, and Tj or TJ shows a string within it. Both must appear in this
    // order in an unpacked stream.
    static const QRegularExpression text(QStringLiteral("\\bBT\\b[\\s\\S]*?\\bT[jJ]\\b"));
    for (const QByteArray& stream : inflatedStreams(bytes))
        facts.drawsText = facts.drawsText || text.match(QString::fromLatin1(stream)).hasMatch();
    return facts;
}

// Allows each channel up to 39, so slightly softened line pixels still count as black.
bool isBlack(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() < 40 && c.green() < 40 && c.blue() < 40;
}

// A picture with an odd small size, so that its size alone tells whether it is still on the
// clipboard.
QImage marker() {
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

} // namespace

// Qt Test runs the private slots one after another and feeds each from the _data slot of the same
// name. The slots build their own windows, states and folders, but the clipboard and the default
// locale belong to the whole process and carry over from one slot to the next.
class TestPrintCopy : public QObject {
    Q_OBJECT

private slots:
    void copiesAreTheSameAtEveryWindowSize_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qreal>("factor");
        // Two modes by three factors make six rows. Factor 1.0 is missing because it supplies the
        // reference picture.
        for (const QString& mode : {QStringLiteral("display"), QStringLiteral("calibration")})
            for (qreal factor : {0.9, 1.5, 2.0})
                QTest::addRow("%s at %g", qPrintable(mode), factor) << mode << factor;
    }
    void copiesAreTheSameAtEveryWindowSize() {
        QFETCH(QString, mode);
        QFETCH(qreal, factor);
        Fixture f;
        WorkingWindow* w = f.openMode(mode);
        // A failed check leaves the slot at once, so the lines below never use a null window.
        QVERIFY(w);
        w->setDesignScale(1.0);
        f.main->mnuCopy->trigger();
        // The picture is held as a value of its own, so the second copy does not change it.
        const QImage atDesign = QGuiApplication::clipboard()->image();
        w->setDesignScale(factor);
        // Confirms that the window really has the new size before the copy; otherwise two equal
        // pictures would prove nothing.
        QCOMPARE(w->width(), qRound(WorkingWindow::designSize().width() * factor));
        f.main->mnuCopy->trigger();
        // Compares the pixels as well as the size.
        QCOMPARE(QGuiApplication::clipboard()->image(), atDesign);
        // Shown again at the factor it had.
        QCOMPARE(w->width(), qRound(WorkingWindow::designSize().width() * factor));
    }

    void copyPutsTheOutlinedContentBoxOnTheClipboard_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("display") << "display";
        QTest::newRow("calibration") << "calibration";
    }
    void copyPutsTheOutlinedContentBoxOnTheClipboard() {
        QFETCH(QString, mode);
        Fixture f;
        WorkingWindow* w = f.openMode(mode);
        QVERIFY(w);
        QWidget* box = w->contentBox();
        QVERIFY(box);
        f.main->mnuCopy->trigger();

        const QImage clip = QGuiApplication::clipboard()->image();
        // In design pixels, whatever size the window is shown at.
        const QSize design = DesignScale::designSize(box);
        // The copy is four design pixels shorter than the content box: a box 300 high would give a
        // picture 296 high.
        QCOMPARE(clip.size(), QSize(design.width(), design.height() - 4));
        const int right = clip.width() - 1, bottom = clip.height() - 1;
        // The four corners and the middle of each side stand for a closed outline on the outermost
        // pixels.
        for (const QPoint& p :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
              QPoint(right / 2, 0), QPoint(right / 2, bottom), QPoint(0, bottom / 2),
              QPoint(right, bottom / 2)})
            QVERIFY2(isBlack(clip, p.x(), p.y()),
                     qPrintable(QStringLiteral("%1,%2 is not black").arg(p.x()).arg(p.y())));
        // Column 2 lies just inside the left side, so the outline may be at most two pixels wide
        // there.
        QVERIFY(!isBlack(clip, 2, bottom / 2)); // a frame, not a black box
        // The outline belongs to the copied picture only. isHidden asks about the frame's own
        // state, whatever its parents do.
        QVERIFY(w->shpFrame()->isHidden());
    }

    void copyWithoutAWorkingModeLeavesTheClipboard() {
        Fixture f;
        QCOMPARE(f.main->session().mode(), MeasMode::None);
        // Put there first, so the check does not depend on what an earlier slot left behind.
        QGuiApplication::clipboard()->setImage(marker());
        f.main->mnuCopy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), marker().size());
    }

    void printToPdfWritesOneLandscapePage_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("wholeWindow");
        // The flag picks the expected picture: the whole window in display mode, the shortened
        // content box in calibration.
        QTest::newRow("display prints the window") << "display" << true;
        QTest::newRow("calibration prints the content box") << "calibration" << false;
    }
    void printToPdfWritesOneLandscapePage() {
        QFETCH(QString, mode);
        QFETCH(bool, wholeWindow);
        Fixture f;
        WorkingWindow* w = f.openMode(mode);
        QVERIFY(w);
        const QString pdf = f.dir.filePath("report.pdf");
        f.dialogs.files = {pdf};
        // Triggering a disabled action does nothing, so this check makes that cause visible before
        // the dialog counts fail.
        QVERIFY(f.main->mnuDruckenPdf->isEnabled());
        f.main->mnuDruckenPdf->trigger();

        QCOMPARE(f.dialogs.count("save"), 1);
        // The save dialog is second to last because the message about the written file follows it.
        QCOMPARE(f.dialogs.shown.at(f.dialogs.shown.size() - 2).title, f.app.T(195));
        // The user is told where the report went.
        QCOMPARE(f.dialogs.count("message"), 1);
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Drucken als PDF"));
        QCOMPARE(f.dialogs.shown.last().icon, Dialogs::Icon::Information);
        QCOMPARE(f.dialogs.lastText(), f.app.T(202).arg(QDir::toNativeSeparators(pdf)));
        const QSize box = DesignScale::designSize(w->contentBox());
        const QSize picture =
            wholeWindow ? WorkingWindow::designSize() : QSize(box.width(), box.height() - 4);
        // Printing also leaves the picture on the clipboard, in the size a copy would have.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), picture);

        const PdfFacts facts = readPdf(pdf);
        QCOMPARE(facts.pages, 1);
        QVERIFY(!facts.mediaBoxes.isEmpty());
        for (const QSizeF& box : facts.mediaBoxes)
            QVERIFY2(box.width() > box.height(), "the page is not landscape");
        // Exactly one image, with the picture's own pixel count: scaling happens on the page and
        // not in the image data.
        QCOMPARE(facts.images, QList<QSize>{picture});
        QCOMPARE(facts.imageFilters, QStringList{"FlateDecode"}); // lossless, no JPEG blur
        QVERIFY(facts.drawsText);                                 // the heading
        // Heading and font alone make about 9 kB.
        QVERIFY2(facts.bytes > 12000, qPrintable(QString::number(facts.bytes)));
        QVERIFY(!QFile::exists(pdf + ".part"));
    }

    void pdfDialogCancelledWritesNothing() {
        Fixture f;
        f.openMode("calibration");
        // No file is scripted, which stands for a cancelled dialog. This goes through the toolbar,
        // while the test above uses the menu.
        f.main->tlbDruckenPdf->trigger();
        QCOMPARE(f.dialogs.count("save"), 1);
        QCOMPARE(f.dialogs.count("message"), 0);
        // The pattern ends in a star to catch a leftover "report.pdf.part" too.
        QCOMPARE(QDir(f.dir.path()).entryList({"*.pdf*"}, QDir::Files), QStringList());
    }

    void pdfEntriesFollowPrinting() {
        Fixture f;
        MainWindow& m = *f.main;
        QCOMPARE(m.mnuDruckenPdf->text(), QStringLiteral("Drucken als PDF ..."));
        QCOMPARE(m.tlbDruckenPdf->toolTip(), QStringLiteral("Drucken als PDF ..."));
        // Compares menu with menu and toolbar with toolbar, because the two may differ from each
        // other, as they do after mnuTest_Click.
        const auto same = [&m] {
            return m.mnuDruckenPdf->isEnabled() == m.mnuDrucken->isEnabled() &&
                   m.tlbDruckenPdf->isEnabled() == m.tlbDrucken->isEnabled();
        };
        // At the start no mode is open, so there is nothing to print.
        QVERIFY(!m.mnuDruckenPdf->isEnabled() && !m.tlbDruckenPdf->isEnabled());
        f.openMode("display");
        QVERIFY(m.mnuDruckenPdf->isEnabled() && m.tlbDruckenPdf->isEnabled());
        m.mnuAnschluss->trigger();
        QVERIFY(!m.mnuDruckenPdf->isEnabled() && same());
        m.mnuAnwKalib->trigger();
        QVERIFY(m.tlbDruckenPdf->isEnabled() && same());
        m.mnuTest_Click(); // printing off on the toolbar only
        QVERIFY(!m.tlbDruckenPdf->isEnabled() && same());
    }

    // Without a printer, or with one that does not take the page, the user may save a PDF.
    void printerTroubleOffersAPdf_data() {
        QTest::addColumn<bool>("printerInstalled");
        QTest::addColumn<bool>("savePdf");
        QTest::newRow("no printer, PDF wanted") << false << true;
        QTest::newRow("no printer, PDF declined") << false << false;
        QTest::newRow("printer fails, PDF wanted") << true << true;
        QTest::newRow("printer fails, PDF declined") << true << false;
    }
    void printerTroubleOffersAPdf() {
        QFETCH(bool, printerInstalled);
        QFETCH(bool, savePdf);
        QTemporaryDir dir;
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        test::ScriptedDialogs dialogs;
        const QString pdf = dir.filePath("instead.pdf");
        dialogs.answers = {savePdf ? Dialogs::Answer::Yes : Dialogs::Answer::No};
        dialogs.files = {pdf};
        // A failing printer: one whose output cannot be opened.
        const QString unreachable = dir.filePath("no/such/folder/out.pdf");
        // Stands in for the search for a printer: null means none is installed. It captures locals
        // by reference, so the pattern must not be used beyond this slot.
        PrintPattern pattern(app, dialogs, [&]() -> std::unique_ptr<QPrinter> {
            if (!printerInstalled)
                return nullptr;
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(unreachable);
            return printer;
        });
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        pattern.print({PrintPattern::heading(QDate(2024, 3, 5)), picture, "Display", {}});

        // Both kinds of trouble lead to one question, whatever the answer; only Yes goes on to the
        // save dialog.
        QCOMPARE(dialogs.count("ask"), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(app.T(197)));
        QCOMPARE(dialogs.count("save"), savePdf ? 1 : 0);
        // A saved PDF says where it went.
        QCOMPARE(dialogs.count("message"), savePdf ? 1 : 0);
        if (savePdf)
            QCOMPARE(dialogs.lastText(), app.T(202).arg(QDir::toNativeSeparators(pdf)));
        // Covers both outcomes: when the offer is declined the file does not exist, and readPdf
        // reports 0 pages for it.
        QCOMPARE(readPdf(pdf).pages, savePdf ? 1 : 0);
        QVERIFY(!QFile::exists(unreachable));
    }

    void pdfThatCannotBeWrittenIsTold() {
        QTemporaryDir dir;
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        test::ScriptedDialogs dialogs;
        // The folder "missing" is never created, so the file cannot be opened for writing.
        const QString pdf = dir.filePath("missing/report.pdf");
        dialogs.files = {pdf};
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        PrintPattern(app, dialogs).printToPdf({"Druckdatum: 05.03.24", picture, "Display", {}});

        // One message in all: the error takes the place of the word on where the report went.
        QCOMPARE(dialogs.count("message"), 1);
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("ORMA : Error"));
        QVERIFY(dialogs.lastText().startsWith(app.T(198)));
        QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(pdf)));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFile::exists(pdf + ".part"));
    }

    void pdfReplacesAnOlderReportOnlyWhenComplete() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older report");
        // Closing flushes the old text to disk before writePdf deals with the same path.
        old.close();
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(PrintPattern::writePdf(pdf, {"Druckdatum: 05.03.24", picture, "Display", {}}));
        // The old text has no page entry and would count 0 pages, so 1 shows that the new report
        // has taken its place.
        QCOMPARE(readPdf(pdf).pages, 1);
        QVERIFY(!QFile::exists(pdf + ".part"));
    }

    void pdfLeavesAFileUnderAForeseeableTemporaryNameAlone() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        // Takes the name a writer might well pick for its temporary file; writePdf has to manage
        // without touching it.
        QFile planted(pdf + ".part");
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("not ours");
        planted.close();
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(PrintPattern::writePdf(pdf, {"Druckdatum: 05.03.24", picture, "Display", {}}));
        QCOMPARE(readPdf(pdf).pages, 1);
        QVERIFY(planted.open(QIODevice::ReadOnly));
        QCOMPARE(planted.readAll(), QByteArray("not ours"));
        // The report and the planted file, nothing else. Hidden files are listed so that a
        // leftover with a leading dot would count too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // The name typed, what lies there already, the answer to a question about replacing it.
    void pdfNameAndReplacing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QByteArray>("existingBytes");
        QTest::addColumn<int>("answer");
        // The file expected to hold the new report; empty means that none is written.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("told"); // the box before any word on the written file
        // No file is in the way, so no question comes up and the answer 0 is never used.
        QTest::newRow("extension added") << "bericht"
                                         << "" << QByteArray() << 0 << "bericht.pdf"
                                         << "";
        QTest::newRow("older report, keep it")
            << "bericht"
            << "bericht.pdf" << QByteArray("%PDF-1.4 alt") << int(Dialogs::Answer::No) << ""
            << "ask";
        QTest::newRow("older report, replace it") << "bericht"
                                                  << "bericht.pdf" << QByteArray("%PDF-1.4 alt")
                                                  << int(Dialogs::Answer::Yes) << "bericht.pdf"
                                                  << "ask";
        // The answer is Yes, and still the file must survive: agreeing to replace does not extend
        // to a measurement file.
        QTest::newRow("measurement file refused")
            << "messung.txt"
            << "messung.txt" << QByteArray("ORMA Messprotokoll\tRastermessung 3x3\r\n")
            << int(Dialogs::Answer::Yes) << ""
            << "message";
    }
    void pdfNameAndReplacing() {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(QByteArray, existingBytes);
        QFETCH(int, answer);
        QFETCH(QString, written);
        QFETCH(QString, told);
        QTemporaryDir dir;
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        // The file object ends with this block, so its bytes are on disk before printing begins.
        if (!existing.isEmpty()) {
            QFile old(dir.filePath(existing));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(existingBytes);
        }
        test::ScriptedDialogs dialogs;
        dialogs.files = {dir.filePath(typed)};
        dialogs.answers = {Dialogs::Answer(answer)};
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        PrintPattern(app, dialogs).printToPdf({"Druckdatum: 05.03.24", picture, "Display", {}});

        // The question about replacing comes for any file there; a refusal after it.
        QCOMPARE(dialogs.count("ask"), existing.isEmpty() ? 0 : 1);
        // A written report ends with a word on where it went.
        QCOMPARE(dialogs.count("message"),
                 (told == QLatin1String("message") ? 1 : 0) + (written.isEmpty() ? 0 : 1));
        // The last dialog depends on the row: the word on the written file, the question when the
        // old report is kept, or the refusal. The latter two must name the file concerned.
        if (!written.isEmpty()) {
            QCOMPARE(dialogs.shown.last().kind, QStringLiteral("message"));
            QCOMPARE(dialogs.lastText(),
                     app.T(202).arg(QDir::toNativeSeparators(dir.filePath(written))));
        } else if (!told.isEmpty()) {
            QCOMPARE(dialogs.shown.last().kind, told);
            QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(dir.filePath(existing))));
        }
        if (!written.isEmpty())
            QCOMPARE(readPdf(dir.filePath(written)).pages, 1);
        // Whatever was there and was not replaced must be unchanged byte for byte.
        if (!existing.isEmpty() && existing != written) {
            QFile old(dir.filePath(existing));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), existingBytes);
        }
        // With "bericht" typed, no file of that bare name may appear beside "bericht.pdf". A typed
        // name that existed beforehand, such as "messung.txt", is allowed to remain.
        if (written.isEmpty() || written != typed)
            QVERIFY(!QFile::exists(dir.filePath(typed)) || typed == existing);
    }

    void headingIsThePrintDateInShortFormat() {
        // The expected text holds only for German date order, so the slot sets the locale instead
        // of relying on the machine's.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(PrintPattern::heading(QDate(2024, 3, 5)),
                 QStringLiteral("Druckdatum: 05.03.2024"));
        QLocale::setDefault(QLocale::c());
    }

    // The page as drawn: heading at the top, then blank, then the picture 200 mm wide at
    // 40 mm, 40 mm, in proportion; smaller only where the page would cut it off.
    void pagePlacesHeadingAndPicture_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("placeMm");
        // 200 mm wide in proportion gives a height of 200 * 580 / 800 = 145 mm, which ends at 185
        // and fits on a page 190 mm high.
        QTest::newRow("a window") << QSize(800, 580) << QRectF(40, 40, 200, 145);
        // At 200 mm wide the square would reach down to 240 mm. Only 190 - 40 = 150 mm are left
        // below its top edge, so both sides shrink to 150.
        QTest::newRow("too tall for the page") << QSize(600, 600) << QRectF(40, 40, 150, 150);
    }
    void pagePlacesHeadingAndPicture() {
        QFETCH(QSize, picture);
        QFETCH(QRectF, placeMm);
        // Four dots per millimetre make the page of 277 by 190 mm an image of 1108 by 760 pixels.
        constexpr qreal dotsPerMm = 4;
        QImage page(qRound(277 * dotsPerMm), qRound(190 * dotsPerMm), QImage::Format_RGB32);
        // Gives the image the same resolution that drawPage is told, so a font sized in points
        // comes out in proportion to the millimetres.
        page.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        page.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        page.fill(Qt::white);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::red);
        {
            // The inner block ends the painter before the page is read.
            QPainter painter(&page);
            PrintPattern::drawPage(painter, dotsPerMm,
                                   {"Druckdatum: 05.03.24", image, "Display", {}});
        }
        QCOMPARE(PrintPattern::pictureRect(picture, 190), placeMm);
        const auto at = [&](qreal xMm, qreal yMm) {
            return page.pixelColor(qRound(xMm * dotsPerMm), qRound(yMm * dotsPerMm));
        };
        const QRectF r = placeMm;
        // The samples lie 1 mm, or four dots, inside the corners, so rounding at the edges cannot
        // upset them.
        for (const QPointF& inside :
             {r.topLeft() + QPointF(1, 1), r.topRight() + QPointF(-1, 1),
              r.bottomLeft() + QPointF(1, -1), r.bottomRight() + QPointF(-1, -1), r.center()})
            QCOMPARE(at(inside.x(), inside.y()), QColor(Qt::red));
        // One millimetre beyond each side must be blank. For the square the lower point would be
        // at 191 mm, off the page, and is skipped.
        for (const QPointF& outside :
             {QPointF(r.left() - 1, r.center().y()), QPointF(r.right() + 1, r.center().y()),
              QPointF(r.center().x(), r.top() - 1), QPointF(r.center().x(), r.bottom() + 1)})
            if (outside.y() < 190)
                QCOMPARE(at(outside.x(), outside.y()), QColor(Qt::white));

        // Counts the dark pixels in a band of rows given in millimetres; the row at the upper
        // limit is no longer included.
        const auto inkInRows = [&](qreal fromMm, qreal toMm) {
            int ink = 0;
            for (int y = qRound(fromMm * dotsPerMm); y < qRound(toMm * dotsPerMm); ++y)
                for (int x = 0; x < page.width(); ++x)
                    ink += page.pixelColor(x, y).lightness() < 128;
            return ink;
        };
        QVERIFY(inkInRows(0, 6) > 50);   // the heading line
        // Covers rows 28 to 157. The picture starts at row 160, so the band stops just short of
        // it.
        QCOMPARE(inkInRows(7, 39.5), 0); // the four blank lines
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPrintCopy)
#include "tst_PrintCopy.moc"
