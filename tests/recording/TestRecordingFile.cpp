/*
 * Tests how recording text files are read and written, from single sample lines to whole files,
 * damaged ones, and saving over an existing file. Most tests compose a file from a header text and
 * sample lines, change it, and parse it into a SampleBuffer; the result tells separately whether
 * the header was read, how many samples were taken and what error stopped the reading. Parsing the
 * whole bytes also serves as the reference for reading the same bytes from disk in pieces, which
 * is why the two kinds of test share their data tables. Random damage comes from generators with
 * fixed seeds, so a failing round comes back on the next run.
 */
#include "RecordingFileSupport.h"
#include "SystemTexts.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/RecordingNote.h"
#include "base/SampleBuffer.h"
#include "common/DiskWrite.h"
#include "recording/BufferFiles.h"
#include "recording/PieceReader.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"
#include "recording/SampleLines.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;
using namespace orma::test;

namespace {

// Only the German name is passed in, yet rangeAndFilterFound expects the English, French, Spanish
// and Italian names to be recognised through the same list.
QStringList germanBroadband() {
    return RecordingFile::broadbandNames(QStringLiteral("Breitband"));
}

// The name "rec.txt" opens no file here; it is what damagedFiles expects to find in the error's
// `file`.
RecordingFileRead parseText(const QByteArray& bytes, SampleBuffer& into) {
    return RecordingFile::parse(bytes, QStringLiteral("rec.txt"), into, germanBroadband());
}

// Reads `bytes` from a file piece by piece and fails unless the result is the one of the
// whole bytes: samples, header, flags, and the error's line and words.
void readInPiecesAsWhole(const QByteArray& bytes, const QList<qint64>& pieces) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    // The marker sits in the last slot and differs from an empty sample. Comparing that slot at
    // the end shows whether both ways of reading cleared the buffer, or both left it alone.
    const RecordingSample marker{7, 7, 7, 7, 7};
    SampleBuffer whole;
    whole.set(SampleBuffer::LastIndex, marker);
    const RecordingFileRead w = parseText(bytes, whole);
    for (const qint64 piece : pieces) {
        SampleBuffer read;
        read.set(SampleBuffer::LastIndex, marker);
        const RecordingFileRead r = RecordingFile::read(path, read, germanBroadband(), piece);
        const QByteArray where = "piece of " + QByteArray::number(piece) + " bytes";
        QVERIFY2(r.headerRead == w.headerRead && r.samples == w.samples &&
                     r.tornLastLine == w.tornLastLine && r.intervalIndex == w.intervalIndex &&
                     r.rangeIndex == w.rangeIndex && r.filterIndex == w.filterIndex,
                 where);
        QVERIFY2(r.ok() == w.ok(), where + ": " + (r.ok() ? w : r).error->text().toUtf8());
        // Line and message must agree. The error's file is not compared, because read() is given
        // the full path and parseText() only "rec.txt".
        if (!r.ok()) {
            QCOMPARE(r.error->line, w.error->line);
            QCOMPARE(r.error->message, w.error->message);
        }
        const RecordingHeader& a = r.header;
        const RecordingHeader& b = w.header;
        QVERIFY2(a.title == b.title && a.start == b.start && a.elapsed == b.elapsed &&
                     a.operatorName == b.operatorName && a.location == b.location &&
                     a.comment == b.comment && a.range == b.range && a.filter == b.filter &&
                     a.lastIndex == b.lastIndex && a.chartCapacity == b.chartCapacity,
                 where);
        // Runs one slot past the sample count, so that a sample stored from a line that was then
        // refused would show up. The second condition keeps the index within a completely full
        // buffer.
        for (int i = 0; i <= w.samples && i < SampleBuffer::Size; ++i)
            if (read.at(i) != whole.at(i))
                QFAIL(qPrintable(QStringLiteral("%1: sample %2 differs").arg(where).arg(i)));
        QCOMPARE(read.at(SampleBuffer::LastIndex), whole.at(SampleBuffer::LastIndex));
    }
}

