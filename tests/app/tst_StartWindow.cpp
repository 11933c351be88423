/*
 * Checks the start window from outside: a test builds a fresh window from a program folder and a
 * data folder, then reads its widgets or sends it clicks and keys. Layout tests compare captions,
 * positions and pictures, and measure whether a text fits its label. Input tests watch two
 * results, the languageChosen signal with its language index and whether the window is still open
 * afterwards. Where a test has a function of the same name ending in _data, Qt Test calls that
 * first and repeats the test for the rows it adds.
 */
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "windows/main/StartWindow.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

using namespace orma;

namespace {

// No test creates these two folders. They go to the constructor, and informationList compares them
// as text with what the window shows.
const QString ProgramFolder = QStringLiteral("/opt/orma/bin");
const QString DataFolder = QStringLiteral("/home/anna/Dokumente/ZRN/ORMA_300");

} // namespace

// Qt Test calls the private slots one after another. A failed check returns from the current slot
// only, and the window, a local variable, is destroyed on the way out, so the next test starts
// without it.
class TestStartWindow : public QObject {
    Q_OBJECT

private slots:
    void languageButtons_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("offered");
        QTest::newRow("German") << 0 << "Weiter" << true;
        QTest::newRow("English") << 1 << "Continue" << true;
        // Languages 2 to 4 still have a button with caption and picture, but it must be hidden and
        // lie outside the window.
        QTest::newRow("French") << 2 << "Continuer" << false;
        QTest::newRow("Spanish") << 3 << QString::fromUtf8("Continuerá") << false;
        QTest::newRow("Italian") << 4 << "Procedere" << false;
    }

    void languageButtons() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(bool, offered);
        StartWindow w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const QPushButton* button = w.cmdSprache(index);
        QCOMPARE(button->text(), caption);
        // isVisible() says nothing about position: a shown button beyond the window's edge would
        // still count as visible. The geometry is therefore checked separately below.
        QCOMPARE(button->isVisible(), offered);
        QVERIFY(!button->icon().isNull());
        if (offered) {
            // This compares the button's geometry, given in its parent's coordinates, with a
            // rectangle that starts at 0,0, so it relies on the button lying directly on the
            // window.
            QVERIFY(w.rect().contains(button->geometry()));
            // The caption must be readable in full beside its picture.
            QVERIFY(button->sizeHint().width() <= button->width());
        } else {
            // Stricter than "not contained": a button that is not offered may not reach over the
            // edge by a single pixel.
            QVERIFY(!w.rect().intersects(button->geometry()));
        }
    }

    void informationList_data() {
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("shown");
        // toNativeSeparators leaves the path as it is on Linux and turns its slashes into
        // backslashes on Windows, so the expected text follows the platform.
        QTest::newRow("data folder") << DataFolder << QDir::toNativeSeparators(DataFolder);
        // The folder could not be made: the line says so instead of standing empty.
        QTest::newRow("no data folder") << QString() << "(kein Datenordner / no data folder)";
    }
    void informationList() {
        QFETCH(QString, dataFolder);
        QFETCH(QString, shown);
        StartWindow w(ProgramFolder, dataFolder);
        w.show();
        const QListWidget* list = w.List1();
        // The count comes first because item() returns null for a row that does not exist, and the
        // next two lines dereference it.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), "Programm:\t" + QDir::toNativeSeparators(ProgramFolder));
        QCOMPARE(list->item(1)->text(), "Dateien:\t\t" + shown);
        QVERIFY(!list->isEnabled());
        QVERIFY(list->selectedItems().isEmpty());
        // A list can have a current row without a selected one, so an empty selection alone would
        // not prove that no row is marked.
        QCOMPARE(list->currentRow(), -1);
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onWindow");
        // One single text: 13 characters, 58 blanks and 10 more characters, 81 in all. The blanks
        // set the distance between the two parts, so their number is part of what is compared.
        QTest::newRow("version") << "lblVersion"
                                 << "Version 3.0.0" + QString(58, ' ') + "300-240410" << true;
        QTest::newRow("build") << "lblBuild"
                               << "Build 21020804" << false;
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, onWindow);
        StartWindow w(ProgramFolder, DataFolder);
        w.show();
        // The label is found by its object name, so renaming it in the window gives a null pointer
        // here.
        const auto* label = w.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        if (onWindow) {
            QVERIFY(label->isVisible());
            QVERIFY(w.rect().contains(label->geometry()));
            // Measured as one unwrapped line, so a label whose text would need a second line fails
            // by its width.
            const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, text);
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(name + " is clipped"));
        } else {
            // height() is one past the last visible pixel row: in a window 424 high the rows are 0
            // to 423, and a label starting at 424 is wholly out of sight.
            QVERIFY(label->geometry().top() >= w.height());
        }
    }

    // The requirements name the platform the program runs on, in the language of the texts
    // the window gets, each in full on its line.
    void requirementsOfThisPlatform_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("screenWord");
        QTest::newRow("German") << 0 << "Bildschirm";
        QTest::newRow("English") << 1 << "Screen";
        QTest::newRow("French") << 2 << QString::fromUtf8("Écran");
        QTest::newRow("Spanish") << 3 << "Pantalla";
        QTest::newRow("Italian") << 4 << "Schermo";
    }
    void requirementsOfThisPlatform() {
        QFETCH(int, language);
        QFETCH(QString, screenWord);
        TextTableData texts;
        const QString file =
            test::sourceDir() + QStringLiteral("/lang/") + languageFileName(language);
        // Loading must succeed first; otherwise the window would be built without the texts of the
        // language and the checks below would fail for a misleading reason.
        QVERIFY2(!LoadLanguage(file, texts).error, qPrintable(file));
        StartWindow w(ProgramFolder, DataFolder, texts);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const QString system = w.lblWindows()->text();
        const QString screen = w.lblBildschirm()->text();
        const QString usb = w.lblUSB()->text();
        QVERIFY(screen.startsWith(screenWord));
        QVERIFY2(screen.contains(QString::fromUtf8("1024 × 768")), qPrintable(screen));
        QVERIFY(usb.contains("USB") && usb.contains("DUR-Ira"));
#if defined(Q_OS_LINUX)
        // The branch is chosen when the test is built. On a platform other than these two, the
        // system text is only checked for fitting its label.
        QVERIFY2(system.startsWith("Linux") && system.contains("X11") && system.contains("Wayland"),
                 qPrintable(system));
        QVERIFY2(usb.contains("hidraw"), qPrintable(usb));
#elif defined(Q_OS_WIN)
        QVERIFY2(system.startsWith("Windows 10"), qPrintable(system));
#endif
        for (const QLabel* label : {w.lblWindows(), w.lblBildschirm(), w.lblUSB()}) {
            QVERIFY(label->isVisible());
            const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(label->objectName() + " is clipped: " + label->text()));
            // Left of the product picture, above the language buttons.
            const auto* product = w.findChild<QLabel*>("imgProdukt");
            // right() and bottom() name the last pixel inside a rectangle, so "less than" means
            // that the two do not share even one column or row.
            QVERIFY(label->geometry().right() < product->geometry().left());
            QVERIFY(label->geometry().bottom() < w.cmdSprache(0)->geometry().top());
        }
    }

    void windowShape() {
        StartWindow w(ProgramFolder, DataFolder);
        // The window is not shown in this test: size, flags and pictures must already be in place
        // when the constructor returns.
        QCOMPARE(w.size(), QSize(520, 424));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        // The hint combines the minimize and the maximize flag; the negated test passes only if
        // neither is set.
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        for (const char* name : {"imgHintergrund", "imgLogo", "imgProdukt"}) {
            const auto* picture = w.findChild<QLabel*>(name);
            QVERIFY2(picture, name);
            const QImage image = picture->pixmap().toImage();
            QVERIFY2(!image.isNull(), name);
            // A picture that did not load renders fully transparent.
            QVERIFY2(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0 ||
                         image.pixelColor(image.width() / 3, image.height() / 3).alpha() > 0,
                     name);
        }
    }

    void everyPictureIsValid() {
        StartWindow w(ProgramFolder, DataFolder); // registers the pictures
        const QStringList pictures = QDir(":/img").entryList();
        // Without a lower limit an empty resource folder would pass, because the loop below would
        // have nothing to check.
        QVERIFY(pictures.size() >= 17);
        for (const QString& name : pictures)
            QVERIFY2(QSvgRenderer(":/img/" + name).isValid(), qPrintable(name));
    }

    void clickOnLanguage_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("Weiter") << 0;
        QTest::newRow("Continue") << 1;
    }

    void clickOnLanguage() {
        QFETCH(int, index);
        StartWindow w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool openWhileSignalled = false;
        // The lambda runs while the signal is being sent, so it catches the window's state at that
        // moment; after the click the window is already closed.
        connect(&w, &StartWindow::languageChosen, &w, [&] { openWhileSignalled = w.isVisible(); });
        // A spy records only what is sent after it was created, so it has to stand before the
        // click.
        QSignalSpy chosen(&w, &StartWindow::languageChosen);

        QTest::mouseClick(w.cmdSprache(index), Qt::LeftButton);

        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), index);
        // The main window must open before the start window closes, or the program would end.
        QVERIFY(openWhileSignalled);
        QVERIFY(!w.isVisible());
    }

    void clickOnUsbStartsInGerman() {
        StartWindow w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy chosen(&w, &StartWindow::languageChosen);

        QTest::mouseClick(w.lblUSB(), Qt::LeftButton);

        QCOMPARE(chosen.count(), 1);
        // Index 0, the same value a click on the first language button sends.
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);
        QVERIFY(!w.isVisible());
    }

    void clickBesideTheLabelsDoesNothing() {
        StartWindow w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy chosen(&w, &StartWindow::languageChosen);

        QTest::mouseClick(w.lblBildschirm(), Qt::LeftButton);
        // Ten pixels in from the lower right corner: in a window of 520 by 424 that is the point
        // 510, 414.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 10, w.height() - 10));
        QTest::mouseClick(w.List1(), Qt::LeftButton);

        // One spy covers all three clicks, so a signal from any of them fails the test.
        QCOMPARE(chosen.count(), 0);
        QVERIFY(w.isVisible());
    }

    // Enter or Space on a focused language button chooses it; every other key closes the
    // window without a language, which ends the program.
    void keysOnTheStartWindow_data() {
        QTest::addColumn<int>("focused"); // a language button, or -1: the window itself
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen"); // -1: no language
        QTest::newRow("window, Escape") << -1 << int(Qt::Key_Escape) << -1;
        QTest::newRow("window, letter") << -1 << int(Qt::Key_A) << -1;
        // A modifier pressed on its own counts as a key too and closes the window.
        QTest::newRow("window, Shift") << -1 << int(Qt::Key_Shift) << -1;
        QTest::newRow("window, Return") << -1 << int(Qt::Key_Return) << -1;
        QTest::newRow("English, Return") << 1 << int(Qt::Key_Return) << 1;
        QTest::newRow("English, keypad Enter") << 1 << int(Qt::Key_Enter) << 1;
        QTest::newRow("English, Space") << 1 << int(Qt::Key_Space) << 1;
        QTest::newRow("German, Return") << 0 << int(Qt::Key_Return) << 0;
        QTest::newRow("German, Space") << 0 << int(Qt::Key_Space) << 0;
        // Tab does not move the focus to another button; like the other keys it closes the window.
        QTest::newRow("English, Tab") << 1 << int(Qt::Key_Tab) << -1;
        QTest::newRow("English, F1") << 1 << int(Qt::Key_F1) << -1;
        QTest::newRow("German, Escape") << 0 << int(Qt::Key_Escape) << -1;
    }

    void keysOnTheStartWindow() {
        QFETCH(int, focused);
        QFETCH(int, key);
        QFETCH(int, chosen);
        StartWindow w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool openWhileSignalled = false;
        connect(&w, &StartWindow::languageChosen, &w, [&] { openWhileSignalled = w.isVisible(); });
        QSignalSpy languages(&w, &StartWindow::languageChosen);

        QWidget* target = &w;
        if (focused >= 0) {
            target = w.cmdSprache(focused);
            // The key is sent straight to the button, but the button must also hold the focus, as
            // it would when a user presses the key.
            target->setFocus();
        }
        // keyClick sends press and release. A QPushButton answers Space only at the release, so a
        // press alone would not choose the language.
        QTest::keyClick(target, Qt::Key(key));

        // Holds for each row, with or without a language; only the signal tells the two outcomes
        // apart.
        QVERIFY(!w.isVisible());
        if (chosen < 0) {
            QCOMPARE(languages.count(), 0);
        } else {
            QCOMPARE(languages.count(), 1);
            QCOMPARE(languages.at(0).at(0).toInt(), chosen);
            QVERIFY(openWhileSignalled);
        }
    }
};

// Creates the QApplication that widgets need before running the slots. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestStartWindow)
#include "tst_StartWindow.moc"
