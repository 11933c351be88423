#include "GridTestSupport.h"
#include "common/TextFile.h"
#include "grid/GridFile.h"
#include "grid/GridPictureFile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace orma;
using namespace orma::test;

namespace {

// "Breitband" is the name under which the fourth filter is recognised; it depends on the language,
// so the caller has to supply it.
GridFile::ReadOptions options(DecimalModeValue mode) {
    return {mode, QStringLiteral("Breitband"), {}};
}

QByteArray bytesOf(const QStringList& lines) {
    return TextFile::encodeLines(lines);
}

// Returns an empty path when the file cannot be opened or is written short. The QFile closes on
// return, so the bytes are in the file before the caller reads it.
QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class TestGridFile : public QObject {
    Q_OBJECT

private slots:
    void composeWritesTheTwentyTwoLines();
    void settingsLine_data();
    void settingsLine();
    void roundTripInBothDecimalModes_data();
    void roundTripInBothDecimalModes();
    void pointNotCapturedStaysEmpty();
    void rangeAndFilterLines_data();
    void rangeAndFilterLines();
    void pictureName_data();
    void pictureName();
    void damagedFiles_data();
    void damagedFiles();
    void pointValuesMustBeReadings_data();
    void pointValuesMustBeReadings();
    void unreadablePaths();
    void randomDamageNeverCrashes();
    void pictureFile();
};

void TestGridFile::composeWritesTheTwentyTwoLines() {
    GridFileContent c = sampleContent();
    c.settings = {1, 0, 0, 0, 0, 0, QLatin1Char('G')};
    c.note.date.clear();
    c.note.location = QStringLiteral("Zeile\r\nzwei"); // a line break would split the file
    const QStringList lines = GridFile::compose(c, germanTexts());
    QCOMPARE(lines.size(), 22);
    QCOMPARE(lines[0], QStringLiteral("ORMA Messprotokoll\tRastermessung 3x3"));
    // An empty date is written as a single blank, so the field behind the TAB is not empty.
    QCOMPARE(lines[1], QStringLiteral("Datum\t "));
    // The pair of carriage return and line feed becomes one blank, not two.
    QCOMPARE(lines[2], QStringLiteral("Ort\tZeile zwei"));
    // TABs inside the comment stay, although TAB also separates the label from the text; the
    // reader must not split this line at each of them.
    QCOMPARE(lines[4], QStringLiteral("Kommentar\tKabel\tnah am Fenster\tund Tür"));
    QCOMPARE(lines[5], QStringLiteral("-----------"));
    QCOMPARE(lines[6], QStringLiteral("Messbereich\t200 nT"));
    QCOMPARE(lines[7], QStringLiteral("Messfilter\tHP 50 Hz"));
    QCOMPARE(lines[9], QStringLiteral("Messpunkt\tErsatz\tX\tY\tZ"));
    QCOMPARE(lines[10], QStringLiteral("Punkt 1 \t1.5\t1.25\t0.5\t1"));
    QCOMPARE(lines[18], QStringLiteral("Punkt 9 \t9.5\t9.25\t0.5\t1"));
    QCOMPARE(lines[19], QStringLiteral("-----------"));
    QCOMPARE(lines[20], QStringLiteral("Grundeinstellungen"));
    // The six numbers each stand between two blanks, which makes 6 x 3 characters plus the letter,
    // 19 in all.
    QCOMPARE(lines[21], QStringLiteral(" 1  0  0  0  0  0 G"));
}

void TestGridFile::settingsLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("portKind");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("letter");
    QTest::newRow("as written") << " 1  0  0  2  0  0 X" << 1 << 0 << 2 << 0 << 0 << "X";
    // Commas separate the items as well as blanks do. 9 is accepted as a duration, and
    // damagedFiles_data shows 10 refused.
    QTest::newRow("commas") << "0,2,0,3,1,9,Z" << 0 << 2 << 3 << 1 << 9 << "Z";
    // A small letter is read as its capital.
    QTest::newRow("small letter") << " 1  1  0  1  2  5 g" << 1 << 1 << 1 << 2 << 5 << "G";
    QTest::newRow("extra items ignored")
        << " 0  0  0  0  0  0 K 7 8" << 0 << 0 << 0 << 0 << 0 << "K";
}