// 20000 sample lines above a megabyte, line 12 naming `last`, changed as `edit` says: "lf"
// line ends, "decimals" in 100 lines, "bad N" line N damaged, "torn" the last line cut.
QByteArray largeFile(int last, const QString& edit) {
    HeaderText h;
    h.last = numberField(last);
    QStringList lines = sampleTexts(20000, QTime(0, 0, 0));
    const QStringList parts = edit.split(QLatin1Char(' '));
    // An empty `edit` still splits into one empty part, so parts[0] exists. The number counts
    // sample lines from 0, and offset 14 is where the E field starts, after the 14 columns of the
    // time.
    if (parts[0] == "bad")
        lines[parts[1].toInt()].replace(14, 14, zone(QStringLiteral(" 12#4")));
    if (edit == "decimals")
        for (int i = 12000; i < 12100; ++i)
            lines[i].replace(14, 14, zone(QStringLiteral(" %1,5").arg(1000 + i)));
    QByteArray bytes = crlf(headerText(h) + lines);
    if (edit == "lf")
        bytes.replace("\r\n", "\n");
    // Removes the CR LF and one more character. The last line then has no line end, and the reader
    // must report it as torn instead of counting it as a sample.
    if (edit == "torn")
        bytes.chop(3);
    return bytes;
}

// Up to `maxEdits` random edits: a byte changed (to one of `bytesIn`, or any byte when it is
// empty), the file cut short, digits put in, bytes taken out.
void damage(QByteArray& bytes, QRandomGenerator& random, int maxEdits, QByteArrayView bytesIn) {
    const int edits = 1 + int(random.bounded(maxEdits));
    // Truncating or removing can empty the array; the loop must stop then, since there is no
    // position left to pick for another edit.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = random.bounded(bytes.size());
        switch (random.bounded(4)) {
        case 0:
            bytes[at] = bytesIn.isEmpty()
                            ? static_cast<char>(random.bounded(256))
                            : bytesIn[random.bounded(static_cast<int>(bytesIn.size()))];
            break;
        case 1:
            bytes.truncate(at);
            break;
        case 2:
            // Puts in 1 to 39 nines, enough to push a number past 32 or even 64 bits, or to shift
            // the fields behind it out of their columns.
            bytes.insert(at, QByteArray(int(random.bounded(1, 40)), '9'));
            break;
        default:
            // The length may reach past the end of the array; QByteArray::remove() then just cuts
            // the rest off.
            bytes.remove(at, random.bounded(1, 80));
            break;
        }
    }
}

// Pieces that end within every part of a line, a CR LF pair among them, and the usual one.
const QList<qint64> PieceSizes = {1, 2, 3, 7, 79, 80, 81, 4096, PieceReader::DefaultPieceBytes};

} // namespace

// Qt Test runs the private slots and calls a `_data` slot first to fill the table for its
// namesake. Each test builds its own buffers and files, so none depends on another having run.
class TestRecordingFile : public QObject {
    Q_OBJECT

private slots:
    void sampleLines_data();
    void sampleLines();
    void byteWriterMatchesTheLineFormat_data();
    void byteWriterMatchesTheLineFormat();
    void roundTripOfEveryField();
    void rangeAndFilterFound_data();
    void rangeAndFilterFound();
    void damagedFiles_data();
    void damagedFiles();
    // The file is read piece by piece; wherever a piece ends, the result is that of the
    // whole file.
    void readInPieces_data() { damagedFiles_data(); }
    void readInPieces();
    void largeFilesReadInPieces_data() { largeFiles_data(); }
    void largeFilesReadInPieces();
    void randomDamageReadInPieces();
    void moreSamplesThanARecordingHolds();
    void largeFiles_data();
    void largeFiles();
    void randomDamageNeverBreaksTheReader();
    void bufferCopyTakesTheNote();
    void saveFailsWithoutTouchingTheOldFile();
};

