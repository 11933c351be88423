/*
 * Checks the survey index from both sides. Surveys written to temporary folders have to read back
 * equal, even after a later write fails, and bytes made by hand go straight to the parser, without
 * a disk. The parser has two grades of damage: an error rejects the whole index and leaves an
 * empty survey, while a problem costs one member and keeps the others. The names suggested for
 * measurement files are checked at the end.
 */
#include "common/DiskWrite.h"
#include "survey/SurveyIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

namespace {

// Holds what a careless writer would spoil: umlauts, a line break, quotes, a percent sign and a
// comma in a file name. The second member leaves its last two texts empty, so empty texts have to
// survive the round trip too.
Survey visit() {
    Survey s;
    s.client = QStringLiteral("Familie Grün");
    s.address = QStringLiteral("Lindenstraße 4\n79098 Freiburg");
    s.surveyor = QStringLiteral("Anna Keller");
    s.company = QStringLiteral("Keller Baubiologie");
    s.date = QDate(2026, 12, 18);
    s.assessment = QStringLiteral("Schlafplatz \"Nord\" belastet");
    s.members = {{QStringLiteral("Schlafzimmer 2026-12-17 22-00.txt"),
                  SurveyMember::Kind::Recording, QStringLiteral("Schlafzimmer"),
                  QStringLiteral("nachts über 100 nT"),
                  QStringLiteral("Nachts 38 % der Zeit über 100 nT")},
                 {QStringLiteral("Bett, Kopfende 2026-12-18 08-15.txt"), SurveyMember::Kind::Grid,
                  QStringLiteral("Bett, Kopfende"), QString(), QString()}};
    return s;
}

QByteArray withMembers(const QByteArray& members) {
    return "{\n \"client\": \"A\",\n \"date\": \"2026-12-18\",\n \"members\": [\n" + members +
           "\n ]\n}\n";
}

} // namespace

