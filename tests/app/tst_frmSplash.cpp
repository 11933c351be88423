/*
 * Checks the start window frmSplash from outside: what it shows, which clicks choose a language,
 * and how it closes. Each test builds its own window from the two folder constants, so no state
 * passes from one test, or one data row, to the next. The interaction tests first wait until the
 * window is exposed, then attach a signal spy to languageChosen, and only then send the click or
 * key. The outcome is read from two things together, the number of recorded signals and whether
 * the window is still visible.
 */
#include "app/frmSplash.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

using namespace orma;

namespace {

// Both folders are written with forward slashes, while the list is compared with the native form:
// on Windows this one must appear as "\opt\orma\bin".
const QString ProgramFolder = QStringLiteral("/opt/orma/bin");
const QString DataFolder = QStringLiteral("/home/anna/Dokumente/ZRN/ORMA_300");

} // namespace

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void languageButtons_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("offered");
        QTest::newRow("German") << 0 << "Weiter" << true;
        QTest::newRow("English") << 1 << "Continue" << true;
        QTest::newRow("French") << 2 << "Continuer" << false;
        QTest::newRow("Spanish") << 3 << QString::fromUtf8("Continuerá") << false;
        QTest::newRow("Italian") << 4 << "Procedere" << false;
    }

    // Covers both kinds of button. An offered one must be visible and lie wholly inside the
    // window; the others must be hidden and also lie wholly outside it, yet still carry their
    // caption and a picture.
    void languageButtons() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(bool, offered);
        frmSplash w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const QPushButton* button = w.cmdSprache(index);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isVisible(), offered);
        QVERIFY(!button->icon().isNull());
        if (offered) {
            QVERIFY(w.rect().contains(button->geometry()));
            // The caption must be readable in full beside its picture.
            QVERIFY(button->sizeHint().width() <= button->width());
        } else {
            // Not intersecting is stricter than not being contained: a button that reached into
            // the window by a single pixel would fail here.
            QVERIFY(!w.rect().intersects(button->geometry()));
        }
    }

    void informationList_data() {
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("shown");
        QTest::newRow("data folder") << DataFolder << QDir::toNativeSeparators(DataFolder);
        // The folder could not be made: the line says so instead of standing empty.
        QTest::newRow("no data folder") << QString() << "(kein Datenordner / no data folder)";
    }
    void informationList() {
        QFETCH(QString, dataFolder);
        QFETCH(QString, shown);
        frmSplash w(ProgramFolder, dataFolder);
        w.show();
        const QListWidget* list = w.List1();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), "Programm:\t" + QDir::toNativeSeparators(ProgramFolder));
        QCOMPARE(list->item(1)->text(), "Dateien:\t\t" + shown);
        QVERIFY(!list->isEnabled());
        // Selection and current row are separate in Qt: a list can have a current row with nothing
        // selected, so -1 is checked as well.
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(list->currentRow(), -1);
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onWindow");
        // The 58 spaces are part of the expected text, since the comparison is exact. They also
        // count towards the width that labels() measures.
        QTest::newRow("version") << "lblVersion"
                                 << "Version 3.0.0" + QString(58, ' ') + "300-240410" << true;
        QTest::newRow("windows") << "lblWindows"
                                 << "Windows         XP, VISTA , 7" << true;
        QTest::newRow("screen") << "lblBildschirm"
                                << "Bildschirm 1024*786" << true;
        QTest::newRow("usb") << "lblUSB"
                             << "USB-Anschluss" << true;
        QTest::newRow("build") << "lblBuild"
                               << "Build 21020804" << false;
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, onWindow);
        frmSplash w(ProgramFolder, DataFolder);
        w.show();
        const auto* label = w.findChild<QLabel*>(name);
        // Stops the test when no label has this object name, before the pointer is used below.
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        if (onWindow) {
            QVERIFY(label->isVisible());
            QVERIFY(w.rect().contains(label->geometry()));
            // Measured with the label's own font on a single line, so the label must hold the
            // whole text without wrapping.
            const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, text);
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(name + " is clipped"));
        } else {
            // Rows count from 0, so with the height of 424 that windowShape() demands, a top of
            // 424 is the first position fully below the visible area.
            QVERIFY(label->geometry().top() >= w.height());
        }
    }

    void windowShape() {
        frmSplash w(ProgramFolder, DataFolder);
        QCOMPARE(w.size(), QSize(520, 424));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        // This hint combines the minimize and the maximize bit, so the check fails if either one
        // is set.
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        for (const char* name : {"imgHintergrund", "imgLogo", "imgProdukt"}) {
            const auto* picture = w.findChild<QLabel*>(name);
            QVERIFY2(picture, name);
            // Opacity is sampled at two points, and one hit is enough, so a picture may be
            // transparent at its centre. An image of 90 by 60 pixels is read at (45, 30) and (30,
            // 20).
            const QImage image = picture->pixmap().toImage();
            QVERIFY2(!image.isNull(), name);
            // A picture that did not load renders fully transparent.
            QVERIFY2(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0 ||
                         image.pixelColor(image.width() / 3, image.height() / 3).alpha() > 0,
                     name);
        }
    }

    void everyPictureIsValid() {
        frmSplash w(ProgramFolder, DataFolder); // registers the pictures
        const QStringList pictures = QDir(":/img").entryList();
        // Without a lower bound an empty list would pass, because the loop below would then check
        // nothing.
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
        frmSplash w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool openWhileSignalled = false;
        // Runs while the signal is being emitted, so it records the window's state at that moment.
        // The flag starts as false, so it also stays false if the signal never comes.
        connect(&w, &frmSplash::languageChosen, &w, [&] { openWhileSignalled = w.isVisible(); });
        QSignalSpy chosen(&w, &frmSplash::languageChosen);

        QTest::mouseClick(w.cmdSprache(index), Qt::LeftButton);

        // The count is compared first because a failed comparison leaves the test, which keeps
        // at(0) below from reading an empty list.
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), index);
        // The main window must open before the start window closes, or the program would end.
        QVERIFY(openWhileSignalled);
        QVERIFY(!w.isVisible());
    }

    // A click on this label must act like the first language button: one signal with index 0, then
    // the window closes.
    void clickOnUsbStartsInGerman() {
        frmSplash w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy chosen(&w, &frmSplash::languageChosen);

        QTest::mouseClick(w.lblUSB(), Qt::LeftButton);

        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);
        QVERIFY(!w.isVisible());
    }

    void clickBesideTheLabelsDoesNothing() {
        frmSplash w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy chosen(&w, &frmSplash::languageChosen);

        QTest::mouseClick(w.lblBildschirm(), Qt::LeftButton);
        // With the window at 520 by 424 this is the point (510, 414), near the lower right corner.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 10, w.height() - 10));
        QTest::mouseClick(w.List1(), Qt::LeftButton);

        QCOMPARE(chosen.count(), 0);
        QVERIFY(w.isVisible());
    }

    void anyKeyCloses_data() {
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<int>("key");
        QTest::newRow("window, Escape") << false << int(Qt::Key_Escape);
        QTest::newRow("window, letter") << false << int(Qt::Key_A);
        // A modifier pressed alone counts as a key too.
        QTest::newRow("window, Shift") << false << int(Qt::Key_Shift);
        // Return, Space and Tab have a usual meaning for a focused button, pressing it or moving
        // the focus. Here they must close the window instead.
        QTest::newRow("button, Return") << true << int(Qt::Key_Return);
        QTest::newRow("button, Space") << true << int(Qt::Key_Space);
        QTest::newRow("button, Tab") << true << int(Qt::Key_Tab);
        QTest::newRow("button, F1") << true << int(Qt::Key_F1);
    }

    void anyKeyCloses() {
        QFETCH(bool, onButton);
        QFETCH(int, key);
        frmSplash w(ProgramFolder, DataFolder);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy chosen(&w, &frmSplash::languageChosen);

        QWidget* target = &w;
        if (onButton) {
            // Button 1 is an offered one, so a key that pressed it would show up as a recorded
            // languageChosen signal.
            target = w.cmdSprache(1);
            target->setFocus();
        }
        QTest::keyClick(target, Qt::Key(key));

        QVERIFY(!w.isVisible());
        // Closing by key is not a choice: the window goes away without reporting a language.
        QCOMPARE(chosen.count(), 0);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSplash)
#include "tst_frmSplash.moc"
