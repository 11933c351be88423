/*
 * Checks what the program does without a window: settings file, time and list helpers, language
 * files, start-up with data folder, lock and calibration factors, Qt's own translations, and the
 * command line. Tests that write files do so in temporary folders, and the start-up tests pass
 * ScriptedDialogs, which records the messages and returns answers queued beforehand, so nothing
 * waits for a user. A start-up test typically fills StartupOptions, calls PrepareDataFolder,
 * RunStartup or SelectLanguage on a new AppState, then compares the state, the recorded messages
 * and the files on disk.
 */
#include "ScriptedDialogs.h"
#include "TestPaths.h"
#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/CommandLine.h"
#include "base/DataFolderLock.h"
#include "base/LanguageFolder.h"
#include "base/LanguageTexts.h"
#include "base/SettingsFile.h"
#include "base/Startup.h"
#include "base/UserTexts.h"
#include "calibration/FactorFile.h"
#include "common/Cp1252.h"
#include "common/DiskWrite.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <optional>
#include <random>

using namespace orma;

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder must exist already. The file is opened without text mode, so line ends arrive on disk
// exactly as given, and it is closed on return, so a reader sees all bytes. A failed check in here
// marks the test as failed but returns only from this helper; the caller goes on.
void writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The language files of the source tree, so the tests run without an installed program.
QString langDir() {
    return test::sourceDir() + "/lang";
}

} // namespace

// The class has no members, so the slots share no data of its own. What belongs to the process,
// such as installed translators and the application version, does outlast a slot.
class TestApp : public QObject {
    Q_OBJECT

private slots:
    // --- settings file -----------------------------------------------------------------------

