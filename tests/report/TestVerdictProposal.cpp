// What the summary says about a measurement: the figures it is judged by (of the whole
// recording, of its night, of a grid's points), the class it reached and the sentence proposed
// from them, worked out by hand for small recordings and grids.
#include "TestPaths.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "report/ReportConventions.h"
#include "report/ReportFigures.h"
#include "report/SurveyReport.h"
#include "report/VerdictProposal.h"

#include <QtTest>

using namespace orma;

Q_DECLARE_METATYPE(orma::LimitChoice)
Q_DECLARE_METATYPE(orma::NightSpan)
Q_DECLARE_METATYPE(orma::MeasurementFigures)
Q_DECLARE_METATYPE(orma::VerdictProposal::Basis)

namespace {

constexpr LimitChoice Bio{LimitSet::BuildingBiology, 1000};
constexpr LimitChoice Epi{LimitSet::Epidemiological, 1000};
constexpr LimitChoice NoLimits{LimitSet::None, 1000};

// 480 one-second samples from 23:55:00 over midnight to 00:02:59. The four minutes from 23:58
// to 00:02 (samples 180 .. 419) read 91 x 150 nT, 99 x 50 nT and 50 x 10 nT; the rest 600 nT.
ReportRecording midnightRecording() {
    ReportRecording r;
    auto samples = std::make_shared<SampleBuffer>();
    for (int i = 0; i < 480; ++i) {
        int e = 600;
        if (i >= 180 && i < 420)
            e = i < 271 ? 150 : i < 370 ? 50 : 10;
        samples->set(i, {e, e, 0, 0, (86100 + i) % 86400});
    }
    r.samples = samples;
    r.read.samples = 480;
    r.read.headerRead = true;
    return r;
}

SpanFigures span(int samples, double maximum, double p95, QList<qint64> perClass) {
    return {samples, maximum, p95, std::move(perClass)};
}

MeasurementFigures recording(SpanFigures whole, std::optional<SpanFigures> night = {}) {
    MeasurementFigures f;
    f.whole = std::move(whole);
    f.night = std::move(night);
    if (f.night)
        f.nightSpan = NightSpan{};
    return f;
}

MeasurementFigures grid(SpanFigures points) {
    MeasurementFigures f;
    f.kind = MeasurementFigures::Kind::Grid;
    f.whole = std::move(points);
    return f;
}

} // namespace

class TestVerdictProposal : public QObject {
    Q_OBJECT

private slots:
    // The night is the recorded part of the night span; it counts only when at least half of
    // the span was recorded. The seconds of each class are counted by the marks, a value on a
    // mark belonging to the class below.
    void recordingFigures_data() {
        QTest::addColumn<NightSpan>("night");
        QTest::addColumn<SpanFigures>("whole");
        QTest::addColumn<bool>("hasNight");
        QTest::addColumn<SpanFigures>("atNight");
        // Sorted E: 50 x 10, 99 x 50, 91 x 150, 240 x 600; nearest rank 456 of 480 is 600.
        const SpanFigures whole = span(480, 600, 600, {50, 99, 91, 240});
        // The night's 240: rank 228 is 150.
        QTest::newRow("four-minute night across midnight, all of it recorded")
            << NightSpan{23 * 60 + 58, 2} << whole << true << span(240, 150, 150, {50, 99, 91, 0});
        // 23:58 to 00:08: 300 of 600 seconds recorded (up to 00:02:59), just half; the night
        // holds 60 x 600 nT more, and rank 285 of 300 is 600.
        QTest::newRow("half of the night recorded")
            << NightSpan{23 * 60 + 58, 8} << whole << true << span(300, 600, 600, {50, 99, 91, 60});
        // 23:58 to 00:09: 300 of 660 seconds, less than half.
        QTest::newRow("less than half of the night recorded")
            << NightSpan{23 * 60 + 58, 9} << whole << false << SpanFigures{};
        QTest::newRow("the usual night, eight minutes of it recorded")
            << NightSpan{} << whole << false << SpanFigures{};
        QTest::newRow("no night at all") << NightSpan{0, 0} << whole << false << SpanFigures{};
    }
    void recordingFigures() {
        QFETCH(NightSpan, night);
        QFETCH(SpanFigures, whole);
        QFETCH(bool, hasNight);
        QFETCH(SpanFigures, atNight);
        const MeasurementFigures f = ReportFigures::ofRecording(midnightRecording(), Bio, night);
        QCOMPARE(f.whole, whole);
        QCOMPARE(f.night.has_value(), hasNight);
        if (hasNight)
            QCOMPARE(*f.night, atNight);
        QVERIFY(f.statistics);
        QCOMPARE(f.statistics->components[0].maximum, 600);
    }

