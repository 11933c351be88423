/*
 * Checks the recording commands of orma-tool (info, CSV, statistics and report) together with how
 * the tool refuses targets and reports failed output. Most tests call a command function in this
 * process and catch its output in strings. The others start the built program, where the exit
 * code, standard output and pipes themselves are in question. Many share a four-sample recording
 * that runs over midnight, so dates, hours and the night are covered by a few known values. Exit
 * code 0 means done, 1 a file or an output that failed, and 2 wrong usage.
 */
#include "NonRegularFiles.h"
#include "PythonCsv.h"
#include "RecordingFileSupport.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "common/FileKind.h"
#include "grid/GridFile.h"
#include "recording/RecordingEvents.h"
#include "tool/RecordingCommands.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

using namespace orma;
using namespace orma::test;

namespace {

// What a command called in this process returned and wrote, with standard output and standard
// error kept apart.
struct Run {
    int code = 0;
    QString out;
    QString err;
};

Run run(int (*command)(const QStringList&, QTextStream&, QTextStream&), const QStringList& args) {
    Run r;
    // Both streams write into the strings of r, so r has to be declared before them.
    QTextStream out(&r.out), err(&r.err);
    r.code = command(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// Four samples over midnight.
QByteArray overMidnight() {
    // The header gives the date of the start only. The third sample, at 00:00:00, already belongs
    // to 01.01.2025, which readers must work out from the times. The last index is 3, as samples
    // count from 0.
    HeaderText h;
    h.start = QStringLiteral("31.12.2024 23:59:58");
    h.last = QStringLiteral(" 3 ");
    h.filter = QStringLiteral("Broadband");
    return crlf(headerText(h) + sampleTexts(4, QTime(23, 59, 58)));
}

QByteArray damaged() {
    QByteArray bytes = overMidnight();
    // The last match, so that an equal text in the header could not be hit instead. It is the time
    // of the third sample, as the fourth is 00:00:01.
    const qsizetype at = bytes.lastIndexOf("00:00:00");
    // Eight bytes replace eight, so only the time is damaged and the line keeps its length.
    bytes.replace(at, 8, "00:0x:00");
    return bytes;
}

// A grid file with all nine points, as grid-map needs.
QString writeGrid(const QString& path) {
    GridFileContent grid;
    grid.note = {"05.03.2024 11:00:00", "Büro 2", "Jörg", "Schreibtisch"};
    grid.rangeText = "2000 nT";
    grid.filterText = "Breitband";
    // Points are numbered from 1. The first value runs from 101 to 109, so no two points are
    // alike.
    for (int k = 1; k <= 9; ++k)
        grid.values.setPoint(k, {QString::number(100 + k), "1", "2", "3"});
    grid.settings.range = 1;
    grid.settings.letter = QLatin1Char('G');
    // The file is written with texts looked up by number in app, so the language has to be
    // activated before the call.
    AppState app;
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    // A failed write gives an empty path, which the callers check before they use it.
    if (GridFile::write(path, grid, [&app](int n) { return app.T(n); }))
        return {};
    return path;
}

// Where the program's standard output goes: an ordinary pipe, a device that refuses every write as
// full, or a pipe without a reader.
enum class Stdout { Pipe, DevFull, ClosedPipe };

// How the started program ended. The defaults, code -1 and not finished, are also what a caller
// gets when the pipe could not be made, so that case cannot pass for a success.
struct Ran {
    int code = -1;
    bool finished = false;
    bool crashed = false;
    QByteArray err;
};

// orma-tool as a user runs it. A closed pipe is one whose reader has gone before the tool
// writes, with SIGPIPE ignored as a shell or a service may leave it: every write fails EPIPE.
Ran runTool(const QStringList& args, Stdout output = Stdout::Pipe) {
    QProcess p;
    int pipeEnds[2] = {-1, -1};
    if (output == Stdout::DevFull)
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
    if (output == Stdout::ClosedPipe) {
        if (::pipe(pipeEnds) != 0)
            return {};
        ::close(pipeEnds[0]);
        // Copied into an int of its own, so that the function run in the child holds a plain
        // number and no reference to this frame.
        const int writeEnd = pipeEnds[1];
        // Runs in the child between fork and exec, after QProcess has set up its own channels, so
        // the dup2 has the last word on standard output. An ignored signal stays ignored through
        // exec, which is why SIGPIPE can be set here for the program to come.
        p.setChildProcessModifier([writeEnd] {
            ::signal(SIGPIPE, SIG_IGN);
            ::dup2(writeEnd, STDOUT_FILENO);
        });
    }
    p.start(QStringLiteral(ORMA_TOOL_PATH), args);
    Ran r;
    // The limit turns a tool that waits for ever, for instance on a pipe nobody reads, into a
    // failed test instead of a hanging one.
    r.finished = p.waitForFinished(20000);
    if (!r.finished) {
        // A killed program still has to be waited for, or QProcess would be destroyed while it
        // runs.
        p.kill();
        p.waitForFinished();
    }
    // This process's own copy of the write end. The child had its duplicate, and without the close
    // each such run would leave a descriptor open.
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    // A program ended by a signal counts as crashed, and its exit code then means nothing. Callers
    // look at this before they compare the code.
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.code = p.exitCode();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestRecordingTool : public QObject {
    Q_OBJECT

private slots:
    void info();
    void csv_data();
    void csv();
    void csvWithTheEventsBeside();
    void csvKeepsFormulaLikeEventsAsText();
    void csvStartDateOnAnyComputer_data();
    void csvStartDateOnAnyComputer();
    void damagedFile_data();
    void damagedFile();
    void statsJson();
    void statsByClassHourAndNight_data();
    void statsByClassHourAndNight();
    void statsTablesByClassHourAndNight();
    void meanIsRoundedOnceForEveryOutput();
    void wrongUsage_data();
    void wrongUsage();
    void theProgram();
    void reportIsReadableText();
    void outputNeverReplacesWhatIsThere_data();
    void outputNeverReplacesWhatIsThere();
    void standardOutputFailuresFail_data();
    void standardOutputFailuresFail();
};

void TestRecordingTool::info() {
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    const Run r = run(&RecordingCommands::info, {file});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // The path is printed with the system's separators, so the expected text is converted the same
    // way.
    QCOMPARE(lines.value(0), "File:        " + QDir::toNativeSeparators(file));
    QVERIFY(lines.contains("Start:       31.12.2024 23:59:58"));
    QVERIFY(lines.contains("Operator:    Jörg"));
    QVERIFY(lines.contains("Location:    Halle 3"));
    QVERIFY(lines.contains("Comment:     Trafo Süd"));
    QVERIFY(lines.contains("Range:       2000 nT"));
    QVERIFY(lines.contains("Filter:      Broadband"));
    QVERIFY(lines.contains("Chart width: 60 samples"));
    // The times are those of the first and the last sample, so the second is smaller than the
    // first when a recording passes midnight.
    QVERIFY(lines.contains("Samples:     4 (23:59:58 to 00:00:01)"));
    // E 1000..1003, X -500..-491, Y 0..6, Z 0..-3
    QVERIFY(lines.contains("E [nT]          1000        1003        1001.5"));
    // The mean of -500, -497, -494 and -491 is -1982 / 4 = -495.5.
    QVERIFY(lines.contains("X [nT]          -500        -491        -495.5"));
    QVERIFY(lines.contains("Y [nT]             0           6           3.0"));
    // Z falls from 0 to -3, so the minimum printed first is the value of the last sample, not of
    // the first.
    QVERIFY(lines.contains("Z [nT]            -3           0          -1.5"));
}

void TestRecordingTool::csv_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<bool>("toFile");
    // The test program runs with a German locale: a decimal comma asks for ";".
    QTest::newRow("standard output") << QStringList{} << QByteArray(";") << false;
    QTest::newRow("comma") << QStringList{"--separator", ","} << QByteArray(",") << false;
    QTest::newRow("to a file") << QStringList{"--separator", ";"} << QByteArray(";") << true;
}

void TestRecordingTool::csv() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, separator);
    QFETCH(bool, toFile);
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    const QString out = dir.filePath("rec.csv");
    QStringList args{file};
    args << options;
    if (toFile)
        args << "-o" << out;
    // The same recording goes to standard output or to a file, and the bytes must be the same
    // either way.
    const Run r = run(&RecordingCommands::csv, args);
    QCOMPARE(r.code, 0);
    // The byte order mark stands in a literal of its own: directly after \xBF the D of "Datum"
    // would be read as a further hex digit. The date in the rows moves on at midnight although the
    // header names only 31.12.2024.
    QByteArray expected = "\xEF\xBB\xBF"
                          "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT]\r\n"
                          "2024-12-31 23:59:58;1000;-500;0;0\r\n"
                          "2024-12-31 23:59:59;1001;-497;2;-1\r\n"
                          "2025-01-01 00:00:00;1002;-494;4;-2\r\n"
                          "2025-01-01 00:00:01;1003;-491;6;-3\r\n";
    // Works because no head and no value in the expected text holds a semicolon of its own.
    expected.replace(';', separator);
    if (toFile) {
        QCOMPARE(readBytes(out), expected);
        // With -o the data goes to the file and the count to standard error, so standard output
        // stays empty.
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("4 samples"));
    } else {
        // Without -o standard output carries the CSV and nothing else: a message mixed in would
        // spoil the data for whatever reads it.
        QCOMPARE(r.out.toUtf8(), expected);
        QVERIFY(r.err.isEmpty());
    }
}

