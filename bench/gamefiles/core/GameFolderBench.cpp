// The cost of one recorded input, SaveGame included, against writing the same bytes plainly
// (one write and one flush per file), with 100, 600 and 2000 events in the log.

#include "gamefiles/core/GameFolder.h"
#include "tests/gamefiles/core/SampleGame.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    fs::path path;
    BenchDir() {
        path = fs::temp_directory_path() / ("th_bench_gamefiles_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~BenchDir() { fs::remove_all(path); }
};

// One recorded input: a made shot of a player through ProcessEvent, which saves the game folder.
// The event is taken out of the lists afterwards (untimed) so the log keeps its size.
void BM_RecordedInput(benchmark::State& state) {
    BenchDir dir;
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    game->Services.SaveGame = [&](th::TGame& g) { th::SaveGame(g, dir.path); };
    th::TTeam& team = game->Home();
    team.SelectJersey(4);
    th::SaveGame(*game, dir.path);
    for (auto _ : state) {
        team.Input(th::evShotMade, th::skMidRange, 120, 80);
        state.PauseTiming();
        const int32_t id = game->EventCounter;
        game->EventLog.Remove(id);
        game->SendQueue.Remove(id);
        game->HistoryList.Remove(id);
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(game->EventLog.size());
}

// The same seven files' bytes, each written in place with one write and one flush.
void BM_RawWrite(benchmark::State& state) {
    BenchDir dir;
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    const th::GameFileBytes files = th::EncodeGame(*game);
    const auto names = files.names.All();
    size_t bytes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < names.size(); ++i) {
            const fs::path p = dir.path / *names[i];
            int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 ||
                ::write(fd, files.bytes[i].data(), files.bytes[i].size()) !=
                    static_cast<ssize_t>(files.bytes[i].size()) ||
                ::fsync(fd) != 0 || ::close(fd) != 0)
                throw std::runtime_error("raw write failed");
            bytes += files.bytes[i].size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void RawWriteOnce(const fs::path& dir, const th::GameFileBytes& files) {
    const auto names = files.names.All();
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path p = dir / *names[i];
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 ||
            ::write(fd, files.bytes[i].data(), files.bytes[i].size()) !=
                static_cast<ssize_t>(files.bytes[i].size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0)
            throw std::runtime_error("raw write failed");
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both measured in turn within each iteration, so a busy disk (other programs) weighs on both
// alike. The time
// column is the recorded input; the counters are the medians of both (ms) and their ratio.
void BM_InputBesideRaw(benchmark::State& state) {
    BenchDir dir;
    const fs::path rawDir = dir.path / "raw";
    fs::create_directories(rawDir);
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    game->Services.SaveGame = [&](th::TGame& g) { th::SaveGame(g, dir.path); };
    th::TTeam& team = game->Home();
    team.SelectJersey(4);
    th::SaveGame(*game, dir.path);
    RawWriteOnce(rawDir, th::EncodeGame(*game));
    const int folder = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<double> input, raw;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        team.Input(th::evShotMade, th::skMidRange, 120, 80);
        // The renames are flushed by the next save; charge that here, not to the raw write.
        ::fsync(folder);
        const auto t1 = Clock::now();
        const th::GameFileBytes files = th::EncodeGame(*game); // the bytes just saved
        const auto t2 = Clock::now();
        RawWriteOnce(rawDir, files);
        const auto t3 = Clock::now();
        const int32_t id = game->EventCounter;
        game->EventLog.Remove(id);
        game->SendQueue.Remove(id);
        game->HistoryList.Remove(id);
        const double in = std::chrono::duration<double>(t1 - t0).count();
        input.push_back(in * 1000);
        raw.push_back(std::chrono::duration<double>(t3 - t2).count() * 1000);
        state.SetIterationTime(in);
    }
    ::close(folder);
    const double mi = Median(input), mr = Median(raw);
    state.counters["input_ms"] = mi;
    state.counters["raw_ms"] = mr;
    state.counters["ratio"] = mr > 0 ? mi / mr : 0;
}

// Encoding the seven files without writing them.
void BM_EncodeGame(benchmark::State& state) {
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(th::EncodeGame(*game));
}

BENCHMARK(BM_RecordedInput)
    ->Arg(100)
    ->Arg(600)
    ->Arg(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawWrite)
    ->Arg(100)
    ->Arg(600)
    ->Arg(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_InputBesideRaw)
    ->Arg(100)
    ->Arg(600)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_EncodeGame)->Arg(100)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
