/*
 * Checks the reading, writing and first creation of factor files, together with the number texts
 * and the folder choice around them, without opening a window. A test fills a State with known
 * fields and factors, lets one of the functions work on it and a file, and then compares file
 * bytes, State and returned error. init() supplies a new temporary folder for each run, and
 * useMode() sets the process-wide locale that number texts depend on, which cleanup() resets.
 * Questions to the user are answered by scripted dialogs. The last test feeds random files through
 * reading, writing and reading again.
 */
#include "ScriptedDialogs.h"
#include "calibration/CalibrationFactors.h"
#include "calibration/DisketteFolder.h"
#include "calibration/FactorFile.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <random>

using namespace orma;
using orma::test::ScriptedDialogs;

// Needed so that the data tables can hold the decimal mode as a column; it has to stay outside the
// namespaces.
Q_DECLARE_METATYPE(orma::DecimalModeValue)

namespace {

// The doubled blanks belong to the text, and the comparison in replaceQuestion() is exact.
const QString Question =
    QStringLiteral("Datei AKTUELLE_FAKTOREN.KFA  mit den  neuen Werten ersetzen ?");

// The system number format goes with the decimal mode, as the program derives one from the other.
void useMode(DecimalModeValue mode) {
    // Mode 0 gives the German format with a decimal comma, any other value the American one with a
    // point. It must run before the functions under test, because number texts follow the default
    // locale.
    QLocale::setDefault(mode == 0 ? QLocale(QLocale::German, QLocale::Germany)
                                  : QLocale(QLocale::English, QLocale::UnitedStates));
}

// Serial and date are passed as whole lines, label included, so that tests can shorten or damage
// the label. The four factors are appended unchecked to labels 27 characters wide.
QStringList factorLines(const QString& x, const QString& y, const QString& z, const QString& f,
                        const QString& serialLine = QStringLiteral("Seriennummer     : SN-1"),
                        const QString& dateLine = QStringLiteral("Erstellungsdatum : 05.03.2024")) {
    return {QStringLiteral("Kalibrierfaktoren fuer M-Feldaufzeichnung"),
            serialLine,
            dateLine,
            QStringLiteral("Hersteller       : VELTRA"),
            QString(47, QLatin1Char('_')),
            QString(),
            QStringLiteral("Messbereich+Messfilter x : ") + x,
            QStringLiteral("Messbereich+Messfilter y : ") + y,
            QStringLiteral("Messbereich+Messfilter z : ") + z,
            QStringLiteral("Messbereich+Messfilter   : ") + f};
}

// Serves as the valid file that a refused write must leave untouched, and as the seed that
// randomFiles() mutates.
QByteArray goodFile() {
    return TextFile::encodeLines(factorLines("1.025", "0.98", "1.1", "0.5"));
}

// WriteOnly empties an existing file first, so nothing of a longer old file remains. A failed
// check here returns to the caller, which runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array for a missing file and for a folder; writeFailures() relies on getting the
// same answer before and after a write.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fields and factors a window and AppState hold before a read or write; every value differs
// from anything the test files hold, so a half-done read shows.
struct State {
    FactorFields fields;
    CalibrationFactors factors;
};

// The field texts use a decimal comma, so a write in point mode needs them converted first. Serial
// and date differ between fields and factors, which shows where a function took its value from,
// and the working factors 3 to 6 differ from the range and filter factors, so a premature copy
// shows.
State previousState() {
    State s;
    s.fields.serial = QStringLiteral("FIELD-SN");
    s.fields.date = QStringLiteral("01.02.2003");
    s.fields.range[0] = QStringLiteral("7,5");
    s.fields.range[1] = QStringLiteral("8,5");
    s.fields.range[2] = QStringLiteral("9,5");
    s.fields.filter = QStringLiteral("0,25");
    s.factors.RangeFactor[0] = 7.5f;
    s.factors.RangeFactor[1] = 8.5f;
    s.factors.RangeFactor[2] = 9.5f;
    s.factors.FilterFactor = 0.25f;
    s.factors.FactorX = 3.0f;
    s.factors.FactorY = 4.0f;
    s.factors.FactorZ = 5.0f;
    s.factors.FactorFilter = 6.0f;
    s.factors.ProbeSerial = QStringLiteral("STATE-SN");
    s.factors.CalibDate = QStringLiteral("02.03.2004");
    return s;
}

// Empty when equal, else what differs.
QString difference(const State& a, const State& b) {
    QStringList d;
    const FactorFields &fa = a.fields, &fb = b.fields;
    if (fa.serial != fb.serial || fa.date != fb.date || fa.filter != fb.filter)
        d << "serial/date/filter field";
    for (int i = 0; i < 3; ++i) {
        if (fa.range[i] != fb.range[i])
            d << QStringLiteral("range field %1").arg(i);
        if (a.factors.RangeFactor[i] != b.factors.RangeFactor[i])
            d << QStringLiteral("RangeFactor(%1)").arg(i);
    }
    const CalibrationFactors &ca = a.factors, &cb = b.factors;
    if (ca.FilterFactor != cb.FilterFactor)
        d << "FilterFactor";
    if (ca.FactorX != cb.FactorX || ca.FactorY != cb.FactorY || ca.FactorZ != cb.FactorZ ||
        ca.FactorFilter != cb.FactorFilter)
        d << "working factors";
    if (ca.ProbeSerial != cb.ProbeSerial || ca.CalibDate != cb.CalibDate)
        d << "ProbeSerial/CalibDate";
    return d.join(", ");
}

// ScriptedDialogs does not keep the buttons; this one passes the question on and keeps them.
class ButtonsSeen final : public Dialogs {
public:
    // Holds a reference only, so the inner dialogs must outlive this object. Counts, answers and
    // shown texts stay with the inner one, where the tests look them up.
    explicit ButtonsSeen(ScriptedDialogs& inner) : inner_(inner) {}
    QList<Buttons> buttons;