// The events beside the recording fill a sixth column; a damaged event file is refused, as a
// CSV without its events would pass for the whole survey.
void TestRecordingTool::csvWithTheEventsBeside() {
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    QFile events(file + ".events");
    QVERIFY(events.open(QIODevice::WriteOnly));
    // Two events at sample 1 and one at sample 3. The single byte \xFC has to come out as the
    // UTF-8 form of the same letter.
    events.write("1\tZug\r\n1\tHeizung an\r\n3\tT\xFCr zu\r\n"); // Windows-1252
    events.close();
    const Run r = run(&RecordingCommands::csv, {file, "--separator", ";"});
    QCOMPARE(r.code, 0);
    // Events of the same second share one cell, joined by " / ". A row without an event still ends
    // in a separator, so each row has six fields.
    QCOMPARE(r.out.toUtf8(), QByteArray("\xEF\xBB\xBF"
                                        "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT];"
                                        "Ereignisse\r\n"
                                        "2024-12-31 23:59:58;1000;-500;0;0;\r\n"
                                        "2024-12-31 23:59:59;1001;-497;2;-1;Zug / Heizung an\r\n"
                                        "2025-01-01 00:00:00;1002;-494;4;-2;\r\n"
                                        "2025-01-01 00:00:01;1003;-491;6;-3;Tür zu\r\n"));

    QVERIFY(events.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The recording has samples 0 to 3, so an event at sample 9 cannot belong to it.
    events.write("9\tlater than the recording\r\n");
    events.close();
    const Run damaged = run(&RecordingCommands::csv, {file});
    QCOMPARE(damaged.code, 1);
    // The message names the event file and its line, not the recording, which is in order.
    QVERIFY2(damaged.err.contains("rec.txt.events, line 1"), qPrintable(damaged.err));
}

// The tool writes through the window's composer: an event a spreadsheet would run is text.
void TestRecordingTool::csvKeepsFormulaLikeEventsAsText() {
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    // The first event begins with = and contains quotation marks, the second begins with @ and
    // contains none, so quoting and the leading apostrophe are checked apart.
    writeFile(file + ".events", "1\t=HYPERLINK(\"http://x.example\";\"Zug\")\r\n"
                                "3\t@SUM(A1)\r\n");
    const QString out = dir.filePath("rec.csv");
    const Run r = run(&RecordingCommands::csv, {file, "-o", out, "--separator", ","});
    QCOMPARE(r.code, 0);
    const QByteArray csv = readBytes(out);
    // Two steps are visible here: the apostrophe in front makes the cell text, then the quotation
    // marks inside are doubled and the whole cell is quoted.
    QVERIFY2(csv.contains("2024-12-31 23:59:59,1001,-497,2,-1,"
                          "\"'=HYPERLINK(\"\"http://x.example\"\";\"\"Zug\"\")\"\r\n"),
             csv.constData());
    // Without a quotation mark or separator inside, the cell gets the apostrophe and no quotes.
    QVERIFY2(csv.endsWith("2025-01-01 00:00:01,1003,-491,6,-3,'@SUM(A1)\r\n"), csv.constData());
    // Reads the bytes back with a CSV parser that is not the program's own. The checks above have
    // run by then, so a computer without python3 skips this part alone.
    const auto rows = readCsvWithPython(csv, ',');
    if (!rows)
        QSKIP("python3 is not installed");
    QCOMPARE(rows->size(), 5);
    // Row 0 holds the heads, so sample 1 is row 2. The doubled quotation marks are single again,
    // and the apostrophe is part of the text.
    QCOMPARE(rows->at(2).last(), QStringLiteral("'=HYPERLINK(\"http://x.example\";\"Zug\")"));
    QCOMPARE(rows->at(4).last(), QStringLiteral("'@SUM(A1)"));
}

void TestRecordingTool::csvStartDateOnAnyComputer_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("firstRow"); // empty: refused
    // Each start is tried under four locales with the same expected result: how a date is read
    // must depend on the file and the options, not on the computer.
    for (const char* locale : {"de_DE", "en_GB", "en_US", "C"}) {
        // There is no month 15, so this date reads one way only. 11 PM must become hour 23.
        QTest::addRow("US start, %s", locale) << locale << "3/15/2024 11:59:58 PM" << QStringList{}
                                              << QByteArray("2024-03-15 23:59:58");
        // The date with dots is read day first, although 05 and 03 could both be a month.
        QTest::addRow("German start, %s", locale)
            << locale << "05.03.2024 23:59:58" << QStringList{}
            << QByteArray("2024-03-05 23:59:58");
        QTest::addRow("C locale's start, %s", locale)
            << locale << "5 Mar 2024 23:59:58" << QStringList{}
            << QByteArray("2024-03-05 23:59:58");
        // 3 and 5 can each be the month and nothing says which, so the command has to refuse the
        // file and not guess.
        QTest::addRow("day and month swappable, %s", locale)
            << locale << "3/5/2024 23:59:58" << QStringList{} << QByteArray();
        QTest::addRow("swappable, month first, %s", locale)
            << locale << "3/5/2024 23:59:58" << QStringList{"--date-order", "mdy"}
            << QByteArray("2024-03-05 23:59:58");
        // The same text as in the row before gives 3 May here and 5 March there: the option alone
        // decides.
        QTest::addRow("swappable, day first, %s", locale)
            << locale << "3/5/2024 23:59:58" << QStringList{"--date-order", "dmy"}
            << QByteArray("2024-05-03 23:59:58");
        // An order changes nothing where the date reads one way only.
        QTest::addRow("German start, month first asked, %s", locale)
            << locale << "05.03.2024 23:59:58" << QStringList{"--date-order", "mdy"}
            << QByteArray("2024-03-05 23:59:58");
    }
}

