/*
 * Checks the two buffer files of a running recording, a header that is replaced and a data file
 * that grows by one line per sample. Each test works in its own temporary folder and compares
 * whole file contents, not just return values. The samples stay in a SampleBuffer, from which
 * missing lines of the data file are restored. File removal, truncation and a full disk are
 * brought about on purpose between the calls. The writing methods return an optional error, so a
 * negated call in QVERIFY means success.
 */
#include "SystemTexts.h"
#include "base/SampleBuffer.h"
#include "common/DiskWrite.h"
#include "common/TextFile.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

namespace {

// The heads are handed to BufferFiles by the caller, so two columns are enough for these tests.
const QString Heads = QStringLiteral("Uhrzeit       Ersatz [nT]");

// The marker keeps a missing file distinct from an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The values differ per index, so a line that is missing, doubled or out of place changes the file
// contents.
SampleBuffer samplesFrom(int count) {
    SampleBuffer b;
    for (int i = 0; i < count; ++i)
        b.set(i, {i, -i, 2 * i, 0, 3600 + i});
    return b;
}

// Lines come from RecordingFormat itself: these tests are about which lines reach the file, not
// about how a line is formatted.
QByteArray expectedData(const SampleBuffer& b, int count) {
    QByteArray out = Heads.toLatin1() + "\r\n";
    for (int i = 0; i < count; ++i)
        out += RecordingFormat::sampleLine(b.at(i)).toLatin1() + "\r\n";
    return out;
}

// A header of the buffer's 15 lines as it stands after `seconds`, with `who` as its operator.
QStringList headerAfter(int seconds, const QString& who) {
    QStringList lines(RecordingFormat::HeaderLineCount, QStringLiteral("-------------"));
    lines[1] = QStringLiteral("Beginn      :\t05.03.2024 09:59:58");
    lines[RecordingFormat::DurationLine] =
        QStringLiteral("Dauer       :\t%1").arg(RecordingFormat::clockText(seconds));
    lines[3] = QStringLiteral("Bearbeiter  :\t") + who;
    // Going from 8 to 9 seconds keeps the length of the header, while 10 makes this line one
    // character longer.
    lines[RecordingFormat::LastIndexLine] = QStringLiteral("Letzter Index  : %1 ").arg(seconds);
    return lines;
}

} // namespace

class TestBufferFiles : public QObject {
    Q_OBJECT

private slots:
    void startAppendAndReplaceTheHeader();
    void gapsAreFilledFromMemory_data();
    void gapsAreFilledFromMemory();
    void failuresNameTheFile_data();
    void failuresNameTheFile();
    void fullDiskKeepsWhatTheFilesHeld_data();
    void fullDiskKeepsWhatTheFilesHeld();
    void interruptedReplacesAreRemovedAtTheStart();
    void headerOfEachSecond_data();
    void headerOfEachSecond();
};

