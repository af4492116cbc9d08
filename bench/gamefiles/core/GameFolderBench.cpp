// The cost of saving the game folder: one recorded input with its durable save at 100, 600 and
// 2000 events (the log grows by the run's inputs, as in a game), encoding the game, writing the
// same bytes plainly, a file changed whole written in place or replaced, and the full sample
// game recorded with the bytes it writes to disk.

#include "bench/support/FullGame.h"
#include "common/SaveFile.h"
#include "gamefiles/core/AtomicFileSet.h"
#include "gamefiles/core/GameFolder.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}

// One recorded input: a made shot of a player through the team's Input, which saves the game
// folder, until the save is on disk. Every input stays in the log.
void BM_RecordedInput(benchmark::State& state) {
    th::test::TempDir dir("th_bench_gamefiles");
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    game->Services.SaveGame = [&](th::TGame& g) { th::SaveGame(g, dir.path); };
    th::TTeam& team = game->Home();
    team.SelectJersey(4);
    th::SaveGame(*game, dir.path);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        team.Input(th::evShotMade, th::skMidRange, 120, 80);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1000);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["events_at_end"] = static_cast<double>(game->EventLog.size());
}

template <class Bytes> std::string Plain(const Bytes& b) {
    if constexpr (requires { b.Flat(); })
        return b.Flat();
    else
        return b;
}

// The same seven files' bytes, each written in place with one write and one flush.
void BM_RawWrite(benchmark::State& state) {
    th::test::TempDir dir("th_bench_gamefiles");
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    const th::GameFileBytes files = th::EncodeGame(*game);
    const auto names = files.names.All();
    size_t bytes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string b = Plain(files.bytes[i]);
            const fs::path p = dir.path / *names[i];
            int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, b.data(), b.size()) != static_cast<ssize_t>(b.size()) ||
                ::fsync(fd) != 0 || ::close(fd) != 0)
                throw std::runtime_error("raw write failed");
            bytes += b.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

long MinorFaults() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Encoding the seven files without writing them (items: events encoded; linear growth keeps the
// rate), with the page faults per encoding: fresh memory the kernel has to hand out and clear.
void BM_EncodeGame(benchmark::State& state) {
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    const long faults = MinorFaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(th::EncodeGame(*game));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game->EventLog.size()));
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faults),
                                                  benchmark::Counter::kAvgIterations);
}

// A file changed from its first byte on (a send queue the sender took messages off), written in
// place through the journal (second argument 0) or whole under a temporary name and renamed (1):
// the size up to which a save writes in place is chosen by this measurement.
void BM_FileChangedWhole(benchmark::State& state) {
    th::test::TempDir dir("th_bench_gamefiles");
    const size_t size = static_cast<size_t>(state.range(0));
    th::FileSetHooks hooks;
    hooks.inPlaceLimit = state.range(1) == 0 ? SIZE_MAX : 1;
    std::string changing(size, 'a');
    th::WriteFileSet(dir.path, {{"queue.dat", changing}}, &hooks);
    char next = 'b';
    for (auto _ : state) {
        std::fill(changing.begin(), changing.end(), next);
        next = next == 'z' ? 'b' : static_cast<char>(next + 1);
        th::WriteFileSet(dir.path, {{"queue.dat", changing}}, &hooks);
    }
}

// A field of /proc/self/io: "write_bytes" counts what the process sent towards the disk (whole
// pages), "wchar" what it passed to write calls.
double IoCounter(const std::string& field) {
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value)
        if (name == field + ":")
            return value;
    return -1;
}

// The full sample game recorded from the first input to the last, each input saved. Argument: 1
// with a sender taking the messages off the queue every third save, 0 without (the queue keeps
// them all, as a game recorded offline). The counters: the bytes written against the size of the
// finished folder, and the time per save.
void BM_WholeGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto full =
            std::make_unique<th::bench::TFullGame>(th::bench::ScratchGameFolder("whole_game"));
        th::TGame& game = full->Game();
        std::vector<double> ms;
        const auto save = game.Services.SaveGame;
        game.Services.SaveGame = [&, save](th::TGame& g) {
            if (state.range(0) == 1 && ms.size() % 3 == 2) {
                auto lock = g.LockIfOnline();
                g.SendQueue.RemoveFirst(g.SendQueue.size());
            }
            const auto start = Clock::now();
            save(g);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        };
        const double disk0 = IoCounter("write_bytes"), calls0 = IoCounter("wchar");
        state.ResumeTiming();

        full->Play();
        th::RecoverFileSet(full->session->gameDir); // everything on disk, the journal gone

        state.PauseTiming();
        const double disk = IoCounter("write_bytes") - disk0;
        const double calls = IoCounter("wchar") - calls0;
        double folder = 0;
        for (const auto& e : fs::directory_iterator(full->session->gameDir))
            folder += static_cast<double>(fs::file_size(e.path()));
        state.counters["saves"] = static_cast<double>(full->session->saves);
        state.counters["events"] = static_cast<double>(game.EventLog.size());
        state.counters["folder_kB"] = folder / 1024;
        state.counters["disk_MB"] = disk / (1024 * 1024);
        state.counters["disk_x_folder"] = disk / folder;
        state.counters["written_x_folder"] = calls / folder;
        state.counters["save_median_ms"] = Percentile(ms, 0.5);
        state.counters["save_p99_ms"] = Percentile(ms, 0.99);
        full.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RecordedInput)
    ->Arg(100)
    ->Arg(600)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)
    ->Arg(100)
    ->Arg(600)
    ->Arg(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeGame)->Arg(100)->Arg(600)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileChangedWhole)
    ->ArgsProduct({{4 << 10, 16 << 10, 64 << 10, 256 << 10, 1 << 20}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
