// The base box score of a 2,000-event game to PDF, its datasets included.

#include "bench/support/BenchGame.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace th;

void BM_BoxScorePdfOf2000Events(benchmark::State& state) {
    static const bench::TBenchGame g;
    const TGame& game = *g.game;
    reports::TReportEnvironment env;
    env.Settings.Edition = TEdition::English;
    env.Settings.OrderByName = false;
    QTemporaryDir dir;
    const std::string file = dir.filePath("box.pdf").toStdString();
    for (auto _ : state) {
        const reports::TReportDocument doc =
            reports::MakeReport(game, reports::TReportKind::BoxScore, env);
        reports::WriteReportPdf(doc, file);
    }
    state.counters["events"] = static_cast<double>(game.EventLog.size());
}
BENCHMARK(BM_BoxScorePdfOf2000Events)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
