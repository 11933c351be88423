#include "RecordingFileSupport.h"
#include "tool/RecordingCommands.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;
using namespace orma::test;

namespace {

struct Run {
    int code = 0;
    QString out;
    QString err;
};

Run run(int (*command)(const QStringList&, QTextStream&, QTextStream&), const QStringList& args) {
    Run r;
    QTextStream out(&r.out), err(&r.err);
    r.code = command(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// Four samples over midnight.
QByteArray overMidnight() {
    HeaderText h;
    h.start = QStringLiteral("31.12.2024 23:59:58");
    h.last = QStringLiteral(" 3 ");
    h.filter = QStringLiteral("Broadband");
    return crlf(headerText(h) + sampleTexts(4, QTime(23, 59, 58)));
}

QByteArray damaged() {
    QByteArray bytes = overMidnight();
    const qsizetype at = bytes.lastIndexOf("00:00:00");
    bytes.replace(at, 8, "00:0x:00");
    return bytes;
}

} // namespace

class TestRecordingTool : public QObject {
    Q_OBJECT

private slots:
    void info();
    void csv_data();
    void csv();
    void csvStartDateOnAnyComputer_data();
    void csvStartDateOnAnyComputer();
    void damagedFile_data();
    void damagedFile();
    void wrongUsage_data();
    void wrongUsage();
    void theProgram();
};

void TestRecordingTool::info() {
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath("rec.txt"), overMidnight());
    const Run r = run(&RecordingCommands::info, {file});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), "File:        " + QDir::toNativeSeparators(file));
    QVERIFY(lines.contains("Start:       31.12.2024 23:59:58"));
    QVERIFY(lines.contains("Operator:    Jörg"));
    QVERIFY(lines.contains("Location:    Halle 3"));
    QVERIFY(lines.contains("Comment:     Trafo Süd"));
    QVERIFY(lines.contains("Range:       2000 nT"));
    QVERIFY(lines.contains("Filter:      Broadband"));
    QVERIFY(lines.contains("Chart width: 60 samples"));
    QVERIFY(lines.contains("Samples:     4 (23:59:58 to 00:00:01)"));
    // E 1000..1003, X -500..-491, Y 0..6, Z 0..-3
    QVERIFY(lines.contains("E [nT]          1000        1003        1001.5"));
    QVERIFY(lines.contains("X [nT]          -500        -491        -495.5"));
    QVERIFY(lines.contains("Y [nT]             0           6           3.0"));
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
    const Run r = run(&RecordingCommands::csv, args);
    QCOMPARE(r.code, 0);
    QByteArray expected = "\xEF\xBB\xBF"
                          "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT]\r\n"
                          "2024-12-31 23:59:58;1000;-500;0;0\r\n"
                          "2024-12-31 23:59:59;1001;-497;2;-1\r\n"
                          "2025-01-01 00:00:00;1002;-494;4;-2\r\n"
                          "2025-01-01 00:00:01;1003;-491;6;-3\r\n";
    expected.replace(';', separator);
    if (toFile) {
        QCOMPARE(readBytes(out), expected);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("4 samples"));
    } else {
        QCOMPARE(r.out.toUtf8(), expected);
        QVERIFY(r.err.isEmpty());
    }
}

void TestRecordingTool::csvStartDateOnAnyComputer_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QByteArray>("firstRow"); // empty: refused
    for (const char* locale : {"de_DE", "en_GB", "en_US"}) {
        QTest::addRow("US start, %s", locale)
            << locale << "3/15/2024 11:59:58 PM" << QByteArray("2024-03-15 23:59:58");
        QTest::addRow("German start, %s", locale)
            << locale << "05.03.2024 23:59:58" << QByteArray("2024-03-05 23:59:58");
        QTest::addRow("day and month swappable, %s", locale)
            << locale << "3/5/2024 23:59:58" << QByteArray();
    }
}

void TestRecordingTool::csvStartDateOnAnyComputer() {
    QFETCH(QString, locale);
    QFETCH(QString, start);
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
    const Run r = run(&RecordingCommands::csv, {file, "-o", out, "--separator", ","});
    QLocale::setDefault(before);
    if (firstRow.isEmpty()) {
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(file) +
                                ", line 2: the start of the recording, \"3/5/2024 23:59:58\", "
                                "can be read as 2024-05-03 or 2024-03-05"),
                 qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(out));
    } else {
        QCOMPARE(r.code, 0);
        QCOMPARE(readBytes(out).split('\n').value(1).left(19), firstRow);
    }
}

void TestRecordingTool::damagedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad time") << damaged() << ", line 18: the time \"00:0x:00\"";
    QTest::newRow("not a recording") << QByteArray("hello\r\n") << ", line 2: not a recording";
    QTest::newRow("missing") << QByteArray() << ": file not found";
}

void TestRecordingTool::damagedFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file =
        bytes.isEmpty() ? dir.filePath("fehlt.txt") : writeFile(dir.filePath("kaputt.txt"), bytes);
    const QString out = dir.filePath("kaputt.csv");
    for (const Run& r :
         {run(&RecordingCommands::info, {file}), run(&RecordingCommands::csv, {file, "-o", out}),
          run(&RecordingCommands::csv, {file})}) {
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(file) + message), qPrintable(r.err));
    }
    // No CSV of part of a recording.
    QVERIFY(!QFileInfo::exists(out));
}

void TestRecordingTool::wrongUsage_data() {
    QTest::addColumn<bool>("info");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("info without file") << true << QStringList{};
    QTest::newRow("info with two files") << true << QStringList{"a", "b"};
    QTest::newRow("csv without file") << false << QStringList{};
    QTest::newRow("csv separator") << false << QStringList{"a", "--separator", "|"};
    QTest::newRow("csv unknown option") << false << QStringList{"a", "--tab"};
}

void TestRecordingTool::wrongUsage() {
    QFETCH(bool, info);
    QFETCH(QStringList, args);
    const Run r = run(info ? &RecordingCommands::info : &RecordingCommands::csv, args);
    QCOMPARE(r.code, 2);
    QVERIFY(!r.err.isEmpty());
}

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
    QVERIFY(csv.second.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.second.contains("2025-01-01 00:00:01,1003,-491,6,-3\r\n"));
    QCOMPARE(tool({"recording-csv", bad}).first, 1);
    QVERIFY(tool({"help"}).second.contains("recording-info FILE"));
}

int runRecordingToolTests(int argc, char** argv) {
    TestRecordingTool t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingTool.moc"