void TestRecordingTool::csvStartDateOnAnyComputer() {
    QFETCH(QString, locale);
    QFETCH(QString, start);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, firstRow);
    HeaderText h;
    h.start = start;
    h.last = QStringLiteral(" 3 ");
    QTemporaryDir dir;
    const QString file =
        writeFile(dir.filePath("rec.txt"), crlf(headerText(h) + sampleTexts(4, QTime(23, 59, 58))));
    const QString out = dir.filePath("rec.csv");
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const Run r =
        run(&RecordingCommands::csv, QStringList{file, "-o", out, "--separator", ","} + options);
    // Restored before the first check: a failing QCOMPARE leaves the function at once and would
    // hand the changed locale on to the tests that follow.
    QLocale::setDefault(before);
    if (firstRow.isEmpty()) {
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(file) +
                                ", line 2: the start of the recording, \"3/5/2024 23:59:58\", "
                                "can be read as 2024-05-03 or 2024-03-05; give --date-order dmy "
                                "or --date-order mdy to say which"),
                 qPrintable(r.err));
        // The start is settled before any output is opened, so a refusal leaves no file behind.
        QVERIFY(!QFileInfo::exists(out));
    } else {
        QCOMPARE(r.code, 0);
        // Row 1 is the first sample, after the heads. Its first 19 characters are the date and
        // time, as in "2024-03-15 23:59:58".
        QCOMPARE(readBytes(out).split('\n').value(1).left(19), firstRow);
    }
}

// E sums to 147309 over 20 samples, 7365.45 exactly; X is its negative. Every command prints
// the same tenth, rounded half away from zero.
void TestRecordingTool::meanIsRoundedOnceForEveryOutput() {
    QStringList lines;
    for (int i = 0; i < 20; ++i) {
        // 19 times 7365 plus 7374 is 147309. The mean lies exactly between two tenths, and 7365.45
        // has no exact binary form, so formatting the double in each output could round it
        // differently from one to the next.
        const int e = i == 19 ? 7374 : 7365;
        lines << sampleText(QTime(10, 0).addSecs(i), e, -e, 0, 0);
    }
    HeaderText h;
    h.last = QStringLiteral(" 19 ");
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), crlf(headerText(h) + lines));
    const Run info = run(&RecordingCommands::info, {file});
    const Run table = run(&RecordingCommands::stats, {file});
    const Run json = run(&RecordingCommands::stats, {file, "--json"});
    for (const Run& r : {info, table, json})
        QCOMPARE(r.code, 0);
    // Finds the first line with this head and splits it at its blanks. "E [nT]" itself gives
    // fields 0 and 1, then follow minimum, maximum and mean, so the mean is field 4. Without such
    // a line the list is empty, and value(4) gives an empty string that fails the comparison.
    const auto row = [](const Run& r, const QString& head) {
        for (const QString& line : r.out.split(QLatin1Char('\n')))
            if (line.startsWith(head))
                return line.simplified().split(QLatin1Char(' '));
        return QStringList();
    };
    QCOMPARE(row(info, "E [nT]").value(4), QString("7365.5"));
    // The negative mean goes to -7365.5 and not to -7365.4: half is rounded away from zero, not
    // upwards.
    QCOMPARE(row(info, "X [nT]").value(4), QString("-7365.5"));
    QCOMPARE(row(table, "E [nT]").value(4), QString("7365.5"));
    QCOMPARE(row(table, "X [nT]").value(4), QString("-7365.5"));
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(o["E"].toObject()["mean"].toDouble(), 7365.5);
    QCOMPARE(o["X"].toObject()["mean"].toDouble(), -7365.5);
    // QCOMPARE allows doubles a small difference, so the printed digits are checked as text as
    // well.
    QVERIFY2(json.out.contains("\"mean\": 7365.5,"), qPrintable(json.out));
}

