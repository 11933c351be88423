// The client report of a survey visit: a 12-hour recording of a night and two grids, composed
// into the PDF the client reads, and the same made from the files as orma-tool does.
#include "LargestRecording.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "grid/GridFile.h"
#include "report/ReportSources.h"
#include "report/SurveyReport.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int TwelveHours = 12 * 3600;

orma::ReportGrid grid(int base) {
    orma::ReportGrid g;
    g.content.note = {QStringLiteral("05.03.2026 23:10:00"), QStringLiteral("Schlafzimmer"),
                      QStringLiteral("Anna Keller"), QStringLiteral("Raster über der Matratze")};
    g.content.rangeText = QStringLiteral("2000 nT");
    g.content.filterText = QStringLiteral("BP 16.7 Hz");
    g.content.settings.range = 1;
    g.content.settings.letter = QLatin1Char('G');
    for (int k = 1; k <= 9; ++k)
        g.content.values.setPoint(k, {QString::number(base + 40 * k), QStringLiteral("1.5"),
                                      QStringLiteral("-2.5"), QStringLiteral("3")});
    g.place = QStringLiteral("Bett");
    return g;
}

// A night from 20:00 to 08:00, one sample a second, with events and a survey around it.
orma::ReportInput survey() {
    orma::ReportInput in;
    in.limits = {orma::LimitSet::BuildingBiology, 1000};
    orma::Survey s;
    s.client = QStringLiteral("Familie Berger");
    s.address = QStringLiteral("Lindenweg 3, 79100 Freiburg");
    s.surveyor = QStringLiteral("Anna Keller");
    s.company = QStringLiteral("Keller Baubiologie");
    s.date = QDate(2026, 3, 5);
    in.survey = s;
    auto samples = std::make_shared<orma::SampleBuffer>();
    std::mt19937 random(7);
    std::normal_distribution<double> field(90.0, 30.0);
    for (int i = 0; i < TwelveHours; ++i) {
        const auto e = std::max<qint32>(1, static_cast<qint32>(field(random)));
        samples->set(i, {e, e / 2, e / 2, e / 3, (20 * 3600 + i) % 86400});
    }
    orma::ReportRecording r;
    r.samples = samples;
    r.read.samples = TwelveHours;
    r.read.headerRead = true;
    r.read.header.start = QStringLiteral("05.03.2026 20:00:00");
    r.read.header.elapsed = QStringLiteral("12:00:00");
    r.read.header.range = QStringLiteral("2000 nT");
    r.read.header.filter = QStringLiteral("BP 16.7 Hz");
    for (int i = 0; i < 20; ++i)
        r.events << orma::RecordingEvent{i * 2000, QStringLiteral("Ereignis %1").arg(i)};
    r.place = QStringLiteral("Schlafzimmer, Bett");
    in.recordings << r;
    in.grids << grid(300) << grid(10);
    return in;
}

orma::AppState& german() {
    static orma::AppState app = [] {
        orma::AppState a;
        orma::ActivateLanguage(orma::builtinGermanTexts(), a.TextTable);
        return a;
    }();
    return app;
}

// Everything the report does for a 12-hour recording and two grids, from its figures to the
// PDF's bytes.
void BM_ReportTwelveHoursTwoGrids(benchmark::State& state) {
    const orma::ReportInput in = survey();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = orma::SurveyReport::compose(in, german());
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportTwelveHoursTwoGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

// As orma-tool makes it from files: the largest recording file (120001 samples) read with its
// marks, two grids beside it, the report composed.
void BM_ReportFromLargestFile(benchmark::State& state) {
    const orma::bench::LargestRecording& largest = orma::bench::largestRecording();
    for (auto _ : state) {
        orma::ReportInput in;
        in.limits = {orma::LimitSet::BuildingBiology, 1000};
        if (!orma::ReportSources::addFile(in, largest.path).ok()) {
            state.SkipWithError("the recording file could not be read");
            break;
        }
        in.grids << grid(300) << grid(10);
        const QByteArray pdf = orma::SurveyReport::compose(in, german());
        benchmark::DoNotOptimize(pdf.data());
    }
}
BENCHMARK(BM_ReportFromLargestFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
