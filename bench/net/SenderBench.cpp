// The sender's costs: CPU while idle, and the time to drain a backlog after a network break
// against a local server that answers at once.

#include "model/Game.h"
#include "net/TallyhoopSender.h"
#include "tests/support/LocalHttpServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <thread>

using namespace th;
using namespace std::chrono_literals;

namespace {

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

TfrmProperties Settings(const test::LocalHttpServer& server, int sleepMs) {
    TfrmProperties s;
    s.ServerName = server.baseUrl() + "/income/index.phtml?";
    s.SleeptimeBwSend = sleepMs;
    return s;
}

// An online game with an empty queue: the thread only wakes, looks and sleeps.
void BM_IdleSender(benchmark::State& state) {
    test::LocalHttpServer server;
    TGame game;
    game.GameCode = "IDLE1";
    game.Online = 1;
    GameQueueAccess queue(game);
    SenderHooks hooks;
    hooks.checkOnline = [] { return true; };
    TTallyhoopSender sender(queue, LockingDispatcher(game.Lock), hooks,
                            Settings(server, int(state.range(0))));
    if (state.range(0) > 0)
        sender.Start();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(2s);
        cpu += ProcessCpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    }
    sender.Stop();
    state.counters["cpu_us_per_s"] = cpu / wall * 1e6;
    state.counters["requests"] = double(server.requestCount());
}
// Arg 0: no sender at all, the process's own idle noise.
BENCHMARK(BM_IdleSender)->Arg(0)->Arg(350)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1000 messages queued during a break; the thread drains them (blocks of 20 every pass).
void BM_DrainBacklog(benchmark::State& state) {
    const int sleepMs = int(state.range(0));
    double seconds = 0;
    size_t requests = 0;
    for (auto _ : state) {
        test::LocalHttpServer server;
        TfrmProperties settings = Settings(server, sleepMs);
        TGame game;
        game.GameCode = "DRAIN1";
        game.Online = 1;
        for (int id = 1; id <= 1000; ++id) {
            TGameEvent ev = TGameEvent::Plain(id, evClockTick, id);
            ev.Message = settings.ServerName + "kod=1100&id=" + std::to_string(id) +
                         "&szkod=DRAIN1&ido=" + std::to_string(id / 4) + "&time=20261213190000";
            game.AddEvent(ev);
        }
        GameQueueAccess queue(game);
        SenderHooks hooks;
        hooks.checkOnline = [] { return true; };
        TTallyhoopSender sender(queue, LockingDispatcher(game.Lock), hooks, settings);
        const auto start = std::chrono::steady_clock::now();
        sender.Start();
        for (;;) {
            {
                std::lock_guard g(game.Lock);
                if (game.SendQueue.empty())
                    break;
            }
            std::this_thread::sleep_for(1ms);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sender.Stop();
        requests += server.requestCount();
    }
    // 49 blocks of 20, one of 15, then five single messages: 55 passes.
    state.counters["drain_s"] = seconds / double(state.iterations());
    state.counters["passes"] = double(requests) / double(state.iterations());
    state.counters["rhythm_s"] = 55.0 * sleepMs / 1000.0;
}
BENCHMARK(BM_DrainBacklog)->Arg(350)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