void TestRecordingTool::damagedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad time") << damaged() << ", line 18: the time \"00:0x:00\"";
    QTest::newRow("not a recording") << QByteArray("hello\r\n") << ", line 2: not a recording";
    // Empty bytes tell the test to create no file at all.
    QTest::newRow("missing") << QByteArray() << ": file not found";
}

void TestRecordingTool::damagedFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file =
        bytes.isEmpty() ? dir.filePath("fehlt.txt") : writeFile(dir.filePath("kaputt.txt"), bytes);
    const QString out = dir.filePath("kaputt.csv");
    // CSV is asked for twice, into a file and to standard output, as either could let rows out
    // before the damage is reached.
    for (const Run& r :
         {run(&RecordingCommands::info, {file}), run(&RecordingCommands::csv, {file, "-o", out}),
          run(&RecordingCommands::csv, {file})}) {
        QCOMPARE(r.code, 1);
        // Two good samples come before the damaged one. None of them may be printed, so the
        // recording has to be read to its end first.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(file) + message), qPrintable(r.err));
    }
    // No CSV of part of a recording.
    QVERIFY(!QFileInfo::exists(out));
}

void TestRecordingTool::statsJson() {
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    // E 1000..1003 over midnight: 3 s; above 1001 strictly: 1002 and 1003.
    Run r = run(&RecordingCommands::stats, {file, "--json", "--limit", "1001"});
    QCOMPARE(r.code, 0);
    QJsonParseError parsed;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &parsed).object();
    QCOMPARE(parsed.error, QJsonParseError::NoError);
    QCOMPARE(o["samples"].toInt(), 4);
    // From the first sample to the last, so one less than the number of samples.
    QCOMPARE(o["seconds"].toInt(), 3);
    QCOMPARE(o["limit_nT"].toDouble(), 1001.0);
    const QJsonObject e = o["E"].toObject();
    QCOMPARE(e["min"].toDouble(), 1000.0);
    QCOMPARE(e["max"].toDouble(), 1003.0);
    QCOMPARE(e["mean"].toDouble(), 1001.5);
    // With an even count the median is the mean of the two in the middle, here 1001 and 1002.
    QCOMPARE(e["median"].toDouble(), 1001.5);
    // A value that was measured, not one in between: 0.95 times 4 is 3.8, rounded up to the fourth
    // smallest.
    QCOMPARE(e["p95"].toDouble(), 1003.0);
    QCOMPARE(o["X"].toObject()["min"].toDouble(), -500.0);
    // Each sample stands for one second, and 1001 itself is not above 1001. That leaves two of
    // four, a share of 0.5.
    QCOMPARE(o["E_seconds_above_limit"].toDouble(), 2.0);
    QCOMPARE(o["E_share_above_limit"].toDouble(), 0.5);
    // Asked of the text, because a QJsonObject sorts its keys and has lost the order they were
    // written in.
    QVERIFY(r.out.indexOf("\"samples\"") < r.out.indexOf("\"E\""));

    r = run(&RecordingCommands::stats, {file, "--json"});
    const QJsonObject none = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // isNull is false for a key that is absent, so this also proves that the key is still written
    // when no limit was given.
    QVERIFY(none["limit_nT"].isNull());
    QVERIFY(none["E_seconds_above_limit"].isNull());
    QVERIFY(none["E_share_above_limit"].isNull());

    r = run(&RecordingCommands::stats, {file, "--limit", "1001"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains("E above the limit: 2 s (50.0 % of the samples)"));
}

