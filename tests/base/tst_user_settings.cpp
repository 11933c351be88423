// Einstellungen.cfg and the question it saves a user from: which order of day and month a
// file's date means, asked once per file and remembered by the file's path.
#include "ScriptedDialogs.h"
#include "base/AppState.h"
#include "base/DateOrderQuestion.h"
#include "base/LanguageTexts.h"
#include "base/RecentFiles.h"
#include "base/SettingsKeeper.h"
#include "base/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

namespace {

// Gives an empty array for a file that can't be opened as well as for an empty one, so a
// comparison with non-empty bytes also proves that the file is there.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as they stand, without text mode, so the line ends in the file are the ones the
// test spells out. A failed QVERIFY here leaves just this helper: the test that called it is
// marked as failed but runs on. The file is closed on return, before the code under test opens it.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A temporary folder that is deleted with the object. UserSettings::load is given the folder,
// while settings() names the file expected inside it, so tests can prepare that file and look at
// its bytes.
struct Folder {
    QTemporaryDir dir;
    QString settings() const { return dir.filePath(QStringLiteral("Einstellungen.cfg")); }
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

// The tests share no files or objects: each builds its own Folder, settings and dialogs. What they
// do share is the process, meaning the default locale, which init and cleanup handle, and the
// current folder, which one test changes and puts back.
class TestUserSettings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The German locale is
    // needed for the button captions, which spell out weekday and month, as in "Sonntag, 3. Mai
    // 2026".
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Runs after a failed test too, so the German locale doesn't leak out of a test that returned
    // early.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // One line per file, by its absolute path (blanks in it included); a new choice for the
    // same file replaces its line; other settings and comments stay as they are.
    void dateOrdersAreRememberedByPath() {
        Folder f;
        put(f.settings(), "# von Hand\r\nOperator=Jörg\r\n");
        UserSettings::Loaded loaded = UserSettings::load(f.dir.path());
        QVERIFY(!loaded.error);
        QVERIFY(loaded.problems.isEmpty());
        UserSettings& s = loaded.settings;
        // The result is an optional: a path without a line gives no order rather than a default
        // one.
        QVERIFY(!s.dateOrderOf(f.file(QStringLiteral("a.txt"))));
        QVERIFY(s.setDateOrder(f.file(QStringLiteral("a.txt")), DateOrder::DayMonth));
        QVERIFY(s.setDateOrder(f.file(QStringLiteral("Nacht 2.txt")), DateOrder::MonthDay));
        // save() returns an optional error, so an empty result means that the file was written.
        QVERIFY(!s.save());
        const QString a = QDir::toNativeSeparators(f.file(QStringLiteral("a.txt")));
        const QString night = QDir::toNativeSeparators(f.file(QStringLiteral("Nacht 2.txt")));
        // New lines go below the existing ones in the order they were set. The blank in "Nacht
        // 2.txt" is written without quotes or escapes, and the umlaut in the operator's name has
        // to survive as UTF-8.
        QCOMPARE(bytesOf(f.settings()), ("# von Hand\r\nOperator=Jörg\r\nDateOrder=dmy " + a +
                                         "\r\nDateOrder=mdy " + night + "\r\n")
                                            .toUtf8());

        // Loaded afresh from the folder, so the answers below come from the file and not from the
        // object that saved it.
        UserSettings back = UserSettings::load(f.dir.path()).settings;
        QCOMPARE(back.dateOrderOf(f.file(QStringLiteral("a.txt"))), DateOrder::DayMonth);
        QCOMPARE(back.dateOrderOf(f.file(QStringLiteral("Nacht 2.txt"))), DateOrder::MonthDay);
        // "Nacht" is what would be left of "Nacht 2.txt" if the path were cut at its blank. No
        // order for it shows that the whole rest of the line counts as the path.
        QVERIFY(!back.dateOrderOf(f.file(QStringLiteral("Nacht"))));
        // The same file named another way.
        QCOMPARE(back.dateOrderOf(f.dir.path() + QStringLiteral("/sub/../a.txt")),
                 DateOrder::DayMonth);
        const QString current = QDir::currentPath();
        // The current folder belongs to the whole process, and a failing check returns from the
        // middle of the test, so a guard puts it back. Being declared after f, it runs before the
        // temporary folder is deleted, which some systems refuse for a folder still in use as the
        // current one.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(current); });
        QVERIFY(QDir::setCurrent(f.dir.path()));
        // A bare name is resolved against the current folder and so finds the line stored under
        // the absolute path.
        QCOMPARE(back.dateOrderOf(QStringLiteral("a.txt")), DateOrder::DayMonth);

        // A new choice drops the file's old line and adds one at the end: the order a (dmy), night
        // (mdy) becomes night (mdy), a (mdy). The relative name must not lead to a second line for
        // the same file.
        QVERIFY(back.setDateOrder(QStringLiteral("a.txt"), DateOrder::MonthDay));
        QVERIFY(!back.save());
        QCOMPARE(bytesOf(f.settings()), ("# von Hand\r\nOperator=Jörg\r\nDateOrder=mdy " + night +
                                         "\r\nDateOrder=mdy " + a + "\r\n")
                                            .toUtf8());
    }

