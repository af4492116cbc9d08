// Everything a report run recomputes from the event log, on the full sample game.

#include "bench/support/FullGame.h"
#include "model/stats/GameReport.h"
#include "model/stats/GameStatistics.h"
#include "model/stats/GameSummary.h"
#include "model/stats/Lineups.h"
#include "model/stats/TeamTotals.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace th;

// Each iteration recomputes everything once on the shared finished game: the game statistics, each
// side's totals for periods 1 to 5 and for starters and bench, the lineups, a report and the
// summary text. DoNotOptimize keeps each result from being dropped.
void BM_AllStatisticsOfFullGame(benchmark::State& state) {
    const TGame& game = bench::FinishedFullGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeGameStatistics(game));
        for (int32_t side : {sideHome, sideAway}) {
            for (int32_t period = 1; period <= 5; ++period)
                benchmark::DoNotOptimize(PeriodTeamTotals(game, side, period));
            benchmark::DoNotOptimize(GroupTeamTotals(game, side, TPlayerGroup::Starters));
            benchmark::DoNotOptimize(GroupTeamTotals(game, side, TPlayerGroup::Bench));
        }
        benchmark::DoNotOptimize(LineupStatistics(game));
        // A new report each iteration, so its construction is timed too.
        TGameReport report(game);
        // All five periods are selected before Build.
        for (int32_t period = 1; period <= 5; ++period)
            report.SelectPeriod(period);
        report.Build();
        benchmark::DoNotOptimize(report.HomePlayers.size());
        benchmark::DoNotOptimize(BuildGameSummaryText(game));
    }
    // Records the log size next to the time, since the cost follows it.
    state.counters["events"] = static_cast<double>(game.EventLog.size());
}
// Ten repetitions of a millisecond-scale loop.
BENCHMARK(BM_AllStatisticsOfFullGame)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace

BENCHMARK_MAIN();
