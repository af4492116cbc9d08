// The spreadsheet exports of the full sample game, from the template to the saved workbook
// (target: under 100 ms each). Their cost follows the rosters, not the length of the event log.

#include "bench/support/FullGame.h"
#include "model/stats/SummedPlayers.h"
#include "reports/export/SpreadsheetExport.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace th;
namespace fs = std::filesystem;

// TH_TEMPLATE_DIR comes from the build and names the folder that holds the spreadsheet templates.
const fs::path kTemplates = TH_TEMPLATE_DIR;

// The folder name carries the process id, so concurrent runs don't share files. Each call
// recreates the folder, so it is back after an earlier benchmark removed it.
fs::path OutFile(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("th_export_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// A failed export marks the run with the exporter's own error text.
void Check(benchmark::State& state, const TExportResult& r) {
    if (!r.Ok)
        state.SkipWithError(r.Error.c_str());
}

// Exports the box score from tallyhoop.xltx with empty options, writing over the same workbook on
// every iteration.
void BM_BoxScoreExport(benchmark::State& state) {
    const TGame& game = bench::FinishedFullGame();
    const fs::path out = OutFile("box.xlsx");
    for (auto _ : state)
        Check(state, ExportBoxScore(game, {}, kTemplates / "tallyhoop.xltx", out));
    state.counters["events"] = static_cast<double>(game.EventLog.size());
    // Removes the whole per-process folder; the next benchmark makes it again through OutFile.
    fs::remove_all(out.parent_path());
}
BENCHMARK(BM_BoxScoreExport)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Exports the league format from fiba.xltx; the game is the only input.
void BM_LeagueFormatExport(benchmark::State& state) {
    const TGame& game = bench::FinishedFullGame();
    const fs::path out = OutFile("league.xlsx");
    for (auto _ : state)
        Check(state, ExportLeagueFormat(game, kTemplates / "fiba.xltx", out));
    state.counters["events"] = static_cast<double>(game.EventLog.size());
    fs::remove_all(out.parent_path());
}
BENCHMARK(BM_LeagueFormatExport)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PlayerStatisticsExport(benchmark::State& state) {
    const TGame& game = bench::FinishedFullGame();
    const fs::path out = OutFile("players.xlsx");
    // The sum is rebuilt every iteration, so adding the ten games is timed along with the export.
    for (auto _ : state) {
        TSummedPlayers sum;
        for (int i = 0; i < 10; ++i) // a season's ten games
            sum.AddGame(game);
        Check(state, ExportPlayerStatistics(sum.Players(),
                                            kTemplates / "tallyhoop_player_report.xltx", out));
    }
    fs::remove_all(out.parent_path());
}
BENCHMARK(BM_PlayerStatisticsExport)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
