/*
 * Checks the shared helpers for number and date text, character encoding, save names, settings
 * files and disk access against fixed expectations. Most tests are a pair: the slot ending in
 * _data fills a table, and the slot with the same name runs once per row and fetches its columns
 * by name. File tests work in a fresh temporary folder, so rows do not see each other's files; the
 * full-disk test may use a mounted folder instead and empties it first. Special files, scripted
 * dialogs and limited free space come from test helpers. The default locale is the one state the
 * tests share, and it is reset after each row.
 */
#include "ScriptedDialogs.h"
#include "NonRegularFiles.h"
#include "SystemTexts.h"
#include "common/Cp1252.h"
#include "common/DiskWrite.h"
#include "common/FileDate.h"
#include "common/FileKind.h"
#include "common/KeyValueFile.h"
#include "common/LocaleDates.h"
#include "common/LocaleNumbers.h"
#include "common/NumberText.h"
#include "common/ReadingConversion.h"
#include "common/SaveName.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <random>

using namespace orma;

// Qt Test finds the tests through the meta-object, so a new private slot runs without being
// registered anywhere. The column names and types in a QFETCH must match those of the addColumn
// calls; they are looked up at run time, so a mismatch compiles and then stops the test.
class TestCommon : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a failed check has
    // left the test early. Without it a German or US default locale set by one test would change
    // the results of the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The blanks are part of the format: a number that is not negative gets a blank where the
    // minus sign would stand, and each number is followed by one blank. So 1234 takes six
    // characters and -56 takes four.
    void numberTexts_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << " 0 ";
        QTest::newRow("positive") << qint64(1234) << " 1234 ";
        QTest::newRow("negative") << qint64(-56) << "-56 ";
        QTest::newRow("int32 min") << qint64(std::numeric_limits<qint32>::min()) << "-2147483648 ";
    }
    void numberTexts() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
    }

    // A line is laid out in zones of 14 characters, and each field starts at the next free zone.
    // "10:11:12" has 8 characters and gets 6 blanks, " 1234 " has 6 and gets 8, "-56 " has 4 and
    // gets 10. Nothing is padded behind the last field.
    void zonedLines_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // The sample line of a recording: time, E, X, Y, Z.
        QTest::newRow("sample") << QStringList{"10:11:12", " 1234 ", "-56 ", " 789 ", " 0 "}
                                << QString("10:11:12      ") + " 1234 " + QString(8, ' ') + "-56 " +
                                       QString(10, ' ') + " 789 " + QString(9, ' ') + " 0 ";
        QTest::newRow("one field") << QStringList{"abc"} << "abc";
        // Exactly 14 characters leave no gap, so the next field follows directly and no blank zone
        // is inserted.
        QTest::newRow("field fills its zone")
            << QStringList{QString(14, 'x'), "y"} << QString(14, 'x') + "y";
        // 15 characters reach one place into the second zone, so the next field starts at the
        // third, at offset 28: 15 characters plus 13 blanks. A long field is never cut.
        QTest::newRow("field spills into next zone")
            << QStringList{QString(15, 'x'), "y"} << QString(15, 'x') + QString(13, ' ') + "y";
        // An empty field still takes its whole zone, which keeps the later columns in their
        // places.
        QTest::newRow("empty first field") << QStringList{"", "y"} << QString(14, ' ') + "y";
    }
    void zonedLines() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        QCOMPARE(zonedLine(fields), line);
    }

    // All 256 byte values have to survive decoding and encoding, including the few to which code
    // page 1252 assigns no character. Decoding must therefore give each byte a character of its
    // own that encoding can turn back.
    void cp1252RoundTripsEveryByte() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = Cp1252::decode(all);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0xE4], QChar(0x00E4));
        QCOMPARE(Cp1252::encode(text), all);
        // The way back loses what the code page lacks: ä becomes E4, the euro sign 80, and the
        // Chinese character a single question mark.
        QCOMPARE(Cp1252::encode(QStringLiteral("ä€\u4e2d")), QByteArray("\xe4\x80?"));
    }

    // The result lists the characters that encoding would lose, in order of first appearance and
    // each once, with upper and lower case kept apart. The ó in the Polish row is missing from the
    // list because code page 1252 has it.
    void unstorableCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "Wohnzimmer, 2. OG" << QStringList{};
        QTest::newRow("german and euro") << "Müller € Straße" << QStringList{};
        // A typed question mark is storable. Looking for question marks in the encoded text would
        // wrongly report it, since that is also the replacement character.
        QTest::newRow("question mark itself") << "wo?" << QStringList{};
        QTest::newRow("polish") << "Łódź" << QStringList{"Ł", "ź"};
        QTest::newRow("each once") << "ŁŁ ł Ł" << QStringList{"Ł", "ł"};
        QTest::newRow("chinese") << "a\u4e2db" << QStringList{"\u4e2d"};
        // This character takes two QChars in UTF-16. It must be reported as one whole entry, not
        // as two halves that cannot be displayed.
        QTest::newRow("beyond the first plane") << "x\U0001F600" << QStringList{"\U0001F600"};
    }

    void unstorableCharacters() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(Cp1252::unstorable(text), expected);
    }

    // An extension is added only when the last part of the path has none. A different extension
    // typed by the user stays, and so does its upper or lower case.
    void saveNameExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none typed") << "/d/wohnzimmer"
                                    << "txt"
                                    << "/d/wohnzimmer.txt";
        // The dot belongs to the folder, so only what follows the last separator may be searched
        // for an extension. Otherwise "c" would be taken as already having one.
        QTest::newRow("dotted folder") << "/d/a.b/c"
                                       << "txt"
                                       << "/d/a.b/c.txt";
        // A backslash counts as a separator too, whatever system the test runs on.
        QTest::newRow("windows dotted folder") << "C:\\a.b\\c"
                                               << "csv"
                                               << "C:\\a.b\\c.csv";
        QTest::newRow("upper case kept") << "/d/x.TXT"
                                         << "txt"
                                         << "/d/x.TXT";
        QTest::newRow("own extension kept") << "/d/x.dat"
                                            << "txt"
                                            << "/d/x.dat";
        QTest::newRow("trailing dot") << "/d/x."
                                      << "txt"
                                      << "/d/x.txt";
        // All dots at the end are dropped before the extension is added, so "x.." gives "x.pdf"
        // and not "x...pdf".
        QTest::newRow("trailing dots") << "/d/x.."
                                       << "pdf"
                                       << "/d/x.pdf";
        QTest::newRow("factor case") << "/d/Faktoren"
                                     << "KFA"
                                     << "/d/Faktoren.KFA";
        // A dot at the start is part of the name, not the beginning of an extension, so ".notiz"
        // still gets one.
        QTest::newRow("leading dot only") << "/d/.notiz"
                                          << "txt"
                                          << "/d/.notiz.txt";
        QTest::newRow("bare name") << "raum"
                                   << "csv"
                                   << "raum.csv";
        // A path that ends in a separator names no file. It comes back unchanged, as does the
        // empty text below, instead of turning into a file called ".txt".
        QTest::newRow("folder") << "/d/"
                                << "txt"
                                << "/d/";
        QTest::newRow("empty") << ""
                               << "txt"
                               << "";
    }

    void saveNameExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(SaveName::withExtension(typed, extension), expected);
    }

    // Only "alt.txt" exists on the disk, never "alt". Were the question decided by the name as
    // typed, "alt" would look new and the existing file would be replaced without asking.
    void saveNameAsksAboutTheFinalName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("chosen");
        // The scripted No must not be used here: the name is still chosen because no question is
        // asked at all.
        QTest::newRow("new name, no question")
            << "neu" << false << int(Dialogs::Answer::No) << true;
        QTest::newRow("extended name exists, yes")
            << "alt" << true << int(Dialogs::Answer::Yes) << true;
        QTest::newRow("extended name exists, no")
            << "alt" << true << int(Dialogs::Answer::No) << false;
        QTest::newRow("typed in full, no")
            << "alt.txt" << true << int(Dialogs::Answer::No) << false;
    }

    void saveNameAsksAboutTheFinalName() {
        QFETCH(QString, typed);
        QFETCH(bool, existing);
        QFETCH(int, answer);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        // The file is created in each row, also in the one with a new name, so that row shows that
        // an unrelated file in the folder causes no question. Opening it for writing is enough, as
        // only its existence counts.
        QFile old(dir.filePath("alt.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        test::ScriptedDialogs dialogs;
        dialogs.files << dir.filePath(typed);
        dialogs.answers << Dialogs::Answer(answer);
        const QString path =
            SaveName::ask(dialogs, "Speichern", dir.path(), "*.txt", "txt", "Ersetzen: %1?");
        // The number of questions is checked as well as the result, because a wrong question
        // answered with Yes would return the same path.
        QCOMPARE(dialogs.count("ask"), existing ? 1 : 0);
        if (existing)
            QCOMPARE(dialogs.shown.last().text,
                     "Ersetzen: " + QDir::toNativeSeparators(dir.filePath("alt.txt")) + "?");
        // The path handed back is the extended one, the same that the question named. After a No
        // it is an empty string, which callers have to treat as nothing chosen.
        const QString final = typed.endsWith(".txt") ? typed : typed + ".txt";
        QCOMPARE(path, chosen ? dir.filePath(final) : QString());
    }

    // CR LF, LF and CR each end a line, and CR LF counts as one end, not two. A line end closes
    // the line before it and opens no further one, so "a\r\nb\r\n" gives two lines and empty data
    // gives none.
    void lineSplitting_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx") << QStringList{"", "", "x"};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
        // The length is passed explicitly, since a QByteArray built from the bare literal would
        // stop at the zero byte. The zero character stays in the line and does not end it.
        QTest::newRow("nul kept") << QByteArray("a\0b", 3)
                                  << QStringList{QString("a") + QChar(0) + "b"};
    }
    void lineSplitting() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(data), lines);
    }

    // write and append return an error or nothing, so the negated calls mean success.
    void textFileWriteReadAppend() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(!TextFile::write(path, {"Größe", "x"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // On the disk the text is code page 1252 with CR LF after each line. The literal is split
        // because "\xdf" followed directly by "e" would be read as one longer hexadecimal escape.
        QCOMPARE(f.readAll(), QByteArray("Gr\xf6\xdf"
                                         "e\r\nx\r\n"));
        f.close();
        // The appended line becomes a line of its own because write has already ended the last
        // one.
        QVERIFY(!TextFile::append(path, {"y"}));
        const TextLines back = TextFile::read(path);
        QVERIFY(back.ok());
        QCOMPARE(back.lines, (QStringList{"Größe", "x", "y"}));
    }

    void textFileErrorsNameTheFile() {
        QTemporaryDir dir;
        const TextLines missing = TextFile::read(dir.filePath("none.txt"));
        QVERIFY(!missing.ok());
        QVERIFY(missing.error->text().contains("none.txt"));

        const QString big = dir.filePath("big.txt");
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
        f.close();
        // The second argument limits how many bytes are accepted. 2048 bytes against a limit of
        // 1024 give an error, not a shortened text; the same file passes with 4096.
        QVERIFY(!TextFile::read(big, 1024).ok());
        QVERIFY(TextFile::read(big, 4096).ok());

        // A folder that does not exist: the write fails and says where.
        const auto err = TextFile::write(dir.filePath("no/such/dir/x.txt"), {"a"});
        QVERIFY(err.has_value());
        QVERIFY(err->text().contains("x.txt"));
        QVERIFY(TextFile::append(dir.filePath("no/such/dir/x.txt"), {"a"}).has_value());
    }

    // Where a file is expected only a regular file is read: a pipe would hold the reader until
    // someone wrote to it, a device delivers without end. Each reader is refused at once and
    // names the file; a regression fails here instead of hanging the suite.
    void specialFilesAreRefusedAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("reason");
        // Each kind is crossed with each reader, which gives nine rows. The reasons are compared
        // word for word below, so a changed message has to be changed here too.
        const QList<std::pair<const char*, const char*>> kinds{
            {"fifo", "is a pipe (FIFO), not a file"},
            {"device", "is a device, not a file"},
            {"folder", "is a folder, not a file"}};
        for (const auto& [kind, reason] : kinds)
            for (const char* reader : {"text lines", "bytes", "key=value file"})
                QTest::addRow("%s, %s", kind, reader) << kind << reader << reason;
    }

    void specialFilesAreRefusedAtOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, reader);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Nothing exists under this name yet; the branches below create a pipe or a folder there,
        // or switch to the system's null device. The ending .txt shows that the kind comes from
        // the file system and not from the name.
        QString path = dir.filePath("messung.txt");
        if (kind == "fifo")
            QVERIFY(orma::test::makeFifo(path));
        else if (kind == "device")
            path = "/dev/null";
        else
            QVERIFY(QDir().mkpath(path));
        // Declared outside the lambda so that the reader's result can be examined after the call
        // has ended.
        std::optional<FileError> error;
        const bool ended = orma::test::endsWithoutWaitingOn(path, [&] {
            if (reader == "text lines")
                error = TextFile::read(path).error;
            else if (reader == "bytes")
                error = TextFile::readBytes(path).error;
            else
                error = KeyValueFile::load(path).error;
        });
        // This comes first because the error says something only once the reader has finished.
        QVERIFY2(ended, "the reader waited on the pipe");
        QVERIFY(error.has_value());
        QCOMPARE(error->text(), QDir::toNativeSeparators(path) + ": " + reason);
    }

    // Neither a replace nor an append puts a regular file in the place of a pipe or a device
    // (as root a replace would rename a new file over /dev/null), and neither waits for a reader.
    void writesLeaveSpecialFilesAlone_data() {
        QTest::addColumn<bool>("append");
        QTest::newRow("replace") << false;
        QTest::newRow("append") << true;
    }

    void writesLeaveSpecialFilesAlone() {
        QFETCH(bool, append);
        QTemporaryDir dir;
        const QString fifo = dir.filePath("ziel.pdf");
        QVERIFY(orma::test::makeFifo(fifo));
        for (const QString& path : {fifo, QStringLiteral("/dev/null")}) {
            // The kind is noted before the attempt and compared afterwards. An error message alone
            // would not show that the path still leads to the same kind of file.
            const FileKind::Kind before = FileKind::of(path);
            std::optional<FileError> error;
            QVERIFY(orma::test::endsWithoutWaitingOn(path, [&] {
                error = append ? DiskWrite::append(path, "x") : DiskWrite::replace(path, "x");
            }));
            QVERIFY2(error.has_value(), qPrintable(path));
            // Only the beginning is compared, since the rest differs between a pipe and a device.
            QVERIFY(error->text().startsWith(QDir::toNativeSeparators(path) + ": is a "));
            QCOMPARE(FileKind::of(path), before);
        }
        // The PDF check before a report neither waits on the pipe nor lets it be replaced.
        bool mayReplace = true;
        QVERIFY(orma::test::endsWithoutWaitingOn(
            fifo, [&] { mayReplace = SaveName::mayReplaceWithPdf(fifo); }));
        // The variable starts as true, so this passes only if the check really ran and answered
        // no.
        QVERIFY(!mayReplace);
        QVERIFY(!SaveName::mayReplaceWithPdf(QStringLiteral("/dev/null")));
    }

    // A link is judged by what it points to, so a link to a regular file is itself Regular. A path
    // with nothing behind it is Missing, which is a kind of its own and not an error.
    void fileKinds() {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.txt");
        QVERIFY(!TextFile::write(file, {"a"}));
        const QString link = dir.filePath("b.txt");
        // The first argument is the existing file, the second the name of the new link.
        QVERIFY(QFile::link(file, link));
        QCOMPARE(FileKind::of(file), FileKind::Kind::Regular);
        QCOMPARE(FileKind::of(link), FileKind::Kind::Regular);
        QCOMPARE(FileKind::of(dir.filePath("none")), FileKind::Kind::Missing);
        QCOMPARE(FileKind::of(dir.path()), FileKind::Kind::Folder);
        QCOMPARE(FileKind::of("/dev/null"), FileKind::Kind::Device);
        // The same file under another name, through a link or another spelling of the path.
        QVERIFY(FileKind::same(file, link));
        QVERIFY(FileKind::same(file, dir.filePath("./a.txt")));
        QVERIFY(!FileKind::same(file, dir.filePath("none")));
        // Two files are the same only if they exist. Even an identical path to nothing is not the
        // same file as itself, so callers cannot use this as a comparison of path texts.
        QVERIFY(!FileKind::same(dir.filePath("none"), dir.filePath("none")));
    }

    // A full disk, simulated through the free-space hook or, where the system lets the test
    // mount one (ctest's test_common_full_disk), a real tmpfs of 8 KiB: 3000 bytes in the old
    // file leave one page of 4096 bytes free for 7000 new ones.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("append");
        for (const char* disk : {"simulated", "tmpfs"}) {
            QTest::addRow("%s, write", disk) << QString::fromLatin1(disk) << false;
            QTest::addRow("%s, append", disk) << QString::fromLatin1(disk) << true;
        }
    }

    void fullDiskLeavesTheOldFile() {
        QFETCH(QString, disk);
        QFETCH(bool, append);
        QTemporaryDir scratch;
        QString folder = scratch.path();
        if (disk == "tmpfs") {
            // The folder comes from the environment. In a run that does not set it the tmpfs rows
            // are skipped, and only the simulated ones test the full disk.
            folder = qEnvironmentVariable("ORMA_FULL_DISK_DIR");
            if (folder.isEmpty())
                QSKIP("no full tmpfs mounted for this run");
            // The mounted disk outlives the row, unlike the temporary folder. Files left from the
            // row before would take up its few pages and change the free space, so hidden ones are
            // removed as well.
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                QVERIFY(QFile::remove(QDir(folder).filePath(name)));
        }
        const QString path = QDir(folder).filePath("ORMA.cfg");
        // 2998 characters plus CR LF make the 3000 bytes of the old file; 6998 plus CR LF make the
        // 7000 new ones below. On the tmpfs the old file has 1096 bytes left in its page, so even
        // together with the free page, 5192 bytes in all, an append does not fit.
        const QString oldLine(2998, 'o');
        QVERIFY(!TextFile::write(path, {oldLine}));
        const QByteArray before = TextFile::encodeLines({oldLine});

        // The limit is set only after the old file has been written, so that its 3000 bytes do not
        // count against the 4096. In the tmpfs rows it stays empty and the real disk sets the
        // limit.
        std::optional<SimulatedFreeSpace> space;
        if (disk == "simulated")
            space.emplace(4096);
        const QStringList newLines{QString(6998, 'n')};
        const auto error =
            append ? TextFile::append(path, newLines) : TextFile::write(path, newLines);

        QVERIFY(error.has_value());
        qInfo().noquote() << (append ? "append" : "write")
                          << "of 7000 bytes with 4096 free:" << error->text();
        QCOMPARE(error->file, QDir::toNativeSeparators(path));
        QVERIFY2(test::saysNoSpaceLeft(error->text()), qPrintable(error->text()));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        // The bytes are compared, not just the size. An append that got part of its text onto the
        // disk has to take it back, and a write must not have touched the old file before the new
        // one was complete.
        QCOMPARE(back.readAll(), before);
        // Nothing half written is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"ORMA.cfg"});
        // The free space has to be back at its full value: whatever the failed attempt used up for
        // a while was given back.
        if (space)
            QCOMPARE(space->freeBytes(), 4096);
    }

    // The writes that fit still go through while the disk is nearly full.
    void nearlyFullDiskStillTakesWhatFits() {
        QTemporaryDir dir;
        const QString path = dir.filePath("~A0000.TMP");
        QVERIFY(!TextFile::write(path, {"head"}));
        // The second argument restricts the limit to the file of that name. Ten digits plus CR LF
        // are 12 bytes: the first append leaves 8 of the 20, so the second no longer fits. The
        // line "head" was written before and does not count.
        const SimulatedFreeSpace space(20, "~A0000.TMP");
        QVERIFY(!TextFile::append(path, {"0123456789"}));
        QVERIFY(TextFile::append(path, {"0123456789"}).has_value());
        // Other files are not limited.
        QVERIFY(!TextFile::write(dir.filePath("other.txt"), {QString(100, 'x')}));
        // The refused line has left no trace, not even the 8 bytes that would still have fitted.
        QCOMPARE(TextFile::read(path).lines, (QStringList{"head", "0123456789"}));
    }

    // This lenient reading takes as much of the start as forms a number, skips blanks even between
    // digits, and ends at the first character that does not fit. Text without a number gives 0, so
    // a caller cannot tell "abc" from "0". Only the point is a decimal sign, so "1,5" gives 1.
    void leadingNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << " 123" << 123.0;
        QTest::newRow("negative") << "-12" << -12.0;
        QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("stops at other") << "12x5" << 12.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("comma ends") << "1,5" << 1.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("plus") << "+7" << 7.0;
    }
    void leadingNumbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumber(text), value);
    }

    // The strict reading takes a number field whole or not at all: every value it gives is
    // finite and stands for the entire text.
    void strictNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "123" << true << 123.0;
        QTest::newRow("blanks and tabs around") << " \t-12.5 \t" << true << -12.5;
        QTest::newRow("plus") << "+7" << true << 7.0;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("point last") << "5." << true << 5.0;
        QTest::newRow("minus zero") << "-0" << true << 0.0;
        // The largest double is about 1.8e308, so 300 digits still fit while the 400 digits
        // further down do not.
        QTest::newRow("300 digits are finite") << QString(300, '9') << true << 1e300;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        // Blanks are allowed around the number but not within it. This is where the strict reading
        // differs from the lenient one, which reads "1 2" as 12.
        QTest::newRow("blank inside") << "1 2" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("two signs") << "--1" << false << 0.0;
        QTest::newRow("sign after blank after sign") << "- 1" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("exponent") << "1e308" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("letter behind") << "12a" << false << 0.0;
        // The length of 2 makes the zero character part of the text; without it the row would test
        // a plain "1".
        QTest::newRow("zero character") << QString::fromLatin1("1\0", 2) << false << 0.0;
        // Only the digits 0 to 9 count. A test for any Unicode digit would let these through.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
        // A text made of digits counts as a number even when it is too large: the result is
        // infinity, not an empty value. A caller that needs a finite number has to check for that
        // itself.
        QTest::newRow("beyond double is infinite")
            << QString(400, '9') << true << std::numeric_limits<double>::infinity();
        QTest::newRow("beyond double, negative")
            << "-" + QString(400, '9') << true << -std::numeric_limits<double>::infinity();
        QTest::newRow("below the smallest double is 0")
            << "0." + QString(400, '0') + "1" << true << 0.0;
    }
    void strictNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        const std::optional<double> read = strictNumber(text);
        QCOMPARE(read.has_value(), number);
        // In the rows that hold no number the 0.0 is only a filler for the column and is not
        // compared.
        if (number)
            QCOMPARE(*read, value);
    }

    void hugeLeadingNumberIsInfiniteNotGarbage() {
        QVERIFY(std::isinf(leadingNumber("9" + QString(400, '9'))));
        // Eleven nines are an ordinary finite double, but they do not fit into 32 bits. The
        // rounding then returns no value instead of a wrapped one, so the two functions can be
        // chained without a check in between.
        QVERIFY(!roundHalfEven32(leadingNumber("99999999999")).has_value());
    }

    // A value exactly halfway goes to the even neighbour: 12.5 to 12 and 13.5 to 14, and the same
    // on the negative side. 12.51 is no tie and goes to the nearest, 13.
    void halfEvenRounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("12.5") << 12.5 << 12;
        QTest::newRow("13.5") << 13.5 << 14;
        QTest::newRow("-12.5") << -12.5 << -12;
        QTest::newRow("-13.5") << -13.5 << -14;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("12.51") << 12.51 << 13;
        QTest::newRow("max") << 2147483647.0 << 2147483647;
        // The smallest int is written as a subtraction because 2147483648 does not fit into an int
        // before the minus sign is applied to it.
        QTest::newRow("min") << -2147483648.0 << int(-2147483647 - 1);
    }
    void halfEvenRounding() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven32(value).value(), rounded);
    }

    void halfEvenRejectsOutOfRange() {
        QVERIFY(!roundHalfEven32(2147483648.0).has_value());
        // Each comparison with NaN is false, so a check that only rejects values below or above
        // the limits would let it pass.
        QVERIFY(!roundHalfEven32(std::numeric_limits<double>::quiet_NaN()).has_value());
    }

    // Ties go away from zero here, unlike in the half-even rounding above: 2.5 gives 3 and -2.5
    // gives -3. The two roundings must not be exchanged for each other.
    void fixedFormats_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("comma");
        QTest::newRow("0 dp half up") << 2.5f << 0 << "3"
                                      << "3";
        QTest::newRow("0 dp half away negative") << -2.5f << 0 << "-3"
                                                 << "-3";
        QTest::newRow("1 dp") << 123.4f << 1 << "123.4"
                              << "123,4";
        // The float nearest to 123.45 lies slightly below it, so rounding the stored value would
        // give 123.4. Getting 123.5 takes rounding by the decimal digits of the number.
        QTest::newRow("1 dp decimal half") << 123.45f << 1 << "123.5"
                                           << "123,5";
        QTest::newRow("2 dp") << 0.125f << 2 << "0.13"
                              << "0,13";
        QTest::newRow("2 dp pads") << 7.0f << 2 << "7.00"
                                   << "7,00";
        // Rounding up can add a digit in front: 9.999 carries through both decimals and becomes
        // 10.00.
        QTest::newRow("carry") << 9.999f << 2 << "10.00"
                               << "10,00";
        // A negative value that rounds to zero loses its sign, so "-0.00" is never shown.
        QTest::newRow("negative zero") << -0.001f << 2 << "0.00"
                                       << "0,00";
    }
    void fixedFormats() {
        QFETCH(float, value);
        QFETCH(int, decimals);
        QFETCH(QString, point);
        QFETCH(QString, comma);
        QCOMPARE(formatFixed(value, decimals, QLatin1Char('.')), point);
        QCOMPARE(formatFixed(value, decimals, QLatin1Char(',')), comma);
    }

    // Mode 0 stands for the comma and mode 1 for the point. The argument is each time the opposite
    // of the expected result, so a function that merely handed it back would fail.
    void decimalModeFollowsTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(decimalModeFromLocale(1), DecimalModeValue(0));
        // In German "1,025" is a little more than one; read by US rules the comma would group
        // thousands and the value would be 1025. Blanks around the number are accepted.
        QCOMPARE(parseLocaleNumber(" 1,025 ").value(), 1.025);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(decimalModeFromLocale(0), DecimalModeValue(1));
        QCOMPARE(parseLocaleNumber("1.025").value(), 1.025);
        QVERIFY(!parseLocaleNumber("abc").has_value());
    }

    // The range sets both the scale and the number of decimals: in range 0 the raw 300 reads
    // "300", in range 1 the raw 1234 reads "123.4", in range 2 the raw -1234 reads "-12.34". The
    // resultant is the length of the vector, so 300 and 400 give 500, and it is positive even for
    // a negative axis.
    void conversion_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("rx");
        QTest::addColumn<int>("ry");
        QTest::addColumn<int>("rz");
        QTest::addColumn<float>("factor");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("resultant");
        QTest::newRow("2000 nT, one axis") << 1 << 1234 << 0 << 0 << 1.0f << "123.4"
                                           << "123.4";
        QTest::newRow("20000 nT, 3-4-5") << 0 << 300 << 400 << 0 << 1.0f << "300"
                                         << "500";
        QTest::newRow("200 nT") << 2 << -1234 << 0 << 0 << 1.0f << "-12.34"
                                << "12.34";
        QTest::newRow("factor applied") << 0 << 1000 << 0 << 0 << 1.5f << "1500"
                                        << "1500";
        QTest::newRow("all zero") << 2 << 0 << 0 << 0 << 1.0f << "0.00"
                                  << "0.00";
    }
    void conversion() {
        QFETCH(int, range);
        QFETCH(int, rx);
        QFETCH(int, ry);
        QFETCH(int, rz);
        QFETCH(float, factor);
        QFETCH(QString, x);
        QFETCH(QString, resultant);
        // The first three factors take the row's value and the fourth stays at 1, so 1000 with 1.5
        // gives 1500.
        const WorkingFactors f{factor, factor, factor, 1.0f};
        const FieldReading r = convertRaw(rx, ry, rz, range, f);
        QCOMPARE(formatRangeValue(r.x, range, 1), x);
        QCOMPARE(formatRangeValue(r.resultant, range, 1), resultant);
        // Mode 0 must give the same digits as mode 1, with only the decimal sign changed.
        QCOMPARE(formatRangeValue(r.x, range, 0), QString(x).replace('.', ','));
    }

    // Files hold one form whatever the system's locale: German systems' files stay as they
    // were, every other system's now read back on any computer.
    void fileDatesAreWrittenInOneForm_data() {
        QTest::addColumn<QString>("locale");
        // The locales differ in date order, separators and, for Arabic, possibly in the digits
        // themselves. Any use of the default locale in the writing code would show in at least one
        // row.
        for (const char* locale : {"C", "de_DE", "en_US", "en_GB", "fr_FR", "ar_EG"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void fileDatesAreWrittenInOneForm() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        for (const QDateTime& when : {QDateTime(QDate(2026, 3, 5), QTime(10, 0, 3)),
                                      QDateTime(QDate(2026, 12, 15), QTime(18, 10, 59)),
                                      QDateTime(QDate(2025, 12, 13), QTime(0, 0, 0))}) {
            const QString recording = FileDate::recordingText(when);
            const QString grid = FileDate::gridText(when);
            // The expected text names the German locale explicitly, so it does not move with the
            // default locale under test.
            QCOMPARE(recording, QLocale(QLocale::German, QLocale::Germany)
                                        .toString(when.date(), QStringLiteral("dd.MM.yyyy")) +
                                    when.time().toString(QStringLiteral(" HH:mm:ss")));
            // The grid form is the recording form without the century: the first 6 characters
            // "05.03." and what follows from position 8, "26 10:00:03", with the "20" between them
            // left out.
            QCOMPARE(grid, recording.left(6) + recording.mid(8));
            // Each reads back as itself, whatever the order a computer writes.
            QCOMPARE(FileDate::read(recording).dateTime(), when);
            QCOMPARE(FileDate::read(grid).dateTime(), when);
        }
        QCOMPARE(FileDate::recordingText(QDateTime(QDate(2026, 3, 5), QTime(10, 0, 3))),
                 QStringLiteral("05.03.2026 10:00:03"));
        QCOMPARE(FileDate::gridText(QDateTime(QDate(2026, 12, 15), QTime(18, 10, 59))),
                 QStringLiteral("15.12.26 18:10:59"));
    }

    // What older files may hold, written by the system's locale of the computer that made them,
    // and what each is taken for: one date, two (day and month swappable: day first, then
    // month first), or none.
    void fileDateReadings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("dayFirst");   // or the one reading; invalid: none
        QTest::addColumn<QDate>("monthFirst"); // invalid: no second reading
        QTest::addColumn<QTime>("time");       // invalid: none that can be read
        const QDate none;
        const QDate mar5(2026, 3, 5), may3(2026, 5, 3), dec15(2026, 12, 15);
        const QTime t(10, 0, 3);
        // Dots mean day first, so this has a single reading even though 5 and 3 could both be
        // months. Slashes carry no such rule, which is why the rows with them can have two.
        QTest::newRow("ORMA's recording form") << "05.03.2026 10:00:03" << mar5 << none << t;
        QTest::newRow("ORMA's grid form") << "05.03.26 10:00:03" << mar5 << none << t;
        QTest::newRow("German, one digit") << "5.3.2026 10:00:03" << mar5 << none << t;
        QTest::newRow("C locale") << "15 Dec 2026 18:10:59" << dec15 << none << QTime(18, 10, 59);
        QTest::newRow("C locale, day <= 12") << "5 Mar 2026 10:00:03" << mar5 << none << t;
        QTest::newRow("English long, weekday")
            << "Thursday, March 5, 2026 10:00:03 AM" << mar5 << none << t;
        QTest::newRow("month name, PM")
            << "Mar 5, 2026 1:00:03 PM" << mar5 << none << QTime(13, 0, 3);
        QTest::newRow("full month, after the day")
            << "5 September 2026 10:00:03" << QDate(2026, 9, 5) << none << t;
        // Both numbers can be a month, so the text has two readings: 3 May with the day first and
        // 5 March with the month first. The column names describe the reading, not the way the
        // text was written.
        QTest::newRow("US, day <= 12") << "3/5/2026 10:00:03" << may3 << mar5 << t;
        QTest::newRow("UK, day <= 12") << "05/03/2026 10:00:03" << mar5 << may3 << t;
        QTest::newRow("US, two-digit year") << "3/5/26 10:00:03" << may3 << mar5 << t;
        // 15 cannot be a month, which leaves one reading. It stands in the first column although
        // the text has the month first.
        QTest::newRow("US, day above 12")
            << "3/15/2024 11:59:58 PM" << QDate(2024, 3, 15) << none << QTime(23, 59, 58);
        QTest::newRow("UK, day above 12")
            << "15/03/2024 10:00:03" << QDate(2024, 3, 15) << none << t;
        // Both orders lead to the same day, so it must be listed once and must not count as
        // ambiguous.
        QTest::newRow("day equals month") << "5/5/2026 10:00:03" << QDate(2026, 5, 5) << none << t;
        // On the 12-hour clock 12 AM is hour 0 and 12 PM is hour 12; adding 12 to each PM hour
        // would turn noon into 24.
        QTest::newRow("midnight, 12 AM")
            << "3/15/2024 12:00:00 AM" << QDate(2024, 3, 15) << none << QTime(0, 0, 0);
        QTest::newRow("noon, 12 PM")
            << "3/15/2024 12:00:00 PM" << QDate(2024, 3, 15) << none << QTime(12, 0, 0);
        QTest::newRow("ISO") << " 2026-03-05 10:00:03" << mar5 << none << t;
        QTest::newRow("ISO with T") << "2026-03-05T10:00:03" << mar5 << none << t;
        QTest::newRow("year first, slashes") << "2026/3/5 10:00:03" << mar5 << none << t;
        QTest::newRow("hyphens, day first")
            << "15-12-2026 18:10:59" << dec15 << none << QTime(18, 10, 59);
        QTest::newRow("named month with hyphens") << "15-Dec-2026" << dec15 << none << QTime();
        QTest::newRow("no seconds") << "05.03.2026 10:00" << mar5 << none << QTime(10, 0);
        QTest::newRow("date alone") << "05.03.2026" << mar5 << none << QTime();
        // Two-digit years change century between these two rows: 69 is read as 2069 and 70 as
        // 1970.
        QTest::newRow("two-digit year 69") << "05.03.69 10:00:03" << QDate(2069, 3, 5) << none << t;
        QTest::newRow("two-digit year 70") << "05.03.70 10:00:03" << QDate(1970, 3, 5) << none << t;
        QTest::newRow("before ORMA") << "05.03.1924 10:00:03" << none << none << QTime();
        QTest::newRow("no such day") << "31.02.2026 10:00:03" << none << none << QTime();
        QTest::newRow("swapped reading impossible")
            << "13/12/2025 10:11:12" << QDate(2025, 12, 13) << none << QTime(10, 11, 12);
        // A bad time costs only the time and the date is kept. An unknown word behind the time, as
        // in the next row, voids the whole text.
        QTest::newRow("time cannot be read") << "05.03.2026 25:00:03" << mar5 << none << QTime();
        QTest::newRow("a word after the time")
            << "05.03.2026 10:00:03 CET" << none << none << QTime();
        QTest::newRow("German month name") << "5. März 2026 10:00:03" << none << none << QTime();
        QTest::newRow("a time alone") << "10:00:03" << none << none << QTime();
        QTest::newRow("mixed separators") << "05.03/2026 10:00:03" << none << none << QTime();
        QTest::newRow("three-digit year") << "05.03.202 10:00:03" << none << none << QTime();
        QTest::newRow("garbage") << "gestern" << none << none << QTime();
        QTest::newRow("empty") << "" << none << none << QTime();
        // A damaged file can hold a line of any length. It has to end in no reading, without an
        // overflow in the number and without taking long.
        QTest::newRow("very long") << QString(100000, QLatin1Char('5')) << none << none << QTime();
    }
    void fileDateReadings() {
        QFETCH(QString, text);
        QFETCH(QDate, dayFirst);
        QFETCH(QDate, monthFirst);
        QFETCH(QTime, time);
        // The reading computer's locale plays no part.
        for (const char* locale : {"de_DE", "en_US", "C"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            const FileDate::Reading r = FileDate::read(text);
            QList<QDate> expected;
            if (dayFirst.isValid())
                expected << dayFirst;
            if (monthFirst.isValid())
                expected << monthFirst;
            QCOMPARE(r.dates, expected);
            // A text is ambiguous exactly when a second reading exists; a text with no reading at
            // all is not.
            QCOMPARE(r.ambiguous(), monthFirst.isValid());
            if (!expected.isEmpty())
                QCOMPARE(r.time, time);
            // Asked without an order, a date that reads two ways gives none: it is never
            // guessed. With an order, that order's.
            QCOMPARE(r.date().value_or(QDate()), monthFirst.isValid() ? QDate() : dayFirst);
            QCOMPARE(r.date(DateOrder::DayMonth).value_or(QDate()), dayFirst);
            // An order only chooses between two readings. With a single reading it has no effect,
            // so "3/15/2024" gives 15 March whichever order is asked for.
            QCOMPARE(r.date(DateOrder::MonthDay).value_or(QDate()),
                     monthFirst.isValid() ? monthFirst : dayFirst);
            const QDateTime meant(dayFirst, time);
            // The time is checked separately because a QDateTime made from a valid date and an
            // invalid time would become midnight. A date whose time cannot be read must give no
            // date and time at all.
            QCOMPARE(r.dateTime(DateOrder::DayMonth).value_or(QDateTime()),
                     dayFirst.isValid() && time.isValid() ? meant : QDateTime());
        }
    }

    // A window shows dates and times in one convention: the system's, with a four-digit year
    // and the seconds, the same in the status bar, the labels and the printout.
    void windowDatesInOneConvention_data() {
        // Day, month and hour all have one digit, so each row shows whether its locale pads them
        // with a zero.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("05.03.2026") << QStringLiteral("09:08:07");
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                    << QStringLiteral("3/5/2026") << QStringLiteral("9:08:07 AM");
        QTest::newRow("British English")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QStringLiteral("05/03/2026")
            << QStringLiteral("09:08:07");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("5 Mar 2026")
                           << QStringLiteral("09:08:07");
    }
    void windowDatesInOneConvention() {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QLocale::setDefault(locale);
        const QDateTime when(QDate(2026, 3, 5), QTime(9, 8, 7));
        QCOMPARE(LocaleDates::date(when.date()), date);
        QCOMPARE(LocaleDates::time(when.time()), time);
        QCOMPARE(LocaleDates::dateTime(when), date + QLatin1Char(' ') + time);
        // A text in the form used in files is read and then shown in the window's convention, so
        // the result must match that of the same moment given directly.
        QCOMPARE(LocaleDates::fileDateTime(QStringLiteral("05.03.2026 09:08:07")),
                 date + QLatin1Char(' ') + time);
        // An invalid date gives an empty text, so a label stays blank.
        QCOMPARE(LocaleDates::dateTime(QDateTime()), QString());
    }

    // The two functions are inverse to each other. Reading a name ignores case and blanks around
    // it, and an unknown or empty name gives no order instead of a default.
    void dateOrderNames() {
        QCOMPARE(FileDate::orderName(DateOrder::DayMonth), QStringLiteral("dmy"));
        QCOMPARE(FileDate::orderName(DateOrder::MonthDay), QStringLiteral("mdy"));
        QCOMPARE(FileDate::orderNamed(QStringLiteral(" MDY ")), DateOrder::MonthDay);
        QCOMPARE(FileDate::orderNamed(QStringLiteral("dmy")), DateOrder::DayMonth);
        QVERIFY(!FileDate::orderNamed(QStringLiteral("ymd")));
        QVERIFY(!FileDate::orderNamed(QString()));
    }

    // A settings file of several parts of the program, and of a user's hand: rewriting one key
    // leaves every other line as it was, byte for byte, and names what it could not read.
    void keyValueFileKeepsWhatItDoesNotChange() {
        const QByteArray before = "# Einstellungen\r\n"
                                  "Operator = Jörg\r\n"
                                  "DateOrder=dmy /a.txt\r\n"
                                  "not a setting\r\n"
                                  "Later=x=y\r\n"
                                  "\xFF\xFE binary\r\n"
                                  "\r\n"
                                  "dateorder=mdy /b b.txt\r\n"
                                  "=no key\r\n";
        QList<FileError> problems;
        KeyValueFile file = KeyValueFile::parse(before, QStringLiteral("E.cfg"), &problems);
        // Parsing alone must not change anything: lines that are comments, malformed or not even
        // text are written back from their original bytes.
        QCOMPARE(file.bytes(), before);
        QCOMPARE(file.values(QStringLiteral("DateOrder")),
                 QStringList({QStringLiteral("dmy /a.txt"), QStringLiteral("mdy /b b.txt")}));
        QCOMPARE(file.value(QStringLiteral("operator")), QStringLiteral("Jörg"));
        // Only the first equals sign separates key and value, so a value may contain further ones.
        QCOMPARE(file.value(QStringLiteral("Later")), QStringLiteral("x=y"));
        QVERIFY(!file.value(QStringLiteral("Nacht")));
        // Lines are counted from 1 over the whole file, including comments and empty lines, so the
        // number matches what an editor shows.
        QCOMPARE(file.entries(QStringLiteral("DateOrder")).value(1).line, 8);
        QStringList named;
        for (const FileError& e : problems)
            named << e.text();
        // Comments and empty lines are no problem and are not reported. The line that is not UTF-8
        // is named without quoting it.
        QCOMPARE(named, QStringList({
                            QStringLiteral("E.cfg, line 4: \"not a setting\" is not of the form "
                                           "key=value"),
                            QStringLiteral("E.cfg, line 6: the line is not UTF-8 text"),
                            QStringLiteral("E.cfg, line 9: \"=no key\" is not of the form "
                                           "key=value"),
                        }));

        // The list goes where its first line was; a new key at the end; no values: gone.
        QVERIFY(file.setValues(QStringLiteral("DateOrder"),
                               {QStringLiteral("mdy /c.txt"), QStringLiteral(" dmy /a.txt ")}));
        QVERIFY(file.setValue(QStringLiteral("Nacht"), QStringLiteral("22:00-06:00")));
        QVERIFY(file.setValues(QStringLiteral("Operator"), {}));
        QCOMPARE(file.bytes(), QByteArray("# Einstellungen\r\n"
                                          "DateOrder=mdy /c.txt\r\n"
                                          "DateOrder=dmy /a.txt\r\n"
                                          "not a setting\r\n"
                                          "Later=x=y\r\n"
                                          "\xFF\xFE binary\r\n"
                                          "\r\n"
                                          "=no key\r\n"
                                          "Nacht=22:00-06:00\r\n"));
        // What cannot stand on one line is refused and changes nothing.
        const QByteArray kept = file.bytes();
        // Each of these would read back as something else: a line break would start a second line,
        // "A=B" would be split into key A with a value beginning with B, "#A" would be a comment,
        // and a blank key would be no key.
        QVERIFY(!file.setValue(QStringLiteral("A"), QStringLiteral("two\nlines")));
        QVERIFY(!file.setValue(QStringLiteral("A=B"), QStringLiteral("x")));
        QVERIFY(!file.setValue(QStringLiteral("#A"), QStringLiteral("x")));
        QVERIFY(!file.setValue(QStringLiteral(" "), QStringLiteral("x")));
        QCOMPARE(file.bytes(), kept);
    }

    // A new line takes the kind of line end that the file already uses, and CR LF in an empty
    // file.
    void keyValueFileLineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("rewritten"); // after setting B=2
        QTest::newRow("CR LF") << QByteArray("A=1\r\nA=2\r\n") << QStringList{"1", "2"}
                               << QByteArray("A=1\r\nA=2\r\nB=2\r\n");
        QTest::newRow("LF, kept") << QByteArray("A=1\nA=2\n") << QStringList{"1", "2"}
                                  << QByteArray("A=1\nA=2\nB=2\n");
        // The last line has no end of its own. One must be added before the new setting, or the
        // file would contain "A=2B=2".
        QTest::newRow("lone CR") << QByteArray("A=1\rA=2") << QStringList{"1", "2"}
                                 << QByteArray("A=1\rA=2\rB=2\r");
        // The mark must not become part of the first key, and it is not written back. The literal
        // is split because the "A" would otherwise be read as another digit of the escape "\xBF".
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "A = 1 \r\n")
                                         << QStringList{"1"} << QByteArray("A = 1 \r\nB=2\r\n");
        QTest::newRow("empty") << QByteArray() << QStringList{} << QByteArray("B=2\r\n");
        // A comment may be indented, and an equals sign in it does not make it a setting.
        QTest::newRow("comment with =") << QByteArray("#A=1\r\n  # A=2\r\n") << QStringList{}
                                        << QByteArray("#A=1\r\n  # A=2\r\nB=2\r\n");
    }
    void keyValueFileLineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QFETCH(QByteArray, rewritten);
        KeyValueFile file = KeyValueFile::parse(bytes, QStringLiteral("E.cfg"));
        QCOMPARE(file.values(QStringLiteral("A")), values);
        QVERIFY(file.setValue(QStringLiteral("B"), QStringLiteral("2")));
        QCOMPARE(file.bytes(), rewritten);
    }

    // Saved through the checked disk write; a file that cannot be read is an error, a missing
    // one an empty file.
    void keyValueFileOnTheDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Einstellungen.cfg"));
        KeyValueFile::Loaded missing = KeyValueFile::load(path);
        QVERIFY(missing.ok());
        QVERIFY(missing.file.bytes().isEmpty());
        QVERIFY(missing.file.setValue(QStringLiteral("A"), QStringLiteral("ä")));
        QVERIFY(!missing.file.save(path));
        const KeyValueFile::Loaded back = KeyValueFile::load(path);
        QVERIFY(back.ok());
        QVERIFY(back.problems.isEmpty());
        QCOMPARE(back.file.value(QStringLiteral("A")), QStringLiteral("ä"));
        {
            // "A=ä" takes 6 bytes with its line end, as ä is two bytes in UTF-8, so 3 free bytes
            // are too few. The inner block ends the object's life before the file is read again.
            const SimulatedFreeSpace full(3);
            const auto error = back.file.save(path);
            QVERIFY(error);
            QCOMPARE(error->file, QDir::toNativeSeparators(path));
        }
        // The failed save has left the old content complete on the disk.
        QCOMPARE(KeyValueFile::load(path).file.bytes(), QByteArray("A=\xC3\xA4\r\n"));

        // A folder under the expected name exists but cannot be read. Treating it like a missing
        // file would give an empty settings file and hide the problem.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.cfg")));
        const KeyValueFile::Loaded folder =
            KeyValueFile::load(dir.filePath(QStringLiteral("folder.cfg")));
        QVERIFY(!folder.ok());
        QVERIFY2(folder.error->text().contains(QStringLiteral("folder.cfg")),
                 qPrintable(folder.error->text()));
    }

    void randomBytesNeverBreakTheReaders() {
        // The fixed seed produces the same data on each run, so a failure can be repeated. The
        // blocks are 0 to 299 bytes long, which includes empty data.
        std::mt19937 rng(1234);
        for (int i = 0; i < 2000; ++i) {
            QByteArray data(static_cast<int>(rng() % 300), '\0');
            for (auto& c : data)
                c = static_cast<char>(rng());
            const QStringList lines = TextFile::splitLines(data);
            for (const QString& l : lines) {
                // The number's value does not matter here, and the result of the rounding is
                // dropped. It only has to cope with whatever the lenient reading makes of random
                // text, including very large values.
                const double v = leadingNumber(l);
                (void)roundHalfEven32(v);
                // Encoding gives one byte for each character of these lines, so the length must be
                // unchanged after the way there and back.
                QCOMPARE(Cp1252::decode(Cp1252::encode(l)).size(), l.size());
                const FileDate::Reading date = FileDate::read(l);
                QVERIFY(date.dates.size() <= 2);
            }
            // Any bytes are kept: parsed and written again, they parse to the same lines.
            QList<FileError> problems;
            const KeyValueFile file = KeyValueFile::parse(data, QStringLiteral("x"), &problems);
            const QByteArray written = file.bytes();
            // The second result is compared with the first and not with the random data, because
            // the first pass may drop a byte-order mark. From then on nothing may change any more.
            QCOMPARE(KeyValueFile::parse(written, QStringLiteral("x")).bytes(), written);
        }
    }
};

// The guiless variant creates no GUI application, so the tests run without a display. The include
// behind it is needed because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
