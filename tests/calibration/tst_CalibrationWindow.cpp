// Drives the calibration-factor window as a user does: typing and pasting into the factor
// fields, the load, save and diskette buttons, the DEMO notice and the focus colours.
#include "FakeMainFrame.h"
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "calibration/DisketteFolder.h"
#include "calibration/FactorFile.h"
#include "common/TextFile.h"
#include "windows/calibration/CalibrationWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;

// The test tables carry this type through QVariant, so QTest::addColumn and QFETCH need it
// registered, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(orma::DecimalModeValue)

namespace {

// The decimal mode and the system number format go together, as the program derives one from
// the other.
void useMode(AppState& app, DecimalModeValue mode) {
    app.DecimalMode = mode;
    // The default locale belongs to the whole process and reaches QLocale objects made afterwards,
    // so a test must set it before it opens the window. cleanup() puts it back.
    QLocale::setDefault(mode == 0 ? QLocale(QLocale::German, QLocale::Germany)
                                  : QLocale(QLocale::English, QLocale::UnitedStates));
}

QStringList factorLines(const QString& serial, const QString& date, const QStringList& values) {
    return {QStringLiteral("Kalibrierfaktoren fuer M-Feldaufzeichnung"),
            QStringLiteral("Seriennummer     : ") + serial,
            QStringLiteral("Erstellungsdatum : ") + date,
            QStringLiteral("Hersteller       : VELTRA"),
            QString(47, QLatin1Char('_')),
            QString(),
            QStringLiteral("Messbereich+Messfilter x : ") + values.value(0),
            QStringLiteral("Messbereich+Messfilter y : ") + values.value(1),
            QStringLiteral("Messbereich+Messfilter z : ") + values.value(2),
            QStringLiteral("Messbereich+Messfilter   : ") + values.value(3)};
}

// The check macros return from this helper and not from its caller: a failed write marks the test
// as failed, yet the test runs on until its own next check.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing file and a folder both come back as an empty array, so comparing two results says
// nothing about why a file could not be read.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values go into the file as given. Tests pass them with a decimal point in both modes, since
// that is how the program stores them.
void writeFactorFile(const QString& path, const QString& serial, const QString& date,
                     const QStringList& values) {
    writeBytes(path, TextFile::encodeLines(factorLines(serial, date, values)));
}

// QString::number ignores the locale and rounds to six significant digits. A float 1.025, which is
// really 1.02499998, therefore comes out as "1.025" in either decimal mode.
QStringList factorsOf(const CalibrationFactors& f) {
    QStringList list;
    for (float v : {f.RangeFactor[0], f.RangeFactor[1], f.RangeFactor[2], f.FilterFactor})
        list << QString::number(v);
    return list;
}

// The order is serial, date, x, y, z, filter; the expected lists in the tests rely on it.
QStringList fieldTexts(const CalibrationWindow& w) {
    const FactorFields f = w.fields();
    return {f.serial, f.date, f.range[0], f.range[1], f.range[2], f.filter};
}

// A main window with its data folder holding a current-factor file.
struct Fixture {
    QTemporaryDir dir;
    FakeMainFrame main;
    // Declared last so that it is destroyed first: the window is built on main and must go before
    // it, and the temporary folder is removed after both.
    std::unique_ptr<CalibrationWindow> window;

    // Sets up the state and a good factor file but opens no window. A test can still replace the
    // file or change the state before open(), and the window then meets that situation while
    // loading.
    explicit Fixture(DecimalModeValue mode = 0, const QString& serial = QStringLiteral("SN-4711"),
                     short language = 0) {
        main.state.DataFolder = dir.path();
        main.state.LanguageIndex = language;
        useMode(main.state, mode);
        writeFactorFile(current(), serial, QStringLiteral("12.01.2024"),
                        {"1.025", "0.98", "1.1", "0.5"});
    }
    QString current() const { return dir.filePath(CurrentFactorFileName); }
    // Building the window is enough to load the current-factor file; tests look at the fields
    // straight after this call. The reference stays good until the window member is reset or
    // replaced.
    CalibrationWindow& open() {
        window = std::make_unique<CalibrationWindow>(main);
        return *window;
    }
    AppState& app() { return main.state; }
    ScriptedDialogs& dialogs() { return main.scriptedDialogs; }
};

} // namespace