// A line consists of five fields of 14 columns: time in 1 to 14, E from 15, X from 29, Y from 43
// and Z from 57 to 70. The rows put fields together with zone(); the last one needs no padding.
// For a refused line, `problem` is a part of the expected message.
void TestRecordingFile::sampleLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("expected"); // Time (s), E, X, Y, Z; empty: refused
    QTest::addColumn<QString>("problem");
    // Seconds since midnight, the form in which a sample keeps its time: 10:11:12 is 36000 + 660 +
    // 12 = 36672.
    const auto t = [](int h, int m, int s) { return h * 3600 + m * 60 + s; };
    QTest::newRow("as written") << sampleText(QTime(10, 11, 12), 1234, -56, 789, 0)
                                << QList<int>{t(10, 11, 12), 1234, -56, 789, 0} << QString();
    // Both separators in either decimal mode; halves to the even neighbour.
    QTest::newRow("comma halves") << zone("23:59:59") + zone(" 12,5 ") + zone(" 13,5 ") +
                                         zone("-2,5 ") + "-3,5 "
                                  << QList<int>{t(23, 59, 59), 12, 14, -2, -4} << QString();
    QTest::newRow("point halves") << zone("00:00:00") + zone(" 12.5 ") + zone(" 13.5 ") +
                                         zone("-2.5 ") + "-3.5 "
                                  << QList<int>{0, 12, 14, -2, -4} << QString();
    // 2.5000001 is no longer a half and must go up to 3, so digits far behind the separator still
    // count. 7,49 goes down to 7.
    QTest::newRow("above half") << zone("1:02:03") + zone(" 2.51") + zone(" 2.5000001") +
                                       zone(" 7,49") + " 0.0"
                                << QList<int>{t(1, 2, 3), 3, 3, 7, 0} << QString();
    // Both ends of the 32-bit range must be accepted. The smallest value is spelled -2147483647 -
    // 1 because 2147483648 itself does not fit an int.
    QTest::newRow("extremes") << zone("12:00:00") + zone("-2147483648 ") + zone(" 2147483647 ") +
                                     zone(" +5") + " 0 "
                              << QList<int>{t(12, 0, 0), -2147483647 - 1, 2147483647, 5, 0}
                              << QString();
    // Padding to 70 columns fills the Z field exactly, so "xyz" begins behind it and must be
    // ignored.
    QTest::newRow("lf only, junk after column 70")
        << sampleText(QTime(1, 1, 1), 1, 2, 3, 4).leftJustified(70) + "xyz"
        << QList<int>{t(1, 1, 1), 1, 2, 3, 4} << QString();
    QTest::newRow("hour 24") << sampleText(QTime(0, 0, 0), 1, 2, 3, 4).replace(0, 2, "24")
                             << QList<int>{} << "not a time of day";
    QTest::newRow("minute 61") << zone("10:61:00") + zone(" 1 ") + zone(" 2 ") + zone(" 3 ") + " 4 "
                               << QList<int>{} << "not a time of day";
    QTest::newRow("no time") << zone("") + zone(" 1 ") + zone(" 2 ") + zone(" 3 ") + " 4 "
                             << QList<int>{} << "time value in columns 1 to 14 is missing";
    // Only four fields are present, so the 3 lands in the Y columns and nothing is left for Z.
    QTest::newRow("ends before Z") << zone("10:00:00") + zone(" 1 ") + zone(" 2 ") + " 3 "
                                   << QList<int>{} << "ends before its Z value";
    QTest::newRow("blank X") << zone("10:00:00") + zone(" 1 ") + zone("") + zone(" 3 ") + " 4 "
                             << QList<int>{} << "X value in columns 29 to 42 is missing";
    QTest::newRow("letters after a number")
        << zone("10:00:00") + zone(" 12abc") + zone(" 2 ") + zone(" 3 ") + " 4 " << QList<int>{}
        << "E value \"12abc\" is not a number";
    // A point is not taken as a thousands separator: a number may hold one separator, whichever of
    // the two it is.
    QTest::newRow("two separators")
        << zone("10:00:00") + zone(" 1.234,5") + zone(" 2 ") + zone(" 3 ") + " 4 " << QList<int>{}
        << "is not a number";
    QTest::newRow("beyond 32 bits")
        << zone("10:00:00") + zone(" 99999999999") + zone(" 2 ") + zone(" 3 ") + " 4 "
        << QList<int>{} << "beyond the range";
    // The number is in range before rounding, but the half goes to the even neighbour 2147483648,
    // one too many. The range has to be checked on the rounded value.
    QTest::newRow("rounds beyond 32 bits")
        << zone("10:00:00") + zone(" 2147483647.5") + zone(" 2 ") + zone(" 3 ") + " 4 "
        << QList<int>{} << "beyond the range";
    // The message shows the control character as a question mark, so that raw bytes from a damaged
    // file do not reach the user.
    QTest::newRow("control characters")
        << zone("10:00:00") + zone(QString(" 1") + QChar(1)) + zone(" 2 ") + zone(" 3 ") + " 4 "
        << QList<int>{} << "\"1?\" is not a number";
}

void TestRecordingFile::sampleLines() {
    QFETCH(QString, line);
    QFETCH(QList<int>, expected);
    QFETCH(QString, problem);
    const QByteArray bytes = line.toLatin1();
    // Starting from -9 everywhere makes a field that the parser forgot to set visible in the
    // comparison.
    RecordingSample s{-9, -9, -9, -9, -9};
    const QString why = SampleLines::parseLine(bytes, s).english;
    if (expected.isEmpty()) {
        QVERIFY2(why.contains(problem), qPrintable(why));
        return;
    }
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // `expected` begins with the time, while RecordingSample has it last; hence expected[0] at the
    // end.
    QCOMPARE(s, (RecordingSample{expected[1], expected[2], expected[3], expected[4], expected[0]}));
}

