// "Bericht als PDF" in the real main window: the report of what the program holds, written
// where the user says, and told truthfully.
#include "MainWindowParts.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/UserTexts.h"
#include "common/DiskWrite.h"
#include "common/TextFile.h"
#include "grid/GridFile.h"
#include "recording/RecordingFormat.h"
#include "report/ReportConventions.h"
#include "report/SessionReport.h"
#include "windows/grid/GridWindow.h"
#include "windows/main/MainWindow.h"
#include "windows/probe/ConnectionTestWindow.h"
#include "windows/recording/RecordingWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

using namespace orma;

namespace {

struct Fixture : test::MainWindowParts {
    std::unique_ptr<MainWindow> main;

    explicit Fixture(int language = 0) {
        ActivateLanguage(language == 0 ? builtinGermanTexts() : builtinEnglishTexts(),
                         app.TextTable);
        app.LanguageIndex = static_cast<short>(language);
        app.DataFolder = dir.path();
        main = std::make_unique<MainWindow>(services(), BoxSelections{});
        main->show();
        QTest::mouseClick(main->connectionTestWindow()->Command1, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // A recording of five samples on the 2000 nT range, opened as a user opens one.
    void openRecording() {
        RecordingHeader h;
        h.title = app.T(166);
        h.start = QStringLiteral("05.03.2024 22:00:00");
        h.elapsed = QStringLiteral("00:00:04");
        h.operatorName = QStringLiteral("Jörg");
        h.location = QStringLiteral("Schlafzimmer Nord");
        h.comment = QStringLiteral("Bett an der Außenwand; Trafo im Keller");
        h.range = QStringLiteral("2000 nT");
        h.filter = QStringLiteral("BP 16.7 Hz");
        h.lastIndex = 4;
        h.chartCapacity = 60;
        QStringList lines = RecordingFormat::headerLines(app, h);
        const int e[5] = {250, 350, 280, 420, 300};
        for (int i = 0; i < 5; ++i)
            lines << RecordingFormat::sampleLine({e[i], e[i] - 100, 60, -8, 22 * 3600 + i});
        const QString path = dir.filePath(QStringLiteral("nacht.txt"));
        QVERIFY(!TextFile::write(path, lines));
        // An event beside it, read with the recording.
        QFile events(path + QStringLiteral(".events"));
        QVERIFY(events.open(QIODevice::WriteOnly));
        events.write("3\tHeizung an\r\n");
        events.close();
        main->imgMenu_Click(3);
        dialogs.files << path;
        main->mnuReplay_Click();
        QCOMPARE(main->session().recording().count, 5);
    }

    // All nine grid points captured in Demo; the texts the window's table shows.
    QStringList captureGrid() {
        main->imgMenu_Click(4);
        main->imgMenu_Click(5);
        GridWindow* g = main->gridWindow();
        QStringList texts;
        for (int k = 1; k <= 9; ++k) {
            g->lblMessPunkt_MouseMove(k);
            g->imgWuerfel_Click();
            texts << g->lblGes[static_cast<std::size_t>(k)]->text();
        }
        main->imgMenu_Click(6);
        return texts;
    }

    // The entry as the user finds it on opening the file menu.
    bool entryEnabled() {
        emit main->mnuDatei->aboutToShow();
        return main->mnuBerichtPdf->isEnabled();
    }

    // The report through the menu, saved under the name typed in the save dialog.
    void report(const QString& typed) {
        dialogs.files << typed;
        QVERIFY(entryEnabled());
        main->mnuBerichtPdf->trigger();
    }
};

QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitCode() != 0)
        return QStringLiteral("(pdftotext failed; poppler-utils is needed)");
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

// A German report's numbers, whatever the system's locale.
QString n(double v, int decimals) {
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', decimals);
}

// A number as the grid window shows it (either separator), as a German report writes it.
QString german(const QString& shown) {
    QString t = shown;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    return ok ? n(v, point < 0 ? 0 : int(t.size() - point - 1)) : shown;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestReportMenu : public QObject {
    Q_OBJECT

private slots:
    // The entry speaks the user's language and is there only while something can be reported.
    void entryFollowsTheSession_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << 0 << "Bericht als PDF";
        QTest::newRow("English") << 1 << "Report as PDF";
    }
    void entryFollowsTheSession() {
        QFETCH(int, language);
        QFETCH(QString, text);
        Fixture f(language);
        QCOMPARE(f.main->mnuBerichtPdf->text(), text);
        QVERIFY(f.main->mnuDatei->actions().contains(f.main->mnuBerichtPdf));
        QVERIFY(!f.entryEnabled());
        // Without data the command writes nothing and asks nothing.
        f.main->mnuBerichtPdf_Click();
        QCOMPARE(f.dialogs.count(QStringLiteral("save")), 0);

        f.main->imgMenu_Click(4);
        f.main->imgMenu_Click(5);
        f.main->gridWindow()->imgWuerfel_Click();
        QVERIFY(f.entryEnabled());
        // A new grid measurement starts empty: nothing left to report.
        f.dialogs.answers << Dialogs::Answer::No; // discard the point
        f.main->imgMenu_Click(5);
        QVERIFY(!f.entryEnabled());
        f.main->imgMenu_Click(6);

        f.main->imgMenu_Click(3);
        QVERIFY(f.main->recordingWindow());
        f.main->imgMenu_Click(5);
        f.clock.step();
        f.main->session().recordingRun().Timer2_Timer();
        f.main->imgMenu_Click(6);
        QVERIFY(f.entryEnabled());
    }

    // The session's grid and recording in one PDF whose text another program reads: the note,
    // the probe, the limits with their source, the recording's figures (hand-computed from its
    // five samples) and the nine values the grid window shows. (An opened recording goes with
    // its window at a switch, so the grid comes first.)
    void reportOfTheSessionIsReadableText() {
        Fixture f;
        f.main->mnuLimit[int(LimitSet::Epidemiological)]->trigger();
        const QStringList gridTexts = f.captureGrid();
        f.dialogs.answers << Dialogs::Answer::No; // not saved, and still held for the report
        f.openRecording();
        f.app.Factors.ProbeSerial = QStringLiteral("MS-4711");
        f.app.Factors.CalibDate = QStringLiteral("12.02.2025");

        const QString pdf = QDir(f.app.DataFolder).filePath(QStringLiteral("bericht.pdf"));
        f.report(QDir(f.app.DataFolder).filePath(QStringLiteral("bericht")));
        QVERIFY(QFileInfo::exists(pdf));
        const QString t = pdfText(pdf);
        // E: 250, 350, 280, 420, 300 -> minimum 250, maximum 420, mean 1600 / 5 = 320.0,
        // median 300.0, 95th percentile (nearest rank 5 of 5) 420; above 300 nT: 350 and 420,
        // 2 s of 5 samples = 40.0 %; the maximum lies above the 400 nT mark.
        QStringList expected{
            QStringLiteral("Baubiologische Messung"),
            QStringLiteral("Schlafzimmer Nord"),
            QStringLiteral("Jörg"),
            QStringLiteral("Bett an der Außenwand; Trafo im Keller"),
            QStringLiteral("MS-4711"),
            QStringLiteral("12.02.2025"),
            QStringLiteral("Epidemiologie: 300 nT und 400 nT"),
            QStringLiteral("Quelle: IARC Monographie 80"),
            // Named by the file it was opened from, as the tool names it.
            QStringLiteral("Aufzeichnung 1: nacht.txt"),
            QStringLiteral("300 nT (Epidemiologie)"),
            QStringLiteral("Ersatzfeldstärke E [nT] 250 420 %1 %2 420").arg(n(320, 1), n(300, 1)),
            QStringLiteral("Ersatzfeldstärke über 300 nT: 2 s (%1 % der Messwerte)").arg(n(40, 1)),
            QStringLiteral("Maximum 420 über 400 nT (Epidemiologie)"),
            QStringLiteral("Rastermessung 1"),
            QStringLiteral("Heizung an"),
        };
        for (int k = 1; k <= 9; ++k)
            expected << QStringLiteral("%1 %2").arg(k).arg(german(gridTexts[k - 1]));
        for (const QString& e : expected)
            QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral(" missing in: ") + t));
        // Said where it went, and offered to be shown.
        QCOMPARE(f.dialogs.shown.last().kind, QStringLiteral("ask"));
        QCOMPARE(f.dialogs.shown.last().text, f.app.T(202).arg(QDir::toNativeSeparators(pdf)));
        QCOMPARE(f.dialogs.shown.last().buttons,
                 (QStringList{f.app.T(SessionReport::OpenButton), QString(),
                              f.app.T(SessionReport::CloseButton)}));
    }