    // A hand-edited line that says no order for no absolute path is named with its line, and
    // kept when the file is written again.
    void malformedChoicesAreNamedAndKept() {
        Folder f;
        // The first three lines each break one part of the rule: an unknown order, a path that
        // isn't absolute, and no path at all. The fourth is good and shows that reading goes on
        // after bad lines.
        const QByteArray lines = "DateOrder=ymd /x.txt\r\n"
                                 "DateOrder=dmy x.txt\r\n"
                                 "DateOrder=dmy\r\n"
                                 "DateOrder=mdy /ok.txt\r\n";
        put(f.settings(), lines);
        UserSettings::Loaded loaded = UserSettings::load(f.dir.path());
        QVERIFY(!loaded.error);
        QStringList named;
        for (const FileError& e : loaded.problems)
            named << QString::number(e.line) + QLatin1Char(' ') + e.message;
        // Line numbers count from 1, and the message quotes the text after the equals sign, so a
        // user can find the line in an editor.
        QCOMPARE(named,
                 QStringList({"1 DateOrder takes dmy or mdy, a blank and the file's absolute "
                              "path, not \"ymd /x.txt\"",
                              "2 DateOrder takes dmy or mdy, a blank and the file's absolute "
                              "path, not \"dmy x.txt\"",
                              "3 DateOrder takes dmy or mdy, a blank and the file's absolute "
                              "path, not \"dmy\""}));
        QCOMPARE(loaded.settings.dateOrderOf(QStringLiteral("/ok.txt")), DateOrder::MonthDay);
        QVERIFY(loaded.settings.setDateOrder(f.file(QStringLiteral("b.txt")), DateOrder::DayMonth));
        QVERIFY(!loaded.settings.save());
        // The old content must still open the file byte for byte, malformed lines included; the
        // choice for b.txt may only come after it.
        QVERIFY(bytesOf(f.settings()).startsWith(lines));
    }

    // A settings file that cannot be read is never written over: it may hold what others keep.
    void unreadableSettingsAreLeftAlone() {
        Folder f;
        // A folder bearing the settings file's name exists but can't be opened as a file. Unlike
        // taking away read permission, this also fails for a user with full rights.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Einstellungen.cfg")));
        UserSettings::Loaded loaded = UserSettings::load(f.dir.path());
        QVERIFY(loaded.error);
        // The choice is still accepted in memory after a failed load; it is the save that has to
        // refuse.
        QVERIFY(loaded.settings.setDateOrder(f.file(QStringLiteral("a.txt")), DateOrder::DayMonth));
        const auto error = loaded.settings.save();
        QVERIFY(error);
        QVERIFY2(error->text().contains(QStringLiteral("Einstellungen.cfg")),
                 qPrintable(error->text()));
        // The folder must still be there, so save() has not removed or replaced what it couldn't
        // read.
        QVERIFY(QFileInfo(f.settings()).isDir());
        QVERIFY(UserSettings::load(QString()).error);
    }

