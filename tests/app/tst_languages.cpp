// Walks the real main window in each of the five languages, provokes the usual messages, and
// checks that every text shown is an entry of that language's file (or an entry with its %1, %2
// filled in). A text in another language, or one written into the code, fails here.
#include "MainWindowParts.h"
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "TestPaths.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/Startup.h"
#include "base/UserTexts.h"
#include "common/Cp1252.h"
#include "probe/SimulatedDurIra.h"
#include "windows/calibration/CalibrationWindow.h"
#include "windows/display/DisplayWindow.h"
#include "windows/grid/GridWindow.h"
#include "windows/main/MainWindow.h"
#include "windows/probe/ConnectionTestWindow.h"
#include "windows/probe/DiagnosisWindow.h"
#include "windows/recording/RecordingWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace orma;
using Fault = SimulatedDurIra::Fault;

namespace {

// Texts that are no language's: names, units, range and filter names, and the fixed titles the
// system keeps in every language.
const QStringList FixedTexts = {
    QStringLiteral("ORMA 3.0.0"),  QStringLiteral("ORMA"),       QStringLiteral("DUR-Ira"),
    QStringLiteral("Demo"),        QStringLiteral("HIDComm"),    QStringLiteral("ORMA : Error"),
    QStringLiteral("ORMA: Error"), QStringLiteral("TP 30 Hz"),   QStringLiteral("TP 70 Hz"),
    QStringLiteral("HP 1kHz"),     QStringLiteral("1000V/m"),    QStringLiteral("100V/m"),
    QStringLiteral("10V/m"),       QStringLiteral("BP 16.7 Hz"), QStringLiteral("HP 50 Hz"),
    QStringLiteral("HP 2 kHz"),    QStringLiteral("B [nT]"),     QStringLiteral("OVERFLOW"),
    QStringLiteral("DEMO"),
};
// Numbers with a unit, axis letters, serial port names, the probe's command names (MMX, MV2),
// dates in the system's own long format and its clock with an AM or PM mark.
const QRegularExpression FixedPattern(QStringLiteral(
    R"(^([-+]?[\d.,:\s]*\s*(nT|V|Hz|kHz|s|ms|%|V/m)?|[xyzXYZE]|COM\d+|tty\w+|)"
    R"([A-Z]{2,3}\d?|\d{1,2}\.?\s+\S+\s+\d{4}|\d{1,2}:\d{2}(:\d{2})?\s*[AaPp][Mm])$)"));

// Entries whose values are the operating system's own words about a file or the USB device.
const QList<int> SystemReasonEntries = {253, 255, 256, 257, 258, 260, 303, 360, 362, 363, 364};

bool hasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Mnemonic marks and the "..." of menu entries are not part of the text a tool tip shows, nor
// the key of a command after it ("(Ctrl+S)", "(F5)"): keys are named by Qt in the language.
QString normalized(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text.remove(QRegularExpression(QStringLiteral(R"(\s\((F\d{1,2}|[^\s()+]+\+[^\s()]+)\)$)")));
    text = text.trimmed();
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

// A file or folder name: absolute, and its folder exists (so no message hides behind a "/").
bool isPath(const QString& text) {
    const bool absolute =
        text.startsWith(QLatin1Char('/')) ||
        QRegularExpression(QStringLiteral(R"(^[A-Za-z]:\\)")).match(text).hasMatch();
    const QFileInfo file(text);
    return absolute &&
           (file.exists() ||
            (file.absoluteDir().exists() &&
             !file.fileName().contains(QRegularExpression(QStringLiteral(R"([\s,;])")))));
}

class Checker {
public:
    explicit Checker(const TextTableData& table)
        : portRefused_(normalized(table[PortRefusedEntry])) {
        for (int i = 1; i <= TextTableSize; ++i) {
            const QString e = normalized(table[static_cast<std::size_t>(i)]);
            if (!e.isEmpty())
                entries_.append({i, e});
        }
    }

    // Every line of `text` is an entry, filled or not, or a fixed text.
    bool conforms(const QString& text) const {
        // A button may break its entry over two lines.
        if (lineConforms(normalized(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))), 0))
            return true;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Below "the serial port cannot be opened" stands the system's own reason.
            if (i > 0 && normalized(lines[i - 1]) == portRefused_)
                continue;
            if (!lineConforms(normalized(lines[i]), 0))
                return false;
        }
        return true;
    }