    // "Bericht öffnen" after writing shows the written report in the system's viewer; closing
    // the question shows nothing; a system without a viewer for PDF files is told so, naming
    // the report, which stays written.
    void openingTheWrittenReport_data() {
        QTest::addColumn<Dialogs::Answer>("answer");
        QTest::addColumn<bool>("viewerWorks");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("told");
        QTest::newRow("open") << Dialogs::Answer::Yes << true << true << false;
        QTest::newRow("close") << Dialogs::Answer::Cancel << true << false << false;
        QTest::newRow("no viewer") << Dialogs::Answer::Yes << false << true << true;
    }
    void openingTheWrittenReport() {
        QFETCH(Dialogs::Answer, answer);
        QFETCH(bool, viewerWorks);
        QFETCH(bool, shown);
        QFETCH(bool, told);
        Fixture f;
        f.openRecording();
        f.viewer.works = viewerWorks;
        f.dialogs.answers << answer;
        const QString pdf = QDir(f.app.DataFolder).filePath(QStringLiteral("bericht.pdf"));
        f.report(pdf);
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(f.viewer.opened, shown ? QStringList{pdf} : QStringList{});
        const QString notOpened =
            f.app.T(SessionReport::NotOpened).arg(QDir::toNativeSeparators(pdf));
        QCOMPARE(f.dialogs.lastText() == notOpened, told);
    }