void TestRecordingFile::byteWriterMatchesTheLineFormat_data() {
    QTest::addColumn<RecordingSample>("sample");
    QTest::newRow("example") << RecordingSample{1234, -56, 789, 0, 36672};
    QTest::newRow("extremes") << RecordingSample{-2147483647 - 1, 2147483647, -1, 1, 86399};
    QTest::newRow("midnight") << RecordingSample{0, 0, 0, 0, 0};
}

// Two writers must agree byte for byte: SampleLines::append, which adds to a byte array, and
// RecordingFormat::sampleLine, which returns text without a line end. A change to the line format
// has to be made in both.
void TestRecordingFile::byteWriterMatchesTheLineFormat() {
    QFETCH(RecordingSample, sample);
    QByteArray bytes;
    SampleLines::append(bytes, sample);
    QCOMPARE(bytes, RecordingFormat::sampleLine(sample).toLatin1() + "\r\n");
    RecordingSample back;
    // parseLine gets the line without its CR LF, and an empty result means that it found no
    // problem.
    QVERIFY(SampleLines::parseLine(bytes.chopped(2), back).isEmpty());
    QCOMPARE(back, sample);
}

// Composes a file in memory from a German header and five samples and parses it again. Notes must
// come back unchanged, while padding around the range is dropped and the whole buffer is replaced.
void TestRecordingFile::roundTripOfEveryField() {
    AppState app;
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    RecordingHeader h;
    h.title = app.T(166);
    h.start = QStringLiteral("31.12.2024 23:59:58");
    h.elapsed = QStringLiteral(" 00:00:04");
    h.operatorName = QStringLiteral("Jörg Ähre");
    // The dash here and the euro sign in the comment lie outside Latin-1, so a header written in
    // that encoding would not survive the trip.
    h.location = QStringLiteral("Halle\t3 – Süd");
    h.comment = QStringLiteral("Kabel nah; € 5");
    h.range = QStringLiteral("   200 nT");
    h.filter = app.T(19);
    // The header names the last index, not the count: 4 for five samples.
    h.lastIndex = 4;
    h.chartCapacity = 600;
    SampleBuffer samples;
    // The times run over midnight, from 86399 to 0, so the reader may not insist that they rise.
    const RecordingSample written[5] = {{1, 2, 3, 4, 86398},
                                        {-2147483647 - 1, 2147483647, 0, -7, 86399},
                                        {5, 6, 7, 8, 0},
                                        {9, 10, 11, 12, 1},
                                        {13, 14, 15, 16, 2}};
    for (int i = 0; i < 5; ++i)
        samples.set(i, written[i]);
    const QByteArray bytes =
        RecordingFile::compose(RecordingFormat::headerLines(app, h), samples, 5);

    SampleBuffer back;
    back.set(7, {1, 1, 1, 1, 1}); // reading clears the whole buffer
    const RecordingFileRead r = parseText(bytes, back);
    QVERIFY2(r.ok(), qPrintable(r.error ? r.error->text() : QString()));
    QVERIFY(r.headerRead);
    QCOMPARE(r.samples, 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(back.at(i), written[i]);
    QCOMPARE(back.at(7), RecordingSample{});
    QCOMPARE(r.header.title, h.title);
    QCOMPARE(r.header.start, h.start);
    QCOMPARE(r.header.elapsed, h.elapsed);
    QCOMPARE(r.header.operatorName, h.operatorName);
    // A TAB inside a note is kept: the value starts after the label's TAB.
    QCOMPARE(r.header.location, h.location);
    QCOMPARE(r.header.comment, h.comment);
    // The range was given with leading blanks and comes back without them, whereas `elapsed` above
    // keeps its leading blank.
    QCOMPARE(r.header.range, QStringLiteral("200 nT"));
    QCOMPARE(r.header.filter, QStringLiteral("Breitband"));
    QCOMPARE(r.header.lastIndex, 4);
    QCOMPARE(r.header.chartCapacity, 600);
    // The indexes are positions in fixed lists: 200 nT comes after 20000 and 2000, and broadband
    // after the three other filters. The chart capacity 600 is the third of 60, 300 and 600, which
    // fits interval 2.
    QCOMPARE(r.rangeIndex, 2);
    QCOMPARE(r.filterIndex, 3);
    QCOMPARE(r.intervalIndex, 2);
}

// Index -1 means that nothing matched. Each row also expects -1 from the search it is not about,
// so a range line may not select a filter, nor a filter line a range.
void TestRecordingFile::rangeAndFilterFound_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("filter");
    // The digits 200 begin 2000, and 2000 begins 20000. Matching the start of the number alone
    // would pick the wrong entry.
    QTest::newRow("2000 selects entry 1 only") << "Messbereich\t2000 nT" << 1 << -1;
    QTest::newRow("20000") << "Messbereich\t20000 nT" << 0 << -1;
    QTest::newRow("200") << "Messbereich\t200 nT" << 2 << -1;
    QTest::newRow("case ignored") << "MEASURING RANGE\t2000 NT" << 1 << -1;
    QTest::newRow("no range") << "Messbereich\t12 nT" << -1 << -1;
    QTest::newRow("BP") << "Messfilter\tBP 16.7 Hz" << -1 << 0;
    QTest::newRow("HP 50") << "Measuring filter\thp 50 hz" << -1 << 1;
    QTest::newRow("HP 2k") << "Messfilter\tHP 2 kHz" << -1 << 2;
    QTest::newRow("German") << "Messfilter\tBreitband" << -1 << 3;
    QTest::newRow("English") << "Measuring filter\tBroadband" << -1 << 3;
    QTest::newRow("French") << "Filtre de mesure\tLarge bande" << -1 << 3;
    QTest::newRow("Spanish") << "Filtro de medición\tBanda ancha" << -1 << 3;
    QTest::newRow("Italian") << "Filtro di misura\tBanda larga" << -1 << 3;
    QTest::newRow("unknown filter") << "Messfilter\tTiefpass" << -1 << -1;
}