// The figures by class, hour and night follow today's keys, which stay as they were.
void TestRecordingTool::statsByClassHourAndNight_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("gaps");
    QTest::addColumn<QStringList>("options");
    // The expected line is head followed by tail: first the keys that were there before, then
    // classes, hours, night and day.
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    // A part of the day without samples keeps its keys and has null for the figures, as 0 would
    // look like a measurement.
    const QString nullE = "{\"min\": null, \"max\": null, \"mean\": null, \"median\": null, "
                          "\"p95\": null}";
    // E 1000 .. 1003 from 23:59:58: two seconds in the hour 23, two in 00, all in the night.
    const QString midnightHead =
        "{\"samples\": 4, \"seconds\": 3, \"limit_nT\": %1, "
        "\"E\": {\"min\": 1000, \"max\": 1003, \"mean\": 1001.5, \"median\": 1001.5, "
        "\"p95\": 1003}, "
        "\"X\": {\"min\": -500, \"max\": -491, \"mean\": -495.5, \"median\": -495.5, "
        "\"p95\": -491}, "
        "\"Y\": {\"min\": 0, \"max\": 6, \"mean\": 3, \"median\": 3, \"p95\": 6}, "
        "\"Z\": {\"min\": -3, \"max\": 0, \"mean\": -1.5, \"median\": -1.5, \"p95\": 0}, "
        "\"E_seconds_above_limit\": %2, \"E_share_above_limit\": %3, "
        "\"filled_seconds\": 0, \"filled_left_out\": false";
    // The hours follow the recording and not the number, so 23 comes before 00.
    const QString midnightHours =
        "\"hours\": [{\"hour\": \"23\", \"samples\": 2, \"mean\": 1000.5, \"p95\": 1001, "
        "\"max\": 1001}, {\"hour\": \"00\", \"samples\": 2, \"mean\": 1002.5, \"p95\": 1003, "
        "\"max\": 1003}]";
    // The night runs over midnight, from 22:00 to 06:00, and so holds the samples on both sides of
    // it. The time above the limit is filled in by each row.
    const QString wholeNight =
        "{\"from\": \"22:00\", \"to\": \"06:00\", \"samples\": 4, \"E\": {\"min\": 1000, "
        "\"max\": 1003, \"mean\": 1001.5, \"median\": 1001.5, \"p95\": 1003}, "
        "\"seconds_above_limit\": %1}";

    // No --limit is given, so the set supplies 20 nT. All four values are above 500 and count in
    // that class alone: a sample belongs to the highest class it reaches, and the shares add up to
    // 1.
    QTest::newRow("building biology")
        << overMidnight() << QByteArray() << QStringList{"--limits", "bio"}
        << midnightHead.arg("20", "4", "1")
        << ", \"classes\": [{\"name\": \"no anomaly\", \"above_nT\": 0, \"seconds\": 0, "
           "\"share\": 0}, {\"name\": \"weak anomaly\", \"above_nT\": 20, \"seconds\": 0, "
           "\"share\": 0}, {\"name\": \"strong anomaly\", \"above_nT\": 100, \"seconds\": 0, "
           "\"share\": 0}, {\"name\": \"extreme anomaly\", \"above_nT\": 500, \"seconds\": 4, "
           "\"share\": 1}], " +
               midnightHours + ", \"night\": " + wholeNight.arg("4") +
               ", \"day\": {\"from\": \"06:00\", \"to\": \"22:00\", \"samples\": 0, \"E\": " +
               nullE + ", \"seconds_above_limit\": 0}}";
    // --limit decides what the time above counts against; the set still gives the classes.
    QTest::newRow("a limit of its own beside the set")
        << overMidnight() << QByteArray() << QStringList{"--limit", "1001", "--limits", "EPI"}
        << midnightHead.arg("1001", "2", "0.5")
        << ", \"classes\": [{\"name\": \"below 300 nT (Epidemiology)\", \"above_nT\": 0, "
           "\"seconds\": 0, \"share\": 0}, {\"name\": \"above 300 nT (Epidemiology)\", "
           "\"above_nT\": 300, \"seconds\": 0, \"share\": 0}, {\"name\": \"above 400 nT "
           "(Epidemiology)\", \"above_nT\": 400, \"seconds\": 4, \"share\": 1}], " +
               midnightHours + ", \"night\": " + wholeNight.arg("2") +
               ", \"day\": {\"from\": \"06:00\", \"to\": \"22:00\", \"samples\": 0, \"E\": " +
               nullE + ", \"seconds_above_limit\": 0}}";
    // Of the four samples 00:00:00 and 00:00:01 fall into the night. The day is the rest of the
    // clock, from 00:01 round to 00:00, and gets the two before midnight. With no set the class
    // list is empty, and with no limit the times above it are null.
    QTest::newRow("a night of one minute")
        << overMidnight() << QByteArray() << QStringList{"--night", "00:00-00:01"}
        << midnightHead.arg("null", "null", "null")
        << ", \"classes\": [], " + midnightHours +
               ", \"night\": {\"from\": \"00:00\", \"to\": \"00:01\", \"samples\": 2, \"E\": "
               "{\"min\": 1002, \"max\": 1003, \"mean\": 1002.5, \"median\": 1002.5, "
               "\"p95\": 1003}, \"seconds_above_limit\": null}, \"day\": {\"from\": \"00:01\", "
               "\"to\": \"00:00\", \"samples\": 2, \"E\": {\"min\": 1000, \"max\": 1001, "
               "\"mean\": 1000.5, \"median\": 1000.5, \"p95\": 1001}, "
               "\"seconds_above_limit\": null}}";

    // 10:11:13 to 10:11:17, E 10, 20, 20, 20, 50 with the middle three filled.
    HeaderText h;
    h.last = QStringLiteral(" 4 ");
    QStringList lines = headerText(h);
    // Chosen so that the filled values show: with all five the mean would be 24 and the median 20,
    // without the middle three both are 30.
    const int e[5] = {10, 20, 20, 20, 50};
    for (int i = 0; i < 5; ++i)
        lines << sampleText(QTime(10, 11, 13).addSecs(i), e[i], 0, 0, 0);
    // Leaving seconds out lowers the number of samples to 2, but the recording still lasts 4
    // seconds from first to last.
    const QString filledHead =
        "{\"samples\": 2, \"seconds\": 4, \"limit_nT\": 1000, "
        "\"E\": {\"min\": 10, \"max\": 50, \"mean\": 30, \"median\": 30, \"p95\": 50}, "
        "\"X\": {\"min\": 0, \"max\": 0, \"mean\": 0, \"median\": 0, \"p95\": 0}, "
        "\"Y\": {\"min\": 0, \"max\": 0, \"mean\": 0, \"median\": 0, \"p95\": 0}, "
        "\"Z\": {\"min\": 0, \"max\": 0, \"mean\": 0, \"median\": 0, \"p95\": 0}, "
        "\"E_seconds_above_limit\": 0, \"E_share_above_limit\": 0, "
        "\"filled_seconds\": 3, \"filled_left_out\": true";
    // The sidecar marks samples 1 to 3. Without --limit, the 1000 nT in the head come from the
    // set.
    QTest::newRow("daytime, filled seconds left out")
        << crlf(lines) << QByteArray("1\t3\r\n")
        << QStringList{"--limits", "swiss", "--without-filled"} << filledHead
        << ", \"classes\": [{\"name\": \"below 1000 nT (Switzerland, ONIR)\", \"above_nT\": 0, "
           "\"seconds\": 2, \"share\": 1}, {\"name\": \"above 1000 nT (Switzerland, ONIR)\", "
           "\"above_nT\": 1000, \"seconds\": 0, \"share\": 0}], \"hours\": [{\"hour\": \"10\", "
           "\"samples\": 2, \"mean\": 30, \"p95\": 50, \"max\": 50}], \"night\": {\"from\": "
           "\"22:00\", \"to\": \"06:00\", \"samples\": 0, \"E\": " +
               nullE +
               ", \"seconds_above_limit\": 0}, \"day\": {\"from\": \"06:00\", \"to\": \"22:00\", "
               "\"samples\": 2, \"E\": {\"min\": 10, \"max\": 50, \"mean\": 30, \"median\": 30, "
               "\"p95\": 50}, \"seconds_above_limit\": 0}}";
}

