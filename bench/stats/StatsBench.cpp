// Everything a report run recomputes from the event log, on a 2000-event game.

#include "bench/BenchGame.h"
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

// A function-local static, so the 2000-event game is built on the first call.
// BM_AllStatisticsOf2000Events calls this before its loop, so the build is left out of the timing
// and shared by every repetition.
const bench::TBenchGame& Game() {
    static const bench::TBenchGame g;
    return g;
}

// Runs the same calculations as the full-game statistics benchmark, on a longer log with a
// different mix of events.
void BM_AllStatisticsOf2000Events(benchmark::State& state) {
    const TGame& game = *Game().game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeGameStatistics(game));
        for (int32_t side : {sideHome, sideAway}) {
            for (int32_t period = 1; period <= 5; ++period)
                benchmark::DoNotOptimize(PeriodTeamTotals(game, side, period));
            benchmark::DoNotOptimize(GroupTeamTotals(game, side, TPlayerGroup::Starters));
            benchmark::DoNotOptimize(GroupTeamTotals(game, side, TPlayerGroup::Bench));
        }
        benchmark::DoNotOptimize(LineupStatistics(game));
        // A new report each iteration, with all five periods selected before Build.
        TGameReport report(game);
        for (int32_t period = 1; period <= 5; ++period)
            report.SelectPeriod(period);
        report.Build();
        benchmark::DoNotOptimize(report.HomePlayers.size());
        benchmark::DoNotOptimize(BuildGameSummaryText(game));
    }
    // Shows the log size the time was measured on: 2000 or slightly more.
    state.counters["events"] = static_cast<double>(game.EventLog.size());
}
// Ten repetitions, to show the spread between runs.
BENCHMARK(BM_AllStatisticsOf2000Events)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace

BENCHMARK_MAIN();
