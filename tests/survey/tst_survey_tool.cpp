/*
 * Runs the survey commands of the command-line tool in-process, with text streams in place of the
 * console, and checks exit code, output and the index on disk. The codes keep three cases apart: 0
 * for success, 1 when the call was right but the survey is at fault, and 2 for a wrong call.
 */
#include "survey/SurveyIndex.h"
#include "tool/SurveyCommands.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

namespace {

struct Result {
    // Starts at a value that no test expects, so it cannot pass for a command's answer.
    int code = -1;
    QString out, err;
};

// Both streams write into the strings of r, so they are flushed before r is handed back.
Result run(ToolCommand::Run command, const QStringList& args) {
    Result r;
    QTextStream out(&r.out), err(&r.err);
    r.code = command(args, out, err);
    out.flush();
    err.flush();
    return r;
}

} // namespace

class TestSurveyTool : public QObject {
    Q_OBJECT

private slots:
    void newSurvey_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        const QStringList who{"--client",   "Familie Grün", "--address", "Lindenstraße 4",
                              "--surveyor", "Anna Keller",  "--company", "Keller Baubiologie"};
        // DIR stands for the survey folder, which is known only once the test has made its
        // temporary directory.
        QTest::newRow("made") << (QStringList{"DIR"} + who + QStringList{"--date", "2026-12-18"})
                              << 0 << "survey.json";
        QTest::newRow("no folder") << who << 2 << "one survey folder is needed";
        QTest::newRow("no client")
            << QStringList{"DIR", "--surveyor", "A"} << 2 << "--client is needed";
        QTest::newRow("bad date") << (QStringList{"DIR"} + who + QStringList{"--date", "18.12.26"})
                                  << 2 << "--date needs a date";
        QTest::newRow("unknown option") << (QStringList{"DIR", "--bogus"} + who) << 2 << "bogus";
    }
    void newSurvey() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Familie Grün"));
        // The pattern is anchored at both ends, so only an argument that is exactly DIR is
        // replaced.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^DIR$")), folder);
        const Result r = run(&SurveyCommands::create, args);
        QCOMPARE(r.code, code);
        // Both outputs are searched together, so a row need not say which stream carries the text.
        QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
        // A refused call must leave no index behind.
        QCOMPARE(QFile::exists(SurveyIndex::path(folder)), code == 0);
        if (code != 0)
            return;
        const Survey s = SurveyIndex::read(folder).survey;
        QCOMPARE(s.client, QStringLiteral("Familie Grün"));
        QCOMPARE(s.company, QStringLiteral("Keller Baubiologie"));
        QCOMPARE(s.date, QDate(2026, 12, 18));
        // Made once: a second call never replaces the survey.
        const Result again = run(&SurveyCommands::create, args);
        // The arguments are the same and still valid, hence 1 and not 2.
        QCOMPARE(again.code, 1);
        QVERIFY(again.err.contains(QStringLiteral("already holds a survey")));
    }

    // survey-info names each missing or foreign member and ends with 1; a sound survey with 0.
    void surveyInfoNamesProblems() {
        QTemporaryDir dir;
        Survey s;
        s.client = QStringLiteral("A");
        s.members = {{"gone.txt", SurveyMember::Kind::Recording, "Küche", {}, {}}};
        QVERIFY(!SurveyIndex::write(dir.path(), s));
        Result r = run(&SurveyCommands::info, {dir.path()});
        QCOMPARE(r.code, 1);
        // The problem stands in the normal output, on the line of the member it concerns.
        QVERIFY2(r.out.contains(QStringLiteral("gone.txt  (Küche)  -- gone.txt is missing")),
                 qPrintable(r.out));
        s.members.clear();
        QVERIFY(!SurveyIndex::write(dir.path(), s));
        // Without the missing member the same folder is sound. A folder without a survey then
        // gives 1, and a call without a folder 2.
        QCOMPARE(run(&SurveyCommands::info, {dir.path()}).code, 0);
        QCOMPARE(run(&SurveyCommands::info, {dir.filePath("none")}).code, 1);
        QCOMPARE(run(&SurveyCommands::info, {}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestSurveyTool)
#include "tst_survey_tool.moc"