private:
    static constexpr std::size_t PortRefusedEntry = 164;
    QString portRefused_;
    struct Entry {
        int index;
        QString text;
    };
    QList<Entry> entries_;

    bool lineConforms(const QString& line, int depth) const {
        if (!hasLetter(line) || FixedTexts.contains(line) || FixedPattern.match(line).hasMatch())
            return true;
        if (depth == 0 && isPath(line))
            return true;
        if (depth > 4)
            return false;
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return matches(line, 0, e.text, 0, e.index, depth);
        });
    }

    // A value put into an entry: a number, a path, a quoted piece of a file, the system's
    // reason, or a text that is itself an entry.
    bool valueConforms(const QString& value, bool quoted, bool system, int depth) const {
        if (quoted || system || !hasLetter(value) || isPath(value))
            return true;
        return lineConforms(value.trimmed(), depth + 1);
    }

    bool matches(const QString& text, qsizetype at, const QString& pattern, qsizetype p, int index,
                 int depth) const {
        while (p < pattern.size()) {
            const bool placeholder = pattern[p] == QLatin1Char('%') && p + 1 < pattern.size() &&
                                     pattern[p + 1].isDigit() && pattern[p + 1] != QLatin1Char('0');
            if (!placeholder) {
                if (at >= text.size() || text[at] != pattern[p])
                    return false;
                ++at;
                ++p;
                continue;
            }
            const bool quoted = p > 0 && pattern[p - 1] == QLatin1Char('"');
            const bool system = SystemReasonEntries.contains(index);
            for (qsizetype end = text.size(); end >= at; --end) {
                if (!matches(text, end, pattern, p + 2, index, depth))
                    continue;
                if (valueConforms(text.mid(at, end - at), quoted, system, depth))
                    return true;
            }
            return false;
        }
        return at == text.size();
    }
};

struct Shown {
    QString where;
    QString text;
};

void collectActions(const QList<QAction*>& actions, const QString& where, QList<Shown>& out) {
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        out.append({where + QStringLiteral(" action"), a->text()});
        if (!a->toolTip().isEmpty())
            out.append({where + QStringLiteral(" action tool tip"), a->toolTip()});
        if (QMenu* menu = a->menu())
            collectActions(menu->actions(), where + QStringLiteral(" > ") + a->text(), out);
    }
}

void collectWidget(QWidget* w, QList<Shown>& out) {
    if (!w->isVisible())
        return;
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    if (w->isWindow() && !w->windowTitle().isEmpty())
        out.append({name + QStringLiteral(" title"), w->windowTitle()});
    if (!w->toolTip().isEmpty())
        out.append({name + QStringLiteral(" tool tip"), w->toolTip()});
    if (auto* label = qobject_cast<QLabel*>(w))
        out.append({name, label->text()});
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        out.append({name, button->text()});
    if (auto* group = qobject_cast<QGroupBox*>(w))
        out.append({name, group->title()});
    if (auto* box = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < box->count(); ++i)
            out.append({name + QStringLiteral(" item"), box->itemText(i)});
    if (auto* bar = qobject_cast<QMenuBar*>(w))
        collectActions(bar->actions(), name, out);
    if (auto* tools = qobject_cast<QToolBar*>(w))
        collectActions(tools->actions(), name, out);
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child))
            collectWidget(cw, out);
}

struct Walk : test::MainWindowParts {
    std::unique_ptr<MainWindow> main;
    QList<Shown> shown;

    // `langFolder` empty: the shipped files. A folder without them makes ORMA fall back to its
    // built-in German texts.
    Walk(int language, const QString& langFolder) {
        SelectLanguage(app, language,
                       langFolder.isEmpty() ? test::sourceDir() + QStringLiteral("/lang")
                                            : langFolder,
                       dialogs);
        app.DataFolder = dir.path();
        // Uncalibrated, so that the status bar says so while measuring.
        UseNeutralFactors(app.Factors);
        // HIDComm, so the connection test talks to the (simulated) unit.
        main = std::make_unique<MainWindow>(services(), BoxSelections{1, 1, 0, 0, 0});
        main->show();
    }