void TestRecordingFile::rangeAndFilterFound() {
    QFETCH(QString, line);
    QFETCH(int, range);
    QFETCH(int, filter);
    QCOMPARE(RecordingFile::rangeIndexIn(line), range);
    QCOMPARE(RecordingFile::filterIndexIn(line, germanBroadband()), filter);
}

void TestRecordingFile::damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerRead");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("line"); // 0: no error
    QTest::addColumn<QString>("message");

    const auto file = [](const HeaderText& h, const QStringList& samples) {
        return crlf(headerText(h) + samples);
    };
    HeaderText twenty;
    twenty.last = QStringLiteral(" 19 ");
    QTest::newRow("intact") << file(twenty, sampleTexts(20)) << true << 20 << 0 << QString();
    QByteArray lf = file(twenty, sampleTexts(20));
    lf.replace("\r\n", "\n");
    QTest::newRow("LF line ends") << lf << true << 20 << 0 << QString();
    // A last index of -1 is valid and means no samples; lower values such as the -5 below are
    // refused.
    HeaderText empty;
    empty.last = QStringLiteral("-1 ");
    QTest::newRow("saved without samples") << file(empty, {}) << true << 0 << 0 << QString();

    QTest::newRow("empty file") << QByteArray() << false << 0 << 1 << "the file is empty";
    // The error points to the first line that is missing: 11 when the file stops after 10.
    QTest::newRow("ends in the header")
        << crlf(headerText().mid(0, 10)) << false << 0 << 11 << "ends after 10 lines";
    QByteArray binary(4096, '\0');
    QRandomGenerator random(42);
    for (char& c : binary)
        c = static_cast<char>(random.bounded(256));
    // Line -1 asks for an error without checking where it is, since random bytes have no
    // meaningful line.
    QTest::newRow("binary") << binary << false << 0 << -1 << "not a recording file";
    QStringList gridLike = headerText();
    gridLike[6] = QStringLiteral("Messbereich\t2000 nT");
    QTest::newRow("no separator line")
        << crlf(gridLike + sampleTexts(3)) << false << 0 << 7 << "not the separator line";
    HeaderText badIndex = twenty;
    badIndex.last = QStringLiteral(" abc ");
    QTest::newRow("index unreadable")
        << file(badIndex, sampleTexts(20)) << false << 0 << 12 << "cannot be read from";
    // This number is too long even for 64 bits and counts as unreadable. The 99999999999 further
    // down fits into 64 bits, so there the header is read and only the samples fall short.
    badIndex.last = QStringLiteral(" 99999999999999999999999 ");
    QTest::newRow("index huge") << file(badIndex, sampleTexts(20)) << false << 0 << 12
                                << "cannot be read from";
    badIndex.last = QStringLiteral("-5 ");
    QTest::newRow("index negative")
        << file(badIndex, sampleTexts(20)) << false << 0 << 12 << "-5, is negative";
    HeaderText badWidth = twenty;
    badWidth.capacity = QStringLiteral(" 45 ");
    QTest::newRow("chart width") << file(badWidth, sampleTexts(20)) << false << 0 << 13
                                 << "none of 60, 300 and 600";

    QTest::newRow("ends before the last sample") << file(twenty, sampleTexts(10)) << true << 10
                                                 << 26 << "ends after 10 samples; line 12 names 20";
    HeaderText far = twenty;
    far.last = QStringLiteral(" 200000 ");
    QTest::newRow("names far more samples")
        << file(far, sampleTexts(3)) << true << 3 << 19 << "ends after 3 samples";
    // Beyond 32 bits the count is told as the file names it, not as a clamped 2147483648.
    far.last = QStringLiteral(" 99999999999 ");
    QTest::newRow("names more samples than 32 bits count")
        << file(far, sampleTexts(3)) << true << 3 << 19
        << "ends after 3 samples; line 12 names 100000000000";
    QStringList badTime = sampleTexts(20);
    badTime[5].replace(0, 8, QStringLiteral("10:1x:00"));
    QTest::newRow("bad time") << file(twenty, badTime) << true << 5 << 21 << "not a time of day";
    QStringList badNumber = sampleTexts(20);
    // Offset 30 is column 31, inside the X field, which covers columns 29 to 42.
    badNumber[7].replace(30, 3, QStringLiteral("#!?"));
    QTest::newRow("bad number") << file(twenty, badNumber) << true << 7 << 23 << "X value";
    QByteArray torn = file(twenty, sampleTexts(20));
    torn.chop(5);
    QTest::newRow("torn last line") << torn << true << 19 << 35 << "the file ends within it";
    // The time is taken from the first 14 columns however long the line is, so the message quotes
    // 14 digits and not the whole megabyte.
    QStringList longLine = sampleTexts(20);
    longLine[2] = QString(1 << 20, QLatin1Char('7'));
    QTest::newRow("megabyte line")
        << file(twenty, longLine) << true << 2 << 18 << "time \"77777777777777\" is not";
    // Length alone is no fault: a header line of a megabyte must still be read, with all samples
    // after it.
    HeaderText longComment = twenty;
    longComment.comment = QString(1 << 20, QLatin1Char('c'));
    QTest::newRow("megabyte comment")
        << file(longComment, sampleTexts(20)) << true << 20 << 0 << QString();
    // Offset 20 in the line falls into the E field, which covers offsets 14 to 27. The NUL must be
    // treated as a bad character there, not as the end of the text.
    QByteArray nul = file(twenty, sampleTexts(20));
    nul[nul.indexOf("10:11:20") + 20] = '\0';
    QTest::newRow("NUL in a sample") << nul << true << 7 << 23 << "E value";
}