    void settingsLineLayout() {
        // Five selections become six numbers, because the third place in the file is a fixed 0. A
        // number takes 3 characters with 11 blanks between two of them, so a field starts every 14
        // characters and the line has 6 * 3 + 5 * 11 = 73.
        const QString line = SettingsFile::formatLine({0, 1, 0, 0, 0});
        QCOMPARE(line, QString(" 0 ") + QString(11, ' ') + " 1 " + QString(11, ' ') + " 0 " +
                           QString(11, ' ') + " 0 " + QString(11, ' ') + " 0 " + QString(11, ' ') +
                           " 0 ");
        // The second field starts at 14, which shows the step from one field to the next.
        QCOMPARE(line.indexOf(" 1 "), 14);
        QCOMPARE(line.size(), 73);

        QTemporaryDir dir;
        const QString path = dir.filePath("ORMA.cfg");
        // write() returns an error or nothing, so the negation means success.
        QVERIFY(!SettingsFile::write(path, {1, 2, 3, 1, 4}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        // Together with the check above: one line end, and it closes the file.
        QCOMPARE(bytes.count("\r\n"), 1);
        // The third field starts at 2 * 14 = 28. The selection passed in has a 3 as its third
        // value, which must appear in the fourth field and not here.
        QCOMPARE(bytes.mid(28, 3), QByteArray(" 0 ")); // position 3 is always written as 0
        const auto back = SettingsFile::read(path);
        QVERIFY(!back.error);
        // Reading drops the fixed third number again, so the five selections come back unchanged.
        QCOMPARE(SettingsFile::apply(back, {}, {}), (BoxSelections{1, 2, 3, 1, 4}));
    }

    void settingsParsing_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<QList<int>>("expected"); // typ, bereich, filter, dt, t
        // What the boxes hold when the file gives no usable value. Only the second differs from 0,
        // so a row can tell "kept" from "set to 0" there.
        const QList<int> pre{0, 1, 0, 0, 0};
        QTest::newRow("written form") << SettingsFile::formatLine({1, 2, 3, 2, 9}) + "\r\n"
                                      << false << 0 << QList<int>{1, 2, 3, 2, 9};
        // Blanks, tabs and commas all separate, and several in a row count as one: the numbers are
        // 1, 2, 7, 3, 2, 9. The 7 stands in the unused third place.
        QTest::newRow("tabs and commas")
            << "1,\t2 ,7,, 3\t2\t9" << false << 0 << QList<int>{1, 2, 3, 2, 9};
        // CR LF, a bare LF and a bare CR all separate numbers, so the six may stand on as many
        // lines as they like.
        QTest::newRow("spread over lines") << "1\r\n2\r\n0\n3\r2\r\n9\r\n"
                                           << false << 0 << QList<int>{1, 2, 3, 2, 9};
        QTest::newRow("third number ignored")
            << "1 2 99 3 2 9" << false << 0 << QList<int>{1, 2, 3, 2, 9};
        // Too few numbers is an error, yet the two that were read are applied; the other three
        // boxes keep their preselection.
        QTest::newRow("short file keeps the rest")
            << "1 2 0" << true << 1 << QList<int>{1, 2, 0, 0, 0};
        QTest::newRow("empty") << "" << true << 1 << pre;
        QTest::newRow("damaged number")
            << "1 2\r\n0 x 2 9" << true << 2 << QList<int>{1, 2, 0, 0, 0};
        // Each number is one past the last index of its list: the five boxes have 2, 3, 4, 3 and
        // 10 entries. That is not an error of the file; the box just keeps its preselection.
        QTest::newRow("index beyond list") << "2 3 0 4 3 10" << false << 0 << pre;
        QTest::newRow("negative index") << "-1 -1 0 -1 -1 -1" << false << 0 << pre;
        // Twenty digits do not fit an integer, so this counts as damaged. As it is the first
        // number, nothing after it is applied.
        QTest::newRow("huge number") << "99999999999999999999 1 0 1 1 1" << true << 1 << pre;
        // The 7 is beyond the second list, so that box keeps 1, while the boxes before and after
        // it take their numbers. Unlike a damaged number, an index out of range does not end the
        // reading.
        QTest::newRow("one box bad, others kept")
            << "1 7 0 2 1 3" << false << 0 << QList<int>{1, 1, 2, 1, 3};
    }
    void settingsParsing() {
        QFETCH(QString, content);
        QFETCH(bool, error);
        QFETCH(int, errorLine);
        QFETCH(QList<int>, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("ORMA.cfg");
        // The contents are written as Windows-1252 bytes, not as UTF-8.
        writeBytes(path, Cp1252::encode(content));
        const auto read = SettingsFile::read(path);
        QCOMPARE(read.error.has_value(), error);
        if (error) {
            QCOMPARE(read.error->line, errorLine);
            QVERIFY(read.error->text().contains("ORMA.cfg"));
        }
        // apply() is called even after an error, because it has to give valid selections in that
        // case too.
        const BoxSelections s = SettingsFile::apply(read, {}, {});
        QCOMPARE((QList<int>{s.MessTyp, s.MessBereich, s.MessFilter, s.MessDT, s.MessT}), expected);
    }

    void settingsMissingFileKeepsPreselection() {
        QTemporaryDir dir;
        const auto read = SettingsFile::read(dir.filePath("ORMA.cfg"));
        // A missing file is reported as an error, and applying that result still leaves the
        // preselection.
        QVERIFY(read.error.has_value());
        QCOMPARE(SettingsFile::apply(read, {}, {}), BoxSelections{});
    }

    // --- small helpers ------------------------------------------------------------------------

    void secondsToClock_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("clock");
        QTest::newRow("zero") << 0 << "00:00:00";
        // 3725 = 1 * 3600 + 2 * 60 + 5, with each part filled up to two digits.
        QTest::newRow("3725") << 3725 << "01:02:05";
        QTest::newRow("nine and ten") << 9 * 3600 + 10 * 60 + 9 << "09:10:09";
        QTest::newRow("12 hours") << 43200 << "12:00:00";
        // The hours neither start again at 24 nor are cut to two digits.
        QTest::newRow("100 hours") << 360000 << "100:00:00";
        // 596523 hours are 2147482800 seconds; the remaining 847 are 14 minutes and 7 seconds. The
        // largest int must pass without an overflow on the way.
        QTest::newRow("int max") << 2147483647 << "596523:14:07";
    }
    void secondsToClock() {
        QFETCH(int, seconds);
        QFETCH(QString, clock);
        QCOMPARE(SecondsToClock(seconds), clock);
    }

    void fileExists() {
        QTemporaryDir dir;
        QVERIFY(!FileExists(dir.path()));        // a folder is not a file
        QVERIFY(!FileExists(dir.filePath("x"))); // missing
        QVERIFY(!FileExists(QString()));
        // The same path gave false before this write, so only the new file can make the next
        // answer true.
        writeBytes(dir.filePath("x"), "1");
        QVERIFY(FileExists(dir.filePath("x")));
    }

    void settingLists() {
        AppState app;
        // The lists that take the state get their words from its text table, so a language has to
        // be active before they are asked for.
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        QCOMPARE(PortKindEntries(), (QStringList{"Demo", "HIDComm"}));
        // BoxSizes states the lengths apart from the lists themselves. Whoever adds or removes an
        // entry has to change both, or this check and those below fail.
        QCOMPARE(RangeEntries().size(), BoxSizes{}.MessBereich);
        QCOMPARE(FilterEntries(app).size(), BoxSizes{}.MessFilter);
        QCOMPARE(FilterEntries(app).last(), QString("Breitband"));
        QCOMPARE(IntervalEntries(app).size(), BoxSizes{}.MessDT);
        // First and last entry are both 7 characters long, with the blanks before or behind the
        // words.
        QCOMPARE(DurationEntries(app).first(), QString("  2 min"));
        QCOMPARE(DurationEntries(app).last(), QString("12 std "));
    }

    // --- language files -----------------------------------------------------------------------

    void languageLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Four columns for the index, two more for blanks or an opening quote, then the text
        // without its last character, whatever that is. Here "   1" gives 1 and "Datei?" gives
        // "Datei".
        QTest::newRow("plain") << "   1  Datei?" << 1 << "Datei";
        QTest::newRow("house layout") << "  38 \" Display\"" << 38 << " Display";
        // The shortest entry: six leading characters and one closing character, which leaves an
        // empty text. With one character less, as in the row "too short", there is no entry.
        QTest::newRow("exactly 7 chars") << "  12  x" << 12 << "";
        QTest::newRow("index 0 is read") << "   0  zero!" << 0 << "zero";
        QTest::newRow("index 200") << " 200  last|" << 200 << "last";
        // After the leading blank the index has three columns, so 999 is the largest that fits.
        QTest::newRow("index 999") << " 999  last|" << 999 << "last";
        QTest::newRow("not a blank first") << "x  1  Datei?" << -1 << "";
        QTest::newRow("comment") << "; 1 Datei" << -1 << "";
        // A minus sign fits into the index columns, but a negative index would lie outside the
        // table, so the line is refused.
        QTest::newRow("index -99") << " -99  no?" << -1 << "";
        QTest::newRow("index -1") << "  -1  no?" << -1 << "";
        QTest::newRow("too short") << "   1  " << -1 << "";
        QTest::newRow("not a number") << "  ab  no?" << -1 << "";
        QTest::newRow("empty") << "" << -1 << "";
    }
    void languageLines() {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(QString, text);
        const auto parsed = parseLanguageLine(line);
        // An expected index of -1 stands for "no entry", since a valid index starts at 0.
        QCOMPARE(parsed.has_value(), index >= 0);
        if (parsed) {
            QCOMPARE(parsed->index, index);
            QCOMPARE(parsed->text, text);
        }
    }