    void look() {
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            collectWidget(w, shown);
    }

    QString file(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }

    void connectionTest(Fault fault) {
        unit.setFault(fault);
        QTest::mouseClick(main->connectionTestWindow()->cmdAnschluss, Qt::LeftButton);
        look();
    }

    // A short recording with an event set (a character the files cannot hold asked again),
    // changed, saved where its events cannot be written, and opened beside a damaged sidecar.
    void recordingEvents() {
        main->imgMenu_Click(5);
        RecordingWindow* r = main->recordingWindow();
        if (!r)
            return;
        for (int i = 0; i < 3; ++i) {
            clock.step();
            r->run().Timer2_Timer();
        }
        dialogs.texts << QStringLiteral("Zug \u2603") << QStringLiteral("Zug");
        r->cmdEreignis_Click();
        main->imgMenu_Click(6);
        dialogs.answers << Dialogs::Answer::Yes;
        dialogs.texts << QStringLiteral("T\u00fcr zu");
        r->editEvent(0);
        const QString saved = dir.filePath(QStringLiteral("events.txt"));
        QDir(dir.path()).mkpath(QStringLiteral("events.txt.events/x"));
        dialogs.files << saved;
        r->AufzeichnungSpeichern();
        QDir(dir.filePath(QStringLiteral("events.txt.events"))).removeRecursively();
        file(QStringLiteral("events.txt.events"), "9\tZug\r\n");
        dialogs.answers << Dialogs::Answer::No; // discard the unsaved events
        dialogs.files << saved;
        main->mnuReplay_Click();
        // Saved over itself, the sidecar it could not read is kept aside.
        if (RecordingWindow* opened = main->recordingWindow()) {
            dialogs.answers << Dialogs::Answer::Yes; // replace the file
            dialogs.files << saved;
            opened->AufzeichnungSpeichern();
        }
        // The start shown is the system's date form, which no language file holds: a new
        // start clears it.
        main->imgMenu_Click(5);
        main->imgMenu_Click(6);
    }

