// The dump files are rewritten on the user-interface thread after every input: what one event
// costs late in a long game (600 logged events, twelve players a side).
#include "common/Texts.h"
#include "gamefiles/dumps/GameDumps.h"
#include "model/Game.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace th;

// The fixture is a long game in a temporary folder named by the process id, holding Temp and Dump
// subfolders, with its dumps attached; the destructor destroys the dumps, then the game, then
// removes the folder.
struct LongGame {
    fs::path root;
    std::unique_ptr<TGame> game;
    std::unique_ptr<dumps::TGameDumps> dumps;

    LongGame() {
        root = fs::temp_directory_path() / ("th_bench_dumps_" + std::to_string(::getpid()));
        fs::create_directories(root / "Temp");
        fs::create_directories(root / "Dump");
        TGameSettings settings;
        settings.DATA_DUMP_DIRECTORY = (root / "Dump").string();
        game = std::make_unique<TGame>(settings);
        game->GameCode = "ABC1DEF2";
        for (int side = 1; side <= 2; ++side) {
            TTeam& team = game->Team(side);
            team.Record.EgyesuletNev = side == 1 ? "Home" : "Away";
            for (int i = 0; i < 12; ++i) {
                TPlayer p;
                p.JatekosID = side * 100 + i;
                p.WebID = Concat("W", std::to_string(p.JatekosID));
                p.JatekosNev = "Player " + std::to_string(p.JatekosID);
                p.JatekosMezSzam = i + 4;
                // The first five players of each side start on court and the other seven sit on
                // the bench.
                p.Starter = i < 5;
                i < 5 ? team.AddCourtPlayer(p) : team.AddBenchPlayer(p);
            }
        }
        for (int32_t id = 1; id <= 600; ++id) {
            TGameEvent ev;
            ev.EventID = id;
            // Every third event is a clock tick on the game's side, and the others are shots that
            // alternate sides: id 1 goes to side 2 as player 201, id 2 to side 1 as player 102.
            ev.Kind = id % 3 == 0 ? evClockTick : evShotMade;
            ev.SubKind = skClose;
            ev.Side = id % 3 == 0 ? sideGame : 1 + id % 2;
            ev.PlayerID = ev.Side * 100 + id % 5;
            // With id / 3 the last event lands at 200, the value ElapsedUnits is given below.
            ev.GameTime = id / 3;
            ev.Message = settings.SERVER_NAME + "kod=1000&id=" + std::to_string(id) +
                         "&szkod=ABC1DEF2&tipus=1&jatekos=W101&x=10&y=20&time=20261213180000";
            game->EventLog.Add(ev);
        }
        // The counter equals the last id added, 600.
        game->EventCounter = 600;
        game->ElapsedUnits = 200;
        game->CurrentPeriod = 2;
        // The dumps are made and attached only after the game is filled.
        dumps = std::make_unique<dumps::TGameDumps>(root / "Temp", root, nullptr);
        dumps->Attach(*game);
    }
    ~LongGame() {
        dumps.reset();
        game.reset();
        fs::remove_all(root);
    }
};

void BM_FilesAfterOneEvent(benchmark::State& state) {
    LongGame g;
    for (auto _ : state)
        g.game->Services.EventLogChanged(*g.game); // event list file and snapshot
}
BENCHMARK(BM_FilesAfterOneEvent)->Unit(benchmark::kMillisecond);

void BM_PeriodFile(benchmark::State& state) {
    LongGame g;
    // Period 2 is the current period set above.
    for (auto _ : state)
        g.dumps->Writer().WritePeriodFile(2);
}
BENCHMARK(BM_PeriodFile)->Unit(benchmark::kMillisecond);

} // namespace