    // The question shows both dates with the month named; the answer is remembered for the
    // file, which stays as it was, and the next time nothing is asked. Cancelled, nothing is
    // remembered and the next time asks again.
    void askedOnceThenRemembered_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QDate>("meant"); // invalid: cancelled
        // The text asked about is 3/5/2026. Yes takes the 3 as the day and gives 3 May, No takes
        // it as the month and gives 5 March.
        QTest::newRow("day first") << int(Dialogs::Answer::Yes) << QDate(2026, 5, 3);
        QTest::newRow("month first") << int(Dialogs::Answer::No) << QDate(2026, 3, 5);
        QTest::newRow("cancelled") << int(Dialogs::Answer::Cancel) << QDate();
    }
    void askedOnceThenRemembered() {
        QFETCH(int, answer);
        QFETCH(QDate, meant);
        Folder f;
        AppState app;
        // The texts have to be in place before app.T is used, both for the question and for the
        // expected values below.
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.DataFolder = f.dir.path();
        test::ScriptedDialogs dialogs;
        const QString file = f.file(QStringLiteral("nacht.txt"));
        put(file, "3/5/2026 10:00:03\r\n");
        const QString text = QStringLiteral("3/5/2026 10:00:03");
        const FileDate::Reading reading = FileDate::read(text);
        // In this order: the dialog's title, the file name to show, the date text in question, and
        // the path under which the answer is remembered.
        const DateOrderQuestion::Asked asked{app.T(186), QDir::toNativeSeparators(file), text,
                                             file};
        dialogs.answers << Dialogs::Answer(answer);
        const std::optional<DateOrder> order = DateOrderQuestion::ask(app, dialogs, asked, reading);
        // After a cancel there is no order, and an ambiguous text then gives no date. value_or
        // turns that into an invalid QDate, which equals the invalid date in the cancelled row.
        QCOMPARE(reading.date(order).value_or(QDate()), meant);

        QCOMPARE(dialogs.shown.size(), 1);
        const test::ScriptedDialogs::Shown& q = dialogs.shown.first();
        QCOMPARE(q.kind, QStringLiteral("ask"));
        QCOMPARE(q.title, app.T(186));
        QCOMPARE(q.icon, Dialogs::Icon::Question);
        // The two-argument form of arg fills both places in one pass, so a percent sign with a
        // digit in the path isn't taken for another place.
        QCOMPARE(q.text, app.T(722).arg(QDir::toNativeSeparators(file), text) +
                             QStringLiteral("\n\n") + app.T(723));
        // The buttons stand in the order Yes, No, Cancel. The first two captions are the two
        // possible dates, worded by the default locale; a wrong locale would fail here.
        QCOMPARE(q.buttons, QStringList({QStringLiteral("Sonntag, 3. Mai 2026"),
                                         QStringLiteral("Donnerstag, 5. März 2026"),
                                         QStringLiteral("Abbrechen")}));
        QCOMPARE(bytesOf(file), QByteArray("3/5/2026 10:00:03\r\n"));

        // Queued in case a second question comes. When the first answer was remembered it must
        // stay unused; otherwise the result would be a cancel instead of the same order.
        dialogs.answers << Dialogs::Answer::Cancel;
        const std::optional<DateOrder> again = DateOrderQuestion::ask(app, dialogs, asked, reading);
        if (meant.isValid()) {
            QCOMPARE(again, order);
            QCOMPARE(dialogs.shown.size(), 1);
        } else {
            QVERIFY(!again);
            QCOMPARE(dialogs.shown.size(), 2);
            // Cancelling must not even create a settings file.
            QVERIFY(!QFileInfo::exists(f.settings()));
        }
    }