void TestBufferFiles::startAppendAndReplaceTheHeader() {
    QTemporaryDir dir;
    // An earlier recording's data file is already there, and startDataFile has to replace its
    // contents, not append to them.
    QFile old(QDir(dir.path()).filePath(QStringLiteral("~A0000.TMP")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the last recording\r\n");
    old.close();

    BufferFiles files(dir.path());
    QCOMPARE(files.dataPath(), QDir(dir.path()).filePath(QStringLiteral("~A0000.TMP")));
    QCOMPARE(files.headerPath(), QDir(dir.path()).filePath(QStringLiteral("~H0000.TMP")));
    QVERIFY(!files.startDataFile(Heads));
    QCOMPARE(contents(files.dataPath()), Heads.toLatin1() + "\r\n");

    const SampleBuffer b = samplesFrom(3);
    for (int i = 0; i < 3; ++i) {
        // The header is written anew each time, so only the last tick may be left. The umlaut
        // checks the encoding: one byte, 0xFC.
        QVERIFY(!files.writeHeader({QStringLiteral("tick %1").arg(i), QStringLiteral("ü")}));
        QVERIFY(!files.appendSample(b, i, Heads));
    }
    QCOMPARE(files.samplesInFile(), 3);
    QCOMPARE(contents(files.dataPath()), expectedData(b, 3));
    QCOMPARE(contents(files.headerPath()), QByteArray("tick 2\r\n\xfc\r\n"));
    // The header is replaced through a temporary file; nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// Every second the header says the recording's duration and last index, also when someone
// changed the file; on a full disk the seconds still reach it (they take no room), a new note
// does not and is told, and the file keeps the header it had.
void TestBufferFiles::headerOfEachSecond_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("written");
    QTest::newRow("the next second") << "second" << false << true;
    QTest::newRow("the next second, disk full") << "second" << true << true;
    QTest::newRow("more digits in the index") << "digits" << false << true;
    QTest::newRow("a new note") << "note" << false << true;
    // The only row in which the write must fail.
    QTest::newRow("a new note, disk full") << "note" << true << false;
    QTest::newRow("file removed by someone") << "remove" << false << true;
    QTest::newRow("file cut short by someone") << "truncate" << false << true;
}

void TestBufferFiles::headerOfEachSecond() {
    QFETCH(QString, change);
    QFETCH(bool, fullDisk);
    QFETCH(bool, written);
    QTemporaryDir dir;
    BufferFiles files(dir.path());
    QVERIFY(!files.writeHeader(headerAfter(8, QStringLiteral("Jörg"))));
    const QByteArray before = contents(files.headerPath());
    QStringList next = headerAfter(9, QStringLiteral("Jörg"));
    if (change == QLatin1String("digits"))
        next = headerAfter(10, QStringLiteral("Jörg"));
    else if (change == QLatin1String("note"))
        next = headerAfter(9, QStringLiteral("Jürg"));
    else if (change == QLatin1String("remove"))
        QVERIFY(QFile::remove(files.headerPath()));
    else if (change == QLatin1String("truncate"))
        QVERIFY(QFile::resize(files.headerPath(), 30));
    std::optional<FileError> error;
    {
        // The braces limit the simulated disk to this one write. Free space is either 0 or 1 << 20
        // bytes, and it is tied to the header file's name.
        const SimulatedFreeSpace full(fullDisk ? 0 : 1 << 20, QStringLiteral("~H0000.TMP"));
        error = files.writeHeader(next);
    }
    QCOMPARE(!error, written);
    // Either the complete new header or the old bytes unchanged; a mixture of the two fails.
    QCOMPARE(contents(files.headerPath()), written ? TextFile::encodeLines(next) : before);
}

void TestBufferFiles::gapsAreFilledFromMemory_data() {
    QTest::addColumn<QString>("interference");
    QTest::newRow("samples skipped while buffering was off") << "skip";
    QTest::newRow("file removed") << "remove";
    QTest::newRow("file cut short") << "truncate";
}

void TestBufferFiles::gapsAreFilledFromMemory() {
    QFETCH(QString, interference);
    QTemporaryDir dir;
    BufferFiles files(dir.path());
    // Six samples, 0 to 5, because the skip row appends index 5.
    const SampleBuffer b = samplesFrom(6);
    QVERIFY(!files.startDataFile(Heads));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!files.appendSample(b, i, Heads));
    int next = 3;
    // The file holds samples 0 to 2, so appending 5 must also bring in 3 and 4 from the buffer.
    if (interference == QLatin1String("skip"))
        next = 5;
    else if (interference == QLatin1String("remove"))
        QVERIFY(QFile::remove(files.dataPath()));
    else
        QVERIFY(QFile::resize(files.dataPath(), 20));
    // The heads are passed with every append because a lost or damaged file has to be rebuilt from
    // its first line. Cut to 20 bytes, not even the 25 characters of the heads are left.
    QVERIFY(!files.appendSample(b, next, Heads));
    QCOMPARE(contents(files.dataPath()), expectedData(b, next + 1));
    // The index counts from 0, so after sample 5 the file holds 6.
    QCOMPARE(files.samplesInFile(), next + 1);
}

void TestBufferFiles::failuresNameTheFile_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("start") << "start";
    QTest::newRow("header") << "header";
    QTest::newRow("append") << "append";
}

void TestBufferFiles::failuresNameTheFile() {
    QFETCH(QString, step);
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("ORMA_300"));
    QVERIFY(QDir().mkpath(folder));
    BufferFiles files(folder);
    // Start and first append succeed here, so the errors below come from the removed folder alone.
    QVERIFY(!files.startDataFile(Heads));
    const SampleBuffer b = samplesFrom(2);
    QVERIFY(!files.appendSample(b, 0, Heads));
    QVERIFY(QDir(folder).removeRecursively());

    std::optional<FileError> error;
    if (step == QLatin1String("start"))
        error = files.startDataFile(Heads);
    else if (step == QLatin1String("header"))
        error = files.writeHeader({QStringLiteral("x")});
    else
        error = files.appendSample(b, 1, Heads);
    QVERIFY(error.has_value());
    // The tilde stands for the file name and ORMA_300 for its folder; the message must name both.
    QVERIFY2(error->text().contains(QStringLiteral("~")), qPrintable(error->text()));
    QVERIFY2(error->text().contains(QStringLiteral("ORMA_300")), qPrintable(error->text()));
    // A failed write must not bring the removed folder back.
    QVERIFY(!QFileInfo::exists(folder));

    // Without a folder the start has to report an error instead of writing somewhere else.
    BufferFiles nowhere;
    QVERIFY(nowhere.startDataFile(Heads).has_value());
}