// Every test builds its own Fixture, so files, state and scripted dialog answers do not carry
// over. The clipboard and the default locale are shared by the process: keyFilter sets the first
// before it pastes, and cleanup() resets the second.
class TestCalibrationWindow : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and each data row, also after a failed check, so
    // the locale set by useMode() does not leak into the next one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void loadShowsTheCurrentFactorFile_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("decimal comma")
            << DecimalModeValue(0)
            << QStringList{"SN-4711", "12.01.2024", "1,025", "0,98", "1,1", "0,5"};
        QTest::newRow("decimal point")
            << DecimalModeValue(1)
            << QStringList{"SN-4711", "12.01.2024", "1.025", "0.98", "1.1", "0.5"};
    }
    // Both rows read the same file. The mode changes the text in the fields, "1,025" or "1.025",
    // while the factors in the state stay the same numbers.
    void loadShowsTheCurrentFactorFile() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(QStringList, fields);
        Fixture f(mode);
        CalibrationWindow& w = f.open();

        QCOMPARE(fieldTexts(w), fields);
        QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.025", "0.98", "1.1", "0.5"}));
        QCOMPARE(f.app().Factors.ProbeSerial, QStringLiteral("SN-4711"));
        QCOMPARE(f.dialogs().shown.size(), 0);
        // With this window open, replay and save in the main frame are disabled, as toolbar
        // buttons and as menu entries.
        for (Control c :
             {Control::tlbReplay, Control::mnuReplay, Control::tlbSpeichern, Control::mnuSpeichern})
            QVERIFY(!f.main.isControlEnabled(c));

        QCOMPARE(w.lblWindow()->text(), QStringLiteral("Kalibrierfaktoren"));
        QCOMPARE(w.Label2[0]->text(), QStringLiteral("Seriennummer"));
        QCOMPARE(w.Label2[1]->text(), QStringLiteral("Erstellungsdatum"));
        QCOMPARE(w.Label4[29]->text(), QStringLiteral("Messbereichs - Kalibrierfaktoren"));
        // Compared with the text table instead of a literal, so the check ties the label to entry
        // 134 and not to its wording.
        QCOMPARE(w.Label4[30]->text(), f.app().T(134));
        QCOMPARE(w.Label4[17]->text(), QStringLiteral("y "));
        QCOMPARE(w.Command4->text(), QStringLiteral("Herstellerwerte von Diskette laden"));
        QCOMPARE(w.Command2->text(), QStringLiteral("Benutzerdef. Werte laden"));
        QCOMPARE(w.Command3->text(), QStringLiteral("Benutzerdef. Werte speichern"));
        QCOMPARE(w.Command1->text(), QStringLiteral("Herstellerwerte laden"));
        // isHidden() is asked because the window itself is not shown here. isVisible() would be
        // false for every child, while isHidden() tells which ones were hidden on purpose.
        QVERIFY(w.Command1->isHidden());
        for (int hidden : {4, 8, 16}) {
            QCOMPARE(w.Label4[static_cast<std::size_t>(hidden)]->text(), f.app().T(135));
            QVERIFY(w.Label4[static_cast<std::size_t>(hidden)]->isHidden());
        }
        // Serial number and date come from the file and cannot be edited; the user types into the
        // factor fields.
        QVERIFY(w.txtSerial->isReadOnly());
        QVERIFY(w.txtDatum->isReadOnly());
        QVERIFY(!w.txtMessFilterKalF[0]->isReadOnly());
        QCOMPARE(w.contentBox(), w.picPrinter);
        QVERIFY(w.shpFrame()->isHidden());
        QVERIFY(w.picDemo->isHidden());
    }

    // The window shows the factors in use and says which file failed.
    void loadWithAFileThatCannotBeRead_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("truncated")
            << TextFile::encodeLines(factorLines("SN-1", "01.01.2020", {"2", "2"}).mid(0, 8));
        QTest::newRow("not a number")
            << TextFile::encodeLines(factorLines("SN-1", "01.01.2020", {"2", "x", "2", "2"}));
        // The length is passed because the data starts with a NUL. Without it the array would end
        // there, be empty, and turn this row into the missing-file case.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x00garbage", 13).repeated(40);
    }
    // The good file is replaced before the window opens, and the state gets values that no test
    // file holds. Finding them again in fields and factors shows that the failed load took over
    // nothing.
    void loadWithAFileThatCannotBeRead() {
        QFETCH(QByteArray, content);
        Fixture f;
        QFile::remove(f.current());
        if (!content.isEmpty())
            writeBytes(f.current(), content);
        CalibrationFactors& factors = f.app().Factors;
        factors.ProbeSerial = QStringLiteral("OLD-SN");
        factors.CalibDate = QStringLiteral("03.04.2005");
        // Only x and the filter are set. y and z keep their default of 1, which is why the
        // expected fields read "1,5", "1", "1", "0,25".
        factors.RangeFactor[0] = 1.5f;
        factors.FilterFactor = 0.25f;
        CalibrationWindow& w = f.open();

        QCOMPARE(f.dialogs().count("message"), 1);
        QVERIFY(f.dialogs().lastText().startsWith(f.app().T(199)));
        QVERIFY2(f.dialogs().lastText().contains(QDir::toNativeSeparators(f.current())),
                 qPrintable(f.dialogs().lastText()));
        QCOMPARE(fieldTexts(w), (QStringList{"OLD-SN", "03.04.2005", "1,5", "1", "1", "0,25"}));
        QCOMPARE(factorsOf(factors), (QStringList{"1.5", "1", "1", "0.25"}));
        QCOMPARE(factors.ProbeSerial, QStringLiteral("OLD-SN"));
    }

    void keyFilter_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<QString>("start"); // typed first, so it passes the filter itself
        QTest::addColumn<int>("cursor");    // where the test goes on; -1: the end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("result");
        // The cursor position is checked as well as the text: a filter that put the whole text
        // back into the field would give the right characters but send the cursor to the end.
        QTest::addColumn<int>("cursorAfter");
        const auto comma = DecimalModeValue(0);
        const auto point = DecimalModeValue(1);
        QTest::newRow("comma: typed point becomes comma") << comma << "" << -1 << "1.5"
                                                          << ""
                                                          << "1,5" << 3;
        QTest::newRow("comma: comma stays") << comma << "" << -1 << "1,5"
                                            << ""
                                            << "1,5" << 3;
        // Traced: "1" and the comma stay, "5" stays, the point is a second separator and goes, "3"
        // stays, the next comma goes, "2" stays. That leaves "1,532" with the cursor at 5.
        QTest::newRow("comma: second separator dropped") << comma << "" << -1 << "1,5.3,2"
                                                         << ""
                                                         << "1,532" << 5;
        QTest::newRow("comma: letters and signs dropped") << comma << "" << -1 << "-1e5x+ 2"
                                                          << ""
                                                          << "152" << 3;
        // The new separator would come before the old one. The existing one wins, and the cursor
        // stays at 1 since nothing was inserted.
        QTest::newRow("comma: separator before an existing one dropped")
            << comma << "15,5" << 1 << "."
            << ""
            << "15,5" << 1;
        QTest::newRow("comma: separator in the middle") << comma << "15" << 1 << "."
                                                        << ""
                                                        << "1,5" << 2;
        QTest::newRow("point: typed comma becomes point") << point << "" << -1 << "1,5"
                                                          << ""
                                                          << "1.5" << 3;
        QTest::newRow("point: second separator dropped") << point << "" << -1 << "0.9.8,7"
                                                         << ""
                                                         << "0.987" << 5;
        QTest::newRow("comma: pasted text filtered") << comma << "" << -1 << ""
                                                     << "3.14 abc"
                                                     << "3,14" << 4;
        QTest::newRow("comma: paste into a field with a separator") << comma << "1,5" << -1 << ""
                                                                    << ".25"
                                                                    << "1,525" << 5;
        QTest::newRow("comma: pasted second separator dropped") << comma << "" << -1 << ""
                                                                << "1,2,3"
                                                                << "1,23" << 4;
        QTest::newRow("point: pasted comma becomes point") << point << "" << -1 << ""
                                                           << "2,5\n"
                                                           << "2.5" << 3;
        // With the cursor between "1" and "9", "x.7" loses its letter and ".7" goes in: "1.79",
        // cursor at 1 + 2 = 3.
        QTest::newRow("point: paste in the middle") << point << "19" << 1 << ""
                                                    << "x.7"
                                                    << "1.79" << 3;
    }
    void keyFilter() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, result);
        QFETCH(int, cursorAfter);
        Fixture f(mode);
        CalibrationWindow& w = f.open();
        w.show();
        // One range field and the filter field stand for the two groups of editable fields, which
        // must follow the same rule.
        for (QLineEdit* field : {w.txtMessBereichsKalF[1], w.txtMessFilterKalF[0]}) {
            // The loaded factor is cleared with key events, because its separator would otherwise
            // make the filter drop the first one typed.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, start);
            // Guards the row itself: if the start text were already filtered, the result below
            // would prove nothing about the second step.
            QCOMPARE(field->text(), start);
            if (cursor >= 0)
                field->setCursorPosition(cursor);
            QTest::keyClicks(field, typed);
            // Rows without pasted text skip this step; the clipboard may still hold the text of an
            // earlier row.
            if (!pasted.isEmpty()) {
                QGuiApplication::clipboard()->setText(pasted);
                field->paste();
            }
            QCOMPARE(field->text(), result);
            QCOMPARE(field->cursorPosition(), cursorAfter);
        }
    }

    // Text the program shows is not the user's typing: a factor from a file stays as written.
    void fieldsFromAFileAreNotFiltered() {
        // The value starts with a blank and contains a letter and a sign, which the key filter
        // would drop from typed text. It must survive both the load on opening and the load by
        // button.
        Fixture f(0);
        writeFactorFile(f.current(), "SN-1", "01.01.2020", {" 1e-05", "2", "3", "4"});
        CalibrationWindow& w = f.open();
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(w.txtMessBereichsKalF[0]->text(), QStringLiteral(" 1e-05"));
    }

    void saveAsksFirst_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK writes") << true;
        QTest::newRow("Cancel writes nothing") << false;
    }
    // Types a new x value, clicks save and answers the question. The answer is queued before the
    // click because the question is asked while the click is being handled.
    void saveAsksFirst() {
        QFETCH(bool, ok);
        Fixture f(0);
        CalibrationWindow& w = f.open();
        const QByteArray before = readBytes(f.current());
        w.txtMessBereichsKalF[0]->selectAll();
        // Typing replaces the selection. The point turns into a comma in the field and is a point
        // again in the file, hence "2.5" in the expected lines.
        QTest::keyClicks(w.txtMessBereichsKalF[0], "2.5");
        f.dialogs().answers = {ok ? Dialogs::Answer::Ok : Dialogs::Answer::Cancel};
        QTest::mouseClick(w.Command3, Qt::LeftButton);

        QCOMPARE(f.dialogs().count("ask"), 1);
        QCOMPARE(f.dialogs().shown[0].title, QStringLiteral("Speichern"));
        QCOMPARE(f.dialogs().lastText(),
                 QStringLiteral("Datei AKTUELLE_FAKTOREN.KFA  mit den  neuen Werten ersetzen ?"));
        QCOMPARE(f.dialogs().count("message"), 0);
        if (ok) {
            // The expected date is not the one the fixture wrote: a save stamps a new creation
            // date, while the serial number is carried over.
            QCOMPARE(TextFile::read(f.current()).lines,
                     factorLines("SN-4711", "05.03.2024", {"2.5", "0.98", "1.1", "0.5"}));
            QCOMPARE(factorsOf(f.app().Factors), (QStringList{"2.5", "0.98", "1.1", "0.5"}));
        } else {
            // After Cancel neither the file nor the factors in the state change, although the
            // field still shows the typed value.
            QCOMPARE(readBytes(f.current()), before);
            QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.025", "0.98", "1.1", "0.5"}));
        }
        // The working copies wait for the next measuring start.
        QCOMPARE(f.app().Factors.FactorX, 1.0f);
    }

    void saveFailuresAreTold_data() {
        QTest::addColumn<QString>("x");            // typed into the x field
        QTest::addColumn<bool>("fileIsDirectory"); // the current-factor file cannot be replaced
        QTest::addColumn<QString>("detail");
        // The window speaks German, the reasons included.
        QTest::newRow("separator alone")
            << "," << false << "ist keine Zahl; es wurde nichts geschrieben";
        QTest::newRow("empty field") << "" << false << "ist leer; es wurde nichts geschrieben";
        QTest::newRow("unwritable file") << "2" << true << "";
    }
    void saveFailuresAreTold() {
        QFETCH(QString, x);
        QFETCH(bool, fileIsDirectory);
        QFETCH(QString, detail);
        Fixture f(0);
        CalibrationWindow& w = f.open();
        // The file is swapped for a folder after the window has loaded it, so the load succeeds
        // and the save is what fails.
        if (fileIsDirectory) {
            QVERIFY(QFile::remove(f.current()));
            QVERIFY(QDir(f.dir.path()).mkdir(CurrentFactorFileName));
        }
        // In the folder row this is empty before and after the click, so the comparison there only
        // shows that no readable file has appeared.
        const QByteArray before = readBytes(f.current());
        w.txtMessBereichsKalF[0]->selectAll();
        QTest::keyClick(w.txtMessBereichsKalF[0], Qt::Key_Backspace);
        QTest::keyClicks(w.txtMessBereichsKalF[0], x);
        f.dialogs().answers = {Dialogs::Answer::Ok};
        QTest::mouseClick(w.Command3, Qt::LeftButton);

        QCOMPARE(f.dialogs().count("message"), 1);
        const QString text = f.dialogs().lastText();
        QVERIFY(text.startsWith(f.app().T(198)));
        QVERIFY2(text.contains(QDir::toNativeSeparators(f.current())), qPrintable(text));
        QVERIFY2(text.contains(detail), qPrintable(text));
        // A value that is not a number is refused before the question.
        QCOMPARE(f.dialogs().count("ask"), fileIsDirectory ? 1 : 0);
        QCOMPARE(readBytes(f.current()), before);
        QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.025", "0.98", "1.1", "0.5"}));
    }

    void loadButtons_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("user values") << QString(CurrentFactorFileName) << false;
        QTest::newRow("maker values (hidden button)") << QString(MakerFactorFileName) << false;
        QTest::newRow("damaged user values") << QString(CurrentFactorFileName) << true;
    }
    void loadButtons() {
        QFETCH(QString, file);
        QFETCH(bool, damaged);
        Fixture f(0);
        CalibrationWindow& w = f.open();
        // An unsaved edit makes the fields differ from both file and state. A failed load must
        // leave the typed 7 standing; a good one replaces it without asking.
        w.txtMessBereichsKalF[2]->selectAll();
        QTest::keyClicks(w.txtMessBereichsKalF[2], "7");
        const QStringList before = fieldTexts(w);
        const QString path = f.dir.filePath(file);
        if (damaged)
            writeBytes(path, "Kalibrierfaktoren\r\nshort\r\n");
        else
            writeFactorFile(path, "SN-9", "02.02.2022", {"1.5", "1.25", "0.75", "2"});
        // QTest sends the click directly to the widget, so the hidden Command1 can be driven like
        // the visible button.
        QTest::mouseClick(file == MakerFactorFileName ? w.Command1 : w.Command2, Qt::LeftButton);

        if (damaged) {
            QCOMPARE(f.dialogs().count("message"), 1);
            QVERIFY(f.dialogs().lastText().contains(QDir::toNativeSeparators(path)));
            QCOMPARE(fieldTexts(w), before);
            // The state holds what was loaded on opening and not the typed 7: typing alone does
            // not change the factors in use.
            QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.025", "0.98", "1.1", "0.5"}));
        } else {
            QCOMPARE(f.dialogs().shown.size(), 0);
            QCOMPARE(fieldTexts(w),
                     (QStringList{"SN-9", "02.02.2022", "1,5", "1,25", "0,75", "2"}));
            QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.5", "1.25", "0.75", "2"}));
            QCOMPARE(f.app().Factors.ProbeSerial, QStringLiteral("SN-9"));
        }
    }

    void disketteWithAChosenFile() {
        // Serial DEMO makes the notice visible at first, so the test can see it disappear once a
        // real probe's file is loaded.
        Fixture f(0, QStringLiteral("DEMO"));
        CalibrationWindow& w = f.open();
        QVERIFY(!w.picDemo->isHidden());
        QDir(f.dir.path()).mkdir("medium");
        const QString diskette = f.dir.filePath("medium/SONDE.KFA");
        writeFactorFile(diskette, "SN-0815", "01.02.2023", {"1.0125", "0.995", "1.003", "0.97"});
        // The scripted open dialog returns this path. The file lies in a subfolder, so it cannot
        // be confused with the current-factor file.
        f.dialogs().files = {diskette};
        QTest::mouseClick(w.Command4, Qt::LeftButton);

        QCOMPARE(f.dialogs().count("open"), 1);
        QCOMPARE(f.dialogs().shown[0].title,
                 QStringLiteral("Kalibrierfaktoren von Diskette laden"));
        QCOMPARE(f.dialogs().shown[0].text, DisketteFolder()); // where the dialog starts
        // Loading from the diskette replaces the current-factor file without the question that the
        // save button asks.
        QCOMPARE(f.dialogs().count("ask"), 0);
        QCOMPARE(f.dialogs().count("message"), 0);
        QCOMPARE(fieldTexts(w),
                 (QStringList{"SN-0815", "01.02.2023", "1,0125", "0,995", "1,003", "0,97"}));
        QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.0125", "0.995", "1.003", "0.97"}));
        // The copy is the maker's file, calibration date included.
        QCOMPARE(TextFile::read(f.current()).lines, TextFile::read(diskette).lines);
        // The notice follows the new serial number at once; the window need not be opened again.
        QVERIFY(w.picDemo->isHidden());
    }

    void disketteChangesNothingWithoutAGoodFile_data() {
        QTest::addColumn<QByteArray>("content"); // empty: the dialog is cancelled
        QTest::newRow("dialog cancelled") << QByteArray();
        QTest::newRow("damaged file") << QByteArray("Kalibrierfaktoren\r\n\r\n\xff\xfe\r\n");
    }
    void disketteChangesNothingWithoutAGoodFile() {
        QFETCH(QByteArray, content);
        Fixture f(0, QStringLiteral("DEMO"));
        CalibrationWindow& w = f.open();
        const QByteArray before = readBytes(f.current());
        const QStringList fields = fieldTexts(w);
        if (!content.isEmpty()) {
            const QString diskette = f.dir.filePath("bad.kfa");
            writeBytes(diskette, content);
            f.dialogs().files = {diskette};
        }
        // The clock moves on before the click, so a stray rewrite stamped with the clock's date
        // could not pass for the old file.
        f.main.steppingClock.step(86400 * 3);
        QTest::mouseClick(w.Command4, Qt::LeftButton);

        QCOMPARE(readBytes(f.current()), before);
        QCOMPARE(fieldTexts(w), fields);
        QCOMPARE(factorsOf(f.app().Factors), (QStringList{"1.025", "0.98", "1.1", "0.5"}));
        QCOMPARE(f.dialogs().count("message"), content.isEmpty() ? 0 : 1);
        QVERIFY(!w.picDemo->isHidden());
    }

    // The notice speaks the active language; it shows only while the serial number is DEMO.
    void demoNotice_data() {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<short>("language");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("start");
        QTest::newRow("German") << "DEMO" << short(0) << true
                                << "Die Software befindet sich noch im Demo-Modus.";
        QTest::newRow("English") << "DEMO" << short(1) << true
                                 << "The software is in Demo-mode yet.";
        // QString reads narrow literals as UTF-8, so the accented letter compares equal only while
        // this source is saved in that encoding.
        QTest::newRow("French") << "DEMO" << short(2) << true
                                << "Le logiciel est encore en mode démo.";
        QTest::newRow("a real probe") << "SN-1" << short(0) << false << "";
    }
    void demoNotice() {
        QFETCH(QString, serial);
        QFETCH(short, language);
        QFETCH(bool, shown);
        QFETCH(QString, start);
        Fixture f(0, serial, language);
        // The table starts with the built-in German texts and the language file is loaded into it.
        // It must be active before open(), because the notice is checked right after the window is
        // built.
        TextTableData table = builtinGermanTexts();
        QVERIFY(
            !LoadLanguage(test::sourceDir() + "/lang/" + languageFileName(language), table).error);
        ActivateLanguage(table, f.main.state.TextTable);
        CalibrationWindow& w = f.open();
        QCOMPARE(!w.picDemo->isHidden(), shown);
        // The label is looked up by its object name, so renaming it in the window breaks this
        // line.
        const QString text = w.picDemo->findChild<QLabel*>("picDemo_text")->text();
        QVERIFY2(text.startsWith(shown ? start : QString()), qPrintable(text));
    }

    // Focus colours, and the question when the focus leaves the window with unsaved values.
    void focus() {
        Fixture f(0);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        f.window = std::make_unique<CalibrationWindow>(f.main);
        CalibrationWindow& w = *f.window;
        layout->addWidget(&w);
        auto* outside = new QLineEdit(&host);
        layout->addWidget(outside);
        host.show();
        host.activateWindow();
        // Fields get real focus events only in an active window. Without this wait setFocus()
        // could change nothing and the colour checks would fail at random.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        const auto base = [](QLineEdit* e) { return e->palette().color(QPalette::Base); };

        for (QLineEdit* field :
             {w.txtSerial, w.txtDatum, w.txtMessBereichsKalF[0], w.txtMessFilterKalF[0]}) {
            field->setFocus();
            QCOMPARE(base(field), CalibrationWindow::FocusColour);
        }
        // Focus moves from the filter field to y, and the field left behind must turn white again.
        w.txtMessBereichsKalF[1]->setFocus();
        QCOMPARE(base(w.txtMessFilterKalF[0]), QColor(Qt::white));
        outside->setFocus();
        QCOMPARE(base(w.txtMessBereichsKalF[1]), QColor(Qt::white));
        QCOMPARE(f.dialogs().count("ask"), 0); // nothing changed, nothing to ask

        w.txtMessBereichsKalF[1]->setFocus();
        // setFocus() does not select the text, so the digit is appended: the y field goes from
        // "0,98" to "0,985".
        QTest::keyClicks(w.txtMessBereichsKalF[1], "5");
        const QByteArray before = readBytes(f.current());
        f.dialogs().answers = {Dialogs::Answer::Cancel};
        // The focus change itself raises the question, so the answer has to be queued before this
        // line.
        outside->setFocus();
        QCOMPARE(f.dialogs().count("ask"), 1);
        QCOMPARE(readBytes(f.current()), before);
        w.txtMessBereichsKalF[1]->setFocus();
        outside->setFocus();
        QCOMPARE(f.dialogs().count("ask"), 1); // declined values are not asked about again

        w.txtMessBereichsKalF[1]->setFocus();
        QTest::keyClicks(w.txtMessBereichsKalF[1], "1");
        f.dialogs().answers = {Dialogs::Answer::Ok};
        outside->setFocus();
        QCOMPARE(f.dialogs().count("ask"), 2);
        QCOMPARE(TextFile::read(f.current()).lines.value(7),
                 QStringLiteral("Messbereich+Messfilter y : 0.9851"));

        // Closing the window while a field holds the focus.
        w.txtMessBereichsKalF[0]->setFocus();
        // Destroying the window takes the focus from its field. The count must stay at 2: no
        // question may come up while the window is being torn down.
        f.window.reset();
        QCOMPARE(f.dialogs().count("ask"), 2);
    }

    void printsTheContentBoxIntoAPdfFile() {
        Fixture f(0);
        CalibrationWindow& w = f.open();
        const QString pdf = f.dir.filePath("kalib.pdf");
        // Answers the save dialog that asks for the name of the PDF.
        f.dialogs().files = {pdf};
        w.printWindowToPdf();
        QCOMPARE(f.dialogs().count("save"), 1);
        // The only word is where the PDF went.
        QCOMPARE(f.dialogs().count("message"), 1);
        QVERIFY(f.dialogs().lastText().contains(QDir::toNativeSeparators(pdf)));
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        // Printing also leaves a picture of the content box on the clipboard, as wide as
        // picPrinter and 4 pixels less high.
        const QImage clip = QGuiApplication::clipboard()->image();
        QCOMPARE(clip.size(), QSize(w.picPrinter->width(), w.picPrinter->height() - 4));
    }
};

// Widgets and clipboard need the QApplication that this main function creates. The moc file is
// included below it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCalibrationWindow)
#include "tst_CalibrationWindow.moc"