    void message(const QString& t, const QString& x, Icon i) override { inner_.message(t, x, i); }
    Answer ask(const QString& t, const QString& x, Icon i, Buttons b) override {
        // Noted before the question is passed on, so the list has one entry per question in the
        // order asked.
        buttons << b;
        return inner_.ask(t, x, i, b);
    }
    std::optional<int> askNumber(const QString& t, const QString& l, int v, int lo,
                                 int hi) override {
        return inner_.askNumber(t, l, v, lo, hi);
    }
    std::optional<QString> askText(const QString& t, const QString& l, const QString& x,
                                   int n) override {
        return inner_.askText(t, l, x, n);
    }
    QString openFile(const QString& c, const QString& d, const QString& f) override {
        return inner_.openFile(c, d, f);
    }
    QString saveFile(const QString& c, const QString& d, const QString& f, bool o) override {
        return inner_.saveFile(c, d, f, o);
    }

private:
    ScriptedDialogs& inner_;
};

} // namespace

// QtTest calls the private slots by name; a slot ending in _data fills the table for the slot
// without that ending. The folder lives in a member because one test object serves all runs.
class TestCalibration : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dirHolder_;
    // Good once init() has run, which QtTest does before each test function and each data row.
    QTemporaryDir& dir() const { return *dirHolder_; }
    QString path(const QString& name = CurrentFactorFileName) const { return dir().filePath(name); }