void TestRecordingFile::damagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerRead);
    QFETCH(int, samples);
    QFETCH(int, line);
    QFETCH(QString, message);
    SampleBuffer buffer;
    const RecordingSample marker{7, 7, 7, 7, 7};
    // No row has samples that reach the last slot, so the marker disappears only when the reader
    // clears the buffer.
    buffer.set(SampleBuffer::LastIndex, marker);
    const RecordingFileRead r = parseText(bytes, buffer);
    QCOMPARE(r.headerRead, headerRead);
    QCOMPARE(r.samples, samples);
    if (line == 0) {
        QVERIFY2(r.ok(), qPrintable(r.error->text()));
        return;
    }
    QVERIFY(!r.ok());
    if (line > 0)
        QCOMPARE(r.error->line, line);
    QCOMPARE(r.error->file, QStringLiteral("rec.txt"));
    QVERIFY2(r.error->text().contains(message), qPrintable(r.error->text()));
    // A file that is no recording leaves the buffer as it was.
    if (!headerRead)
        QCOMPARE(buffer.at(SampleBuffer::LastIndex), marker);
}

void TestRecordingFile::readInPieces() {
    QFETCH(QByteArray, bytes);
    readInPiecesAsWhole(bytes, PieceSizes);
}

void TestRecordingFile::largeFilesReadInPieces() {
    QFETCH(int, last);
    QFETCH(QString, edit);
    const QByteArray bytes = largeFile(last, edit);
    readInPiecesAsWhole(bytes, {81, 4096, PieceReader::DefaultPieceBytes});
}

void TestRecordingFile::randomDamageReadInPieces() {
    HeaderText h;
    h.last = QStringLiteral(" 49 ");
    const QByteArray intact = crlf(headerText(h) + sampleTexts(50));
    QRandomGenerator random(20261215);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = intact;
        // The replacement bytes are those that shape a line: CR, LF, a digit, a blank, a colon and
        // a letter. Changes of this kind move line ends and fields around, which is where the
        // borders of pieces matter.
        damage(bytes, random, 6, "\r\n9 :x");
        readInPiecesAsWhole(bytes, {1, 7, 64, 4096});
        // A failed check inside readInPiecesAsWhole returns from that function only. Without this
        // test the loop would go on and report further rounds after the first failure.
        if (QTest::currentTestFailed())
            return;
    }
}

