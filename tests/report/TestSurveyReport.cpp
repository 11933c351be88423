// The report of a survey as the client reads it: made from a survey's folder (its index and
// the measurement files beside it), read back from the PDF with pdftotext. Figures are worked
// out by hand from the samples and points written here, or taken from orma-tool's own
// statistics of the same file.
#include "ScriptedDialogs.h"
#include "SessionRig.h"
#include "TestPaths.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "common/DiskWrite.h"
#include "common/TextFile.h"
#include "grid/GridFile.h"
#include "recording/RecordingFormat.h"
#include "report/FileViewer.h"
#include "report/ReportSources.h"
#include "report/SurveyAssessment.h"
#include "report/SurveyReport.h"
#include "survey/SurveyIndex.h"
#include "tool/ReportCommands.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace orma;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the pages from `first` to `last` (all when 0), blanks and line ends made single.
QString pdfText(const QString& pdf, int first = 0, int last = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
             << QString::number(last);
    return run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-")).simplified();
}

int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QString pdfTitle(const QString& pdf) {
    static const QRegularExpression title(QStringLiteral("Title:\\s+([^\\n]*)"));
    return title.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

QString de(double v, int decimals) {
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', decimals);
}

// 480 samples from 23:55:00 over midnight. From 23:58 to 00:02 (samples 180 .. 419) E reads
// 91 x 150 nT, 99 x 50 nT and 50 x 10 nT, the rest 600 nT; x is 20 E + 3, y is -E, z is 7.
QString writeRecording(const QString& path, const AppState& app) {
    RecordingHeader h;
    h.title = app.T(166);
    h.start = QStringLiteral("05.03.2026 23:55:00");
    h.elapsed = QStringLiteral("00:08:00");
    h.operatorName = QStringLiteral("Anna Keller");
    h.location = QStringLiteral("Lindenweg 3, OG");
    h.comment = QStringLiteral("Bett an der Außenwand");
    h.range = QStringLiteral("2000 nT");
    h.filter = QStringLiteral("BP 16.7 Hz");
    h.lastIndex = 479;
    h.chartCapacity = 600;
    QStringList lines = RecordingFormat::headerLines(app, h);
    for (int i = 0; i < 480; ++i) {
        int e = 600;
        if (i >= 180 && i < 420)
            e = i < 271 ? 150 : i < 370 ? 50 : 10;
        lines << RecordingFormat::sampleLine({e, 20 * e + 3, -e, 7, (86100 + i) % 86400});
    }
    return TextFile::write(path, lines) ? QString() : path;
}

// Points 1 .. 9: seven above 500 nT, one at 300 nT and one at 12.5 nT, on the 2000 nT range.
QString writeGrid(const QString& path, const AppState& app) {
    GridFileContent g;
    g.note = {QStringLiteral("06.03.2026 00:20:00"), QStringLiteral("Lindenweg 3, OG"),
              QStringLiteral("Anna Keller"), QStringLiteral("Raster über der Matratze")};
    g.rangeText = QStringLiteral("2000 nT");
    g.filterText = QStringLiteral("BP 16.7 Hz");
    const QStringList e{"600", "700", "800", "900", "550", "510", "501", "300", "12.5"};
    for (int k = 1; k <= 9; ++k)
        g.values.setPoint(k, {e[k - 1], QString::number(k), QString::number(-k), "0"});
    g.settings.range = 1;
    g.settings.filter = 0;
    g.settings.letter = QLatin1Char('G');
    return GridFile::write(path, g, [&app](int n) { return app.T(n); }) ? QString() : path;
}

class RecordingViewer final : public FileViewer {
public:
    bool answer = true;
    QStringList opened;
    bool open(const QString& path) override {
        opened << path;
        return answer;
    }
};

} // namespace

class TestSurveyReport : public QObject {
    Q_OBJECT

    AppState german_;
    AppState english_;
    QTemporaryDir dir_;
    QString folder_;