private slots:
    void init() {
        // Assigning the new folder destroys the old QTemporaryDir, which deletes its files. A run
        // therefore starts without a factor file, and the "missing" cases depend on that.
        dirHolder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir().isValid());
    }
    // Puts the default locale back after each run, so a test that does not call useMode() is not
    // affected by the mode of the one before it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void commaToPoint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("one comma") << "1,025"
                                   << "1.025";
        // Just one separator is converted: "1,2,3" becomes "1.2,3", so the text does not turn into
        // something with a different meaning.
        QTest::newRow("only the first comma") << "1,2,3"
                                              << "1.2,3";
        QTest::newRow("point stays") << "1.5"
                                     << "1.5";
        QTest::newRow("empty") << ""
                               << "";
    }
    void commaToPoint() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The argument is changed in place and the same object is returned. Comparing the
        // addresses makes sure that it is not a copy.
        QString& returned = CommaToPoint(text);
        QCOMPARE(text, result);
        QCOMPARE(&returned, &text);
    }

    void workingFactorsFollowOnlyOnUpdate() {
        // The range factors are 7.5, 8.5 and 9.5 and the working copies 3, 4 and 5, so it is plain
        // which set working() returns. UpdateFactors() is the step that copies the first set, and
        // the filter factor, into the second.
        CalibrationFactors f = previousState().factors;
        const WorkingFactors before = f.working();
        QCOMPARE(before.x, 3.0f);
        UpdateFactors(f);
        const WorkingFactors after = f.working();
        QCOMPARE(after.x, 7.5f);
        QCOMPARE(after.y, 8.5f);
        QCOMPARE(after.z, 9.5f);
        QCOMPARE(after.filter, 0.25f);
    }

    void writeAndReadBack_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line7");
        QTest::addColumn<QString>("fieldRead");
        QTest::addColumn<float>("factor");
        // The file holds a decimal point whatever the mode: the field "1,025" is stored as 1.025
        // and shown with a comma again after reading.
        QTest::newRow("comma mode stores a point") << DecimalModeValue(0) << "1,025"
                                                   << "Messbereich+Messfilter x : 1.025"
                                                   << "1,025" << 1.025f;
        QTest::newRow("point mode") << DecimalModeValue(1) << "1.025"
                                    << "Messbereich+Messfilter x : 1.025"
                                    << "1.025" << 1.025f;
        QTest::newRow("whole number") << DecimalModeValue(0) << "2"
                                      << "Messbereich+Messfilter x : 2"
                                      << "2" << 2.0f;
        // The x line is stored with the blanks as typed, so they come back into the field, while
        // the number is read as 0.98 all the same.
        QTest::newRow("line 7 keeps its blanks") << DecimalModeValue(0) << " 0,98 "
                                                 << "Messbereich+Messfilter x :  0.98 "
                                                 << " 0,98 " << 0.98f;
        // The text is stored as typed and not reformatted: "-1.5e3" stays in the file, and the
        // factor is -1500.
        QTest::newRow("negative, exponent") << DecimalModeValue(1) << "-1.5e3"
                                            << "Messbereich+Messfilter x : -1.5e3"
                                            << "-1.5e3" << -1500.0f;
    }
    // Writes one field, checks the stored line, and reads the file into a second State. Reading
    // into a new State makes sure that the x text comes from the file and is not left over from
    // the write.
    void writeAndReadBack() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(QString, field);
        QFETCH(QString, line7);
        QFETCH(QString, fieldRead);
        QFETCH(float, factor);
        useMode(mode);
        State s = previousState();
        s.fields.range[0] = field;
        // previousState() has decimal commas, which point mode refuses. The three fields not under
        // test are converted so that the row's own text decides the outcome.
        if (mode == 1) {
            for (QString* t : {&s.fields.range[1], &s.fields.range[2], &s.fields.filter})
                t->replace(',', '.');
        }
        // No dialogs are passed, so the write goes ahead without a question.
        const FactorFileResult written =
            WriteFactorFile(path(), s.fields, s.factors, mode, QDate(2024, 3, 5));
        QVERIFY2(written.ok(), qPrintable(written.error ? written.error->text() : QString()));
        // A successful write also takes the factors over into the state.
        QCOMPARE(s.factors.RangeFactor[0], factor);
        QCOMPARE(TextFile::read(path()).lines.value(6), line7);

        State r = previousState();
        const FactorFileResult read = ReadFactorFile(path(), r.fields, r.factors, mode);
        QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
        QCOMPARE(r.fields.range[0], fieldRead);
        QCOMPARE(r.factors.RangeFactor[0], factor);
        QCOMPARE(r.factors.RangeFactor[2], 9.5f);
        QCOMPARE(r.factors.FilterFactor, 0.25f);
    }

    void writtenFileIsExact() {
        useMode(0);
        State s = previousState();
        // The serial number loses the blanks around it and keeps the one inside, so "SN 4711" is
        // written.
        s.fields.serial = QStringLiteral("  SN 4711 ");
        // The date field has no influence on the file: the creation date comes from the date
        // argument.
        s.fields.date = QStringLiteral("31.12.1999");
        s.fields.range[0] = QStringLiteral("1,025");
        s.fields.range[1] = QStringLiteral(" 0,98");
        s.fields.range[2] = QStringLiteral(" 1,1 ");
        s.fields.filter = QStringLiteral(" 0,5 ");
        const State before = s;
        QVERIFY(WriteFactorFile(path(), s.fields, s.factors, 0, QDate(2024, 3, 5)).ok());

        // Compared byte by byte, CRLF line ends included. The blanks are not treated alike: "
        // 0,98" keeps its leading blank on the y line, giving two after the colon, while " 1,1 "
        // and " 0,5 " are trimmed on the z and filter lines.
        QCOMPARE(readBytes(path()), QByteArray("Kalibrierfaktoren fuer M-Feldaufzeichnung\r\n"
                                               "Seriennummer     : SN 4711\r\n"
                                               "Erstellungsdatum : 05.03.2024\r\n"
                                               "Hersteller       : VELTRA\r\n") +
                                        QByteArray(47, '_') +
                                        "\r\n\r\n"
                                        "Messbereich+Messfilter x : 1.025\r\n"
                                        "Messbereich+Messfilter y :  0.98\r\n"
                                        "Messbereich+Messfilter z : 1.1\r\n"
                                        "Messbereich+Messfilter   : 0.5\r\n");
        QCOMPARE(s.factors.RangeFactor[0], 1.025f);
        QCOMPARE(s.factors.RangeFactor[1], 0.98f);
        QCOMPARE(s.factors.RangeFactor[2], 1.1f);
        QCOMPARE(s.factors.FilterFactor, 0.5f);
        // Working copies, serial and date belong to other steps.
        QCOMPARE(s.factors.FactorX, before.factors.FactorX);
        // The write does not pass the new date or the trimmed serial on to the state.
        QCOMPARE(s.factors.ProbeSerial, before.factors.ProbeSerial);
        QCOMPARE(s.factors.CalibDate, before.factors.CalibDate);
    }

    // Guards against a date that is fixed once and reused: the second file must carry the second
    // day. The date field in the window's data stays as it was through both writes.
    void savingOnTwoDaysWritesTwoDates() {
        useMode(0);
        State s = previousState();
        const QString dateField = s.fields.date;
        QString dates[2];
        const QDate days[2] = {QDate(2024, 3, 5), QDate(2024, 3, 6)};
        for (int i = 0; i < 2; ++i) {
            // The second pass overwrites the file of the first without asking, because no dialogs
            // are passed.
            QVERIFY(WriteFactorFile(path(), s.fields, s.factors, 0, days[i]).ok());
            State r = previousState();
            QVERIFY(ReadFactorFile(path(), r.fields, r.factors, 0).ok());
            dates[i] = r.fields.date;
        }
        QCOMPARE(dates[0], QStringLiteral("05.03.2024"));
        QCOMPARE(dates[1], QStringLiteral("06.03.2024"));
        QCOMPARE(s.fields.date, dateField);
    }

    void factorTextForFields_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << DecimalModeValue(0) << 1.025f << "1,025";
        QTest::newRow("point") << DecimalModeValue(1) << 1.025f << "1.025";
        // German format would normally group this as 1.234,5. The group separator is left out,
        // since a point in a comma-mode field makes a write refuse the text.
        QTest::newRow("no group separator") << DecimalModeValue(0) << 1234.5f << "1234,5";
        QTest::newRow("zero") << DecimalModeValue(1) << 0.0f << "0";
        // With the usual six digits this would shrink to 1 and the file would lose the difference.
        QTest::newRow("needs all float digits") << DecimalModeValue(0) << 1.0000001f << "1,0000001";
        // The nearest float to 123456789 is 123456792, as floats of this size lie 8 apart. The
        // text shows the number that is really stored.
        QTest::newRow("large") << DecimalModeValue(1) << 123456789.0f << "123456792";
        QTest::newRow("small") << DecimalModeValue(0) << -1e-6f << "-1e-06";
    }
    // Checks the way to text and back. The text must be short yet exact: nine digits for each
    // value would turn 1.025 into 1,02499998, and six would turn 1.0000001 into 1. ParseFactor()
    // must return the very same float.
    void factorTextForFields() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(float, value);
        QFETCH(QString, text);
        useMode(mode);
        QCOMPARE(FactorText(value), text);
        QCOMPARE(ParseFactor(text), std::optional<float>(value));
        CalibrationFactors f = previousState().factors;
        f.RangeFactor[1] = value;
        const FactorFields fields = FieldsFromFactors(f);
        QCOMPARE(fields.range[1], text);
        QCOMPARE(fields.serial, f.ProbeSerial);
        QCOMPARE(fields.date, f.CalibDate);
    }

    void serialAndDateLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("text");
        // The label is 19 characters wide and the text begins at column 20. Here nothing follows,
        // so an empty serial is taken over and replaces the previous one.
        QTest::newRow("label only gives empty") << "Seriennummer     : " << true << "";
        // The shortest line that counts has 15 characters. It ends before column 20, so the result
        // is empty; with 14 characters the line is ignored and the previous value stays.
        QTest::newRow("15 characters give empty") << "Seriennummer: X" << true << "";
        QTest::newRow("14 characters keep previous") << "Seriennummer: " << false << "";
        QTest::newRow("short keeps previous") << "SN" << false << "";
        QTest::newRow("empty keeps previous") << "" << false << "";
        // The trailing blank is kept on reading; a write trims it.
        QTest::newRow("text from column 20") << "Seriennummer     : AB 12 " << true << "AB 12 ";
        // Reading goes by column and not by label: eighteen x and the Z fill the 19 label columns,
        // which leaves "9".
        QTest::newRow("labels are not checked") << "xxxxxxxxxxxxxxxxxxZ9" << true << "9";
    }
    void serialAndDateLines() {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        QFETCH(QString, text);
        for (const bool serial : {true, false}) {
            const QStringList lines =
                serial ? factorLines("1", "1", "1", "1", line)
                       : factorLines("1", "1", "1", "1", "Seriennummer     : SN-1", line);
            writeBytes(path(), TextFile::encodeLines(lines));

            State r = previousState();
            QVERIFY(ReadFactorFile(path(), r.fields, r.factors, 1).ok());
            // Binds the checks below to the field and the state value that belong to the line
            // under test.
            const QString& field = serial ? r.fields.serial : r.fields.date;
            const QString& stateValue = serial ? r.factors.ProbeSerial : r.factors.CalibDate;
            const QString previousField = serial ? QStringLiteral("FIELD-SN") : "01.02.2003";
            QCOMPARE(field, taken ? text : previousField);
            // The window's read takes the state from the field, previous field or not.
            QCOMPARE(stateValue, field);

            CalibrationFactors f = previousState().factors;
            // LoadFactors() has no fields to fall back on. When the line is too short it keeps the
            // value already in the state, "STATE-SN", whereas the read above passes "FIELD-SN"
            // from the field to the state.
            QVERIFY(LoadFactors(path(), f, 1).ok());
            // From here to the end of the loop body this name hides the function previousState(),
            // so the function has to be called before this line.
            const QString previousState = serial ? QStringLiteral("STATE-SN") : "02.03.2004";
            QCOMPARE(serial ? f.ProbeSerial : f.CalibDate, taken ? text : previousState);
        }
    }

    void readVariants_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fieldX");
        QTest::addColumn<float>("factorX");
        // A file with a decimal comma is accepted too, in both modes; the field then shows the
        // separator of the current mode.
        const QByteArray withComma = TextFile::encodeLines(factorLines("1,025", "1", "1", "1"));
        QTest::newRow("point file, comma mode")
            << DecimalModeValue(0) << goodFile() << "1,025" << 1.025f;
        QTest::newRow("comma file, point mode")
            << DecimalModeValue(1) << withComma << "1.025" << 1.025f;
        QTest::newRow("comma file, comma mode")
            << DecimalModeValue(0) << withComma << "1,025" << 1.025f;
        QByteArray lf = goodFile();
        lf.replace("\r\n", "\n");
        QTest::newRow("LF line ends") << DecimalModeValue(1) << lf << "1.025" << 1.025f;
        // chopped(2) takes off the final CRLF. The tenth line must count even without a line end.
        QTest::newRow("no end on the last line")
            << DecimalModeValue(1) << goodFile().chopped(2) << "1.025" << 1.025f;
        // Reading stops after the tenth line, so what follows may be anything, control bytes
        // included.
        QTest::newRow("lines after the tenth are ignored")
            << DecimalModeValue(1) << goodFile() + "garbage\r\n\x01\x02\r\n"
            << "1.025" << 1.025f;
        // The blanks reach the field unchanged, and the number is read without them.
        QTest::newRow("blanks around the number")
            << DecimalModeValue(0) << TextFile::encodeLines(factorLines("  1.5 ", "1", "1", "1"))
            << "  1,5 " << 1.5f;
    }
    // Runs ReadFactorFile() and LoadFactors() on the same bytes, since both must understand a file
    // in the same way.
    void readVariants() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fieldX);
        QFETCH(float, factorX);
        useMode(mode);
        writeBytes(path(), bytes);
        State r = previousState();
        const FactorFileResult read = ReadFactorFile(path(), r.fields, r.factors, mode);
        QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
        QCOMPARE(r.fields.range[0], fieldX);
        QCOMPARE(r.factors.RangeFactor[0], factorX);
        QCOMPARE(r.fields.serial, QStringLiteral("SN-1"));
        QCOMPARE(r.factors.FactorX, 3.0f); // working copies wait for UpdateFactors

        CalibrationFactors f = previousState().factors;
        QVERIFY(LoadFactors(path(), f, mode).ok());
        QCOMPARE(f.RangeFactor[0], factorX);
        QCOMPARE(f.ProbeSerial, QStringLiteral("SN-1"));
        QCOMPARE(f.CalibDate, QStringLiteral("05.03.2024"));
    }

    void damagedFiles_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<QByteArray>("bytes"); // "<missing>" and "<folder>" are no file
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        const QStringList good = factorLines("1.025", "0.98", "1.1", "0.5");
        // Replaces one line of a good file. The number counts from 1 as in the error messages,
        // hence the - 1 for the list index.
        auto with = [&](int line, const QString& text) {
            QStringList l = good;
            l[line - 1] = text;
            return TextFile::encodeLines(l);
        };
        auto firstLines = [&](int n) { return TextFile::encodeLines(good.mid(0, n)); };
        // The too-large rows cover two limits: 1e39 fits a double but not a float, which ends near
        // 3.4e38, and -1e400 exceeds even a double. Both must be reported as too large and not end
        // up as infinity in the factors.
        const QString x = QStringLiteral("Messbereich+Messfilter x : ");
        // The whole table is built for both modes, as the decimal mode must not change which file
        // is refused or on which line.
        for (const DecimalModeValue mode : {DecimalModeValue(0), DecimalModeValue(1)}) {
            // Names the row and fills its mode column. The lambda returns a pointer because a
            // plain auto result would copy the row object, which QTestData does not allow.
            auto row = [&](const char* name) {
                return &(QTest::addRow("%s, mode %d", name, int(mode)) << mode);
            };
            *row("missing") << QByteArray("<missing>") << 0 << "not found";
            *row("a folder") << QByteArray("<folder>") << 0 << "is a folder, not a file";
            *row("empty") << QByteArray() << 1 << "ends before this line";
            *row("six lines") << firstLines(6) << 7 << "ends before this line";
            *row("nine lines") << firstLines(9) << 10 << "ends before this line";
            *row("word for a factor") << with(8, "Messbereich+Messfilter y : abc") << 8
                                      << "range factor y \"abc\" is "
                                         "not a number";
            *row("no value") << with(10, "Messbereich+Messfilter   : ") << 10
                             << "filter factor is empty";
            *row("short factor line") << with(7, "Messbereich") << 7 << "range factor x is empty";
            *row("two separators")
                << with(9, "Messbereich+Messfilter z : 1.2.3") << 9 << "range factor z";
            *row("thousands") << with(7, x + "1.000,5") << 7 << "range factor x";
            *row("too large for a float") << with(7, x + "1e39") << 7 << "too large";
            *row("50 digits") << with(7, x + QString(50, '9')) << 7 << "too large";
            *row("beyond a double") << with(7, x + "-1e400") << 7 << "too large";
            *row("infinity") << with(7, x + "inf") << 7 << "not a number";
            *row("nan") << with(7, x + "nan") << 7 << "not a number";
            *row("NUL in the date")
                << with(3, QStringLiteral("Erstellungsdatum : 05.03") + QChar(0) + "2024") << 3
                << "binary";
            *row("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << 2 << "binary";
            *row("1 MB line") << with(5, QString(1 << 20, '_')) << 5 << "too long";
            *row("1 MB serial") << with(2, "Seriennummer     : " + QString(1 << 20, 'S')) << 2
                                << "too long";
        }
    }
    void damagedFiles() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, message);
        useMode(mode);
        // The two markers stand for situations that bytes cannot express. For "<missing>" nothing
        // is written, as init() has left the folder empty.
        if (bytes == "<folder>")
            QVERIFY(QDir(dir().path()).mkdir(CurrentFactorFileName));
        else if (bytes != "<missing>")
            writeBytes(path(), bytes);

        const State before = previousState();
        State r = before;
        const FactorFileResult read = ReadFactorFile(path(), r.fields, r.factors, mode);
        QVERIFY(!read.ok());
        QVERIFY(read.error);
        QCOMPARE(read.error->file, QDir::toNativeSeparators(path()));
        QCOMPARE(read.error->line, line);
        QVERIFY2(read.error->message.contains(message), qPrintable(read.error->message));
        // An error text may quote the file but has to stay short: the rows with 1 MB lines would
        // exceed this limit if the line were quoted whole.
        QVERIFY(read.error->text().size() < 400);
        QVERIFY2(difference(r, before).isEmpty(), qPrintable(difference(r, before)));

        State l = before;
        const FactorFileResult loaded = LoadFactors(path(), l.factors, mode);
        QVERIFY(!loaded.ok());
        // Both functions must describe the same damage in the same words, so the user sees one
        // message whichever way the file was loaded.
        QCOMPARE(loaded.error->text(), read.error->text());
        QVERIFY2(difference(l, before).isEmpty(), qPrintable(difference(l, before)));
    }

    void writeRefusesBadFields_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::addColumn<int>("field"); // 0..2 range x..z, 3 filter, 4 serial
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("word") << DecimalModeValue(0) << 1 << "abc"
                              << "range factor y \"abc\"";
        QTest::newRow("empty") << DecimalModeValue(1) << 3 << ""
                               << "filter factor is empty";
        // Blanks around a number are allowed, but blanks alone count as an empty field.
        QTest::newRow("blank") << DecimalModeValue(0) << 2 << "  "
                               << "range factor z is empty";
        QTest::newRow("1,2,3") << DecimalModeValue(0) << 0 << "1,2,3"
                               << "range factor x";
        // In German format 1.025 means one thousand and twenty-five. The text is refused, so
        // neither that value nor the one probably meant gets into the file unnoticed.
        QTest::newRow("point in comma mode") << DecimalModeValue(0) << 0 << "1.025"
                                             << "range factor x \"1.025\"";
        QTest::newRow("comma in point mode") << DecimalModeValue(1) << 0 << "1,5"
                                             << "range factor x";
        QTest::newRow("too large") << DecimalModeValue(1) << 2 << "1e39"
                                   << "too large";
        QTest::newRow("infinity") << DecimalModeValue(1) << 3 << "inf"
                                  << "filter factor";
        // The break would split the factor line in two and move the lines after it, which are read
        // by their position.
        QTest::newRow("line break") << DecimalModeValue(0) << 0 << "1,5\n"
                                    << "range factor x";
        // A line break in the serial number would shift the factor lines in the same way, so the
        // serial is checked although it is no number.
        QTest::newRow("serial with line break") << DecimalModeValue(0) << 4 << "SN\r\nMessbereich"
                                                << "serial number";
    }
    void writeRefusesBadFields() {
        QFETCH(DecimalModeValue, mode);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        useMode(mode);
        // A valid file is in place beforehand, so the test can show that a refused write leaves
        // the old content as it was.
        writeBytes(path(), goodFile());
        State s = previousState();
        // All the fields are made valid for point mode first; the one bad text set below is then
        // the sole reason for the refusal.
        if (mode == 1) {
            for (QString* t :
                 {&s.fields.range[0], &s.fields.range[1], &s.fields.range[2], &s.fields.filter})
                t->replace(',', '.');
        }
        // Maps the row's field number to the text it spoils: 0 to 2 are x, y and z, 3 is the
        // filter and 4 the serial.
        QString* target[5] = {&s.fields.range[0], &s.fields.range[1], &s.fields.range[2],
                              &s.fields.filter, &s.fields.serial};
        *target[field] = text;
        const State before = s;
        ScriptedDialogs dialogs;
        // An OK is ready, so a question asked too early would be granted and the file replaced. A
        // count of 0 shows that the fields are checked before the user is asked.
        dialogs.answers << Dialogs::Answer::Ok;

        const FactorFileResult result =
            WriteFactorFile(path(), s.fields, s.factors, mode, QDate(2024, 3, 5), &dialogs);
        QCOMPARE(result.status, FactorFileResult::Status::Failed);
        QVERIFY2(result.error->message.contains(message), qPrintable(result.error->message));
        QVERIFY(result.error->message.contains("nothing was written"));
        QCOMPARE(result.error->file, QDir::toNativeSeparators(path()));
        QCOMPARE(readBytes(path()), goodFile());
        QCOMPARE(dialogs.count("ask"), 0);
        QVERIFY(difference(s, before).isEmpty());
    }

    void writeFailures_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("folder read-only") << "read-only";
        QTest::newRow("a folder in the way") << "folder";
    }
    void writeFailures() {
        QFETCH(QString, where);
        useMode(0);
        QString target = path();
        const QString sub = dir().filePath("ro");
        // Or the temporary folder could not be removed.
        const auto writable = qScopeGuard([&] {
            // Runs on every way out, the skip and a failed check included. In the rows that do not
            // create this folder the call has nothing to change.
            QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (where == "missing") {
            // The writer does not create missing folders; the path has to exist.
            target = dir().filePath("no/such/folder/") + CurrentFactorFileName;
        } else if (where == "read-only") {
            QVERIFY(QDir().mkdir(sub));
            writeBytes(sub + "/" + CurrentFactorFileName, goodFile());
            // The folder loses its write permission, not the file in it. The row still expects a
            // failure, so the writer has to bring a new file into the folder instead of writing
            // over the old one in place.
            QVERIFY(QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(sub + "/probe");
            // Some accounts, such as root, may write here regardless. The row could not fail as
            // intended then, so it is skipped.
            if (probe.open(QIODevice::WriteOnly))
                QSKIP("running with rights that ignore a read-only folder");
            target = sub + "/" + CurrentFactorFileName;
        } else {
            QVERIFY(QDir(dir().path()).mkdir(CurrentFactorFileName));
        }
        // Has content in the read-only row. For the missing folder and the folder in the way it is
        // empty, and must be empty again after the attempt.
        const QByteArray old = readBytes(target);
        State s = previousState();
        const State before = s;
        const FactorFileResult result =
            WriteFactorFile(target, s.fields, s.factors, 0, QDate(2024, 3, 5));
        QCOMPARE(result.status, FactorFileResult::Status::Failed);
        QCOMPARE(result.error->file, QDir::toNativeSeparators(target));
        QVERIFY(!result.error->message.isEmpty());
        QCOMPARE(readBytes(target), old);
        // The fields were valid here, so the factors must not have been taken over before the file
        // was safely written.
        QVERIFY(difference(s, before).isEmpty());
    }

    void replaceQuestion_data() {
        QTest::addColumn<Dialogs::Answer>("answer");
        QTest::newRow("OK writes") << Dialogs::Answer::Ok;
        QTest::newRow("Cancel writes nothing") << Dialogs::Answer::Cancel;
    }
    void replaceQuestion() {
        QFETCH(Dialogs::Answer, answer);
        useMode(0);
        writeBytes(path(), goodFile());
        ScriptedDialogs script;
        script.answers << answer;
        // Passes the question on to the script and notes its buttons, which the script does not
        // keep.
        ButtonsSeen dialogs(script);
        State s = previousState();
        const State before = s;

        // Passing dialogs is what makes the writer ask before it replaces the file.
        const FactorFileResult result =
            WriteFactorFile(path(), s.fields, s.factors, 0, QDate(2024, 3, 5), &dialogs);
        QCOMPARE(script.count("ask"), 1);
        QCOMPARE(script.shown[0].title, QStringLiteral("Speichern"));
        QCOMPARE(script.shown[0].text, Question);
        QCOMPARE(script.shown[0].icon, Dialogs::Icon::Exclamation);
        QCOMPARE(dialogs.buttons, QList<Dialogs::Buttons>{Dialogs::Buttons::OkCancel});
        if (answer == Dialogs::Answer::Ok) {
            QVERIFY(result.ok());
            QCOMPARE(TextFile::read(path()).lines.value(6),
                     QStringLiteral("Messbereich+Messfilter x : 7.5"));
            QCOMPARE(s.factors.RangeFactor[0], 7.5f);
            QCOMPARE(s.factors.FilterFactor, 0.25f);
        } else {
            // Cancelled is a status of its own and carries no error, so a caller can tell the
            // user's choice from a failure and stay silent.
            QCOMPARE(result.status, FactorFileResult::Status::Cancelled);
            QVERIFY(!result.error);
            QCOMPARE(readBytes(path()), goodFile());
            QVERIFY(difference(s, before).isEmpty());
        }
    }

    // The maker's medium: the first removable-media folder there is, else the home folder.
    void disketteFolder() {
        // This folder is not created. It is returned below all the same, so the fallback is not
        // checked for existence.
        const QString home = dir().filePath("home");
        const QString stick = dir().filePath("media/user");
        QVERIFY(QDir().mkpath(stick));
        const QString missing = dir().filePath("run/media/user");
        // The first candidate does not exist and is passed over; the second does and is chosen.
        QCOMPARE(DisketteFolder({missing, stick}, home), stick);
        QCOMPARE(DisketteFolder({missing, ""}, home), home);
        // Which folders the real list holds depends on the machine, so the check asks for no more
        // than that there is one.
        QVERIFY(!RemovableMediaFolders().isEmpty());
    }

    void firstStartWritesDemoFile_data() {
        QTest::addColumn<DecimalModeValue>("mode");
        QTest::newRow("comma mode") << DecimalModeValue(0);
        QTest::newRow("point mode") << DecimalModeValue(1);
    }
    void firstStartWritesDemoFile() {
        QFETCH(DecimalModeValue, mode);
        useMode(mode);
        // Takes the data folder and adds the file name itself, unlike the read and write
        // functions, which take the full path.
        const FactorFileResult made = EnsureCurrentFactorFile(dir().path(), QDate(2024, 3, 5));
        QVERIFY(made.ok());
        // The four factors are written as "1", without a separator, so the file reads the same in
        // both modes.
        QCOMPARE(TextFile::read(path()).lines,
                 factorLines("1", "1", "1", "1", "Seriennummer     : DEMO",
                             "Erstellungsdatum : 05.03.2024"));
        CalibrationFactors f;
        QVERIFY(LoadFactors(path(), f, mode).ok());
        // Loading fills the range and filter factors; working() returns the new values after this
        // step.
        UpdateFactors(f);
        QCOMPARE(f.ProbeSerial, QStringLiteral("DEMO"));
        const WorkingFactors w = f.working();
        QCOMPARE(w.x, 1.0f);
        QCOMPARE(w.y, 1.0f);
        QCOMPARE(w.z, 1.0f);
        QCOMPARE(w.filter, 1.0f);
    }

    // Existence alone decides. A damaged file is kept and the call succeeds, so whatever the user
    // has there is not replaced by DEMO values; the damage shows when the file is loaded.
    void firstStartLeavesExistingFile() {
        const QByteArray damaged("not a factor file");
        writeBytes(path(), damaged);
        QVERIFY(EnsureCurrentFactorFile(dir().path(), QDate(2024, 3, 5)).ok());
        QCOMPARE(readBytes(path()), damaged);
    }

    void firstStartReportsWriteFailure() {
        // The folder does not exist and is not created, which makes the write fail. The error must
        // name the full path of the file and not just the folder.
        const QString folder = dir().filePath("absent");
        const FactorFileResult made = EnsureCurrentFactorFile(folder, QDate(2024, 3, 5));
        QCOMPARE(made.status, FactorFileResult::Status::Failed);
        QCOMPARE(made.error->file,
                 QDir::toNativeSeparators(FactorFilePath(folder, CurrentFactorFileName)));
    }

    // Random, binary and mutated files: the readers never crash, fail with the file and a line
    // of the file, leave everything as it was on failure, agree with each other, and what they
    // accept writes back and reads the same.
    void randomFiles() {
        // A fixed seed repeats the same files on every run with one standard library. Another
        // library may distribute the numbers differently and test other files.
        std::mt19937 rng(20240305u);
        // Both bounds are included, so an index needs size - 1 as its upper limit.
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        // The size from the array itself: the NUL inside must count, the closing one not.
        static constexpr char AlphabetBytes[] = "0123456789.,+-eE :\t\r\nabcxyz_\x00\x1a\x80\xff";
        const QByteArray alphabet(AlphabetBytes, sizeof(AlphabetBytes) - 1);
        const QByteArray seed = goodFile();
        int accepted = 0;
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            // Even rounds use the comma mode, odd rounds the point mode.
            const DecimalModeValue mode = DecimalModeValue(round % 2);
            useMode(mode);
            QByteArray bytes;
            // Cases 1 and 2 share a branch, so about half of the files are slightly altered good
            // ones. These come closest to the border between accepted and refused.
            switch (pick(0, 3)) {
            case 0: // noise
                for (int n = pick(0, 400); n > 0; --n)
                    bytes.append(char(pick(0, 255)));
                break;
            case 1: // a good file with a few bytes changed, added or taken away
            case 2: {
                bytes = seed;
                for (int n = pick(1, 4); n > 0; --n) {
                    // The position may equal the size: an insert then appends and a remove does
                    // nothing, but overwriting needs the check below.
                    const int at = pick(0, int(bytes.size()));
                    const char c = alphabet[pick(0, int(alphabet.size()) - 1)];
                    switch (pick(0, 2)) {
                    case 0:
                        if (at < bytes.size())
                            bytes[at] = c;
                        break;
                    case 1:
                        bytes.insert(at, c);
                        break;
                    default:
                        bytes.remove(at, pick(1, 8));
                    }
                }
                break;
            }
            default: { // good lines shuffled, dropped or repeated, factor values replaced
                QStringList lines = factorLines("1.025", "0.98", "1.1", "0.5");
                // Up to three changes. Dropping or repeating a line moves the factors to other
                // line numbers, which the readers must notice or survive.
                for (int n = pick(0, 3); n > 0; --n) {
                    const int a = pick(0, int(lines.size()) - 1);
                    switch (pick(0, 3)) {
                    case 0:
                        lines.swapItemsAt(a, pick(0, int(lines.size()) - 1));
                        break;
                    case 1:
                        lines.removeAt(a);
                        break;
                    case 2:
                        lines.insert(a, lines[a]);
                        break;
                    default: {
                        QString v;
                        // Index 19 is the last one before the line feed in the alphabet, so the
                        // new value can hold digits, separators, signs, blanks and a carriage
                        // return but no line feed.
                        for (int k = pick(0, 12); k > 0; --k)
                            v += QChar(alphabet[pick(0, 19)]);
                        // The first 27 characters are the label of a factor line, so the random
                        // text lands where the number is expected.
                        lines[a] = lines[a].left(27) + v;
                    }
                    }
                    if (lines.isEmpty())
                        break;
                }
                bytes = TextFile::encodeLines(lines);
            }
            }
            writeBytes(path(), bytes);

            const State before = previousState();
            State r = before;
            const FactorFileResult read = ReadFactorFile(path(), r.fields, r.factors, mode);
            State l = before;
            const FactorFileResult loaded = LoadFactors(path(), l.factors, mode);
            // The whole file as hex goes into the failure message, so a failing case can be
            // rebuilt without running the generator again.
            const QByteArray context = "round " + QByteArray::number(round) + ": " + bytes.toHex();
            QVERIFY2(read.ok() == loaded.ok(), context);
            if (!read.ok()) {
                ++refused;
                QVERIFY2(read.error, context);
                QCOMPARE(read.error->file, QDir::toNativeSeparators(path()));
                QVERIFY2(read.error->line >= 1 && read.error->line <= 10, context);
                QVERIFY2(!read.error->message.isEmpty(), context);
                QCOMPARE(loaded.error->text(), read.error->text());
                QVERIFY2(difference(r, before).isEmpty(), context);
                QVERIFY2(difference(l, before).isEmpty(), context);
                continue;
            }
            ++accepted;
            for (int i = 0; i < 3; ++i) {
                // Infinity and NaN must be refused on reading, because they would spoil whatever
                // is multiplied by the factor.
                QVERIFY2(std::isfinite(r.factors.RangeFactor[i]), context);
                QCOMPARE(l.factors.RangeFactor[i], r.factors.RangeFactor[i]);
                // The field text has to give the same float in the current mode, otherwise saving
                // an unedited window would change the factors.
                QCOMPARE(ParseFactor(r.fields.range[i]), std::optional(r.factors.RangeFactor[i]));
            }
            QCOMPARE(l.factors.FilterFactor, r.factors.FilterFactor);

            State again = previousState();
            // What a read accepts a write must accept too, odd blanks and previous values for
            // short lines included. It goes to the same path, over the random file.
            const FactorFileResult written =
                WriteFactorFile(path(), r.fields, r.factors, mode, QDate(2024, 3, 5));
            QVERIFY2(written.ok(),
                     context + " " + (written.error ? written.error->text() : QString()).toUtf8());
            QVERIFY2(ReadFactorFile(path(), again.fields, again.factors, mode).ok(), context);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(again.factors.RangeFactor[i], r.factors.RangeFactor[i]);
            QCOMPARE(again.factors.FilterFactor, r.factors.FilterFactor);
            // The write trims the serial number, so it is compared with the trimmed text. The date
            // is left out, as the write replaces it.
            QCOMPARE(again.fields.serial, r.fields.serial.trimmed());
        }
        // The generator must reach both outcomes, or the checks above prove little.
        QVERIFY(accepted > 100);
        QVERIFY(refused > 100);
    }
};

// No widgets are used, so the tests run with a QCoreApplication and need no display. The moc file
// follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCalibration)
#include "tst_calibration.moc"
