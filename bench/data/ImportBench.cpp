// Master-data import speed: 20 leagues, 400 clubs, 10,000 players and 2,000 games must be
// stored in under 2 s, and importing the same text again (which changes nothing) as fast.

#include "common/Texts.h"
#include "data/DataModule.h"
#include "data/UpdateImport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::string MakeUpdateText() {
    std::string text;
    // The player and game counters run on across leagues, so their ids are unique in the whole
    // text: league 1 starts at P500 and G100. The 20 leagues × 20 clubs, × 500 players and × 100
    // games give the 400 clubs, 10,000 players and 2,000 games checked below.
    int player = 0, game = 0;
    for (int l = 0; l < 20; ++l) {
        text += "OK*L" + std::to_string(l) + "|League number " + std::to_string(l) + "#";
        for (int c = 0; c < 20; ++c) {
            const std::string id = th::Concat("C", std::to_string(l * 20 + c));
            // The last club of a league ends with "#*" instead of "*"; the player and game lists
            // end the same way.
            text += id + "|Club " + id + "|C" + std::to_string(c % 10) + "X|Original " + id +
                    (c < 19 ? "*" : "#*");
        }
        for (int p = 0; p < 500; ++p, ++player) {
            // Each player goes to club p % 20 of its own league, so every club gets 25 players.
            const std::string club = th::Concat("C", std::to_string(l * 20 + p % 20));
            text +=
                th::Concat("P", std::to_string(player), "|Player", std::to_string(player),
                           " Surname|1995.01.01|198|95|C|HUN|", club, "|", std::to_string(p % 99),
                           "|Original ", std::to_string(player), p < 499 ? "*" : "#*");
        }
        for (int g = 0; g < 100; ++g, ++game) {
            text +=
                th::Concat("C", std::to_string(l * 20 + g % 20), "|C",
                           std::to_string(l * 20 + (g + 1) % 20), "|12.01.2027|Saturday|18:00|G",
                           std::to_string(game), "|Referee ", std::to_string(g % 30), "|Referee ",
                           std::to_string((g + 7) % 30), "|", g < 99 ? "*" : "#*");
        }
        text += "Hall " + std::to_string(l) + "|H*Coach " + std::to_string(l) + "|E#*####";
    }
    return text;
}

// The text is built once, on the first call, and every iteration of both benchmarks shares it.
const std::string& UpdateText() {
    static const std::string text = MakeUpdateText();
    return text;
}

std::filesystem::path FreshFolder() {
    auto dir =
        std::filesystem::temp_directory_path() / ("th_bench_data_" + std::to_string(::getpid()));
    // The name comes from the process id, so this clears what an earlier run of the same process
    // left, before a store is opened there.
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_ImportIntoEmptyDatabase(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = FreshFolder();
        auto store = std::make_unique<th::TdmMain>(dir / "tallyhoop.db");
        state.ResumeTiming();
        auto counts = th::ImportUpdateText(*store, UpdateText());
        benchmark::DoNotOptimize(counts);
        // The count check and the teardown stay untimed; the store is destroyed before its folder
        // is removed.
        state.PauseTiming();
        if (counts.players != 10000 || counts.games != 2000 || counts.clubs != 400)
            state.SkipWithError("wrong counts");
        store.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportSameTextAgain(benchmark::State& state) {
    auto dir = FreshFolder();
    auto store = std::make_unique<th::TdmMain>(dir / "tallyhoop.db");
    // This first import is untimed and fills the store, so every timed import below meets rows
    // that are already there.
    th::ImportUpdateText(*store, UpdateText());
    const th::TableCounts before = store->Counts();
    for (auto _ : state) {
        auto counts = th::ImportUpdateText(*store, UpdateText());
        benchmark::DoNotOptimize(counts);
    }
    // The counts are checked once, after every iteration, against those taken after the first
    // import.
    if (!(store->Counts() == before))
        state.SkipWithError("the second import changed the row counts");
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ImportSameTextAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The application object lives for the whole run, while every benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