void TestBufferFiles::fullDiskKeepsWhatTheFilesHeld_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("header") << "~H0000.TMP";
    QTest::newRow("data") << "~A0000.TMP";
}

void TestBufferFiles::fullDiskKeepsWhatTheFilesHeld() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    BufferFiles files(dir.path());
    QVERIFY(!files.startDataFile(Heads));
    const SampleBuffer b = samplesFrom(3);
    QVERIFY(!files.writeHeader({QStringLiteral("Kopf 1")}));
    QVERIFY(!files.appendSample(b, 0, Heads));
    // Both files are remembered, although only one is written to below: the other must stay
    // untouched as well.
    const QByteArray header = contents(files.headerPath());
    const QByteArray data = contents(files.dataPath());

    // Stays in force to the end of the test, limiting only the file named by the row.
    const SimulatedFreeSpace full(0, file);
    const std::optional<FileError> error = file == QLatin1String("~H0000.TMP")
                                               ? files.writeHeader({QStringLiteral("Kopf 2")})
                                               : files.appendSample(b, 1, Heads);
    QVERIFY(error.has_value());
    // The error gives the path of the buffer file itself, with the platform's separators, so a
    // temporary name used during the replace must not show up.
    QCOMPARE(error->file, QDir::toNativeSeparators(QDir(dir.path()).filePath(file)));
    QVERIFY2(test::saysNoSpaceLeft(error->message), qPrintable(error->text()));
    QCOMPARE(contents(files.headerPath()), header);
    QCOMPARE(contents(files.dataPath()), data);
    // The files do not hold the sample that failed, and the object knows it.
    QVERIFY(!files.holds(2));
}

// A kill between writing a buffer file's new version and its rename leaves "~H0000.TMP.XXXXXX"
// beside it, once per crash for ever. The next start removes exactly those: the buffer files
// themselves, other names and anything outside the data folder stay.
void TestBufferFiles::interruptedReplacesAreRemovedAtTheStart() {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // Opening a file for writing does not create its folder, so this one must exist before the
    // loop.
    QVERIFY(folder.mkpath(QStringLiteral("Aufzeichnung")));
    // A leftover is a buffer file name, a dot and exactly six letters or digits.
    const QStringList leftovers{"~H0000.TMP.Ab12Cd", "~A0000.TMP.zzzzzz", "~S0000.TMP.000000"};
    // Each name misses the pattern in one way, such as five or seven characters at the end, a
    // hyphen among them, something before or after the name, or a place in a subfolder.
    const QStringList kept{"~H0000.TMP",
                           "~A0000.TMP",
                           "~H0000.TMP.Ab12C",
                           "~H0000.TMP.Ab12Cde",
                           "~H0000.TMP.Ab12Cd.txt",
                           "~H0000.TMP.Ab-2Cd",
                           "x~H0000.TMP.Ab12Cd",
                           "messung.txt.Ab12Cd",
                           "Aufzeichnung/~H0000.TMP.Ab12Cd"};
    for (const QString& name : leftovers + kept) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A folder of that name is no leftover of a write.
    QVERIFY(folder.mkpath(QStringLiteral("~H0000.TMP.Folder")));

    QStringList removed = BufferFiles::removeInterruptedWrites(folder.path());
    // Both lists are sorted because the order of removal is not part of what is checked.
    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    QCOMPARE(removed, expected);
    // The returned list alone would not prove that the files are gone, so the disk is checked too.
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(folder.filePath(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("~H0000.TMP.Folder"))).isDir());
    // QDir takes an empty path as the current directory, so an empty data folder must end the
    // search before anything there is touched.
    QVERIFY(BufferFiles::removeInterruptedWrites(QString()).isEmpty());
}

int runBufferFilesTests(int argc, char** argv) {
    TestBufferFiles t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestBufferFiles.moc"