    void run() {
        look();
        connectionTest(Fault::Unplugged);
        connectionTest(Fault::ProbeMissing);
        connectionTest(Fault::None);
        QTest::mouseClick(main->connectionTestWindow()->Command1, Qt::LeftButton);
        look();

        // The epidemiological limits, whose marks and their tool tips the windows show.
        main->mnuLimit[static_cast<std::size_t>(LimitSet::Epidemiological)]->trigger();

        // Display: a start while the unit is gone, readings that fail, and a stop.
        unit.setFault(Fault::Unplugged);
        main->imgMenu_Click(5);
        main->session().displayRun().Timer2_Timer();
        look();
        main->imgMenu_Click(6);
        unit.setFault(Fault::None);
        look();

        // Recording: the window, its note, and a damaged recording file.
        main->imgMenu_Click(3);
        look();
        if (RecordingWindow* r = main->recordingWindow())
            r->cmdInfo_Click();
        look();
        recordingEvents();
        dialogs.files << file(QStringLiteral("bad-recording.txt"), "not a recording\r\n");
        main->mnuReplay_Click();
        look();

        // Grid: the window, its note, and a grid file whose point line lacks its TABs.
        main->imgMenu_Click(4);
        look();
        if (GridWindow* g = main->gridWindow())
            g->cmdInfo_Click();
        look();
        QByteArray grid;
        for (int i = 0; i < 22; ++i)
            grid += "line\r\n";
        dialogs.files << file(QStringLiteral("bad-grid.txt"), grid);
        main->mnuReplay_Click();
        look();

        // Calibration factors: a damaged factor file, and a current-factor file that cannot be
        // written (a folder stands in its place).
        main->mnuAnwKalib_Click();
        look();
        if (CalibrationWindow* k = main->calibrationWindow()) {
            dialogs.files << file(QStringLiteral("bad.KFA"), "x\r\n");
            k->Command4_Click();
            QDir(dir.path()).mkpath(app.T(140).trimmed());
            QFile::remove(dir.filePath(app.T(140).trimmed()));
            QDir(dir.path()).mkdir(app.T(140).trimmed());
            dialogs.answers << Dialogs::Answer::Ok;
            k->Command3_Click();
        }
        look();

        // Diagnosis.
        main->mnuTest_Click();
        look();

        // The settings saved without a data folder.
        const QString folder = app.DataFolder;
        app.DataFolder.clear();
        main->mnuSaveSetup->trigger();
        app.DataFolder = folder;
    }
};

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    // A logic-layer reason in the table's language, with its file and line, nested reasons
    // included; a value that holds "%2" itself is not filled again.
    void describeSpeaksTheTablesLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << 0
                                << "/d/a.txt, Zeile 12: der Wert Uhrzeit \"%2\" ist keine Zahl";
        QTest::newRow("English") << 1 << "/d/a.txt, line 12: the time value \"%2\" is not a number";
        QTest::newRow("French")
            << 2 << "/d/a.txt, ligne 12 : la valeur heure \"%2\" n'est pas un nombre";
    }
    void describeSpeaksTheTablesLanguage() {
        QFETCH(int, language);
        QFETCH(QString, expected);
        TextTableData table = builtinGermanTexts();
        QVERIFY(
            !LoadLanguage(test::sourceDir() + "/lang/" + languageFileName(language), table).error);
        const FileError error =
            FileError::at("/d/a.txt", 12,
                          LangText(282, QStringLiteral("the %1 value \"%2\" is not a number"),
                                   {LangText(278, QStringLiteral("time")), QStringLiteral("%2")}));
        QCOMPARE(describe(error, table), expected);
        QCOMPARE(error.text(),
                 QStringLiteral("/d/a.txt, line 12: the time value \"%2\" is not a number"));
    }

    void everyShownTextIsAnEntryOfTheActiveLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("fileMissing");
        QTest::newRow("German") << 0 << false;
        QTest::newRow("English") << 1 << false;
        QTest::newRow("French") << 2 << false;
        QTest::newRow("Spanish") << 3 << false;
        QTest::newRow("Italian") << 4 << false;
        QTest::newRow("English file missing: German throughout") << 1 << true;
        QTest::newRow("Italian file missing: German throughout") << 4 << true;
    }

    void everyShownTextIsAnEntryOfTheActiveLanguage() {
        QFETCH(int, language);
        QFETCH(bool, fileMissing);
        const QTemporaryDir noFiles;
        Walk walk(language, fileMissing ? noFiles.path() : QString());
        // Only the missing file brings the warning, which speaks German and English.
        QCOMPARE(walk.dialogs.count(QStringLiteral("message")), fileMissing ? 1 : 0);
        walk.dialogs.shown.clear();
        walk.run();
        const Checker checker(fileMissing ? builtinGermanTexts() : walk.app.TextTable);

        QStringList foreign;
        for (const Shown& s : walk.shown)
            if (!checker.conforms(s.text))
                foreign << s.where + QStringLiteral(": ") + s.text;
        for (const auto& d : walk.dialogs.shown) {
            if (!checker.conforms(d.title))
                foreign << d.kind + QStringLiteral(" title: ") + d.title;
            // Open and save record their folder as the text.
            if (d.kind != QLatin1String("open") && d.kind != QLatin1String("save") &&
                !checker.conforms(d.text))
                foreign << d.kind + QStringLiteral(": ") + d.text;
        }
        foreign.removeDuplicates();
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('\n'))));

        // The walk did reach the messages it was meant to provoke.
        QVERIFY(walk.dialogs.count(QStringLiteral("message")) >= 3);
        for (const int entry : {740, 741}) {
            const QString start = walk.app.T(entry).section(QStringLiteral("%1"), 0, 0);
            QVERIFY2(std::any_of(walk.dialogs.shown.begin(), walk.dialogs.shown.end(),
                                 [&](const auto& d) { return d.text.startsWith(start); }),
                     qPrintable(start));
        }
        QCOMPARE(walk.dialogs.count(QStringLiteral("text")), 3);
        QVERIFY(walk.shown.size() > 200);
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
