/*
 * Tests OpenSurvey on real files in temporary folders: creating and opening a survey, adding
 * members, reporting bad ones and storing assessments. The calls that can fail return an error
 * that tests true, so QVERIFY(!...) means success throughout. Each test makes its own folder and
 * survey, so they share no state and can run in any order.
 */
#include "FileKinds.h"
#include "survey/OpenSurvey.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

namespace {

void put(const QString& path, const QByteArray& bytes) {
    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its next
    // lines still run.
    QVERIFY(test::putFile(path, bytes));
}

Survey visit() {
    Survey s;
    s.client = QStringLiteral("Familie Grün");
    s.surveyor = QStringLiteral("Anna Keller");
    s.date = QDate(2026, 12, 18);
    return s;
}

} // namespace

class TestOpenSurvey : public QObject {
    Q_OBJECT

private slots:
    // Measurements saved into the folder join the index with their place; one saved again keeps
    // one entry; the index on the disk says the same after reopening.
    void savedMeasurementsJoinTheIndex() {
        QTemporaryDir dir;
        OpenSurvey survey(test::kindByFirstWord);
        // Watches from before create(), so that call's signal is counted as well.
        QSignalSpy changed(&survey, &OpenSurvey::changed);
        QVERIFY(!survey.create(dir.filePath(QStringLiteral("Grün")), visit()));
        const QString folder = survey.folder();
        const QString bed =
            QDir(folder).filePath(QStringLiteral("Schlafzimmer 2026-12-18 22-00.txt"));
        put(bed, "REC data");
        QVERIFY(survey.holds(bed));
        QVERIFY(!survey.holds(dir.filePath(QStringLiteral("elsewhere.txt"))));
        QVERIFY(
            !survey.addMember(bed, SurveyMember::Kind::Recording, QStringLiteral("Schlafzimmer")));
        // The same path with a new place must replace the first entry, hence one member below and
        // "Schlafzimmer Nord" after reopening.
        QVERIFY(!survey.addMember(bed, SurveyMember::Kind::Recording,
                                  QStringLiteral("Schlafzimmer Nord")));
        QCOMPARE(survey.survey().members.size(), 1);
        QCOMPARE(survey.members().value(0).present, true);
        // One signal each for create() and the two addMember() calls; a lower bound, so extra
        // signals do no harm.
        QVERIFY(changed.count() >= 3);

        // A second object has only the folder to go by, so equality shows that the index on the
        // disk is complete.
        OpenSurvey again(test::kindByFirstWord);
        QVERIFY(!again.open(folder));
        QCOMPARE(again.survey(), survey.survey());
        QCOMPARE(again.survey().members[0].place, QStringLiteral("Schlafzimmer Nord"));
    }

    // A missing, foreign or wrongly listed member is named; the others open. A file copied in
    // by hand is offered to be taken in.
    void damagedMembersAreNamed() {
        QTemporaryDir dir;
        put(dir.filePath(QStringLiteral("a.txt")), "REC");
        put(dir.filePath(QStringLiteral("b.txt")), "a letter");
        put(dir.filePath(QStringLiteral("c.txt")), "REC");
        put(dir.filePath(QStringLiteral("by hand.txt")), "GRID");
        put(dir.filePath(QStringLiteral("notes.txt")), "shopping list");
        Survey s = visit();
        // One sound entry and three different faults: b.txt begins with neither word, c.txt holds
        // a recording but is listed as a grid, and gone.txt was never written.
        s.members = {{"a.txt", SurveyMember::Kind::Recording, "Küche", {}, {}},
                     {"b.txt", SurveyMember::Kind::Recording, "Flur", {}, {}},
                     {"c.txt", SurveyMember::Kind::Grid, "Bett", {}, {}},
                     {"gone.txt", SurveyMember::Kind::Grid, "Büro", {}, {}}};
        // Written straight to the disk, so the wrong entries don't pass through addMember().
        QVERIFY(!SurveyIndex::write(dir.path(), s));
        OpenSurvey survey(test::kindByFirstWord);
        QVERIFY(!survey.open(dir.path()));
        QStringList problems;
        for (const auto& m : survey.members())
            problems << (m.present ? QStringLiteral("ok") : m.problem);
        // The problems come in index order, and open() still succeeds in spite of them.
        QCOMPARE(problems, (QStringList{"ok", "b.txt is not a measurement", "c.txt is not a grid",
                                        "gone.txt is missing"}));
        // Only unlisted files of a known kind are offered: notes.txt has no kind, and b.txt is
        // already listed.
        QCOMPARE(survey.untakenFiles(), QStringList{"by hand.txt"});
        QVERIFY(!survey.addMember(dir.filePath("by hand.txt"), SurveyMember::Kind::Grid, "Tisch"));
        QVERIFY(survey.untakenFiles().isEmpty());
    }

    // A damaged index is refused and the survey open before stays open.
    void damagedIndexKeepsTheOpenSurvey() {
        QTemporaryDir good, bad;
        OpenSurvey survey(test::kindByFirstWord);
        QVERIFY(!survey.create(good.path(), visit()));
        // JSON cut off after the first key, so it cannot be parsed.
        put(SurveyIndex::path(bad.path()), "{\"client\": ");
        const auto error = survey.open(bad.path());
        QVERIFY(error);
        QVERIFY(error->file.endsWith(QStringLiteral("survey.json")));
        // Both folder and content are checked, since a failed open() must replace neither.
        QCOMPARE(survey.folder(), QFileInfo(good.path()).absoluteFilePath());
        QCOMPARE(survey.survey().client, QStringLiteral("Familie Grün"));
    }

    // Verdicts and assessments are kept with their members and nothing else changes.
    void assessmentsAreKept() {
        QTemporaryDir dir;
        put(dir.filePath(QStringLiteral("a.txt")), "REC");
        OpenSurvey survey(test::kindByFirstWord);
        QVERIFY(!survey.create(dir.path(), visit()));
        QVERIFY(!survey.addMember(dir.filePath("a.txt"), SurveyMember::Kind::Recording, "Küche"));
        Survey edited = survey.survey();
        edited.assessment = QStringLiteral("Bett umstellen");
        edited.members[0].verdict = QStringLiteral("Nachts 38 % über 100 nT");
        // Place and client are changed along with the assessments; setAssessments() must still
        // succeed, but drop these two.
        edited.members[0].place = QStringLiteral("changed behind its back");
        edited.client = QStringLiteral("someone else");
        QVERIFY(!survey.setAssessments(edited));
        // Reads the index from the disk, not from the open survey, so the test also proves that
        // the assessments were saved.
        const Survey read = SurveyIndex::read(dir.path()).survey;
        QCOMPARE(read.assessment, QStringLiteral("Bett umstellen"));
        QCOMPARE(read.members[0].verdict, QStringLiteral("Nachts 38 % über 100 nT"));
        QCOMPARE(read.members[0].place, QStringLiteral("Küche"));
        QCOMPARE(read.client, QStringLiteral("Familie Grün"));
    }
};

// Needs no display, as nothing here creates a window.
QTEST_GUILESS_MAIN(TestOpenSurvey)
#include "tst_open_survey.moc"