void TestRecordingTool::statsByClassHourAndNight() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, gaps);
    QFETCH(QStringList, options);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), bytes);
    // A row without gaps gets no sidecar, and its expected text then has filled_seconds 0.
    if (!gaps.isEmpty())
        writeFile(file + ".gaps", gaps);
    const Run r = run(&RecordingCommands::stats, QStringList{file, "--json"} + options);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // Compared as a whole, so key order, spacing and number format are all fixed for programs that
    // read this output.
    QCOMPARE(r.out, head + tail + "\n");
    // The comparison alone would also accept an expected text that is not valid JSON, hence the
    // parsing.
    QJsonParseError parsed;
    QJsonDocument::fromJson(r.out.toUtf8(), &parsed);
    QCOMPARE(parsed.error, QJsonParseError::NoError);
}

// The text gives the same figures as tables: classes with their time, hour by hour, the night
// and the day.
void TestRecordingTool::statsTablesByClassHourAndNight() {
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    Run r = run(&RecordingCommands::stats, {file, "--limits", "bio"});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // contains on a list of lines asks for a whole equal line, so the column widths are checked
    // together with the values.
    QVERIFY2(lines.contains("Class            Above [nT]        Time     Share"),
             qPrintable(r.out));
    QVERIFY(lines.contains("no anomaly                0     0:00:00     0.0 %"));
    // Four samples are shown as 0:00:04: the table counts each sample as one second, though first
    // and last are three seconds apart.
    QVERIFY(lines.contains("extreme anomaly         500     0:00:04   100.0 %"));
    QVERIFY(lines.contains("Hour         Samples        Mean         P95         Max"));
    QVERIFY(lines.contains("23                 2      1000.5        1001        1001"));
    QVERIFY(lines.contains("00                 2      1002.5        1003        1003"));
    QVERIFY(lines.contains("Night 22:00-06:00: 4 samples"));
    // The tables for night and day have five figures: minimum, maximum, mean, median and 95th
    // percentile.
    QVERIFY(lines.contains("E [nT]          1000        1003      1001.5      1001.5        1003"));
    QVERIFY(lines.contains("E above the limit: 4 s (0:00:04)"));
    // A part of the day with no samples is still named, so a reader sees that nothing was measured
    // then.
    QVERIFY(lines.contains("Day 06:00-22:00: 0 samples"));
    // Today's figures come first, as they were.
    QVERIFY(r.out.startsWith("Samples:     4\nSeconds:     3\nLimit:       20 nT\n"));
    QVERIFY(r.out.indexOf("E above the limit: 4 s (100.0 % of the samples)") <
            r.out.indexOf("Class "));

    // Without a set there is no class table, and without a limit no time above.
    r = run(&RecordingCommands::stats, {file});
    // The hours need neither a set nor a limit, so theirs is the table that stays.
    QVERIFY(!r.out.contains("Class "));
    QVERIFY(!r.out.contains("E above the limit"));
    QVERIFY(r.out.contains("Hour "));
}

// The file name "a" names nothing that a test creates. These rows still expect exit code 2 and not
// 1, so the arguments have to be judged before the file is opened.
void TestRecordingTool::wrongUsage_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("info without file") << "info" << QStringList{};
    QTest::newRow("info with two files") << "info" << QStringList{"a", "b"};
    QTest::newRow("csv without file") << "csv" << QStringList{};
    QTest::newRow("csv separator") << "csv" << QStringList{"a", "--separator", "|"};
    QTest::newRow("csv unknown option") << "csv" << QStringList{"a", "--tab"};
    QTest::newRow("csv date order") << "csv" << QStringList{"a", "--date-order", "ymd"};
    QTest::newRow("csv date order missing") << "csv" << QStringList{"a", "--date-order"};
    QTest::newRow("stats without file") << "stats" << QStringList{"--json"};
    QTest::newRow("stats limit not a number") << "stats" << QStringList{"a", "--limit", "hoch"};
    QTest::newRow("stats negative limit") << "stats" << QStringList{"a", "--limit", "-1"};
    // "inf" converts to a number without an error, so the check for a number does not catch it and
    // it needs a refusal of its own.
    QTest::newRow("stats limit inf") << "stats" << QStringList{"a", "--limit", "inf"};
    QTest::newRow("stats limit set unknown") << "stats" << QStringList{"a", "--limits", "hoch"};
    // --limits takes the name of a set or a number as a limit of one's own, so this fails for its
    // size and the row before it for its name.
    QTest::newRow("stats own limit too high") << "stats" << QStringList{"a", "--limits", "100001"};
    QTest::newRow("stats night without minutes") << "stats" << QStringList{"a", "--night", "22-6"};
    // The clock ends at 23:59, so 24:00 is refused and not taken as 00:00.
    QTest::newRow("stats night past the clock")
        << "stats" << QStringList{"a", "--night", "22:00-24:00"};
}

void TestRecordingTool::wrongUsage() {
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    // The functions share one signature, so the name in the row picks the one to call. A name
    // other than info and csv means stats.
    const auto call = command == "info"  ? &RecordingCommands::info
                      : command == "csv" ? &RecordingCommands::csv
                                         : &RecordingCommands::stats;
    const Run r = run(call, args);
    QCOMPARE(r.code, 2);
    QVERIFY(!r.err.isEmpty());
}