void TestGridFile::settingsLine() {
    QFETCH(QString, line);
    QFETCH(int, portKind);
    QFETCH(int, range);
    QFETCH(int, filter);
    QFETCH(int, interval);
    QFETCH(int, duration);
    QFETCH(QString, letter);
    GridSettings s;
    QVERIFY(GridFile::parseSettingsLine(line, {}, s).isEmpty());
    // The third of the six numbers has no column of its own, because it is 0 in these rows.
    const GridSettings expected{portKind, range, 0, filter, interval, duration, letter[0]};
    QCOMPARE(s, expected);
    // Writing the settings back gives the same text only for a line in the written layout: a
    // leading blank, a capital letter and 19 characters. The row "as written" meets this.
    if (line.startsWith(QLatin1Char(' ')) && !line.contains(QLatin1Char('g')) && line.size() == 19)
        QCOMPARE(GridFile::settingsLine(s), line);
}

void TestGridFile::roundTripInBothDecimalModes_data() {
    QTest::addColumn<QString>("writtenWith");
    QTest::addColumn<int>("readMode");
    QTest::addColumn<QString>("expected"); // point 1's resultant as read
    // The texts change to the reader's separator: "1,5" in the file becomes "1.5" in point mode,
    // so the table holds one notation whatever the file used.
    QTest::newRow("comma read with point") << "," << 1 << "1.5";
    QTest::newRow("point read with comma") << "." << 0 << "1,5";
    QTest::newRow("comma read with comma") << "," << 0 << "1,5";
    QTest::newRow("point read with point") << "." << 1 << "1.5";
}

void TestGridFile::roundTripInBothDecimalModes() {
    QFETCH(QString, writtenWith);
    QFETCH(int, readMode);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messung1.txt"));
    const GridFileContent c = sampleContent(writtenWith[0]);
    // write returns an error or nothing, so a negated result means success.
    QVERIFY(!GridFile::write(path, c, germanTexts()));

    const GridFileRead read = GridFile::read(path, options(DecimalModeValue(readMode)));
    QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
    QCOMPARE(read.content.values.text(GridTable::Resultant, 1), expected);
    // A whole number has no separator and must come through unchanged in either mode.
    QCOMPARE(read.content.values.text(GridTable::Z, 9), QStringLiteral("1"));
    QCOMPARE(read.content.note, c.note); // TABs in the comment are kept
    QCOMPARE(read.content.settings, c.settings);
    QCOMPARE(read.rangeFound, std::optional<int>(2));
    QCOMPARE(read.filterFound, std::optional<int>(1));
}

void TestGridFile::pointNotCapturedStaysEmpty() {
    GridFileContent c = sampleContent();
    // Clearing the point empties its four texts. Its line must still carry the four TABs, since
    // the reader refuses a point line with fewer.
    c.values.setPoint(4, {});
    c.settings.letter = QLatin1Char('K');
    const QStringList lines = GridFile::compose(c, germanTexts());
    QCOMPARE(lines[13], QStringLiteral("Punkt 4 \t\t\t\t"));
    // parse takes the lines directly; the file name it is given serves no reading here.
    const GridFileRead read = GridFile::parse(lines, QStringLiteral("x.txt"), options(1));
    QVERIFY(read.ok());
    QCOMPARE(read.content.values.missingPoints(), QList<int>{4});
    QCOMPARE(read.content.settings.letter, QLatin1Char('K'));
}