class TestSurveyIndex : public QObject {
    Q_OBJECT

private slots:
    // What is written is read back unchanged, texts with quotes, line breaks and umlauts too.
    void writtenIndexReadsBack() {
        QTemporaryDir dir;
        // Neither "Grün" nor "Besuch 1" exists yet, so create has to make both levels.
        const QString folder = dir.filePath(QStringLiteral("Grün/Besuch 1"));
        QVERIFY(!SurveyIndex::create(folder, visit()));
        const SurveyRead r = SurveyIndex::read(folder);
        QVERIFY(!r.error);
        QVERIFY(r.problems.isEmpty());
        QCOMPARE(r.survey, visit());
        // The file is UTF-8 JSON, readable by any tool.
        QFile f(SurveyIndex::path(folder));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("\"client\": \"Familie Grün\""));
        // A second survey never replaces the first.
        const auto again = SurveyIndex::create(folder, Survey{});
        QVERIFY(again);
        QVERIFY(again->message.contains(QStringLiteral("already holds a survey")));
        QCOMPARE(SurveyIndex::read(folder).survey, visit());
    }

    // A damaged index is named with its line and read as nothing; a damaged member is skipped and
    // named, and the others are read.
    void damagedIndexesAndMembers_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // empty: the index is read
        // 0 where the index is read, and also where the error belongs to the file as a whole, as
        // with the wrong encoding.
        QTest::addColumn<int>("errorLine");
        // One fragment for each expected problem, in the order reported.
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("members");
        const QByteArray good =
            "  {\"file\": \"a.txt\", \"kind\": \"recording\", \"place\": \"K\"}";
        QTest::newRow("cut short") << QByteArray("{\n \"client\": \"A\",\n \"members\": [\n")
                                   << "is not valid JSON" << 4 << QStringList{} << QStringList{};
        QTest::newRow("empty") << QByteArray() << "is not valid JSON" << 1 << QStringList{}
                               << QStringList{};
        // The length is given because the bytes start with a zero, at which a plain C string would
        // end.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4) << "" << 0 << QStringList{}
                                << QStringList{};
        // In Latin-1 the ü is the single byte FC, which cannot occur in UTF-8. The encoding is
        // named as the reason, not the JSON.
        QTest::newRow("Latin-1 text") << QByteArray("{\"client\": \"M\xfcller\"}")
                                      << "is not UTF-8 text" << 0 << QStringList{} << QStringList{};
        // Valid JSON, but the outermost value has to be an object.
        QTest::newRow("a list") << QByteArray("[1, 2]") << "holds no survey" << 1 << QStringList{}
                                << QStringList{};
        // The date belongs to the survey itself, so a wrong one rejects the whole index instead of
        // being skipped like a damaged member.
        QTest::newRow("bad date") << QByteArray(
                                         "{\n\"client\": \"A\",\n\"date\": \"18.12.2026\"\n}")
                                  << "has no date of the form" << 3 << QStringList{}
                                  << QStringList{};
        QTest::newRow("members fine")
            << withMembers(good) << "" << 0 << QStringList{} << QStringList{"a.txt"};
        // Members are counted from 1, so the 7 after the good entry is measurement 2.
        QTest::newRow("member no object")
            << withMembers(good + ",\n  7") << "" << 0
            << QStringList{"measurement 2 is not a measurement"} << QStringList{"a.txt"};
        // With no file to name, the message falls back on the position; the good entry after it is
        // still read.
        QTest::newRow("member without file")
            << withMembers("  {\"kind\": \"grid\"},\n" + good) << "" << 0
            << QStringList{"measurement 1 names no file"} << QStringList{"a.txt"};
        QTest::newRow("member outside the folder")
            << withMembers(good + ",\n  {\"file\": \"../../etc/passwd\", \"kind\": \"grid\"}") << ""
            << 0 << QStringList{"line 6: ../../etc/passwd does not lie in the survey's folder"}
            << QStringList{"a.txt"};
        // The only member is dropped, yet the index counts as read: no error, one problem and an
        // empty list.
        QTest::newRow("absolute path")
            << withMembers("  {\"file\": \"/tmp/x.txt\", \"kind\": \"grid\"}") << "" << 0
            << QStringList{"/tmp/x.txt does not lie"} << QStringList{};
        QTest::newRow("unknown kind")
            << withMembers(good + ",\n  {\"file\": \"b.txt\", \"kind\": \"photo\"}") << "" << 0
            << QStringList{"line 6: b.txt is neither a recording nor a grid"}
            << QStringList{"a.txt"};
        // The first entry stays and the repeated one is reported.
        QTest::newRow("twice") << withMembers(good + ",\n" + good) << "" << 0
                               << QStringList{"a.txt is listed twice"} << QStringList{"a.txt"};
    }
    void damagedIndexesAndMembers() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(int, errorLine);
        QFETCH(QStringList, problems);
        QFETCH(QStringList, members);
        // The name given here only labels the messages; it comes back as the error's file below.
        const SurveyRead r = SurveyIndex::parse(bytes, QStringLiteral("survey.json"));
        if (QTest::currentDataTag() == QByteArray("binary")) {
            QVERIFY(r.error); // whichever reason, never read
            return;
        }
        QCOMPARE(r.error.has_value(), !error.isEmpty());
        if (r.error) {
            QVERIFY2(r.error->message.contains(error), qPrintable(r.error->text()));
            QCOMPARE(r.error->line, errorLine);
            QCOMPARE(r.error->file, QStringLiteral("survey.json"));
            QCOMPARE(r.survey, Survey{}); // nothing half-read
            return;
        }
        // Compared before the loop, which takes its length from the expected list: a failed
        // QCOMPARE leaves the test, so the loop cannot reach past the end of r.problems.
        QCOMPARE(r.problems.size(), problems.size());
        for (qsizetype i = 0; i < problems.size(); ++i)
            QVERIFY2(r.problems[i].text().contains(problems[i]), qPrintable(r.problems[i].text()));
        QStringList files;
        for (const SurveyMember& m : r.survey.members)
            files << m.file;
        QCOMPARE(files, members);
    }

    // An index that cannot be written leaves the old one, and says why.
    void failedWriteKeepsTheOldIndex() {
        QTemporaryDir dir;
        QVERIFY(!SurveyIndex::create(dir.path(), visit()));
        Survey bigger = visit();
        // Long enough that the new index cannot fit into the 100 left by the simulated disk below.
        bigger.assessment = QString(20000, QLatin1Char('x'));
        {
            // Acts until the end of this block, so the old index is read back under normal
            // conditions.
            SimulatedFreeSpace full(100);
            const auto error = SurveyIndex::write(dir.path(), bigger);
            QVERIFY(error);
            QVERIFY2(error->file.endsWith(QStringLiteral("survey.json")),
                     qPrintable(error->text()));
        }
        QCOMPARE(SurveyIndex::read(dir.path()).survey, visit());
        // A folder that does not exist gives an error, not an empty survey.
        QVERIFY(SurveyIndex::read(dir.filePath(QStringLiteral("nowhere"))).error);
    }

    void suggestedFileNames_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("name");
        QTest::newRow("room") << "Schlafzimmer"
                              << "Schlafzimmer 2026-12-18 22-05";
        QTest::newRow("comma kept") << "Bett, Kopfende"
                                    << "Bett, Kopfende 2026-12-18 22-05";
        // The slash, the colon and the question mark each become an underscore, while the blank
        // after the colon stays.
        QTest::newRow("separators") << "EG/Küche: Herd?"
                                    << "EG_Küche_ Herd_ 2026-12-18 22-05";
        // The line break and the blanks around it shrink to one blank, and the dot at the end is
        // dropped.
        QTest::newRow("blanks and dots") << "  Flur \n oben. "
                                         << "Flur oben 2026-12-18 22-05";
        // Without a place the name starts with the date, with no blank before it.
        QTest::newRow("no place") << ""
                                  << "2026-12-18 22-05";
    }
    void suggestedFileNames() {
        QFETCH(QString, place);
        QFETCH(QString, name);
        // The 59 seconds are cut off, not rounded up: 22:05:59 gives 22-05. The name comes without
        // a file ending.
        QCOMPARE(
            SurveyIndex::suggestedFileName(place, QDateTime(QDate(2026, 12, 18), QTime(22, 5, 59))),
            name);
    }
};

QTEST_GUILESS_MAIN(TestSurveyIndex)
#include "tst_survey_index.moc"