    // The buffer files are asked about but not remembered: the next recording overwrites them.
    void withoutAFileNothingIsRemembered() {
        Folder f;
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.DataFolder = f.dir.path();
        test::ScriptedDialogs dialogs;
        const QString text = QStringLiteral("05/03/2026 10:00:03");
        // The empty last member says that there is no file to remember the answer for; the
        // buffer's name is just there to be shown.
        const DateOrderQuestion::Asked asked{app.T(186), QStringLiteral("~A0000.TMP"), text, {}};
        dialogs.answers << Dialogs::Answer::Yes;
        QCOMPARE(DateOrderQuestion::ask(app, dialogs, asked, FileDate::read(text)),
                 DateOrder::DayMonth);
        // value(0) gives an empty entry when nothing was shown, so the test fails with a
        // comparison instead of an access beyond the list.
        QCOMPARE(dialogs.shown.value(0).text, app.T(722).arg(QStringLiteral("~A0000.TMP"), text));
        QVERIFY(!QFileInfo::exists(f.settings()));
        // A date that reads one way only asks nothing.
        QVERIFY(!DateOrderQuestion::ask(app, dialogs, asked,
                                        FileDate::read(QStringLiteral("15/03/2026 10:00:03"))));
        // 15 can't be a month, so 15/03/2026 has one meaning. The count is still 1 from the
        // question before.
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // The answer holds even where it cannot be remembered, and the user is told so.
    void answerHoldsWhenItCannotBeRemembered() {
        Folder f;
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.DataFolder = f.dir.path();
        // Makes both reading and writing the settings fail, while the question itself can still be
        // asked.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Einstellungen.cfg")));
        test::ScriptedDialogs dialogs;
        const QString text = QStringLiteral("3/5/2026 10:00:03");
        const QString file = f.file(QStringLiteral("a.txt"));
        dialogs.answers << Dialogs::Answer::No;
        QCOMPARE(DateOrderQuestion::ask(app, dialogs, {app.T(70), file, text, file},
                                        FileDate::read(text)),
                 DateOrder::MonthDay);
        // First the question, then a message about the failed write. The order MonthDay is
        // returned all the same.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[1].kind, QStringLiteral("message"));
        QCOMPARE(dialogs.shown[1].title, app.T(70));
        QCOMPARE(dialogs.shown[1].icon, Dialogs::Icon::Exclamation);
        // The message opens with the language text and goes on with the error, which names the
        // file concerned.
        QVERIFY2(dialogs.shown[1].text.startsWith(app.T(724)), qPrintable(dialogs.shown[1].text));
        QVERIFY2(dialogs.shown[1].text.contains(QStringLiteral("Einstellungen.cfg")),
                 qPrintable(dialogs.shown[1].text));
    }

    // Operator, night span and recent files, each read from its key; a line that cannot be
    // read is named with its line and leaves the key as if it were not there.
    void keptKeysAndTheirBadLines_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("night"); // empty: none
        QTest::addColumn<QStringList>("recent");
        // Each entry is the line number, a blank and the key the message begins with. A line
        // without a key leaves just the number and the blank, as in "1 ".
        QTest::addColumn<QStringList>("problems"); // "line key"
        // Blanks around the operator's name are dropped, while the one inside it stays. Recent
        // files keep the order of their lines.
        QTest::newRow("all three")
            << QByteArray("Operator= Anna Berger \r\nNight=23:30-05:45\r\n"
                          "Recent=/m/b.txt\r\nRecent=/m/a.txt\r\n")
            << "Anna Berger"
            << "23:30-05:45" << QStringList{"/m/b.txt", "/m/a.txt"} << QStringList{};
        QTest::newRow("none") << QByteArray("# leer\r\n") << ""
                              << "" << QStringList{} << QStringList{};
        QTest::newRow("night without minutes") << QByteArray("Night=22-6\r\n") << ""
                                               << "" << QStringList{} << QStringList{"1 Night"};
        // 24:00 is refused, and the later good Night line takes effect, so a bad line doesn't
        // block its key. The content ends its lines with a bare line feed, which must be read like
        // the Windows line end.
        QTest::newRow("night out of the clock")
            << QByteArray("Operator=Jörg\nNight=24:00-06:00\nNight=21:00-07:00\n") << "Jörg"
            << "21:00-07:00" << QStringList{} << QStringList{"2 Night"};
        QTest::newRow("a relative and an empty recent file")
            << QByteArray("Recent=nacht.txt\r\nRecent=\r\nRecent=/m/c.txt\r\n") << ""
            << "" << QStringList{"/m/c.txt"} << QStringList{"1 Recent", "2 Recent"};
        QTest::newRow("no key at all") << QByteArray("Operator\r\nRecent=/m/d.txt\r\n") << ""
                                       << "" << QStringList{"/m/d.txt"} << QStringList{"1 "};
    }
    void keptKeysAndTheirBadLines() {
        QFETCH(QByteArray, content);
        QFETCH(QString, operatorName);
        QFETCH(QString, night);
        QFETCH(QStringList, recent);
        QFETCH(QStringList, problems);
        Folder f;
        put(f.settings(), content);
        const UserSettings::Loaded loaded = UserSettings::load(f.dir.path());
        QVERIFY(!loaded.error);
        QCOMPARE(loaded.settings.operatorName(), operatorName);
        // No night span is compared as an empty text, matching the rows with an empty night
        // column.
        QCOMPARE(loaded.settings.night() ? loaded.settings.night()->text() : QString(), night);
        QStringList native;
        for (const QString& r : recent)
            native << QDir::toNativeSeparators(r);
        QCOMPARE(loaded.settings.recentFiles(), native);
        QStringList named;
        for (const FileError& e : loaded.problems) {
            QVERIFY2(e.file.endsWith(QStringLiteral("Einstellungen.cfg")), qPrintable(e.file));
            // The key is told from how the message begins. Any other message gives an empty key,
            // which is what the row without an equals sign expects.
            named << QString::number(e.line) + QLatin1Char(' ') +
                         (e.message.startsWith(QLatin1String("Night"))    ? QStringLiteral("Night")
                          : e.message.startsWith(QLatin1String("Recent")) ? QStringLiteral("Recent")
                                                                          : QString());
        }
        QCOMPARE(named, problems);
    }