// Goes through the built program once, to check what the calls in this process cannot: that the
// command names lead to the right functions and that the exit codes reach the caller.
void TestRecordingTool::theProgram() {
    QTemporaryDir dir;
    const QString good = writeFile(dir.filePath("rec.txt"), overMidnight());
    const QString bad = writeFile(dir.filePath("kaputt.txt"), damaged());
    const auto tool = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(ORMA_TOOL_PATH), args);
        p.waitForFinished(30000);
        return std::make_pair(p.exitCode(), p.readAllStandardOutput());
    };
    const auto info = tool({"recording-info", good});
    QCOMPARE(info.first, 0);
    QVERIFY(info.second.contains("Samples:     4"));
    const auto csv = tool({"recording-csv", good, "--separator", ","});
    QCOMPARE(csv.first, 0);
    // Read as raw bytes, so the byte order mark must have passed through standard output
    // unchanged.
    QVERIFY(csv.second.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.second.contains("2025-01-01 00:00:01,1003,-491,6,-3\r\n"));
    QCOMPARE(tool({"recording-csv", bad}).first, 1);
    QVERIFY(tool({"help"}).second.contains("recording-info FILE"));
}

// The client report as a user makes it: a recording with events and a grid file in, a PDF
// out whose text another program can read.
void TestRecordingTool::reportIsReadableText() {
    QTemporaryDir dir;
    HeaderText h;
    h.last = QStringLiteral(" 599 ");
    h.comment = QStringLiteral("Schlafzimmer Nord, Bett an der Außenwand; Trafo im Keller");
    // 600 samples with E running from 1000 to 1599. The mean and the median are both 1299.5, and
    // the 95th percentile is the 570th value, 1569.
    const QString rec =
        writeFile(dir.filePath("nacht.txt"), crlf(headerText(h) + sampleTexts(600)));
    QVERIFY(!RecordingEvents::write(rec, {{120, "Heizung an"}, {400, "Zug"}}));

    const QString gridPath = writeGrid(dir.filePath("buero.txt"));
    QVERIFY(!gridPath.isEmpty());

    // Numbers and dates by the report's language, whatever the system's locale: an English
    // reader meets no decimal comma, a German one no "1,299.5", neither a "3/5".
    const QString pdf = dir.filePath("bericht.pdf");
    QProcess tool;
    // The code is handed to --language, and the texts are fragments that the PDF must then
    // contain.
    struct Language {
        const char* code;
        QStringList expected;
    };
    const Language languages[] = {
        {"en",
         {QStringLiteral("Building biology survey"), QStringLiteral("Halle 3"),
          QStringLiteral("Jörg"), QStringLiteral("Bett an der Außenwand; Trafo im Keller"),
          QStringLiteral("Building biology: sleeping areas"), QStringLiteral("SBM-2015"),
          QStringLiteral("Recording 1: nacht.txt"), QStringLiteral("95th percentile"),
          QStringLiteral("Heizung an"), QStringLiteral("Zug"),
          QStringLiteral("Date 2024-03-05 10:11:13"),
          QStringLiteral("Start 2024-03-05 10:11:13 Duration 00:02:00 Samples 600"),
          // E runs 1000 .. 1599: always above 20 nT, highest class reached.
          QStringLiteral("Resultant E [nT] 1,000 1,599 1,299.5 1,299.5 1,569"),
          QStringLiteral("Resultant above 20 nT: 600 s (100.0 % of the samples)"),
          QStringLiteral("extreme anomaly (above 500 nT)"),
          QStringLiteral("Grid measurement 1: buero.txt"), QStringLiteral("Büro 2"),
          QStringLiteral("Date 2024-03-05 11:00:00")}},
        {"de",
         {QStringLiteral("Baubiologische Messung"), QStringLiteral("Datum 05.03.2024 10:11:13"),
          QStringLiteral("Beginn 05.03.2024 10:11:13"),
          QStringLiteral("Ersatzfeldstärke E [nT] 1.000 1.599 1.299,5 1.299,5 1.569"),
          QStringLiteral("Ersatzfeldstärke über 20 nT: 600 s (100,0 % der Messwerte)"),
          QStringLiteral("Datum 05.03.2024 11:00:00")}},
    };
    // Each of the three system locales is combined with each report language, six reports in all,
    // so a number formatted by the system's locale would show in at least one of them.
    for (const char* system : {"C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(system));
        // LC_ALL and the single LC_ variables outrank LANG. Left in place, they would override the
        // locale set above.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_NUMERIC"));
        env.remove(QStringLiteral("LC_TIME"));
        env.remove(QStringLiteral("LANGUAGE"));
        tool.setProcessEnvironment(env);
        for (const Language& language : languages) {
            // Each round writes to the same path, so this also shows that an earlier report may be
            // replaced, unlike the measurements in outputNeverReplacesWhatIsThere.
            tool.start(QStringLiteral(ORMA_TOOL_PATH),
                       {"report", rec, gridPath, "-o", pdf, "--limits", "bio", "--language",
                        language.code});
            QVERIFY(tool.waitForFinished(60000));
            QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
            QVERIFY2(text.waitForFinished(60000), "pdftotext (poppler-utils) is needed");
            QCOMPARE(text.exitCode(), 0);
            // The layout mode fills columns with blanks and line breaks. simplified() reduces each
            // run of them to one blank, so a table row can be searched for as plain text.
            const QString t = QString::fromUtf8(text.readAllStandardOutput()).simplified();
            for (const QString& expected : language.expected)
                QVERIFY2(t.contains(expected),
                         qPrintable(QStringLiteral("%1, %2: ").arg(system, language.code) +
                                    expected + " missing in: " + t.left(3000)));
        }
    }

    // A damaged input writes no report at all.
    const QString bad = writeFile(dir.filePath("kaputt.txt"), damaged());
    // The last good report has to go first, or the file found below could be the old one.
    QFile::remove(pdf);
    // The good recording comes first in the arguments, so all inputs have to be read before the
    // report is begun.
    tool.start(QStringLiteral(ORMA_TOOL_PATH), {"report", rec, bad, "-o", pdf});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(!QFileInfo::exists(pdf));
}

// -o never replaces what it must not: the file read, the events beside it, another measurement,
// a folder or a pipe. Each command refuses with the file and the reason, exit code 1, and the
// target as it was; a pipe is not even opened, so nothing waits for a reader.
void TestRecordingTool::outputNeverReplacesWhatIsThere_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    const char* const inputReason = "is read for this output and is not overwritten";
    const char* const measurementReason =
        "holds a measurement (a recording or a grid file) and is not overwritten";
    for (const char* command : {"recording-csv", "report", "grid-map"}) {
        // grid-map reads the grid file, so for it the recording is the other measurement. For the
        // other two commands it is the reverse.
        const bool grid = QByteArray(command) == "grid-map";
        QTest::addRow("%s onto its input", command) << command << "input" << inputReason;
        QTest::addRow("%s onto its input through a link", command)
            << command << "link" << inputReason;
        QTest::addRow("%s onto another measurement", command)
            << command << (grid ? "recording" : "grid") << measurementReason;
        QTest::addRow("%s onto a folder", command) << command << "folder"
                                                   << "is a folder, not a file";
        QTest::addRow("%s onto a pipe", command) << command << "fifo"
                                                 << "is a pipe (FIFO), not a file";
    }
    // The event file is not named on the command line. It is read because it lies beside the
    // recording, and so it counts as input too.
    QTest::newRow("recording-csv onto the events it reads") << "recording-csv"
                                                            << "events" << inputReason;
}