    // A recording is named in the report by the file it went to; one not saved has no name,
    // and a new recording forgets the old one's.
    void recordingIsNamedByItsSavedFile() {
        Fixture f;
        const auto record = [&f] {
            f.main->imgMenu_Click(3);
            f.main->imgMenu_Click(5);
            for (int i = 0; i < 3; ++i) {
                f.clock.step();
                f.main->session().recordingRun().Timer2_Timer();
            }
            f.main->imgMenu_Click(6);
        };
        const auto reportText = [&f](const QString& name) {
            const QString pdf = QDir(f.app.DataFolder).filePath(name);
            f.report(pdf);
            return pdfText(pdf);
        };
        record();
        QVERIFY(!reportText(QStringLiteral("a.pdf")).contains(QStringLiteral("Aufzeichnung 1:")));
        f.dialogs.files << QDir(f.app.DataFolder).filePath(QStringLiteral("keller"));
        QVERIFY(f.main->recordingWindow()->AufzeichnungSpeichern());
        QVERIFY(reportText(QStringLiteral("b.pdf"))
                    .contains(QStringLiteral("Aufzeichnung 1: keller.txt")));
        record();
        QVERIFY(!reportText(QStringLiteral("c.pdf")).contains(QStringLiteral("Aufzeichnung 1:")));
    }

