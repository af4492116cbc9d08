// The base box score, the events list and the key moments of the full sample game to PDF, their
// datasets included; the player statistics of 50 saved games.

#include "bench/support/FullGame.h"
#include "gamefiles/core/GameFolder.h"
#include "reports/PlayerStatisticsReport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"
#include "reports/app/SavedGames.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace th;

// Builds the box score with the English edition and without ordering by name. Each iteration
// writes the same file, so the time covers both making the document and writing the PDF.
void BM_BoxScorePdfOfFullGame(benchmark::State& state) {
    const TGame& game = bench::FinishedFullGame();
    reports::TReportEnvironment env;
    env.Settings.Edition = TEdition::English;
    env.Settings.OrderByName = false;
    // The temporary folder and its PDF go away when the function returns.
    QTemporaryDir dir;
    const std::string file = dir.filePath("box.pdf").toStdString();
    for (auto _ : state) {
        const reports::TReportDocument doc =
            reports::MakeReport(game, reports::TReportKind::BoxScore, env);
        reports::WriteReportPdf(doc, file);
    }
    state.counters["events"] = static_cast<double>(game.EventLog.size());
}
BENCHMARK(BM_BoxScorePdfOfFullGame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Shared body of the events-list and key-moments benchmarks, with default environment settings;
// the kind is the only difference.
void ReportPdfOfFullGame(benchmark::State& state, reports::TReportKind kind) {
    const TGame& game = bench::FinishedFullGame();
    reports::TReportEnvironment env;
    QTemporaryDir dir;
    const std::string file = dir.filePath("report.pdf").toStdString();
    for (auto _ : state)
        reports::WriteReportPdf(reports::MakeReport(game, kind, env), file);
    state.counters["events"] = static_cast<double>(game.EventLog.size());
}

void BM_EventsListPdfOfFullGame(benchmark::State& state) {
    ReportPdfOfFullGame(state, reports::TReportKind::GameFlow);
}
BENCHMARK(BM_EventsListPdfOfFullGame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_KeyMomentsPdfOfFullGame(benchmark::State& state) {
    ReportPdfOfFullGame(state, reports::TReportKind::KeyMoments);
}
BENCHMARK(BM_KeyMomentsPdfOfFullGame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The full game saved 50 times, summed and printed.
void BM_PlayerStatisticsOf50SavedGames(benchmark::State& state) {
    // The fifty saves happen before the timed loop, so only summing and printing are measured.
    TGame& game = bench::FinishedFullGame();
    QTemporaryDir dir;
    std::vector<std::filesystem::path> folders;
    for (int i = 0; i < 50; ++i) {
        // Folders are named game0 to game49 inside the temporary folder.
        folders.push_back(dir.filePath(QString("game%1").arg(i)).toStdString());
        std::filesystem::create_directories(folders.back());
        SaveGame(game, folders.back());
    }
    const std::string file = dir.filePath("players.pdf").toStdString();
    reports::TReportEnvironment env;
    for (auto _ : state) {
        // The folders are read back on every iteration, so the file reads are part of the time.
        const reports::TSummedGames sum = reports::SumSavedGames(folders);
        // Any count other than 50 marks the run as an error.
        if (sum.Counted != 50)
            state.SkipWithError("a saved game was not counted");
        reports::WriteReportPdf(reports::BuildPlayerStatistics(sum.Players, env), file);
    }
}
BENCHMARK(BM_PlayerStatisticsOf50SavedGames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // Set before the QGuiApplication is built, because Qt picks its platform plugin at that point;
    // the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before any benchmark runs and alive until main returns.
    QGuiApplication app(argc, argv);
    // Reads the benchmark flags from what is left of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