void TestRecordingTool::outputNeverReplacesWhatIsThere() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString rec = writeFile(dir.filePath("rec.txt"), overMidnight());
    // Written for every row, as the target "events" needs the file to exist.
    QVERIFY(!RecordingEvents::write(rec, {{1, "Heizung an"}}));
    const QString grid = writeGrid(dir.filePath("raster.txt"));
    QVERIFY(!grid.isEmpty());
    const QString input = command == "grid-map" ? grid : rec;

    // A name that does not exist yet. The rows for a link, a folder and a pipe create it as such,
    // while the others point out to a file already there.
    QString out = dir.filePath("ziel");
    if (target == "input")
        out = input;
    else if (target == "link")
        QVERIFY(QFile::link(input, out));
    else if (target == "recording")
        out = rec;
    else if (target == "grid")
        out = grid;
    else if (target == "events")
        out = RecordingEvents::sidecarPath(rec);
    else if (target == "folder")
        QVERIFY(QDir().mkpath(out));
    else if (target == "fifo")
        QVERIFY(makeFifo(out));
    // Kind and content are noted before the run. Only a regular file is read, since opening a pipe
    // here would wait for a writer.
    const FileKind::Kind kindBefore = FileKind::of(out);
    const QByteArray before = kindBefore == FileKind::Kind::Regular ? readBytes(out) : QByteArray();

    const Ran r = runTool({command, input, "-o", out});
    QVERIFY2(r.finished, "the tool waited on the pipe");
    QCOMPARE(r.code, 1);
    // The refusal names the target as it was given. For the link that is the link's own name,
    // although the reason is the file behind it.
    const QString expected = command + ": " + QDir::toNativeSeparators(out) + ": " + reason;
    QVERIFY2(QString::fromUtf8(r.err).contains(expected), r.err.constData());
    // A target could also be deleted and replaced by a regular file, which comparing the content
    // alone would not show for a folder or a pipe.
    QCOMPARE(FileKind::of(out), kindBefore);
    if (kindBefore == FileKind::Kind::Regular)
        QCOMPARE(readBytes(out), before);
}

// What goes to standard output is checked to the last byte: /dev/full (a full disk) and a
// pipe whose reader has gone end the command with a message and exit code 1, never 0.
void TestRecordingTool::standardOutputFailuresFail_data() {
    // REC, GRID and PNG stand for paths that are known only once the test has made its folder.
    QTest::addColumn<QStringList>("args");
    // Carries a Stdout value as an int, which the test casts back.
    QTest::addColumn<int>("output");
    const QList<std::pair<const char*, QStringList>> commands{
        {"recording-csv", {"recording-csv", "REC"}},
        {"recording-info", {"recording-info", "REC"}},
        {"recording-stats", {"recording-stats", "REC", "--json"}},
        {"grid-info", {"grid-info", "GRID"}},
        {"grid-map", {"grid-map", "GRID", "-o", "PNG"}},
        {"help", {"help"}}};
    // grid-map is among them although its picture goes to a file: it too has to fail when standard
    // output cannot be written.
    for (const auto& [name, args] : commands) {
        QTest::addRow("%s > /dev/full", name) << args << int(Stdout::DevFull);
        QTest::addRow("%s into a closed pipe", name) << args << int(Stdout::ClosedPipe);
    }
}

void TestRecordingTool::standardOutputFailuresFail() {
    QFETCH(QStringList, args);
    QFETCH(int, output);
    QTemporaryDir dir;
    const QString rec = writeFile(dir.filePath("rec.txt"), overMidnight());
    const QString grid = writeGrid(dir.filePath("raster.txt"));
    QVERIFY(!grid.isEmpty());
    // The search minds upper and lower case, so the "rec" in the command names is left alone.
    args.replaceInStrings(QStringLiteral("REC"), rec);
    args.replaceInStrings(QStringLiteral("GRID"), grid);
    args.replaceInStrings(QStringLiteral("PNG"), dir.filePath("karte.png"));
    // The same command into an ordinary pipe does its work.
    QCOMPARE(runTool(args).code, 0);

    // The run before had the same arguments and succeeded, so a failure here comes from the output
    // alone.
    const Ran r = runTool(args, Stdout(output));
    QVERIFY(r.finished);
    // With SIGPIPE the program would simply end, without a message and without an exit code of its
    // own.
    QVERIFY2(!r.crashed, "ended by a signal instead of telling the failure");
    QCOMPARE(r.code, 1);
    // The text after the last colon is left open, as a full device and a closed pipe fail for
    // different reasons.
    QVERIFY2(r.err.contains("orma-tool: standard output: write failed: "), r.err.constData());
}

// Gives 0 when all tests passed, as QTest::qExec does.
int runRecordingToolTests(int argc, char** argv) {
    TestRecordingTool t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingTool.moc"