    // The survey: a recording over midnight, a grid, a member that is missing and one that is
    // no measurement.
    Survey survey() const {
        Survey s;
        s.client = QStringLiteral("Familie Berger");
        s.address = QStringLiteral("Lindenweg 3, 79100 Freiburg");
        s.surveyor = QStringLiteral("Anna Keller");
        s.company = QStringLiteral("Keller Baubiologie");
        s.date = QDate(2026, 3, 5);
        s.assessment = QStringLiteral("Schlafplatz verlegen, Verteilung im Keller prüfen.");
        s.members = {
            {QStringLiteral("schlafzimmer.txt"),
             SurveyMember::Kind::Recording,
             QStringLiteral("Schlafzimmer, Bett"),
             QStringLiteral("Trafo im Keller prüfen"),
             {}},
            {QStringLiteral("raster.txt"),
             SurveyMember::Kind::Grid,
             QStringLiteral("Bett, Kopfende"),
             {},
             QStringLiteral("Bett an die Innenwand stellen")},
            {QStringLiteral("fehlt.txt"),
             SurveyMember::Kind::Recording,
             QStringLiteral("Flur"),
             {},
             {}},
            {QStringLiteral("notiz.txt"),
             SurveyMember::Kind::Grid,
             QStringLiteral("Küche"),
             {},
             {}},
        };
        return s;
    }