    // A grid's figures are its captured points' resultants, an overflow counting as the
    // range's full scale; with no limits, no classes.
    void gridFigures_data() {
        QTest::addColumn<LimitChoice>("limits");
        QTest::addColumn<QStringList>("texts"); // points 1..9, decimal comma
        QTest::addColumn<SpanFigures>("figures");
        const QStringList seven{"600", "700", "OVERFL", "900", "550", "510", "501", "300", "12,5"};
        // Range 2000 nT: OVERFL is 2000. Nearest rank 9 of 9 is the highest.
        QTest::newRow("seven of nine above 500 nT")
            << Bio << seven << span(9, 2000, 2000, {1, 0, 1, 7});
        QTest::newRow("without limits") << NoLimits << seven << span(9, 2000, 2000, {});
        QTest::newRow("two points not captured")
            << Epi << QStringList{"100", "", "300", "300,5", "", "401", "20", "30", "40"}
            << span(7, 401, 401, {5, 1, 1});
    }
    void gridFigures() {
        QFETCH(LimitChoice, limits);
        QFETCH(QStringList, texts);
        QFETCH(SpanFigures, figures);
        ReportGrid g;
        g.decimalMode = 0;
        g.content.settings.range = 1;
        for (int k = 1; k <= 9; ++k)
            if (!texts[k - 1].isEmpty())
                g.content.values.setPoint(k, {texts[k - 1], "0", "0", "0"});
        QCOMPARE(ReportFigures::ofGrid(g, limits).whole, figures);
    }

    // The class is read from the night's P95 where the night was recorded, else from the P95,
    // and from the highest point of a grid; the sentence gives the share of the judged span in
    // that class or above it (at or below the first mark for the lowest class).
    void proposal_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<LimitChoice>("limits");
        QTest::addColumn<MeasurementFigures>("figures");
        QTest::addColumn<int>("cls");
        QTest::addColumn<VerdictProposal::Basis>("basis");
        QTest::addColumn<QString>("sentence");
        using B = VerdictProposal::Basis;
        const SpanFigures whole = span(480, 600, 600, {50, 99, 91, 240});
        const SpanFigures night = span(240, 150, 150, {50, 99, 91, 0});
        // 91 of 240 = 37.9 %.
        QTest::newRow("night judged by its P95")
            << 0 << Bio << recording(whole, night) << 2 << B::NightPercentile95
            << "Nachts 38 % der Zeit über 100 nT (starke Anomalie)";
        QTest::newRow("night, in English")
            << 1 << Bio << recording(whole, night) << 2 << B::NightPercentile95
            << "At night 38 % of the time above 100 nT (strong anomaly)";
        // 240 of 480.
        QTest::newRow("no night: the whole P95")
            << 0 << Bio << recording(whole) << 3 << B::Percentile95
            << "50 % der Zeit über 500 nT (extreme Anomalie)";
        // All 8 seconds at or below 20 nT.
        QTest::newRow("lowest class by the P95")
            << 0 << Bio << recording(span(8, 20, 19, {8, 0, 0, 0})) << 0 << B::Percentile95
            << "100 % der Zeit bis 20 nT (keine Anomalie)";
        QTest::newRow("quiet night, in French")
            << 2 << Bio << recording(whole, span(240, 19, 18, {240, 0, 0, 0})) << 0
            << B::NightPercentile95 << "La nuit, 100 % du temps jusqu'à 20 nT (aucune anomalie)";
        // 1 of 3 seconds above 400 nT; a set without class names is named by its own name.
        QTest::newRow("epidemiological marks")
            << 0 << Epi << recording(span(3, 450, 450, {1, 1, 1})) << 2 << B::Percentile95
            << "33 % der Zeit über 400 nT (Epidemiologie)";
        QTest::newRow("grid, seven points above 500 nT")
            << 0 << Bio << grid(span(9, 2000, 2000, {1, 0, 1, 7})) << 3 << B::HighestPoint
            << "7 von 9 Punkten über 500 nT (extreme Anomalie)";
        QTest::newRow("grid below every mark")
            << 1 << Bio << grid(span(9, 18, 18, {9, 0, 0, 0})) << 0 << B::HighestPoint
            << "All 9 points up to 20 nT (no anomaly)";
        QTest::newRow("no limits chosen") << 0 << NoLimits << recording(span(480, 600, 600, {}))
                                          << 0 << B::Percentile95 << "Keine Grenzwerte gewählt.";
        QTest::newRow("a grid of thousands, in German numbers")
            << 0 << LimitChoice{LimitSet::User, 1500} << grid(span(1200, 9000, 9000, {200, 1000}))
            << 1 << B::HighestPoint << "1.000 von 1.200 Punkten über 1.500 nT (eigener Wert)";
    }
    void proposal() {
        QFETCH(int, language);
        QFETCH(LimitChoice, limits);
        QFETCH(MeasurementFigures, figures);
        QFETCH(int, cls);
        QFETCH(VerdictProposal::Basis, basis);
        QFETCH(QString, sentence);
        AppState app;
        TextTableData table = builtinGermanTexts();
        if (language > 0)
            QVERIFY(!LoadLanguage(test::sourceDir() + QStringLiteral("/lang/") +
                                      languageFileName(language),
                                  table)
                         .error);
        ActivateLanguage(table, app.TextTable);
        app.LanguageIndex = static_cast<short>(language);
        const ReportConventions conv(language);
        QCOMPARE(VerdictProposal::judge(figures, limits), (VerdictProposal::Judgement{cls, basis}));
        QCOMPARE(VerdictProposal::sentence(figures, limits, app, conv), sentence);
    }
};

QTEST_MAIN(TestVerdictProposal)
#include "TestVerdictProposal.moc"