void TestGridFile::rangeAndFilterLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("range");  // -1: none found
    QTest::addColumn<int>("filter"); // -1: none found
    // A range must not be found in the text of another one, so 2000 nT may give neither the entry
    // for 200 nT nor the one for 20000 nT.
    QTest::newRow("2000 nT is entry 1 only") << "Messbereich\t2000 nT" << 1 << -1;
    // The language of the label and the case of the unit do not matter; the range text decides.
    QTest::newRow("20000 nT") << "Measuring range\t20000 NT" << 0 << -1;
    QTest::newRow("200 nT") << "x\t200 nT" << 2 << -1;
    QTest::newRow("filter") << "Messfilter\tHP 2 kHz" << -1 << 2;
    QTest::newRow("fourth filter by its name") << "Messfilter\tbreitband" << -1 << 3;
    QTest::newRow("nothing") << "Messbereich\t" << -1 << -1;
}

void TestGridFile::rangeAndFilterLines() {
    QFETCH(QString, line);
    QFETCH(int, range);
    QFETCH(int, filter);
    // Both searches run on each line, so a range line must not yield a filter, nor a filter line a
    // range.
    QCOMPARE(GridFile::rangeIndexIn(line).value_or(-1), range);
    QCOMPARE(GridFile::filterIndexIn(line, QStringLiteral("Breitband")).value_or(-1), filter);
    // A language without a fourth filter name finds nothing for it.
    QCOMPARE(GridFile::filterIndexIn(line, QString()).value_or(-1), filter == 3 ? -1 : filter);
}

void TestGridFile::pictureName_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("picture");
    // The file's extension gives way to "_3x3_", the letter and ".bmp".
    QTest::newRow("txt") << "/d/messung1.txt"
                         << "G"
                         << "/d/messung1_3x3_G.bmp";
    QTest::newRow("K") << "/d/messung1.txt"
                       << "K"
                       << "/d/messung1_3x3_K.bmp";
    QTest::newRow("no extension keeps the name") << "messung"
                                                 << "G"
                                                 << "messung_3x3_G.bmp";
    QTest::newRow("short name stays in its folder") << "/d/Raster/ab"
                                                    << "G"
                                                    << "/d/Raster/ab_3x3_G.bmp";
    // The dot belongs to the folder. A cut at the last dot of the whole path would lose "/c" and
    // put the picture next to the folder.
    QTest::newRow("dotted folder") << "/d/a.b/c"
                                   << "G"
                                   << "/d/a.b/c_3x3_G.bmp";
    QTest::newRow("windows folder") << "C:\\Raster\\ab"
                                    << "K"
                                    << "C:\\Raster\\ab_3x3_K.bmp";
    QTest::newRow("upper case extension") << "/d/x.TXT"
                                          << "G"
                                          << "/d/x_3x3_G.bmp";
    // Just the last extension goes; the ".2" is part of the name.
    QTest::newRow("dots in the name") << "/d/raum.2.txt"
                                      << "G"
                                      << "/d/raum.2_3x3_G.bmp";
}

void TestGridFile::pictureName() {
    QFETCH(QString, grid);
    QFETCH(QString, letter);
    QFETCH(QString, picture);
    QCOMPARE(GridFile::pictureName(grid, letter[0]), picture);
}

