// Cost of one recorded input in the game model alone (no files), with a log of a given size.

#include "common/Texts.h"
#include "console/HeadlessConsole.h"
#include "model/Game.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace th;

// Fills both rosters with twelve players (five on court, seven on the bench), then records inputs
// until the log holds at least `events` entries. The console comes back through `console` because
// the caller needs it to remove history items again.
std::unique_ptr<TGame> GameWithLog(size_t events, std::unique_ptr<THeadlessConsole>& console) {
    auto game = std::make_unique<TGame>();
    game->Settings.VERSION = std::string(kVersionEnglish);
    game->GameCode = "BENCH";
    game->Services.Now = [] { return std::string("20260101120000"); };
    console = std::make_unique<THeadlessConsole>(*game);
    console->RecordCalls = false;
    for (int side = 1; side <= 2; ++side) {
        TTeam& team = game->Team(side);
        team.Record.WebID = side == 1 ? 'H' : 'A';
        for (int i = 0; i < 12; ++i) {
            TPlayer p;
            p.JatekosID = side * 100 + i;
            p.WebID = Concat("p", std::to_string(p.JatekosID));
            p.JatekosNev = "Player " + std::to_string(i);
            p.JatekosMezSzam = 4 + i;
            p.Starter = i < 5;
            if (i < 5)
                team.AddCourtPlayer(p);
            else
                team.AddBenchPlayer(p);
        }
    }
    game->Away().Input(evClockTick, 1);
    int n = 0;
    // Compares log entries, not inputs, so it stops at the first input that takes the log to
    // `events` or beyond.
    while (game->EventLog.size() < events) {
        // Even n plays the home side and odd n the away side. The jersey runs from 4 to 8, the
        // five starters. Example: n = 3 selects side 2, jersey 7 and the fourth case.
        TTeam& team = game->Team(1 + n % 2);
        team.SelectJersey(4 + n % 5);
        switch (n % 4) {
        case 0:
            team.Input(evShotMade, skClose, 10, 20);
            break;
        case 1:
            team.Input(evShotMissed, skThree, 10, 20);
            break;
        case 2:
            team.Input(evDefensiveRebound);
            break;
        default:
            // The clock ticks only while ElapsedUnits is under 399. After that, each fourth step
            // records an assist, so the log keeps growing with the clock stopped.
            if (game->ElapsedUnits < 399)
                game->Away().Input(evClockTick, 1);
            else
                team.Input(evAssist);
        }
        ++n;
    }
    return game;
}

// Times one made mid-range shot by home jersey 5 on a log held at the argument's size.
void BM_ProcessEvent(benchmark::State& state) {
    std::unique_ptr<THeadlessConsole> console;
    auto game = GameWithLog(static_cast<size_t>(state.range(0)), console);
    TTeam& home = game->Home();
    home.SelectJersey(5);
    for (auto _ : state) {
        home.Input(evShotMade, skMidRange, 12, 34);
        // Take the event out again so that the log keeps its size.
        state.PauseTiming();
        // The id comes from EventCounter after the input. It is removed from the log, the send
        // queue, the history list and the console's home history, so that each iteration starts
        // from the same state.
        const int32_t id = game->EventCounter;
        game->EventLog.Remove(id);
        game->SendQueue.Remove(id);
        game->HistoryList.Remove(id);
        console->HomeHistory.RemoveItem(id);
        state.ResumeTiming();
    }
    // Reports the final log size, which shows whether the removals kept it at the argument.
    state.counters["log"] = static_cast<double>(game->EventLog.size());
}
BENCHMARK(BM_ProcessEvent)->Arg(100)->Arg(600)->Arg(2000);

} // namespace