// The buffer holds 120001 samples, with indexes 0 to 120000. The loop makes one line more than
// that, lets the time wrap after 86400 seconds, and stores the index in E so that each sample can
// be told apart.
void TestRecordingFile::moreSamplesThanARecordingHolds() {
    HeaderText h;
    QStringList lines;
    lines.reserve(SampleBuffer::Size + 1);
    for (int i = 0; i <= SampleBuffer::Size; ++i)
        lines << sampleText(QTime(0, 0).addSecs(i % 86400), i, 0, 0, 0);
    SampleBuffer buffer;

    // Names exactly as many samples as fit. The surplus line in the file is not asked for and
    // therefore no error.
    h.last = QStringLiteral(" 120000 ");
    RecordingFileRead r = parseText(crlf(headerText(h) + lines), buffer);
    QVERIFY(r.ok());
    QCOMPARE(r.samples, SampleBuffer::Size);
    QCOMPARE(buffer.at(SampleBuffer::LastIndex).E, SampleBuffer::LastIndex);

    h.last = QStringLiteral(" 120001 ");
    r = parseText(crlf(headerText(h) + lines), buffer);
    QCOMPARE(r.samples, SampleBuffer::Size);
    QCOMPARE(r.error->line, 12);
    QVERIFY2(r.error->message.contains("120002 samples, more than the 120001"),
             qPrintable(r.error->text()));
}

void TestRecordingFile::largeFiles_data() {
    // Files above a megabyte: every way a long file can end or break is found where it is.
    QTest::addColumn<int>("last");     // line 12
    QTest::addColumn<QString>("edit"); // what is done to the 20000 sample lines
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("line"); // 0: no error
    QTest::newRow("intact") << 19999 << "" << 20000 << 0;
    QTest::newRow("LF line ends") << 19999 << "lf" << 20000 << 0;
    QTest::newRow("decimals late") << 19999 << "decimals" << 20000 << 0;
    QTest::newRow("bad line early") << 19999 << "bad 100" << 100 << 116;
    QTest::newRow("bad line late") << 19999 << "bad 15000" << 15000 << 15016;
    QTest::newRow("torn last line") << 19999 << "torn" << 19999 << 20015;
    QTest::newRow("wants fewer, first half") << 9999 << "" << 10000 << 0;
    QTest::newRow("wants fewer, second half") << 14999 << "" << 15000 << 0;
    QTest::newRow("wants more") << 29999 << "" << 20000 << 20016;
}

void TestRecordingFile::largeFiles() {
    QFETCH(int, last);
    QFETCH(QString, edit);
    QFETCH(int, samples);
    QFETCH(int, line);
    const QByteArray bytes = largeFile(last, edit);
    // Makes sure that the files really exceed a megabyte; with smaller ones the rows would no
    // longer test what they are for.
    QVERIFY(bytes.size() > 1 << 20);
    SampleBuffer buffer;
    buffer.set(SampleBuffer::LastIndex, {9, 9, 9, 9, 9});
    const RecordingFileRead r = parseText(bytes, buffer);
    QCOMPARE(r.samples, samples);
    QCOMPARE(r.error ? r.error->line : 0, line);
    for (int i = 0; i < samples; ++i) {
        // Only odd lines of the "decimals" block differ, because their halves round up to the next
        // even number; for i = 12001 that is 13002.
        const int e =
            edit == "decimals" && i >= 12000 && i < 12100 && i % 2 == 1 ? 1001 + i : 1000 + i;
        if (buffer.at(i) != RecordingSample{e, -500 + 3 * i, 2 * i, -(i % 7), i % 86400})
            QFAIL(qPrintable(QStringLiteral("sample %1 differs").arg(i)));
    }
    // The slot after the last sample and the marked last slot must both be empty, so the buffer
    // was cleared and nothing was stored beyond the reported count.
    QCOMPARE(buffer.at(samples), RecordingSample{});
    QCOMPARE(buffer.at(SampleBuffer::LastIndex), RecordingSample{});
}