    void loadLanguageLaterLinesWinAndBadFilesChangeNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ORMA.DE");
        // The contents are Windows-1252 bytes. The literal is broken after \xdf because the
        // following e is a hexadecimal digit and would be read as part of the escape.
        writeBytes(path, "; header\r\n   1  Datei?\r\n   2  Gr\xf6\xdf"
                         "e?\r\n   1  Neu?\r\n"
                         " -99  bad?\r\n   0  zero?\r\n");
        TextTableData table{};
        const auto r = LoadLanguage(path, table);
        QVERIFY(!r.error);
        QCOMPARE(table[1], QString("Neu"));
        QCOMPARE(table[2], QString("Größe"));
        QCOMPARE(table[0], QString("zero"));
        QCOMPARE(r.skipped.size(), 1);
        QCOMPARE(r.skipped[0].line, 5);

        TextTableData active{};
        // Loading keeps entry 0 as the file gives it; activating copies the texts but leaves entry
        // 0 empty.
        ActivateLanguage(table, active);
        QCOMPARE(active[1], QString("Neu"));
        QVERIFY(active[0].isEmpty());

        // Kept to compare with after two loads that fail, first for a missing file and then for a
        // binary one.
        const TextTableData before = table;
        QVERIFY(LoadLanguage(dir.filePath("missing.DE"), table).error.has_value());
        // The length is given because the data begins with a zero byte, at which a plain C string
        // would end.
        writeBytes(dir.filePath("binary.DE"), QByteArray("\x00\x01\x02\xff\r\n\x7f", 7));
        const auto bin = LoadLanguage(dir.filePath("binary.DE"), table);
        QVERIFY(bin.error.has_value());
        QVERIFY(bin.error->text().contains("binary.DE"));
        // A failed load leaves the whole table as it was, so a caller can go on using the texts it
        // had.
        QVERIFY(table == before);
    }

    void shippedLanguageFilesAreComplete() {
        QSet<int> germanIndexes;
        // Language 0 must come first: its indexes are the measure for the others.
        for (int lang = 0; lang < LanguageCount; ++lang) {
            const QString path = langDir() + "/" + languageFileName(lang);
            QFile raw(path);
            QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray bytes = raw.readAll();
            // Windows-1252 with CR LF: no bare LF, no UTF-8 sequences.
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            QVERIFY2(QString::fromUtf8(bytes).toLatin1() != bytes || !bytes.contains("\xc3"),
                     qPrintable(path + " looks like UTF-8"));

            TextTableData table{};
            const auto r = LoadLanguage(path, table);
            QVERIFY2(!r.error, qPrintable(path));
            // value(0) gives a default entry when the list is empty, where direct access would
            // fail; the message may be built even though the check holds.
            QVERIFY2(r.skipped.isEmpty(), qPrintable(r.skipped.value(0).text()));
            QSet<int> indexes;
            // The lines are parsed a second time because the table cannot show which indexes a
            // file contains: an entry with empty text looks like one that is absent.
            for (const QString& line : TextFile::read(path).lines)
                if (const auto entry = parseLanguageLine(line))
                    indexes.insert(entry->index);
            // The other languages must have exactly the German indexes, no fewer and no more.
            if (lang == 0)
                germanIndexes = indexes;
            else
                QCOMPARE(indexes, germanIndexes);

            // Readers of recording files cut these labels by column.
            for (int i : {180, 181, 182, 183, 184, 190})
                QVERIFY2(table[i].size() == 13, qPrintable(QString("%1: T(%2)").arg(path).arg(i)));
            // Two lengths are allowed here, unlike the fixed 13 above.
            for (int i : {177, 178})
                QVERIFY2(table[i].size() == 16 || table[i].size() == 17,
                         qPrintable(QString("%1: T(%2)").arg(path).arg(i)));
            // Not translated in any language: it is the name of the factor file, which has to be
            // the same whichever language the program runs in.
            QCOMPARE(table[140], QString("Aktuelle_Faktoren.KFA"));
        }
        // Equal sets alone would prove little if all files were nearly empty.
        QVERIFY(germanIndexes.size() > 100);
    }

    void builtinGermanMatchesTheShippedFile() {
        // The built-in texts serve when no language file can be read, so they must equal the
        // German file in each entry, including the ones left empty. A change to one has to be made
        // in the other.
        TextTableData fromFile{};
        QVERIFY(!LoadLanguage(langDir() + "/ORMA.DE", fromFile).error);
        QVERIFY(builtinGermanTexts() == fromFile);
        QCOMPARE(builtinGermanTexts()[19], QString("Breitband"));
    }

    void randomLanguageAndSettingsFilesNeverCrash() {
        // The fixed seed gives the same 1500 files in each run, so a failure can be repeated.
        std::mt19937 rng(42);
        QTemporaryDir dir;
        const QString path = dir.filePath("f");
        for (int i = 0; i < 1500; ++i) {
            // 0 to 399 bytes, so empty files occur as well.
            QByteArray data(static_cast<int>(rng() % 400), '\0');
            for (auto& c : data) {
                // Mostly printable, blanks and line ends, so that lines look like entries.
                const unsigned r = rng() % 10;
                // In tenths: two blank, one LF, one CR, three a digit, and three any byte at all,
                // including zero bytes and characters beyond ASCII.
                c = r < 2   ? ' '
                    : r < 3 ? '\n'
                    : r < 4 ? '\r'
                    : r < 7 ? char('0' + rng() % 10)
                            : char(rng());
            }
            writeBytes(path, data);
            TextTableData table{};
            const auto lr = LoadLanguage(path, table);
            // An error is a valid outcome for such data; it only has to name the file.
            if (lr.error)
                QVERIFY(lr.error->text().contains("f"));
            // The same bytes go through the settings reader too, since both readers have to cope
            // with any content.
            const auto sr = SettingsFile::read(path);
            const BoxSelections s = SettingsFile::apply(sr, {}, {});
            // Whatever the file holds, the selections must stay inside their lists, here of 2 and
            // 10 entries, as they are used as indexes.
            QVERIFY(s.MessTyp >= 0 && s.MessTyp < 2 && s.MessT >= 0 && s.MessT < 10);
        }
    }

    // --- start-up -----------------------------------------------------------------------------

    void startupCreatesTheDataFolderAndFallsBackToGerman() {
        QTemporaryDir dir;
        AppState app;
        test::ScriptedDialogs dialogs;
        StartupOptions options;
        // Never created, so no language file can be found.
        options.programFolder = dir.filePath("no-language-files-here");
        // None of the folders on this path exists yet, so the start has to make the whole chain
        // and not just the last one.
        options.dataFolder = dir.filePath("docs/ZRN/ORMA_300");
        // Asks for language 1, English, whose file is missing: the one message has to name that
        // file, and German takes over.
        const StartupResult r = RunStartup(app, options, 1, dialogs);
        QVERIFY(QFileInfo(options.dataFolder).isDir());
        QCOMPARE(app.DataFolder, options.dataFolder);
        QCOMPARE(dialogs.count("message"), 1);
        QVERIFY(dialogs.lastText().contains("ORMA.EN"));
        // Text 19 is "Breitband" in German and "Broadband" in English, so it shows which language
        // is really active.
        QCOMPARE(app.T(19), QString("Breitband"));
        // German texts go with German numbers and dates.
        QCOMPARE(app.LanguageIndex, short(0));
        // A settings file that does not exist yet is normal on a first start: the preselection
        // holds, and no note is made.
        QCOMPARE(r.selections, BoxSelections{});
        QVERIFY(r.notes.isEmpty());
        // A first start writes neutral factors instead of leaving every reading at 0.
        QVERIFY(QFileInfo::exists(options.dataFolder + "/Aktuelle_Faktoren.KFA"));
        QCOMPARE(app.Factors.ProbeSerial, QString("DEMO"));
        QCOMPARE(app.Factors.RangeFactor[0], 1.0f);
        QCOMPARE(app.Factors.FilterFactor, 1.0f);
    }

    // A second program on a folder another one holds is told at once which process holds it
    // (its pid and host), in German and English, and either quits or works in another folder;
    // the held folder and its lock stay as they were.
    void aHeldDataFolderIsRefused_data() {
        QTest::addColumn<bool>("another");
        QTest::newRow("quit") << false;
        QTest::newRow("another folder") << true;
    }
    void aHeldDataFolderIsRefused() {
        QFETCH(bool, another);
        QTemporaryDir dir;
        StartupOptions options;
        options.programFolder = langDir();
        options.dataFolder = dir.filePath("ORMA_300");
        AppState first;
        test::ScriptedDialogs firstDialogs;
        // True means that the state now has a usable data folder and holds its lock.
        QVERIFY(PrepareDataFolder(first, options, firstDialogs));
        QVERIFY(first.FolderLock && first.FolderLock->held());
        QCOMPARE(firstDialogs.shown.size(), 0);
        // Taken while the first program holds the folder, to show later that the refused one did
        // not touch the lock file.
        const QByteArray lockBytes = readBytes(options.dataFolder + "/orma.lock");

        AppState second;
        test::ScriptedDialogs dialogs;
        const QString elsewhere = dir.filePath("elsewhere");
        if (another) {
            // Yes means working in another folder, which is then picked in a folder dialog. In the
            // row "quit" nothing is queued, and the result must be a refusal.
            dialogs.answers << Dialogs::Answer::Yes;
            dialogs.files << elsewhere;
        }
        QCOMPARE(PrepareDataFolder(second, options, dialogs), another);
        // The start window asks for the folder again: the answer stays.
        QCOMPARE(PrepareDataFolder(second, options, dialogs), another);
        // One question for two calls: neither a refusal nor a newly chosen folder may lead to
        // asking again.
        QCOMPARE(dialogs.count("ask"), 1);
        // Both states live in this one process, so the holder named in the message is the test
        // itself.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString folder = QDir::toNativeSeparators(options.dataFolder);
        // The language is not chosen yet at this point, so the text comes from the built-in German
        // and English tables, with a blank line between them.
        QCOMPARE(dialogs.shown.first().text,
                 builtinGermanTexts()[770].arg(folder, pid, QSysInfo::machineHostName()) + "\n\n" +
                     builtinEnglishTexts()[770].arg(folder, pid, QSysInfo::machineHostName()));
        // Three button places of which the middle one stays empty, so the question offers two
        // choices.
        QCOMPARE(dialogs.shown.first().buttons.size(), 3);
        QVERIFY(dialogs.shown.first().buttons[1].isEmpty());
        if (another) {
            QCOMPARE(second.DataFolder, elsewhere);
            QVERIFY(second.FolderLock && second.FolderLock->held());
            QVERIFY(QFileInfo::exists(elsewhere + "/orma.lock"));
        } else {
            // After a refusal the folder name is empty and there is no lock object, so later steps
            // can tell that there is nowhere to write.
            QVERIFY(second.DataFolder.isEmpty());
            QVERIFY(!second.FolderLock);
        }
        QVERIFY(first.FolderLock->held());
        QCOMPARE(readBytes(options.dataFolder + "/orma.lock"), lockBytes);
        // The folder is free once its program has ended.
        first = AppState{};
        // Replacing the first state let go of its lock, as the end of a program would. The second
        // state still exists here but must not stand in the way.
        AppState third;
        test::ScriptedDialogs thirdDialogs;
        QVERIFY(PrepareDataFolder(third, options, thirdDialogs));
        QCOMPARE(thirdDialogs.shown.size(), 0);
    }

    // The lock of a program that crashed names a process that is gone: the next start takes
    // the folder without a word.
    void aDeadProgramsLockIsTakenOver() {
        // A process that has ended: its pid names nobody now.
        QProcess gone;
        // A command that ends at once, used only to get a process id that was really in use.
        gone.start("true", {});
        QVERIFY(gone.waitForStarted());
        // Read while QProcess still knows it: after the process has finished, processId() returns
        // 0.
        const qint64 pid = gone.processId();
        // Waiting also collects the ended child. Until then its id would still exist in the
        // system, and the lock would look as if it were held.
        QVERIFY(gone.waitForFinished());
        QVERIFY(pid > 0);
        QTemporaryDir dir;
        const QString folder = dir.filePath("ORMA_300");
        // writeBytes does not create folders. The lock written next names this host, because an id
        // from another machine could not be looked up here.
        QVERIFY(QDir().mkpath(folder));
        // As QLockFile leaves it: pid, program, host.
        writeBytes(folder + "/orma.lock", QByteArray::number(pid) + "\norma\n" +
                                              QSysInfo::machineHostName().toUtf8() + "\n");
        AppState app;
        test::ScriptedDialogs dialogs;
        StartupOptions options;
        options.programFolder = langDir();
        options.dataFolder = folder;
        QVERIFY(PrepareDataFolder(app, options, dialogs));
        QCOMPARE(dialogs.shown.size(), 0);
        QCOMPARE(app.DataFolder, folder);
        QVERIFY(app.FolderLock && app.FolderLock->held());
        // The line break belongs to the comparison: without it the id 123 would also match a file
        // that begins with 1234.
        QVERIFY(readBytes(folder + "/orma.lock")
                    .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
    }

    // A data folder that cannot be made (its parent is a file): told once, however many steps
    // of the start look for it, and nothing is written to the folder the program runs in.
    void missingDataFolderIsToldOnceAndNothingLandsInTheWorkingFolder() {
        QTemporaryDir dir;
        const QString blocker = dir.filePath("blocker");
        // A file cannot contain a folder, so creating the data folder below it fails whatever
        // rights the user has.
        writeBytes(blocker, "a file, not a folder");
        const QString working = dir.filePath("working");
        QVERIFY(QDir().mkpath(working));
        const QString before = QDir::currentPath();
        // With an empty data folder name, a carelessly joined path would be relative. The empty
        // working folder makes such a stray file show up.
        QVERIFY(QDir::setCurrent(working));
        AppState app;
        test::ScriptedDialogs dialogs;
        StartupOptions options;
        options.programFolder = langDir();
        options.dataFolder = blocker + "/ORMA_300";
        PrepareDataFolder(app, options, dialogs); // as the program's start does
        PrepareDataFolder(app, options, dialogs); // as the start window does
        RunStartup(app, options, 0, dialogs);     // as the language choice does
        // Put back before the first check, as a failing check returns at once and would leave the
        // later tests in this folder.
        QDir::setCurrent(before);

        // One message for three calls: the state has to remember that the failure was already
        // told.
        QCOMPARE(dialogs.count("message"), 1);
        QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(options.dataFolder)));
        QVERIFY(app.DataFolder.isEmpty());
        // Hidden files are listed too, since a stray file might begin with a dot.
        QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        // The readings are not silently zero for want of a factor file.
        QCOMPARE(app.Factors.RangeFactor[1], 1.0f);
        QCOMPARE(app.Factors.FilterFactor, 1.0f);
        // Nor do the factor files go anywhere later.
        QVERIFY(FactorFilePath(app.DataFolder, "Aktuelle_Faktoren.KFA").isEmpty());
    }

    // Where the language files are read from: beside the program (the build tree), else
    // ../share/orma (an installed or unpacked package), else beside it for the message.
    void languageFolder_data() {
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QStringList>("shared");
        QTest::addColumn<QString>("expected"); // "bin" or "share"
        const QStringList all{"ORMA.DE", "ORMA.EN", "QOLAN.FR", "QOLAN.SP", "QOLAN.IT"};
        QTest::newRow("beside") << all << QStringList{} << "bin";
        QTest::newRow("share") << QStringList{} << all << "share";
        QTest::newRow("both: beside wins") << all << all << "bin";
        QTest::newRow("neither") << QStringList{} << QStringList{} << "bin";
        // A single language file beside the program is enough for that folder to win, even over a
        // complete set in share.
        QTest::newRow("one file beside") << QStringList{"QOLAN.IT"} << all << "bin";
        QTest::newRow("one file in share") << QStringList{} << QStringList{"QOLAN.SP"} << "share";
        // The full name has to match: a backup with a further ending does not count as a language
        // file.
        QTest::newRow("other files only")
            << QStringList{"orma", "ORMA.cfg"} << QStringList{"orma.svg", "ORMA.DE.bak"} << "bin";
        // A folder bearing a language file's name is no language file.
        QTest::newRow("folder named ORMA.DE beside") << QStringList{"ORMA.DE/"} << all << "share";
    }

    void languageFolder() {
        QFETCH(QStringList, beside);
        QFETCH(QStringList, shared);
        QFETCH(QString, expected);
        QTemporaryDir root;
        // The two folders lie as in a package: from usr/bin, ../share/orma leads to
        // usr/share/orma.
        const QString bin = root.filePath("usr/bin");
        const QString share = root.filePath("usr/share/orma");
        // Creates the folder even if the list of names is empty, so the rows without files still
        // test existing folders.
        const auto place = [](const QString& folder, const QStringList& names) {
            QVERIFY(QDir().mkpath(folder));
            for (const QString& name : names) {
                // A trailing slash in a row's name asks for a folder of that name in place of a
                // file.
                if (name.endsWith('/'))
                    QVERIFY(QDir(folder).mkpath(name));
                else
                    writeBytes(QDir(folder).filePath(name), " 1 \"x\"\r\n");
            }
        };
        place(bin, beside);
        place(share, shared);
        QCOMPARE(LanguageFolder(bin), expected == "bin" ? bin : share);
        // The same from a folder named with a trailing separator.
        QCOMPARE(QDir::cleanPath(LanguageFolder(bin + '/')),
                 QDir::cleanPath(expected == "bin" ? bin : share));
    }

    // A package puts the program into bin/ and its language files into share/orma: the start
    // reads them there without a word, and still names the program's folder where neither is.
    void startupReadsTheLanguageFilesOfAPackage() {
        QTemporaryDir root;
        const QString bin = root.filePath("usr/bin");
        const QString share = root.filePath("usr/share/orma");
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(share));
        // The files of all languages are copied, so that share is complete and bin holds none.
        for (int language = 0; language < LanguageCount; ++language)
            QVERIFY(QFile::copy(QDir(langDir()).filePath(languageFileName(language)),
                                QDir(share).filePath(languageFileName(language))));
        AppState app;
        test::ScriptedDialogs dialogs;
        // The braces fill StartupOptions by position: first the program folder, then the data
        // folder.
        RunStartup(app, {bin, root.filePath("data")}, 1, dialogs);
        QCOMPARE(dialogs.count("message"), 0);
        QCOMPARE(app.T(19), QString("Broadband"));

        // Now neither place has language files.
        QVERIFY(QDir(share).removeRecursively());
        AppState bare;
        // The same dialogs object goes on counting. It stood at 0 messages, so the one found next
        // comes from this call.
        SelectLanguage(bare, 1, bin, dialogs);
        QCOMPARE(dialogs.count("message"), 1);
        // With no file in either place the message names the path beside the program, not the one
        // in share.
        QVERIFY2(dialogs.lastText().contains(QDir::toNativeSeparators(bin + "/ORMA.EN")),
                 qPrintable(dialogs.lastText()));
        QCOMPARE(bare.T(19), QString("Breitband"));
    }

    // Without factors that can be read, every reading would be 0.0 nT: the start says once why
    // and that the readings are uncalibrated, and measures with the neutral factors 1.
    void startupWithoutReadableFactorsMeasuresUncalibrated_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason"); // part of the message naming the cause
        QTest::newRow("damaged factor file") << "damaged"
                                             << "Aktuelle_Faktoren.KFA, Zeile 3";
        QTest::newRow("folder in the factor file's place") << "folder"
                                                           << "Aktuelle_Faktoren.KFA";
        // The factor file does not exist yet in this row, and writing it fails.
        QTest::newRow("first start on a full disk") << "full"
                                                    << "Aktuelle_Faktoren.KFA";
    }
    void startupWithoutReadableFactorsMeasuresUncalibrated() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        QDir().mkpath(data);
        const QString file = data + "/Aktuelle_Faktoren.KFA";
        if (fault == "damaged")
            writeBytes(file, "Kalibrierfaktoren\r\nshort\r\n");
        else if (fault == "folder")
            QVERIFY(QDir().mkpath(file));
        // Optional, because the shortage must end before the test does: it lasts as long as the
        // object exists, and the two other rows never create it. It allows 0 bytes for files of
        // this name.
        std::optional<SimulatedFreeSpace> full;
        if (fault == "full")
            full.emplace(0, "Aktuelle_Faktoren.KFA");
        AppState app;
        test::ScriptedDialogs dialogs;
        // Language 0, so the reasons in the rows are the German wording.
        RunStartup(app, {langDir(), data}, 0, dialogs);
        for (const float f : app.Factors.RangeFactor)
            QCOMPARE(f, 1.0f);
        QCOMPARE(app.Factors.FilterFactor, 1.0f);
        QVERIFY(app.Factors.Uncalibrated);
        // One message only, even where both writing and reading the factors go wrong.
        QCOMPARE(dialogs.count("message"), 1);
        const QString text = dialogs.lastText();
        // The message has three parts: text 329 at the start, the cause in the middle and text 743
        // at the end.
        QVERIFY2(text.startsWith(app.T(329)), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.endsWith(app.T(743)), qPrintable(text));
        // FactorFilter is worked out from the factors in use by this call, so the neutral 1 has to
        // come through there as well.
        UpdateFactors(app.Factors);
        QCOMPARE(app.Factors.FactorFilter, 1.0f);

        // Factors read later are calibrated again.
        full.reset();
        // The simulated shortage had to end first: the file written here has the same name and
        // would be refused too.
        QVERIFY(QDir().mkpath(dir.filePath("other")));
        QVERIFY(EnsureCurrentFactorFile(dir.filePath("other"), QDate(2025, 1, 2)).ok());
        // A successful load clears the mark by itself; the caller does not have to reset it.
        QVERIFY(LoadFactors(dir.filePath("other/Aktuelle_Faktoren.KFA"), app.Factors, 1).ok());
        QVERIFY(!app.Factors.Uncalibrated);
    }

    void readableFactorsAreCalibrated() {
        QTemporaryDir dir;
        AppState app;
        test::ScriptedDialogs dialogs;
        // The folder is empty, so the start writes the neutral factors and reads them back.
        // Factors that were read count as calibrated even when they are 1; the mark is for a
        // failed read or write.
        RunStartup(app, {langDir(), dir.path()}, 0, dialogs);
        QCOMPARE(dialogs.count("message"), 0);
        QVERIFY(!app.Factors.Uncalibrated);
    }

    void startupAppliesStoredSettingsAndNotesDamage() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        QDir().mkpath(data);
        // The fifth number is damaged. The first, second and fourth are applied as 1, 2 and 3, the
        // third is the unused place, and the last two boxes stay at 0 although the final 1 could
        // be read.
        writeBytes(data + "/ORMA.cfg", "1 2 0 3 zz 1\r\n");
        AppState app;
        test::ScriptedDialogs dialogs;
        const StartupResult r = RunStartup(app, {langDir(), data}, 0, dialogs);
        // Damaged settings do not stop the start with a dialog; they only add a note to the
        // result.
        QCOMPARE(dialogs.count("message"), 0);
        QCOMPARE(r.selections, (BoxSelections{1, 2, 3, 0, 0}));
        QCOMPARE(r.notes.size(), 1);
        // The note speaks the chosen language.
        QVERIFY2(r.notes[0].contains("ORMA.cfg, Zeile 1: Einstellung 5 ist keine ganze Zahl"),
                 qPrintable(r.notes[0]));
    }

    // --- Qt's own texts -----------------------------------------------------------------------

    // Qt's dialogs speak the language the user chose; a later choice replaces the earlier one,
    // and the German fallback brings German Qt texts with it.
    void qtTextsFollowTheLanguage() {
        struct Step {
            int language;
            const char* programFolder; // "": the shipped language files
            const char* cancel;
            const char* lookIn;
        };
        // The order matters: translators stay installed from one step to the next, so a step shows
        // whether the language before it was really replaced. The last step follows Italian, so
        // leftover Italian texts would be noticed.
        const Step steps[] = {
            {0, "", "Abbrechen", "Suchen in:"},
            {1, "", "Cancel", "Look in:"},
            {2, "", "Annuler", "Voir dans :"},
            {0, "", "Abbrechen", "Suchen in:"},
            {4, "", "Annulla", "Cerca in:"},
            // The English file cannot be read: German texts, and German Qt texts.
            {1, "no-language-files-here", "Abbrechen", "Suchen in:"},
        };
        QTemporaryDir dir;
        for (const Step& step : steps) {
            // The state is new in each step while the translators belong to the application, so
            // the change cannot depend on anything the state remembers.
            AppState app;
            test::ScriptedDialogs dialogs;
            const QString folder =
                *step.programFolder ? dir.filePath(step.programFolder) : langDir();
            SelectLanguage(app, step.language, folder, dialogs);
            const QString row =
                QStringLiteral("language %1 from %2").arg(step.language).arg(folder);
            // translate() returns the source text when no translation is found, so the other
            // languages prove more here than English does.
            QVERIFY2(
                QCoreApplication::translate("QPlatformTheme", "Cancel") ==
                    QString::fromUtf8(step.cancel),
                qPrintable(row + ": " + QCoreApplication::translate("QPlatformTheme", "Cancel")));
            QVERIFY2(
                QCoreApplication::translate("QFileDialog", "Look in:") ==
                    QString::fromUtf8(step.lookIn),
                qPrintable(row + ": " + QCoreApplication::translate("QFileDialog", "Look in:")));
        }
        // Only one of Qt's translations is installed at a time.
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
    }

    void startWindowLanguageFollowsTheSystem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("German") << "de_DE" << 0;
        // Only the language part of the locale decides, not the country.
        QTest::newRow("Austrian German") << "de_AT" << 0;
        QTest::newRow("English") << "en_GB" << 1;
        QTest::newRow("French") << "fr_FR" << 2;
        QTest::newRow("Spanish") << "es_ES" << 3;
        QTest::newRow("Italian") << "it_IT" << 4;
        // A language without texts of its own gets English, unlike a missing language file, which
        // leads to German.
        QTest::newRow("Dutch: English") << "nl_NL" << 1;
        QTest::newRow("C locale: English") << "C" << 1;
    }
    void startWindowLanguageFollowsTheSystem() {
        QFETCH(QString, locale);
        QFETCH(int, language);
        QCOMPARE(LanguageForLocale(QLocale(locale)), language);
    }

    // --- command line -------------------------------------------------------------------------

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        // False: the list still contains the options meant for Qt, and those are let through.
        // True: Qt has already taken them out, so whatever is still unknown is an error.
        QTest::addColumn<bool>("strict");
        // The enum travels through the table as an int, which Qt Test can store and print as it
        // is.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("exitCode");
        // -1 means that no language was asked for on the command line.
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown"); // parts of the text to print
        using A = CommandLine::Action;
        const QStringList none;
        QTest::newRow("nothing") << QStringList{"orma"} << true << int(A::Run) << 0 << -1 << none;
        QTest::newRow("help") << QStringList{"orma", "--help"} << false << int(A::Help) << 0 << -1
                              << QStringList{"--simulate", "--data-folder <folder>",
                                             "--language <language>", "de, en, fr, es, it",
                                             "--version"};
        QTest::newRow("-h beside Qt's options")
            << QStringList{"orma", "-platform", "xcb", "-h"} << false << int(A::Help) << 0 << -1
            << QStringList{"--language"};
        QTest::newRow("version") << QStringList{"orma", "--version"} << false << int(A::Version)
                                 << 0 << -1 << QStringList{"3.0.0"};
        // The codes stand in the order of the language indexes, 0 to 4; the last pair shows that
        // capital letters are accepted too.
        for (const auto& [code, index] :
             {std::pair{"de", 0}, {"en", 1}, {"fr", 2}, {"es", 3}, {"it", 4}, {"FR", 2}})
            QTest::newRow(qPrintable(QStringLiteral("--language %1").arg(code)))
                << QStringList{"orma", "--language", code} << true << int(A::Run) << 0 << index
                << none;
        QTest::newRow("--language=it") << QStringList{"orma", "--language=it", "--simulate"} << true
                                       << int(A::Run) << 0 << 4 << none;
        // Exit code 2 goes with each of the refused command lines in this table; help and version
        // end with 0.
        QTest::newRow("unknown language")
            << QStringList{"orma", "--language", "nl"} << false << int(A::Error) << 2 << -1
            << QStringList{"\"nl\"", "--language", "de, en, fr, es, it"};
        // Only the two-letter codes count, not the name of a language.
        QTest::newRow("English by name")
            << QStringList{"orma", "--language=english"} << true << int(A::Error) << 2 << -1
            << QStringList{"\"english\"", "de, en, fr, es, it"};
        QTest::newRow("unknown option, before Qt took its own")
            << QStringList{"orma", "-platform", "offscreen"} << false << int(A::Run) << 0 << -1
            << none;
        // Joined with an equals sign, with two dashes, or without a value: the forms in which
        // these options may still be in the list.
        QTest::newRow("Qt's options in their other forms, before Qt took them")
            << QStringList{"orma", "-style=fusion", "--platform", "offscreen", "-reverse"} << false
            << int(A::Run) << 0 << -1 << none;
        // A wrong option is refused before the window system is asked for, so that it is told
        // without a display too.
        for (const bool strict : {false, true}) {
            // Part of the row name only, so that the same arguments can be listed for both passes
            // without giving two rows one name.
            const char* pass = strict ? ", after Qt took its own" : ", before Qt took its own";
            QTest::newRow(qPrintable(QStringLiteral("unknown option") + pass))
                << QStringList{"orma", "--colour"} << strict << int(A::Error) << 2 << -1
                << QStringList{"colour", "--help"};
            QTest::newRow(qPrintable(QStringLiteral("unknown single-dash option") + pass))
                << QStringList{"orma", "-bogus", "--simulate"} << strict << int(A::Error) << 2 << -1
                << QStringList{"bogus", "--help"};
            // The word after --simulate is not taken as its plan; a plan has to be joined to the
            // option with an equals sign.
            QTest::newRow(qPrintable(QStringLiteral("argument that is no option") + pass))
                << QStringList{"orma", "--simulate", "bogus"} << strict << int(A::Error) << 2 << -1
                << QStringList{"bogus", "--help"};
        }
        // The same arguments as in the row "unknown option, before Qt took its own", which are let
        // through there. With strict set they are refused.
        QTest::newRow("Qt's option left over after Qt took its own")
            << QStringList{"orma", "-platform", "offscreen"} << true << int(A::Error) << 2 << -1
            << QStringList{"platform"};
        // The length is missing: a fault needs both a start and a length, as in unplug@20s+5s. The
        // message repeats the argument and shows the form.
        QTest::newRow("fault plan that cannot be read")
            << QStringList{"orma", "--simulate=unplug@20s"} << true << int(A::Error) << 2 << -1
            << QStringList{"--simulate=unplug@20s", "FAULT@STARTs+LENGTHs"};
        // The form is right but the fault has no such name, so the message lists names that do
        // exist. It is refused in the first pass already.
        QTest::newRow("fault plan with an unknown fault")
            << QStringList{"orma", "--simulate=melt@1s+1s"} << false << int(A::Error) << 2 << -1
            << QStringList{"melt", "unplug"};
        QTest::newRow("help names the fault plan")
            << QStringList{"orma", "--help"} << true << int(A::Help) << 0 << -1
            << QStringList{"--simulate=PLAN", "unplug", "noreply", "garbage", "nocr", "noprobe"};
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, strict);
        QFETCH(int, action);
        QFETCH(int, exitCode);
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        // Set before parsing, because the text for --version contains it. It stays set for the
        // whole process.
        QCoreApplication::setApplicationVersion("3.0.0");
        const CommandLine c = CommandLine::parse(arguments, strict);
        QCOMPARE(int(c.action), action);
        QCOMPARE(c.exitCode, exitCode);
        QCOMPARE(c.languageIndex, language);
        for (const QString& part : shown)
            QVERIFY2(c.output.contains(part), qPrintable(part + " missing in: " + c.output));
        // When the program is to run there must be nothing to print, so the caller does not need
        // to look at the text.
        if (action == int(CommandLine::Action::Run))
            QVERIFY(c.output.isEmpty());
    }

    void commandLineOptionsReachTheStart() {
        // The blank in the folder name must survive: the arguments arrive as a list and may not be
        // joined and split again.
        const CommandLine c = CommandLine::parse(
            {"orma", "--simulate", "--data-folder", "/tmp/orma data", "--language", "es"}, true);
        QCOMPARE(int(c.action), int(CommandLine::Action::Run));
        QVERIFY(c.simulate);
        QCOMPARE(c.dataFolder, QString("/tmp/orma data"));
        QCOMPARE(c.languageIndex, 3);
        // Without a plan the option simulates a device that has no faults.
        QVERIFY(c.faultPlan.isEmpty());
    }

    void faultPlanFromTheCommandLine() {
        const CommandLine c = CommandLine::parse(
            {"orma", "--data-folder", "/tmp/d", "--simulate=unplug@20s+5s,noreply@40s+3s"}, true);
        QCOMPARE(int(c.action), int(CommandLine::Action::Run));
        // A plan switches the simulation on by itself; the plain option is not needed beside it.
        QVERIFY(c.simulate);
        QCOMPARE(c.dataFolder, QString("/tmp/d"));
        // Seconds become milliseconds: 20s+5s is a start of 20000 and a length of 5000. The two
        // faults keep the order in which they were typed.
        const QList<FaultSpan> expected{{SimulatedDurIra::Fault::Unplugged, 20000, 5000},
                                        {SimulatedDurIra::Fault::NoReply, 40000, 3000}};
        QCOMPARE(c.faultPlan, expected);
    }
};

// Creates a QCoreApplication only, so these tests run without a display; a test that needs a
// widget cannot be added here.
QTEST_GUILESS_MAIN(TestApp)
#include "tst_app.moc"