void TestGridFile::damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    const QStringList good = GridFile::compose(sampleContent(), germanTexts());
    // Takes the line number as an error message counts it, from 1, and returns the good file with
    // that one line replaced. The list is copied, so the rows do not affect each other.
    const auto with = [&good](int line, const QString& text) {
        QStringList l = good;
        l[line - 1] = text;
        return bytesOf(l);
    };
    QTest::newRow("empty") << QByteArray() << 1 << "empty";
    QTest::newRow("ends after ten lines") << bytesOf(good.mid(0, 10)) << 11 << "ends after line 10";
    QTest::newRow("last line missing") << bytesOf(good.mid(0, 21)) << 22 << "ends after line 21";
    QTest::newRow("point with three TABs") << with(14, "Punkt 4 \t1\t2\t3") << 14 << "four TABs";
    QTest::newRow("settings with six items") << with(22, " 1  0  0  0  0  0") << 22 << "seven";
    QTest::newRow("unknown letter") << with(22, " 1  0  0  0  0  0 Q") << 22 << "letter";
    // The range list has the entries 0 to 2, so 3 is the first index outside it.
    QTest::newRow("range 3") << with(22, " 1  3  0  0  0  0 G") << 22 << "range list";
    QTest::newRow("port kind -1") << with(22, " -1  0  0  0  0  0 G") << 22 << "port kind";
    QTest::newRow("duration 10") << with(22, " 1  0  0  0  0  10 G") << 22 << "duration";
    QTest::newRow("not a number") << with(22, " 1  a  0  0  0  0 G") << 22 << "whole number";
    // A number too large for an int is reported in the same way as text that is no number.
    QTest::newRow("huge number") << with(22, " 1  99999999999999999999 0 0 0 0 G") << 22
                                 << "whole number";
    // 1 << 20 characters are about a million; a comment of that size is refused at its line
    // instead of being taken over.
    QTest::newRow("megabyte comment")
        << with(5, QString(1 << 20, QLatin1Char('x'))) << 5 << "longer than";
    QTest::newRow("long value") << with(12,
                                        "Punkt 2 \t" + QString(100, QLatin1Char('1')) + "\t1\t1\t1")
                                << 12 << "longer than";
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] =
            char((i * 37 + 11) % 256 == 10 || (i * 37 + 11) % 256 == 13 ? 0 : (i * 37 + 11) % 256);
    QTest::newRow("binary without line ends") << binary << 2 << "ends after line 1";
}

void TestGridFile::damagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = writeBytes(dir, QStringLiteral("damaged.txt"), bytes);
    QVERIFY(!path.isEmpty());
    const GridFileRead read = GridFile::read(path, options(0));
    QVERIFY(!read.ok());
    QCOMPARE(read.error->line, line);
    QVERIFY2(read.error->text().contains(says), qPrintable(read.error->text()));
    // The message must name the file and the same line as the error's field, so the user can find
    // the place.
    QVERIFY2(read.error->text().contains(QStringLiteral("damaged.txt, line %1").arg(line)),
             qPrintable(read.error->text()));
    // Nothing of a damaged file is handed on.
    QCOMPARE(read.content.values, GridTable());
    QCOMPARE(read.content.note, GridNote());
}