    // A grid file opened in the grid window is the session's grid measurement: its note and
    // its nine values are in the report, also once the grid window has given way to another.
    void openedGridFileGoesIntoTheReport() {
        Fixture f;
        GridFileContent grid;
        grid.note = {QStringLiteral("05.03.2024 11:00:00"), QStringLiteral("Büro 2"),
                     QStringLiteral("A. Müller"), QStringLiteral("Schreibtisch am Fenster")};
        grid.rangeText = QStringLiteral("2000 nT");
        grid.filterText = QStringLiteral("HP 50 Hz");
        for (int k = 1; k <= 9; ++k)
            grid.values.setPoint(k, {QString::number(100 + k), QString::number(10 + k),
                                     QString::number(20 + k), QString::number(30 + k)});
        grid.settings.range = 1;
        grid.settings.filter = 1;
        grid.settings.letter = QLatin1Char('G');
        const QString path = QDir(f.app.DataFolder).filePath(QStringLiteral("buero.txt"));
        QVERIFY(!GridFile::write(path, grid, [&f](int n) { return f.app.T(n); }));
        f.main->imgMenu_Click(4);
        f.dialogs.files << path;
        f.main->mnuReplay_Click();
        f.main->imgMenu_Click(1); // the display replaces the grid window
        QVERIFY(!f.main->gridWindow());

        const QString pdf = QDir(f.app.DataFolder).filePath(QStringLiteral("raster.pdf"));
        f.report(pdf);
        const QString t = pdfText(pdf);
        QStringList expected{QStringLiteral("Büro 2"), QStringLiteral("A. Müller"),
                             QStringLiteral("Schreibtisch am Fenster"),
                             QStringLiteral("Rastermessung 1"), QStringLiteral("HP 50 Hz")};
        for (int k = 1; k <= 9; ++k)
            expected << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(k)
                            .arg(100 + k)
                            .arg(10 + k)
                            .arg(20 + k)
                            .arg(30 + k);
        for (const QString& e : expected)
            QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral(" missing in: ") + t));
        QVERIFY(!t.contains(QStringLiteral("Aufzeichnung 1")));
    }

    // What the user types, and what becomes of it: the extension added where none was typed;
    // a write that fails is told as failed, and nothing is left behind; a measurement is never
    // replaced by a report.
    void savingTheReport_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written"); // empty: nothing is written
        QTest::addColumn<QString>("problem"); // what the test sets up
        QTest::addColumn<QString>("told");    // the last message's text begins so (%1: path)
        QTest::newRow("no extension") << "bericht"
                                      << "bericht.pdf"
                                      << ""
                                      << "202";
        QTest::newRow("extension typed") << "bericht.pdf"
                                         << "bericht.pdf"
                                         << ""
                                         << "202";
        QTest::newRow("upper-case extension") << "Bericht.PDF"
                                              << "Bericht.PDF"
                                              << ""
                                              << "202";
        QTest::newRow("trailing dot") << "bericht."
                                      << "bericht.pdf"
                                      << ""
                                      << "202";
        QTest::newRow("older report replaced") << "alt"
                                               << "alt.pdf"
                                               << "old report"
                                               << "202";
        QTest::newRow("folder missing") << "fehlt/bericht"
                                        << ""
                                        << ""
                                        << "198";
        QTest::newRow("folder read-only") << "ro/bericht"
                                          << ""
                                          << "read-only"
                                          << "198";
        QTest::newRow("disk full") << "bericht"
                                   << ""
                                   << "disk full"
                                   << "198";
        QTest::newRow("a measurement in the way") << "nacht.txt"
                                                  << ""
                                                  << ""
                                                  << "37";
        QTest::newRow("cancelled") << ""
                                   << ""
                                   << ""
                                   << "";
    }
    void savingTheReport() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, problem);
        QFETCH(QString, told);
        Fixture f;
        f.openRecording();
        const QDir folder(f.app.DataFolder);
        const QString recording = folder.filePath(QStringLiteral("nacht.txt"));
        const QByteArray recordingBytes = [&] {
            QFile r(recording);
            return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray();
        }();

        const QString ro = folder.filePath(QStringLiteral("ro"));
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        std::optional<SimulatedFreeSpace> space;
        if (problem == QLatin1String("old report")) {
            QFile old(folder.filePath(QStringLiteral("alt.pdf")));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("%PDF-1.4 old");
        } else if (problem == QLatin1String("read-only")) {
            QVERIFY(folder.mkdir(QStringLiteral("ro")));
            QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(ro + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly))
                QSKIP("running with rights that ignore a read-only folder");
        } else if (problem == QLatin1String("disk full")) {
            space.emplace(1000);
        }
        // Replacing is confirmed where the dialog asks.
        f.dialogs.answers << Dialogs::Answer::Yes;
        const int shownBefore = static_cast<int>(f.dialogs.shown.size());
        f.report(typed.isEmpty() ? QString() : folder.filePath(typed));

        const QStringList pdfs =
            folder.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files);
        if (written.isEmpty()) {
            QVERIFY2(pdfs.isEmpty(), qPrintable(pdfs.join(QStringLiteral(", "))));
        } else {
            QCOMPARE(pdfs, QStringList{written});
            QFile pdf(folder.filePath(written));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.size() > 1000); // the report, not the old file
            QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        }
        {
            QFile r(recording);
            QVERIFY(r.open(QIODevice::ReadOnly));
            QCOMPARE(r.readAll(), recordingBytes);
        }
        const QList<test::ScriptedDialogs::Shown> messages = [&] {
            QList<test::ScriptedDialogs::Shown> m;
            for (qsizetype i = shownBefore; i < f.dialogs.shown.size(); ++i)
                // Messages, and the closing question that says where the report went.
                if (f.dialogs.shown[i].kind == QLatin1String("message") ||
                    !f.dialogs.shown[i].buttons.isEmpty())
                    m << f.dialogs.shown[i];
            return m;
        }();
        if (told.isEmpty()) {
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(messages.size(), 1);
        const QString path = QDir::toNativeSeparators(
            folder.filePath(written.isEmpty() ? expectedName(typed) : written));
        const int entry = told.toInt();
        if (entry == 202) {
            QCOMPARE(messages[0].text, f.app.T(202).arg(path));
            QCOMPARE(messages[0].icon, Dialogs::Icon::Information);
        } else if (entry == 37) {
            QCOMPARE(messages[0].text, f.app.T(37).arg(path));
        } else {
            QCOMPARE(messages[0].title, QStringLiteral("ORMA : Error"));
            QCOMPARE(messages[0].icon, Dialogs::Icon::Critical);
            QVERIFY2(messages[0].text.startsWith(f.app.T(198)), qPrintable(messages[0].text));
            // The reason names the file.
            QVERIFY2(messages[0].text.contains(QFileInfo(path).fileName()),
                     qPrintable(messages[0].text));
        }
    }

    // The report's numbers and dates in each language, whatever the system's locale (the test
    // sets one of other conventions): the same source for the statistics, the dates of the
    // files and the values of a grid's table.
    void conventionsOfEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("number");   // 9982.9
        QTest::addColumn<QString>("dateTime"); // a C locale's "15 Dec 2026 18:10:59"
        QTest::addColumn<QString>("comma");    // a grid value "1234,5" from a decimal comma
        QTest::newRow("German") << 0 << "9.982,9"
                                << "15.12.2026 18:10:59"
                                << "1.234,5";
        QTest::newRow("English") << 1 << "9,982.9"
                                 << "2026-12-15 18:10:59"
                                 << "1,234.5";
        QTest::newRow("French") << 2 << "9\u202F982,9"
                                << "15/12/2026 18:10:59"
                                << "1\u202F234,5";
        QTest::newRow("Spanish") << 3 << "9982,9"
                                 << "15/12/2026 18:10:59"
                                 << "1234,5";
        QTest::newRow("Italian") << 4 << "9.982,9"
                                 << "15/12/2026 18:10:59"
                                 << "1.234,5";
    }
    void conventionsOfEachLanguage() {
        QFETCH(int, language);
        QFETCH(QString, number);
        QFETCH(QString, dateTime);
        QFETCH(QString, comma);
        for (const char* system : {"en_US", "de_DE", "C"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(system)));
            const ReportConventions conv(language);
            QCOMPARE(conv.number(9982.94, 1), number);
            QCOMPARE(conv.fileDateTime(QStringLiteral("15 Dec 2026 18:10:59")), dateTime);
            QCOMPARE(conv.dateTime(QDateTime(QDate(2026, 12, 15), QTime(18, 10, 59))), dateTime);
            QCOMPARE(conv.fileDate(QStringLiteral("15.12.2026")), dateTime.left(10));
            QCOMPARE(conv.numberText(QStringLiteral("1234,5"), 0), comma);
            QCOMPARE(conv.numberText(QStringLiteral("1234.5"), 1), comma);
            QCOMPARE(conv.numberText(QStringLiteral("-3"), 1), QStringLiteral("-3"));
            QCOMPARE(conv.numberText(QStringLiteral("OVERFL"), 0), QStringLiteral("OVERFL"));
            // A date that reads two ways stays as the file holds it, unless the order is given.
            QCOMPARE(conv.fileDateTime(QStringLiteral(" 3/5/2026 10:00:03")),
                     QStringLiteral("3/5/2026 10:00:03"));
            QCOMPARE(conv.fileDateTime(QStringLiteral("3/5/2026 10:00:03"), DateOrder::MonthDay),
                     conv.dateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 0, 3))));
            QCOMPARE(conv.fileDate(QStringLiteral("gestern")), QStringLiteral("gestern"));
        }
        QLocale::setDefault(QLocale::c());
    }

    // A recording made on 5 March, a day that a US system wrote as "3/5/2026" (which reads two
    // ways) and a C locale as "5 Mar 2026" (which the program could not read back): made through
    // the real recording cycle under the system's locale, saved, opened again, exported to CSV
    // and put into the report, it keeps its true date at every step. The window shows it in the
    // system's form, the file in its own, the report in its language's.
    void fifthOfMarchUnderAnyLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shownDate"); // the window's, the system's form
        QTest::addColumn<QString>("shownTime"); // after the clock time, in the system's form
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("reportDate");
        const char* const locales[][3] = {{"C", "5 Mar 2026", ""},
                                          {"de_DE", "05.03.2026", ""},
                                          {"en_US", "3/5/2026", " AM"},
                                          {"en_GB", "05/03/2026", ""}};
        for (const auto& l : locales) {
            QTest::addRow("%s, German report", l[0]) << l[0] << l[1] << l[2] << 0 << "05.03.2026";
            QTest::addRow("%s, English report", l[0]) << l[0] << l[1] << l[2] << 1 << "2026-03-05";
        }
    }
    void fifthOfMarchUnderAnyLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, shownDate);
        QFETCH(QString, shownTime);
        QFETCH(int, language);
        QFETCH(QString, reportDate);
        const QLocale before;
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(locale));
        Fixture f(language);
        f.clock.time = QDateTime(QDate(2026, 3, 5), QTime(9, 59, 59));
        f.main->imgMenu_Click(3);
        f.main->imgMenu_Click(5);
        for (int i = 0; i < 3; ++i) {
            f.clock.step();
            f.main->session().recordingRun().Timer2_Timer();
        }
        f.main->imgMenu_Click(6);
        const QDateTime start = f.main->session().recording().start;
        QCOMPARE(start.date(), QDate(2026, 3, 5));
        const QString time = start.time().toString(QStringLiteral("HH:mm:ss"));
        QCOMPARE(f.main->recordingWindow()->lblAufzeichnungsbeginn->text(),
                 shownDate + QLatin1Char(' ') + time + shownTime);

        const QString path = QDir(f.app.DataFolder).filePath(QStringLiteral("maerz.txt"));
        f.dialogs.files << path;
        QVERIFY(f.main->recordingWindow()->AufzeichnungSpeichern());
        QCOMPARE(TextFile::read(path).lines.value(1),
                 f.app.T(181) + QStringLiteral("\t05.03.2026 ") + time);

        // Opened again, as a user opens it: read as meant, nothing asked.
        f.main->imgMenu_Click(3);
        f.dialogs.files << path;
        f.main->mnuReplay_Click();
        QCOMPARE(f.main->session().recording().count, 3);
        QCOMPARE(f.main->session().recording().start, start);
        QCOMPARE(f.main->recordingWindow()->lblAufzeichnungsbeginn->text(),
                 shownDate + QLatin1Char(' ') + time + shownTime);
        QCOMPARE(f.dialogs.count(QStringLiteral("ask")), 0);

        const QString csv = QDir(f.app.DataFolder).filePath(QStringLiteral("maerz.csv"));
        f.dialogs.files << csv;
        emit f.main->mnuDatei->aboutToShow();
        QVERIFY(f.main->mnuExportCsv->isEnabled());
        f.main->mnuExportCsv->trigger();
        const QList<QByteArray> rows = bytesOf(csv).split('\n');
        QCOMPARE(rows.size(), 5); // heads, three samples, the end
        QCOMPARE(rows.value(1).left(19), ("2026-03-05 " + time).toLatin1());
        QVERIFY(rows.value(3).startsWith("2026-03-05 "));

        const QString pdf = QDir(f.app.DataFolder).filePath(QStringLiteral("maerz.pdf"));
        f.report(pdf);
        const QString t = pdfText(pdf);
        const QString heading =
            language == 0 ? QStringLiteral("Beginn ") : QStringLiteral("Start ");
        QVERIFY2(t.contains(heading + reportDate + QLatin1Char(' ') + time),
                 qPrintable(t.left(2000)));
        // No other form of the date anywhere on it.
        for (const char* other :
             {"3/5/2026", "5 Mar 2026", "05/03/2026", "2026-03-05", "05.03.2026"})
            if (QLatin1String(other) != reportDate)
                QVERIFY2(!t.contains(QLatin1String(other)), other);
    }

private:
    static QString expectedName(const QString& typed) {
        return typed.endsWith(QLatin1String(".txt")) ? typed : typed + QStringLiteral(".pdf");
    }
};

QTEST_MAIN(TestReportMenu)
#include "tst_ReportMenu.moc"