// Checks no particular result, only rules that hold for any input: the count stays within the
// buffer and within what the header names, an unread header means no samples, and an error has a
// line from 1 up and a message.
void TestRecordingFile::randomDamageNeverBreaksTheReader() {
    HeaderText h;
    h.last = QStringLiteral(" 299 ");
    const QByteArray intact = crlf(headerText(h) + sampleTexts(300));
    QRandomGenerator random(20240305);
    SampleBuffer buffer;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = intact;
        // With no bytes given, a changed byte may take any of the 256 values.
        damage(bytes, random, 8, {});
        const RecordingFileRead r = parseText(bytes, buffer);
        QVERIFY(r.samples >= 0 && r.samples <= SampleBuffer::Size);
        // The sum is made in 64 bits, since inserted nines can drive the last index up to the
        // largest 32-bit number, where adding 1 would overflow.
        if (r.headerRead)
            QVERIFY(r.samples <= qint64(r.header.lastIndex) + 1);
        else
            QCOMPARE(r.samples, 0);
        if (!r.ok())
            QVERIFY(r.error->line >= 1 && !r.error->message.isEmpty());
    }
}

// Covers both sources of a saved recording: the buffer files on disk with the current note put
// into the header, and the samples in memory when those files cannot be read.
void TestRecordingFile::bufferCopyTakesTheNote() {
    QTemporaryDir dir;
    BufferFiles files(dir.path());
    HeaderText h;
    h.operatorName = QStringLiteral("alt");
    h.last = QStringLiteral(" 2 ");
    QVERIFY(!writeFile(files.headerPath(), crlf(headerText(h))).isEmpty());
    // The data file starts with a line of column heads; the expected output has no extra line for
    // it between header and samples.
    QVERIFY(
        !writeFile(files.dataPath(), crlf(QStringList{columnHeads()} + sampleTexts(3))).isEmpty());
    RecordingNote note{QStringLiteral("Team A"), QStringLiteral("Halle 3"),
                       QStringLiteral("zwei\r\nZeilen"), QString()};
    QByteArray out;
    QVERIFY(!RecordingFile::composeFromBuffer(files, note, out));
    h.operatorName = QStringLiteral("Team A");
    h.location = QStringLiteral("Halle 3");
    // CR and LF each become a blank, hence the two blanks. A line end left in the note would add a
    // line to the header and shift all lines after it.
    h.comment = QStringLiteral("zwei  Zeilen");
    QCOMPARE(out, crlf(headerText(h) + sampleTexts(3)));

    // Without readable buffer files the recording is written from memory.
    QFile::remove(files.dataPath());
    QVERIFY(RecordingFile::composeFromBuffer(files, note, out).has_value());
    SampleBuffer samples;
    samples.set(0, {1, 2, 3, 4, 5});
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    // The missing data file is not reported as an error. The caller learns from `fromBuffer` being
    // false that the samples came from memory.
    const auto saved =
        RecordingFile::save(path, &files, note, headerText(h).mid(0, 15), samples, 1);
    QVERIFY(!saved.error);
    QVERIFY(!saved.fromBuffer);
    QCOMPARE(readBytes(path), crlf(headerText(h)) + "00:00:05       1             2             3 "
                                                    "            4 \r\n");
}

void TestRecordingFile::saveFailsWithoutTouchingTheOldFile() {
    QTemporaryDir dir;
    const QString good = writeFile(dir.filePath(QStringLiteral("good.txt")), "good\r\n");
    const QString notAFolder = writeFile(dir.filePath(QStringLiteral("afile")), "x");
    SampleBuffer samples;
    const RecordingNote note;
    // Neither target can be written: the first treats a plain file as a folder, the second is
    // itself a folder. The error must name the path in the platform's own notation.
    for (const QString& path : {notAFolder + QStringLiteral("/x.txt"), dir.path()}) {
        const auto saved = RecordingFile::save(path, nullptr, note, headerText(), samples, 1);
        QVERIFY(saved.error.has_value());
        QVERIFY2(saved.error->text().contains(QDir::toNativeSeparators(path)),
                 qPrintable(saved.error->text()));
    }
    {
        // A full disk while the saved file replaces the good one.
        const SimulatedFreeSpace full(10);
        const auto saved = RecordingFile::save(good, nullptr, note, headerText(), samples, 1);
        QVERIFY(saved.error.has_value());
        QCOMPARE(saved.error->file, QDir::toNativeSeparators(good));
        QVERIFY2(test::saysNoSpaceLeft(saved.error->message), qPrintable(saved.error->text()));
    }
    // The old contents must survive the failed save, so the new text may not be written straight
    // over them.
    QCOMPARE(readBytes(good), QByteArray("good\r\n"));
    // The two files are good.txt and afile. A temporary file with a visible name left behind by a
    // failed save would be a third.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// Returns the result of qExec, which is 0 when every test passed.
int runRecordingFileTests(int argc, char** argv) {
    TestRecordingFile t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingFile.moc"
