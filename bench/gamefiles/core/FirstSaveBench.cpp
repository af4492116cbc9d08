// Key to disk for the first input of a console session against the inputs after it. A session
// starts on a folder this process has not written yet (a loaded game, --continue, crash
// recovery): the console opens a save writer on it, and the first input saves through it.
//
// Each iteration of the "first" benchmarks copies the saved folder to a fresh path (untimed), as
// a new session finds it; the time is from the input to its save being on disk. Arguments: the
// events in the log, and what was written when the session opened the folder (OpenedWith).
// Counters (medians): files replaced by the timed save, the milliseconds spent on the caller's
// thread (encoding) and in total, and the pages the encoding touched first.

#include "gamefiles/core/GameSaveWriter.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::map<std::string, ino_t> Inodes(const fs::path& dir) {
    std::map<std::string, ino_t> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        struct stat st {};
        if (::stat(e.path().c_str(), &st) == 0)
            out[e.path().filename().string()] = st.st_ino;
    }
    return out;
}

size_t Replaced(const std::map<std::string, ino_t>& before,
                const std::map<std::string, ino_t>& after) {
    size_t n = 0;
    for (const auto& [name, inode] : after) {
        auto it = before.find(name);
        n += it == before.end() || it->second != inode;
    }
    return n;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long MinorFaults() {
    rusage use{};
    ::getrusage(RUSAGE_THREAD, &use);
    return use.ru_minflt;
}

struct Encoding {
    double ms = 0;
    long faults = 0; // pages first touched while encoding (fresh buffers)
};

// One made shot through the recorder, saved through `writer`.
Encoding Input(th::TGame& game, th::GameSaveWriter& writer) {
    Encoding encode;
    game.Services.SaveGame = [&](th::TGame& g) {
        const long faults = MinorFaults();
        const auto t = Clock::now();
        writer.Save(g);
        encode.ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        encode.faults = MinorFaults() - faults;
    };
    th::TTeam& team = game.Home();
    team.SelectJersey(4);
    team.Input(th::evShotMade, th::skMidRange, 120, 80);
    if (auto error = writer.Flush())
        throw std::runtime_error(*error);
    return encode;
}

void TakeBack(th::TGame& game) {
    const int32_t id = game.EventCounter;
    game.EventLog.Remove(id);
    game.SendQueue.Remove(id);
    game.HistoryList.Remove(id);
}

// What was written when the session opened the folder.
enum OpenedWith {
    kNothingAtOpen = 0,     // the folder as the load dialog read it
    kSavedAtLoad = 1,       // the load dialog saved the game it read (SaveGame)
    kSavedByTheConsole = 2, // the console's save writer wrote the game once when it opened
};

void BM_FirstInputOfSession(benchmark::State& state) {
    th::test::TempDir dir("th_bench_firstsave");
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    const auto open = static_cast<OpenedWith>(state.range(1));
    const fs::path saved = dir.path / "saved";
    fs::create_directories(saved);
    th::SaveGame(*game, saved);
    std::vector<double> total, encode, faults, replaced;
    int session = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = dir.path / ("session" + std::to_string(session++));
        fs::copy(saved, folder);
        ::sync();
        if (open == kSavedAtLoad)
            th::SaveGame(*game, folder);
        auto writer = std::make_unique<th::GameSaveWriter>(folder, nullptr);
        if (open == kSavedByTheConsole) {
            writer->Save(*game);
            writer->Flush();
        }
        if (open != kNothingAtOpen) // the operator's first key comes a moment after
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto before = Inodes(folder);
        state.ResumeTiming();

        const auto t0 = Clock::now();
        const Encoding e = Input(*game, *writer);
        const auto t1 = Clock::now();

        state.PauseTiming();
        total.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        encode.push_back(e.ms);
        faults.push_back(static_cast<double>(e.faults));
        replaced.push_back(static_cast<double>(Replaced(before, Inodes(folder))));
        writer.reset();
        TakeBack(*game);
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["total_ms"] = Median(total);
    state.counters["encode_ms"] = Median(encode);
    state.counters["faults"] = Median(faults);
    state.counters["files"] = Median(replaced);
}

// The inputs after the first: the same writer, the folder as its last save left it.
void BM_LaterInput(benchmark::State& state) {
    th::test::TempDir dir("th_bench_firstsave");
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    th::SaveGame(*game, dir.path);
    th::GameSaveWriter writer(dir.path, nullptr);
    Input(*game, writer);
    TakeBack(*game);
    std::vector<double> total, encode, faults, replaced;
    for (auto _ : state) {
        state.PauseTiming();
        const auto before = Inodes(dir.path);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const Encoding e = Input(*game, writer);
        const auto t1 = Clock::now();
        state.PauseTiming();
        total.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        encode.push_back(e.ms);
        faults.push_back(static_cast<double>(e.faults));
        replaced.push_back(static_cast<double>(Replaced(before, Inodes(dir.path))));
        TakeBack(*game);
        state.ResumeTiming();
    }
    state.counters["total_ms"] = Median(total);
    state.counters["encode_ms"] = Median(encode);
    state.counters["faults"] = Median(faults);
    state.counters["files"] = Median(replaced);
}

BENCHMARK(BM_FirstInputOfSession)
    ->ArgsProduct({{100, 600}, {kNothingAtOpen, kSavedAtLoad, kSavedByTheConsole}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_LaterInput)
    ->Arg(100)
    ->Arg(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();