// A point value is a number, "OVERFL" or empty; a number beyond ten times the file's range
// (line 7, else line 22) cannot be a reading. Anything else refuses the file at its line.
void TestGridFile::pointValuesMustBeReadings_data() {
    QTest::addColumn<QString>("value"); // the x text of point 3 (line 13)
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("rangeLine");
    QTest::addColumn<QString>("settingsLine");
    QTest::addColumn<QString>("says"); // empty: the file is read
    // The range line sets the bound: 200 nT allows numbers up to 2000 in size, 20000 nT up to
    // 200000.
    const QString r200 = QStringLiteral("Messbereich\t   200 nT");
    const QString r20000 = QStringLiteral("Messbereich\t20000 nT");
    const QString none = QStringLiteral("Messbereich\t?");
    const QString s200 = QStringLiteral(" 1  2  0  1  0  0 G");
    const QString s2000 = QStringLiteral(" 1  1  0  1  0  0 G");
    const QString notNumber = QStringLiteral("is not a number");
    QTest::newRow("nan") << "nan" << 1 << r200 << s200 << notNumber;
    QTest::newRow("inf") << "inf" << 1 << r200 << s200 << notNumber;
    QTest::newRow("-inf") << "-inf" << 1 << r200 << s200 << notNumber;
    QTest::newRow("abc") << "abc" << 1 << r200 << s200 << notNumber;
    QTest::newRow("0x10") << "0x10" << 1 << r200 << s200 << notNumber;
    // Reported as no number, not as too large: an exponent is already refused as notation.
    QTest::newRow("1e308") << "1e308" << 1 << r200 << s200 << notNumber;
    QTest::newRow("exponent with comma") << "1,5e3" << 0 << r200 << s200 << notNumber;
    QTest::newRow("unit behind") << "12 nT" << 1 << r200 << s200 << notNumber;
    // A blank is not the same as an empty field, which is accepted further down.
    QTest::newRow("blank") << " " << 1 << r200 << s200 << notNumber;
    QTest::newRow("two points") << "1.2.3" << 1 << r200 << s200 << notNumber;
    QTest::newRow("sign alone") << "-" << 1 << r200 << s200 << notNumber;
    // Half a unit above the bound of 2000, while 2000 itself is accepted below; the bound is
    // inclusive.
    QTest::newRow("above ten times 200 nT")
        << "2000.5" << 1 << r200 << s200 << "beyond ten times the range of 200 nT";
    QTest::newRow("below minus ten times 200 nT")
        << "-2001" << 1 << r200 << s200 << "beyond ten times the range of 200 nT";
    // GridTable reads this text as a valid float, as pointValues_data shows, so here the range
    // bound has to stop it.
    QTest::newRow("3.4e38 written out") << QStringLiteral("34") + QString(37, QLatin1Char('0')) << 1
                                        << r200 << s200 << "beyond ten times";
    QTest::newRow("above ten times 20000 nT")
        << "200001" << 1 << r20000 << s200 << "beyond ten times the range of 20000 nT";
    QTest::newRow("range from line 22 when line 7 names none")
        << "20001" << 1 << none << s2000 << "beyond ten times the range of 2000 nT";

    QTest::newRow("ten times 200 nT") << "2000" << 1 << r200 << s200 << QString();
    QTest::newRow("minus ten times 200 nT") << "-2000,0" << 0 << r200 << s200 << QString();
    QTest::newRow("ten times 20000 nT") << "200000" << 1 << r20000 << s200 << QString();
    QTest::newRow("line 7 wins over line 22") << "20000" << 1 << r20000 << s200 << QString();
    QTest::newRow("OVERFL") << "OVERFL" << 1 << r200 << s200 << QString();
    QTest::newRow("empty") << "" << 1 << r200 << s200 << QString();
    QTest::newRow("blanks around") << " 12,5 " << 0 << r200 << s200 << QString();
}