    // Newest first, each file once however it is named, at most eight.
    void recentListOrderLimitAndDuplicates_data() {
        QTest::addColumn<QStringList>("opened"); // in this order
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("newest first")
            << QStringList{"/m/a.txt", "/m/b.txt"} << QStringList{"/m/b.txt", "/m/a.txt"};
        QTest::newRow("opened again moves up")
            << QStringList{"/m/a.txt", "/m/b.txt", "/m/c.txt", "/m/a.txt"}
            << QStringList{"/m/a.txt", "/m/c.txt", "/m/b.txt"};
        QTest::newRow("the same file named another way")
            << QStringList{"/m/a.txt", "/m/x/../a.txt", "/m//a.txt"} << QStringList{"/m/a.txt"};
        QStringList ten, newestEight;
        // The files 0 to 9 are opened in turn. With room for eight, 9 down to 2 remain, newest
        // first, and 0 and 1 drop out.
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("/m/%1.txt").arg(i);
        for (int i = 9; i >= 2; --i)
            newestEight << QStringLiteral("/m/%1.txt").arg(i);
        QTest::newRow("ten: the oldest two go") << ten << newestEight;
    }
    void recentListOrderLimitAndDuplicates() {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, expected);
        QStringList list;
        // added() returns the new list, which is fed back in, so limit and duplicates are tested
        // over the whole sequence of openings.
        for (const QString& path : opened)
            list = RecentFiles::added(list, path);
        QStringList native;
        for (const QString& e : expected)
            native << QDir::toNativeSeparators(e);
        QCOMPARE(list, native);
        // Removing also goes by the file and not by its spelling: "/m/./" plus the name of the
        // newest entry must take out that entry and leave the others in order.
        QCOMPARE(
            RecentFiles::removed(list, QStringLiteral("/m/./") + QFileInfo(expected[0]).fileName()),
            native.mid(1));
    }

    // What the user changes is in the file at once and comes back at the next start; other
    // lines of the file stay.
    void changesAreKeptAtOnceAndComeBack() {
        Folder f;
        put(f.settings(), "# von Hand\r\nDateOrder=dmy /m/x.txt\r\n");
        AppState app;
        app.DataFolder = f.dir.path();
        test::ScriptedDialogs dialogs;
        {
            // The inner block ends the first keeper's life before the files are looked at and a
            // second keeper is started.
            SettingsKeeper keeper(app, dialogs);
            QVERIFY(keeper.load().isEmpty());
            keeper.keepOperator(QStringLiteral("Anna Berger"));
            keeper.addRecent(f.file(QStringLiteral("a.txt")));
            keeper.addRecent(f.file(QStringLiteral("b.txt")));
            // A span is held in minutes after midnight: 23 * 60 is 1380 and 5 * 60 + 30 is 330,
            // which is written as 23:00-05:30. An end below the start means that the span runs
            // past midnight.
            app.Night = NightSpan{23 * 60, 5 * 60 + 30};
            app.Limits = LimitChoice{LimitSet::SwissInstallation, 1000};
            // Takes no values itself: night span and limits are picked up from the AppState, so
            // they have to be set there first.
            keeper.keepChanged();
        }
        const QByteArray written = bytesOf(f.settings());
        QVERIFY2(
            written.startsWith("# von Hand\r\nDateOrder=dmy /m/x.txt\r\nOperator=Anna Berger\r\n"),
            written.constData());
        // The line ends on both sides make sure that a whole line matches. Its place among the
        // lines is left open.
        QVERIFY2(written.contains("\r\nNight=23:00-05:30\r\n"), written.constData());
        // The limits go to a file of their own in the same folder. The extra parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        QCOMPARE(LimitFile::read(f.file(LimitFile::FileName())).choice,
                 (LimitChoice{LimitSet::SwissInstallation, 1000}));

        // A new AppState stands for the next start; what it holds after load() can't be left over
        // from the first one.
        AppState next;
        next.DataFolder = f.dir.path();
        SettingsKeeper again(next, dialogs);
        QVERIFY(again.load().isEmpty());
        QCOMPARE(again.operatorName(), QStringLiteral("Anna Berger"));
        QCOMPARE(next.Night, (NightSpan{23 * 60, 5 * 60 + 30}));
        QCOMPARE(again.recentFiles(),
                 QStringList({QDir::toNativeSeparators(f.file(QStringLiteral("b.txt"))),
                              QDir::toNativeSeparators(f.file(QStringLiteral("a.txt")))}));
        // Neither keeper had anything to report: successful writes are silent.
        QCOMPARE(dialogs.shown.size(), 0);
    }

    // A file that cannot be written is said once; the values stay in use.
    void aFailedWriteIsToldOnce() {
        Folder f;
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Einstellungen.cfg")));
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.DataFolder = f.dir.path();
        test::ScriptedDialogs dialogs;
        SettingsKeeper keeper(app, dialogs);
        // The unreadable settings come back as one problem in the list from load(), not as a
        // dialog. The message counted below therefore comes from the changes that follow.
        QCOMPARE(keeper.load().size(), 1);
        keeper.keepOperator(QStringLiteral("Anna"));
        keeper.addRecent(f.file(QStringLiteral("a.txt")));
        app.Night = NightSpan{21 * 60, 7 * 60};
        keeper.keepChanged();
        // The operator, the recent file and the night span are changed one after another with the
        // settings file blocked, yet the user sees one message and not one per change.
        QCOMPARE(dialogs.count(QStringLiteral("message")), 1);
        QVERIFY2(dialogs.lastText().startsWith(app.T(906)), qPrintable(dialogs.lastText()));
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("Einstellungen.cfg")),
                 qPrintable(dialogs.lastText()));
        // The changes still count for this run although nothing reached the disk.
        QCOMPARE(keeper.operatorName(), QStringLiteral("Anna"));
        QCOMPARE(keeper.recentFiles().size(), 1);
        QVERIFY(QFileInfo(f.settings()).isDir());
    }
};

// Runs with a QCoreApplication and so needs no display; the dialogs are scripted. The .moc include
// below is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_user_settings.moc"
