/*
 * Drives the survey dialogs' logic without showing a window. Each test queues answers in
 * ScriptedDialogs, calls SurveyFlow, and then checks the result, the text shown last and the
 * survey in a temporary folder. Answers are used up in the order queued, and a dialog that finds
 * none counts as cancelled. The first three tests let a file's first word decide its kind; the
 * last one writes real measurement files and uses the application's own recognition.
 */
#include "FileKinds.h"
#include "ScriptedDialogs.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/UserTexts.h"
#include "common/TextFile.h"
#include "grid/GridFile.h"
#include "recording/RecordingFormat.h"
#include "survey/SurveyFlow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;
using test::ScriptedDialogs;

namespace {

// The expected messages below are German fragments, so the text table has to hold the built-in
// German texts before a flow is called.
AppState german() {
    AppState app;
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    return app;
}

// In the order of the form's fields: client, address, surveyor, company, date. The rows below
// change single answers by position, so index 0 has to stay the client and index 4 the date.
const QStringList Answers{"Familie Grün", "Lindenstraße 4", "Anna Keller", "Keller Baubiologie",
                          "2026-12-18"};

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestSurveyFlow : public QObject {
    Q_OBJECT

private slots:
    // The form's answers become the survey, made in "<client> <date>" inside the chosen folder;
    // a form without client or with a wrong date makes nothing and says why.
    void newSurvey_data() {
        QTest::addColumn<QStringList>("form"); // empty: cancelled
        QTest::addColumn<bool>("folderChosen");
        QTest::addColumn<bool>("made");
        // A fragment of the last message. Empty means that no text is checked, as in both
        // cancelled rows.
        QTest::addColumn<QString>("said");
        QTest::newRow("made") << Answers << true << true << "Die Begehung wurde angelegt";
        QStringList noClient = Answers;
        // Blanks instead of an empty text: a client made only of blanks has to count as none.
        noClient[0] = "  ";
        QTest::newRow("no client") << noClient << true << false << "Auftraggeber angeben";
        QStringList badDate = Answers;
        // A real day, but in German order; the form accepts only year-month-day, as in 2026-12-18.
        badDate[4] = "18.12.2026";
        QTest::newRow("bad date") << badDate << true << false << "18.12.2026 ist kein Datum";
        QTest::newRow("form cancelled") << QStringList{} << true << false << "";
        QTest::newRow("folder cancelled") << Answers << false << false << "";
    }
    void newSurvey() {
        QFETCH(QStringList, form);
        QFETCH(bool, folderChosen);
        QFETCH(bool, made);
        QFETCH(QString, said);
        const AppState app = german();
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // A cancelled form is played by queuing nothing, and a cancelled folder choice below
        // likewise.
        if (!form.isEmpty())
            dialogs.forms << form;
        if (folderChosen)
            dialogs.files << dir.path();
        OpenSurvey survey(test::kindByFirstWord);
        // The day is passed in rather than taken from the clock, so the date offered in the form
        // is the same on every run.
        QCOMPARE(SurveyFlow::createAsked(survey, dialogs, app, dir.path(), QDate(2026, 12, 18)),
                 made);
        // Holds for the cancelled rows too: the form comes up with the given day already in its
        // date field, whatever is answered afterwards.
        QCOMPARE(dialogs.offeredForm.value(4), QStringLiteral("2026-12-18"));
        QCOMPARE(survey.isOpen(), made);
        if (!said.isEmpty())
            QVERIFY2(dialogs.lastText().contains(said), qPrintable(dialogs.lastText()));
        // Client and date joined by one blank. The rows that make nothing check the same path,
        // where no index may have appeared.
        const QString folder = dir.filePath(QStringLiteral("Familie Grün 2026-12-18"));
        QCOMPARE(QFile::exists(SurveyIndex::path(folder)), made);
        if (made) {
            QCOMPARE(survey.survey().address, QStringLiteral("Lindenstraße 4"));
            // The message shows the path with the platform's own separators, so on Windows the
            // slashes of dir.filePath() would not match.
            QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(folder)));
        }
    }

    // Saving while a survey is open: the place is asked, the surveyor becomes the operator, the
    // file is offered in the survey's folder, and the saved file joins the survey; one saved
    // elsewhere is told and left out.
    void savedMeasurementJoins() {
        const AppState app = german();
        QTemporaryDir dir;
        OpenSurvey survey(test::kindByFirstWord);
        Survey s;
        s.client = QStringLiteral("A");
        s.surveyor = QStringLiteral("Anna Keller");
        // A negated call means success here: what comes back is an error, or nothing if all went
        // well.
        QVERIFY(!survey.create(dir.path(), s));
        ScriptedDialogs dialogs;
        // The outer blanks and the doubled inner one are there to be tidied: the place becomes
        // "Bett, Kopfende" with single blanks.
        dialogs.texts << QStringLiteral("  Bett,  Kopfende ");
        const auto target = SurveyFlow::askPlace(survey, dialogs, app, QStringLiteral("Küche"),
                                                 QDateTime(QDate(2026, 12, 18), QTime(22, 5)));
        QVERIFY(target);
        QCOMPARE(dialogs.offeredText, QStringLiteral("Küche"));
        QCOMPARE(target->place, QStringLiteral("Bett, Kopfende"));
        QCOMPARE(target->operatorName, QStringLiteral("Anna Keller"));
        // Place, date and time make the name. 22:05 is written 22-05, because a colon cannot stand
        // in a Windows file name.
        QCOMPARE(target->suggestedPath, dir.filePath("Bett, Kopfende 2026-12-18 22-05.txt"));
        // Stands in for the saving that comes between askPlace and join. The first word GRID makes
        // the file a grid for kindByFirstWord.
        QVERIFY(test::putFile(target->suggestedPath, "GRID"));
        SurveyFlow::join(survey, dialogs, app, target->suggestedPath, SurveyMember::Kind::Grid,
                         target->place);
        QCOMPARE(survey.survey().members.size(), 1);
        QCOMPARE(survey.survey().members[0].place, QStringLiteral("Bett, Kopfende"));
        // A join that works is silent; the one below has to speak, since the file was saved but is
        // not part of the survey.
        QCOMPARE(dialogs.count("message"), 0);

        QTemporaryDir elsewhere;
        SurveyFlow::join(survey, dialogs, app, elsewhere.filePath("x.txt"),
                         SurveyMember::Kind::Grid, QStringLiteral("Flur"));
        QCOMPARE(survey.survey().members.size(), 1);
        QVERIFY(dialogs.lastText().contains(QStringLiteral("nicht im Ordner der Begehung")));

        // Cancelled: an empty place, nothing saved; no survey: nothing asked.
        QCOMPARE(SurveyFlow::askPlace(survey, dialogs, app, {}, {})->place, QString());
        // Without an open survey there is no target at all, while the cancelled question above
        // gives one with an empty place. A caller has to tell the two apart: the first means
        // saving without a survey, the second not saving.
        OpenSurvey none(test::kindByFirstWord);
        // Earlier calls have already asked for texts, so only the difference shows that nothing
        // more was asked.
        const int asked = dialogs.count("text");
        QVERIFY(!SurveyFlow::askPlace(none, dialogs, app, {}, {}));
        QCOMPARE(dialogs.count("text"), asked);
    }

    // Opening names each missing or damaged measurement; a file copied in by hand is taken in
    // only from the survey's folder and only when it is a measurement.
    void openAndTakeIn() {
        const AppState app = german();
        QTemporaryDir dir;
        Survey s;
        s.client = QStringLiteral("A");
        // The index lists gone.txt, but no such file is written, so it is missing from the start.
        s.members = {{"gone.txt", SurveyMember::Kind::Recording, "Küche", {}, {}}};
        QVERIFY(!SurveyIndex::write(dir.path(), s));
        QVERIFY(test::putFile(dir.filePath("hand.txt"), "REC"));
        QVERIFY(test::putFile(dir.filePath("letter.txt"), "Dear"));
        OpenSurvey survey(test::kindByFirstWord);
        ScriptedDialogs dialogs;
        dialogs.files << dir.path();
        // A missing member is reported but does not keep the survey from opening.
        QVERIFY(SurveyFlow::openAsked(survey, dialogs, app, QString()));
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("gone.txt fehlt")),
                 qPrintable(dialogs.lastText()));

        QTemporaryDir other;
        QVERIFY(test::putFile(other.filePath("far.txt"), "REC"));
        // One file for each of the three calls below: outside the folder, inside but no
        // measurement, and fit to be taken in. Only one place is queued for all three, so a
        // refused file must be turned away before the place is asked; otherwise the last call
        // would find no answer.
        dialogs.files << other.filePath("far.txt") << dir.filePath("letter.txt")
                      << dir.filePath("hand.txt");
        dialogs.texts << QStringLiteral("Wohnzimmer");
        QVERIFY(!SurveyFlow::takeInAsked(survey, dialogs, app));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("muss im Ordner der Begehung")));
        QVERIFY(!SurveyFlow::takeInAsked(survey, dialogs, app));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("letter.txt ist keine Messung")));
        QVERIFY(SurveyFlow::takeInAsked(survey, dialogs, app));
        // This file names no place of its own, so its name without the ending is offered.
        QCOMPARE(dialogs.offeredText, QStringLiteral("hand"));
        // Read afresh from disk, which shows that the new member was saved in the index and not
        // just kept in memory.
        QCOMPARE(SurveyIndex::read(dir.path()).survey.member("hand.txt")->place,
                 QStringLiteral("Wohnzimmer"));
        // The new member comes after gone.txt, which stays in the list with its place and a note
        // of its state.
        QCOMPARE(SurveyFlow::memberLabel(survey.members().last(), app),
                 QStringLiteral("Wohnzimmer (Aufzeichnung)"));
        QCOMPARE(SurveyFlow::memberLabel(survey.members().first(), app),
                 QStringLiteral("Küche (Aufzeichnung) – fehlt oder beschädigt"));

        // A damaged index is told and nothing changes.
        QTemporaryDir broken;
        QVERIFY(test::putFile(SurveyIndex::path(broken.path()), "{"));
        QVERIFY(!SurveyFlow::reopen(survey, dialogs, app, broken.path()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("konnte nicht geöffnet werden")));
        // The failed reopen leaves the survey opened before it in place, still with its own
        // folder.
        QCOMPARE(survey.folder(), QFileInfo(dir.path()).absoluteFilePath());
    }

    // A file taken in is offered the place its own note names; one that names none, or cannot
    // be read as its kind, is offered its file name.
    void takeInOffersThePlaceTheFileNames_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("offered");
        QTest::newRow("recording") << "recording"
                                   << "Kinderzimmer"
                                   << "Kinderzimmer";
        QTest::newRow("recording without place") << "recording"
                                                 << ""
                                                 << "messung";
        // The note's place is tidied like a typed one: outer blanks go and the three inner ones
        // become one.
        QTest::newRow("grid") << "grid"
                              << "  Flur,   OG "
                              << "Flur, OG";
        QTest::newRow("grid without place") << "grid"
                                            << ""
                                            << "messung";
    }
    void takeInOffersThePlaceTheFileNames() {
        QFETCH(QString, kind);
        QFETCH(QString, location);
        QFETCH(QString, offered);
        const AppState app = german();
        QTemporaryDir dir;
        QVERIFY(!SurveyIndex::write(dir.path(), Survey{}));
        const QString path = dir.filePath(QStringLiteral("messung.txt"));
        const auto T = [&app](int n) { return app.T(n); };
        if (kind == QLatin1String("recording")) {
            // The two sample lines written below end in 0 and 1, in step with lastIndex 1.
            RecordingHeader h;
            h.title = app.T(166);
            h.start = QStringLiteral("05.03.2026 23:55:00");
            h.elapsed = QStringLiteral("00:00:01");
            h.location = location;
            h.range = QStringLiteral("2000 nT");
            h.filter = QStringLiteral("BP 16.7 Hz");
            h.lastIndex = 1;
            h.chartCapacity = 60;
            QVERIFY(!TextFile::write(path, RecordingFormat::headerLines(app, h)
                                               << RecordingFormat::sampleLine({10, 10, 0, 0, 0})
                                               << RecordingFormat::sampleLine({10, 10, 0, 0, 1})));
        } else {
            GridFileContent g;
            g.note.location = location;
            g.rangeText = QStringLiteral("2000 nT");
            g.filterText = QStringLiteral("BP 16.7 Hz");
            g.values.setPoint(1, {"600", "1", "-1", "0"});
            g.settings.letter = QLatin1Char('K');
            QVERIFY(!GridFile::write(path, g, T));
        }
        // The lambda keeps a reference to app, so app has to be declared before the survey and
        // outlive it.
        OpenSurvey survey(
            [&app](const QString& file) { return OpenSurvey::measurementKind(file, app); });
        ScriptedDialogs dialogs;
        dialogs.files << dir.path();
        QVERIFY(SurveyFlow::openAsked(survey, dialogs, app, QString()));
        dialogs.files << path;
        // Differs from the offered text in every row, so the check below cannot pass by seeing the
        // answer instead of the offer.
        dialogs.texts << QStringLiteral("Schlafzimmer");
        QVERIFY(SurveyFlow::takeInAsked(survey, dialogs, app));
        QCOMPARE(dialogs.offeredText, offered);
    }
};

QTEST_GUILESS_MAIN(TestSurveyFlow)
#include "tst_survey_flow.moc"