void TestGridFile::pointValuesMustBeReadings() {
    QFETCH(QString, value);
    QFETCH(int, mode);
    QFETCH(QString, rangeLine);
    QFETCH(QString, settingsLine);
    QFETCH(QString, says);
    QStringList lines = GridFile::compose(sampleContent(), germanTexts());
    lines[6] = rangeLine;
    lines[21] = settingsLine;
    // Splitting at the TABs gives the label at 0, the resultant at 1 and x at 2. The size check
    // ensures that the value replaces x.
    QStringList point = lines[12].split(QLatin1Char('\t'));
    QCOMPARE(point.size(), 5);
    point[2] = value;
    lines[12] = point.join(QLatin1Char('\t'));
    QTemporaryDir dir;
    const QString path = writeBytes(dir, QStringLiteral("raster.txt"), bytesOf(lines));
    const GridFileRead read = GridFile::read(path, options(DecimalModeValue(mode)));
    // An empty says marks a row whose file must be read. The test then ends here, because what
    // follows expects an error.
    if (says.isEmpty()) {
        QVERIFY2(read.ok(), qPrintable(read.error->text()));
        // Whatever a file gives, the map can read.
        for (int row = 0; row < GridTable::RowCount; ++row)
            for (int k = 1; k <= 9; ++k)
                QVERIFY(GridTable::valueOf(read.content.values.text(row, k), DecimalModeValue(mode),
                                           200)
                            .has_value());
        return;
    }
    QVERIFY(!read.ok());
    QCOMPARE(read.error->line, 13);
    const QString text = read.error->text();
    QVERIFY2(text.contains(QStringLiteral("raster.txt, line 13")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("point 3")), qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
    QCOMPARE(read.content.values, GridTable());
}

// A missing file and a folder in place of a file must both end in an error, not in an empty
// measurement.
void TestGridFile::unreadablePaths() {
    QTemporaryDir dir;
    const GridFileRead missing =
        GridFile::read(dir.filePath(QStringLiteral("none.txt")), options(0));
    QVERIFY(!missing.ok());
    QVERIFY(missing.error->text().contains(QStringLiteral("none.txt")));
    const GridFileRead folder = GridFile::read(dir.path(), options(0));
    QVERIFY(!folder.ok());
}

void TestGridFile::randomDamageNeverCrashes() {
    // Seeded random damage to a good file: flipped bytes, cut ends, inserted line ends, TABs,
    // blanks and commas. Every result is either a complete reading or an error naming a line.
    const QByteArray good =
        TextFile::encodeLines(GridFile::compose(sampleContent(), germanTexts()));
    // The fixed seed makes the 3000 rounds the same on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(2024);
    // sizeof counts these characters exactly, since the braces add no terminating zero.
    const char inserts[] = {'\t', '\r', '\n', ' ', ',', '\0', char(0xff), '-', '9'};
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + int(rng() % 6);
        // A cut at position 0 can empty the data. The loop then stops, because the remainder by a
        // size of 0 on the next line is undefined.
        for (int c = 0; c < changes && !bytes.isEmpty(); ++c) {
            const int at = int(rng() % bytes.size());
            switch (rng() % 4) {
            case 0:
                bytes[at] = char(rng() % 256);
                break;
            case 1:
                bytes.truncate(at);
                break;
            case 2:
                bytes.insert(at, inserts[rng() % sizeof inserts]);
                break;
            default:
                // Removes 1 to 8 bytes; where fewer are left, QByteArray removes up to the end.
                bytes.remove(at, 1 + int(rng() % 8));
                break;
            }
        }
        // The damaged bytes are split and parsed in memory, without a file for each round.
        const GridFileRead read =
            GridFile::parse(TextFile::splitLines(bytes), QStringLiteral("r.txt"), options(1));
        if (read.ok()) {
            QVERIFY(QStringLiteral("GXYZK").contains(read.content.settings.letter));
            // Damage may leave a file readable, for instance when a digit turns into another
            // digit. Its texts must then still have a value for the map.
            for (int row = 0; row < GridTable::RowCount; ++row)
                for (int k = 1; k <= 9; ++k)
                    QVERIFY(
                        GridTable::valueOf(read.content.values.text(row, k), 1, 200).has_value());
            // The index is used to pick from three ranges, so a reading that passes must stay
            // within 0 to 2.
            QVERIFY(read.content.settings.range >= 0 && read.content.settings.range < 3);
        } else {
            // A file that has grown by inserted line ends must also name a line from 1 to 22.
            QVERIFY(read.error->line >= 1 && read.error->line <= GridFile::LineCount);
            QVERIFY(!read.error->message.isEmpty());
        }
    }
}

// Writes a picture of one colour and reads it back. BMP as read here keeps the colour exactly, so
// the pixel is compared without a tolerance.
void TestGridFile::pictureFile() {
    QTemporaryDir dir;
    QImage picture(887, 579, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const QString path = dir.filePath(QStringLiteral("m_3x3_G.bmp"));
    QVERIFY(!GridPictureFile::write(path, picture));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage back = reader.read();
    QCOMPARE(back.size(), QSize(887, 579));
    QCOMPARE(QColor(back.pixel(5, 5)), QColor(10, 20, 30));

    // A picture that cannot be written leaves a clear message naming it.
    const auto error =
        GridPictureFile::write(dir.filePath(QStringLiteral("no/such/x.bmp")), picture);
    QVERIFY(error);
    QVERIFY(error->text().contains(QStringLiteral("x.bmp")));
    // The listing shows that the failed write left no partial or temporary file beside the first
    // picture.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("m_3x3_G.bmp")});
}

// As with the other test classes, the return value is qExec's count of failed tests.
int runGridFileTests(int argc, char** argv) {
    TestGridFile t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestGridFile.moc"