    QString reportOf(const AppState& app, const QString& name, const NightSpan& night) {
        ReportInput in;
        in.limits = {LimitSet::BuildingBiology, 1000};
        in.probeSerial = QStringLiteral("MS-4711");
        in.calibrationDate = QStringLiteral("12.02.2026");
        if (ReportSources::addSurvey(in, folder_).error)
            return {};
        in.night = night;
        const QString pdf = dir_.filePath(name);
        return SurveyReport::write(pdf, in, app) ? QString() : pdf;
    }

private slots:
    // "Begehung bewerten" offers each measurement's proposed verdict and assessment; a verdict
    // left as proposed stays empty in the index, an edited one is kept, and so are the
    // assessments; the report then prints the surveyor's words.
    void surveyorsVerdictIsKept() {
        QTemporaryDir work;
        const QString folder = work.filePath(QStringLiteral("survey"));
        Survey s = survey();
        s.members = {{QStringLiteral("schlafzimmer.txt"),
                      SurveyMember::Kind::Recording,
                      QStringLiteral("Schlafzimmer"),
                      {},
                      {}},
                     {QStringLiteral("raster.txt"),
                      SurveyMember::Kind::Grid,
                      QStringLiteral("Bett"),
                      {},
                      {}}};
        s.assessment.clear();
        QVERIFY(!SurveyIndex::create(folder, s));
        QVERIFY(!writeRecording(QDir(folder).filePath(QStringLiteral("schlafzimmer.txt")), german_)
                     .isEmpty());
        QVERIFY(!writeGrid(QDir(folder).filePath(QStringLiteral("raster.txt")), german_).isEmpty());
        test::SessionRig rig;
        rig.app.Limits = {LimitSet::BuildingBiology, 1000};
        QVERIFY(!rig.session.survey().open(folder));
        test::ScriptedDialogs dialogs;

        // Cancelled: nothing changes.
        QVERIFY(!SurveyAssessment::askFor(rig.session, dialogs));
        const QStringList offered = dialogs.offeredForm;
        QCOMPARE(offered.size(), 5);
        QVERIFY2(offered[2].contains(QStringLiteral("7 von 9 Punkten über 500 nT")),
                 qPrintable(offered[2]));
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("Urteil: Schlafzimmer")));

        QStringList answer = offered;
        answer[1] = QStringLiteral("Trafo im Keller prüfen");
        answer[2] = QStringLiteral("Bett sofort umstellen");
        answer[4] = QStringLiteral("Schlafplatz verlegen");
        dialogs.forms << answer;
        QVERIFY(SurveyAssessment::askFor(rig.session, dialogs));
        const Survey kept = SurveyIndex::read(folder).survey;
        QCOMPARE(kept.member("schlafzimmer.txt")->verdict, QString()); // left as proposed
        QCOMPARE(kept.member("schlafzimmer.txt")->assessment,
                 QStringLiteral("Trafo im Keller prüfen"));
        QCOMPARE(kept.member("raster.txt")->verdict, QStringLiteral("Bett sofort umstellen"));
        QCOMPARE(kept.assessment, QStringLiteral("Schlafplatz verlegen"));
        QCOMPARE(kept.client, s.client);

        ReportInput in = ReportSources::settingsOf(rig.session);
        QVERIFY(!ReportSources::addSurvey(in, folder).error);
        const QString pdf = work.filePath(QStringLiteral("bericht.pdf"));
        QVERIFY(!SurveyReport::write(pdf, in, german_));
        const QString text = pdfText(pdf);
        for (const QString& words :
             {answer[0], QStringLiteral("Bett sofort umstellen"),
              QStringLiteral("Trafo im Keller prüfen"), QStringLiteral("Schlafplatz verlegen")})
            QVERIFY2(text.contains(words), qPrintable(words));
    }

    void initTestCase() {
        QVERIFY(dir_.isValid());
        ActivateLanguage(builtinGermanTexts(), german_.TextTable);
        TextTableData english = builtinGermanTexts();
        QVERIFY(!LoadLanguage(QStringLiteral(":/lang/ORMA.EN"), english).error);
        ActivateLanguage(english, english_.TextTable);
        english_.LanguageIndex = 1;
        folder_ = dir_.filePath(QStringLiteral("Berger 2026-03-05"));
        QVERIFY(!SurveyIndex::create(folder_, survey()));
        const QDir f(folder_);
        QVERIFY(!writeRecording(f.filePath(QStringLiteral("schlafzimmer.txt")), german_).isEmpty());
        QVERIFY(!writeGrid(f.filePath(QStringLiteral("raster.txt")), german_).isEmpty());
        QVERIFY(!TextFile::write(f.filePath(QStringLiteral("notiz.txt")), {"Einkaufsliste"}));
        QProcess version;
        version.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
        QVERIFY2(version.waitForFinished(60000) && version.exitCode() == 0,
                 "pdftotext (poppler-utils) is needed");
    }

    // Everything the client looks for, in German: who and where on the cover, each
    // measurement's figures, class and verdict on the summary (the surveyor's own verdict in
    // place of the proposal), the files with their samples and the members left out, every note
    // on its measurement's page, the points per class; the title is the survey's.
    void germanReportOfASurvey() {
        const QString pdf = reportOf(german_, QStringLiteral("bericht.pdf"), {23 * 60 + 58, 2});
        QVERIFY(!pdf.isEmpty());
        const QString t = pdfText(pdf);
        const QStringList expected{
            "Baubiologische Messung – Familie Berger",
            "Auftraggeber Familie Berger",
            "Anschrift Lindenweg 3, 79100 Freiburg",
            "Messtechniker Anna Keller",
            "Firma Keller Baubiologie",
            "Datum 05.03.2026",
            "Sonde (Seriennummer) MS-4711",
            "Kalibrierdatum 12.02.2026",
            "Baubiologie: Schlafbereiche",
            "Quelle: Standard der baubiologischen Messtechnik SBM-2015",
            // Summary: 480 samples, highest 600, P95 (rank 456 of 480) 600, night P95 (rank
            // 228 of 240) 150; at night 91 of 240 s above 100 nT = 37.9 %.
            "Schlafzimmer, Bett Aufzeichnung 1 00:08:00 600 600 150",
            "Klasse: starke Anomalie (nach P95 nachts)",
            "Nachts 38 % der Zeit über 100 nT (starke Anomalie)",
            "Einschätzung: Trafo im Keller prüfen",
            "Bett, Kopfende Raster 1 9 Punkte 900 900 –",
            "Klasse: extreme Anomalie (nach Höchstwert)",
            "Bett an die Innenwand stellen",
            "Gesamtbewertung",
            "Schlafplatz verlegen, Verteilung im Keller prüfen.",
            "schlafzimmer.txt Aufzeichnung 480",
            "raster.txt Raster 9 Punkte",
            "fehlt.txt – fehlt",
            "notiz.txt – keine Messung:",
            // The recording's page: its note, its night and its classes (seconds of the
            // whole: 50, 99, 91, 240 of 480; of the night 50, 99, 91, 0 of 240).
            "Aufzeichnung 1: schlafzimmer.txt",
            "Bearbeiter Anna Keller",
            "Kommentar Bett an der Außenwand",
            "Magnetische Flussdichte B in nT",
            "Uhrzeit",
            QStringLiteral("extreme Anomalie 0:04:00 %1 % 0:00:00 %2 %").arg(de(50, 1), de(0, 1)),
            QStringLiteral("starke Anomalie 0:01:31 %1 % 0:01:31 %2 %")
                .arg(de(91.0 / 480 * 100, 1), de(91.0 / 240 * 100, 1)),
            "Nacht 23:58-00:02",
            // The grid's page: its own note, each point's class, the points per class.
            "Rastermessung 1: raster.txt",
            "Raster über der Matratze",
            QStringLiteral("1 600 1 -1 0 extreme Anomalie"),
            QStringLiteral("9 %1 9 -9 0 keine Anomalie").arg(de(12.5, 1)),
            "extreme Anomalie 7",
            "starke Anomalie 1",
            "schwache Anomalie 0",
            "keine Anomalie 1",
        };
        for (const QString& e : expected)
            QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral(" missing in: ") + t));
        // The surveyor's verdict replaces the proposal.
        QVERIFY(!t.contains(QStringLiteral("7 von 9 Punkten")));
        QCOMPARE(pdfTitle(pdf), QStringLiteral("Baubiologische Messung – Familie Berger"));
        // Every page names its number and how many there are.
        const int pages = pageCount(pdf);
        QVERIFY(pages >= 4);
        for (int p = 1; p <= pages; ++p)
            QVERIFY2(
                pdfText(pdf, p, p).endsWith(QStringLiteral("Seite %1 von %2").arg(p).arg(pages)),
                qPrintable(pdfText(pdf, p, p).right(80)));
    }

    // An English report has no German of its own: the program's words are all English (the
    // client's and surveyor's words stay as written), and the numbers are English.
    void englishReportSpeaksEnglish() {
        const QString pdf = reportOf(english_, QStringLiteral("report.pdf"), {23 * 60 + 58, 2});
        QVERIFY(!pdf.isEmpty());
        const QString t = pdfText(pdf);
        for (const char* e : {"Building biology survey – Familie Berger", "Client Familie Berger",
                              "At night 38 % of the time above 100 nT (strong anomaly)",
                              "Resultant E [nT]", "Time of day", "Page 1 of", "fehlt.txt – missing",
                              "notiz.txt – not a measurement:", "Points per class"})
            QVERIFY2(t.contains(QString::fromUtf8(e)),
                     qPrintable(QString::fromUtf8(e) + " missing in: " + t));
        for (const char* german :
             {"Seite",       "Messwerte",    "Nachts",          "Klasse",     "Anomalie",
              "Ersatz",      "Aufzeichnung", "Zusammenfassung", "Uhrzeit",    "Datum",
              "Magnetische", "Beginn",       "Dauer",           "Bearbeiter", "Kommentar",
              "Grenzwert",   "Quelle",       "Anteil",          "Messung",    "Punkte"})
            QVERIFY2(!t.contains(QString::fromUtf8(german)), german);
        QVERIFY(t.contains(QStringLiteral("X [nT] 203 12,003 ")));
    }

    // The recording's figures in the report are those of orma-tool recording-stats --json for
    // the same file and limit, in the report's numbers.
    void figuresAreThoseOfTheStatisticsTool() {
        const QString pdf = reportOf(german_, QStringLiteral("zahlen.pdf"), NightSpan{});
        QVERIFY(!pdf.isEmpty());
        const QString t = pdfText(pdf);
        QProcess tool;
        tool.start(QStringLiteral(ORMA_TOOL_PATH),
                   {QStringLiteral("recording-stats"),
                    QDir(folder_).filePath(QStringLiteral("schlafzimmer.txt")),
                    QStringLiteral("--limit"), QStringLiteral("20"), QStringLiteral("--json")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QJsonObject json = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
        QVERIFY(!json.isEmpty());
        const QStringList heads{german_.T(401), german_.T(77), german_.T(78), german_.T(79)};
        const char* const names[4] = {"E", "X", "Y", "Z"};
        for (int k = 0; k < 4; ++k) {
            const QJsonObject c = json.value(QLatin1String(names[k])).toObject();
            const QString row = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                    .arg(heads[k], de(c["min"].toDouble(), 0),
                                         de(c["max"].toDouble(), 0), de(c["mean"].toDouble(), 1),
                                         de(c["median"].toDouble(), 1), de(c["p95"].toDouble(), 0));
            QVERIFY2(t.contains(row), qPrintable(row + QStringLiteral(" missing in: ") + t));
        }
        const QString above = german_.T(581).arg(
            QStringLiteral("20"), de(json["E_seconds_above_limit"].toDouble(), 0),
            de(json["E_share_above_limit"].toDouble() * 100.0, 1));
        QVERIFY2(t.contains(above), qPrintable(above));
    }

    // The legend of the grid's map is text of a readable size: each label found as a word of
    // at least 7 pt (a word's box is a little taller than its size), in the report's numbers.
    void legendLabelsAreReadableText() {
        const QString pdf = reportOf(german_, QStringLiteral("legende.pdf"), NightSpan{});
        QVERIFY(!pdf.isEmpty());
        const QString html =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"[-0-9.]+\" yMin=\"([-0-9.]+)\" xMax=\"[-0-9.]+\" yMax=\"([-0-9.]+)\">"
            "([^<]*)</word>"));
        QStringList found;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString text = m.captured(3).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            // The 2000 nT range's labels.
            if (QStringList{"<10", "40", "100", "400", "1.000", "2.000"}.contains(text) &&
                m.captured(2).toDouble() - m.captured(1).toDouble() >= 7.0)
                found << text;
        }
        for (const char* label : {"<10", "40", "400", "1.000", "2.000"})
            QVERIFY2(
                found.contains(QLatin1String(label)),
                qPrintable(QLatin1String(label) + QStringLiteral(" not found at 7 pt or more")));
    }

    // The tool takes the survey's folder: the members that cannot be reported are named with
    // the reason, the rest is reported; --open shows the written report.
    void toolReportsASurveyFolder_data() {
        QTest::addColumn<QStringList>("args"); // %1 the folder, %2 the output
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("said"); // in the output or the error stream
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("the folder")
            << QStringList{"%1", "-o", "%2"} << 0 << true
            << QStringList{"1 recording(s), 1 grid measurement(s)", "fehlt.txt: missing",
                           "notiz.txt: not a measurement"}
            << QStringList{};
        QTest::newRow("the folder, shown when written")
            << QStringList{"%1", "-o", "%2", "--open"} << 0 << true << QStringList{}
            << QStringList{"%2"};
        QTest::newRow("the folder with a file beside it")
            << QStringList{"%1", "%1/raster.txt", "-o", "%2"} << 2 << false
            << QStringList{"is a survey folder; give it alone"} << QStringList{};
        QTest::newRow("a folder without an index") << QStringList{"%1/..", "-o", "%2"} << 1 << false
                                                   << QStringList{"survey.json"} << QStringList{};
    }
    void toolReportsASurveyFolder() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, written);
        QFETCH(QStringList, said);
        QFETCH(QStringList, opened);
        const QString output = dir_.filePath(QStringLiteral("werkzeug.pdf"));
        QFile::remove(output);
        for (QString& a : args)
            a = a.replace(QStringLiteral("%1"), folder_).replace(QStringLiteral("%2"), output);
        for (QString& o : opened)
            o.replace(QStringLiteral("%2"), output);
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        RecordingViewer viewer;
        QCOMPARE(ReportCommands::reportWith(args, out, err, viewer), exitCode);
        QCOMPARE(QFileInfo::exists(output), written);
        for (const QString& s : said)
            QVERIFY2(outText.contains(s) || errText.contains(s),
                     qPrintable(s + QStringLiteral(" not said in: ") + outText + errText));
        QCOMPARE(viewer.opened, opened);
    }

    // Input the report cannot be made of, or a disk that takes no report: a clear message that
    // names the file, and no PDF, not even a part of one, left in the folder.
    void badInputLeavesNoReport_data() {
        QTest::addColumn<QByteArray>("index"); // survey.json's bytes; empty: the good one
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("damaged index") << QByteArray("{\"client\": \"Berger\",\n  members: [") << ""
                                       << QStringList{"survey.json", "line 2"};
        QTest::newRow("index is a list")
            << QByteArray("[1, 2]") << "" << QStringList{"survey.json"};
        QTest::newRow("folder without write access")
            << QByteArray() << "read-only" << QStringList{"bericht.pdf"};
        QTest::newRow("full disk")
            << QByteArray() << "disk full"
            << QStringList{"bericht.pdf", QString::fromLocal8Bit(std::strerror(ENOSPC))};
        QTest::newRow("viewer that cannot start")
            << QByteArray() << "no viewer" << QStringList{"no program to show PDF files"};
    }
    void badInputLeavesNoReport() {
        QFETCH(QByteArray, index);
        QFETCH(QString, problem);
        QFETCH(QStringList, said);
        QTemporaryDir work;
        const QString folder = work.filePath(QStringLiteral("survey"));
        QVERIFY(!SurveyIndex::create(folder, survey()));
        QVERIFY(!writeRecording(QDir(folder).filePath(QStringLiteral("schlafzimmer.txt")), german_)
                     .isEmpty());
        if (!index.isEmpty()) {
            QFile f(SurveyIndex::path(folder));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(index);
        }
        const QString target = work.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(target));
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        std::optional<SimulatedFreeSpace> space;
        RecordingViewer viewer;
        QStringList args{folder, QStringLiteral("-o"), QDir(target).filePath("bericht.pdf")};
        if (problem == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(QDir(target).filePath(QStringLiteral("probe")));
            if (probe.open(QIODevice::WriteOnly))
                QSKIP("running with rights that ignore a read-only folder");
        } else if (problem == QLatin1String("disk full")) {
            space.emplace(1000);
        } else if (problem == QLatin1String("no viewer")) {
            viewer.answer = false;
            args << QStringLiteral("--open");
        }
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        QCOMPARE(ReportCommands::reportWith(args, out, err, viewer), 1);
        for (const QString& s : said)
            QVERIFY2(errText.contains(s),
                     qPrintable(s + QStringLiteral(" not said in: ") + errText));
        const QStringList left = QDir(target).entryList(QDir::Files | QDir::Hidden);
        if (problem == QLatin1String("no viewer")) {
            // Written whole, only not shown.
            QCOMPARE(left, QStringList{QStringLiteral("bericht.pdf")});
            QVERIFY(pdfText(QDir(target).filePath(QStringLiteral("bericht.pdf")))
                        .contains(QStringLiteral("Familie Berger")));
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
        }
    }
};

QTEST_MAIN(TestSurveyReport)
#include "TestSurveyReport.moc"
