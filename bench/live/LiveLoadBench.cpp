// The live page under load on the loopback interface while the console records: 200 browsers on
// the event stream and 20 requests a second from others, while 300 inputs are clicked on the
// console window (one every 50 ms) and announced to the page as the console does. Reports what
// was dropped (streams that missed the last update, requests not answered with 200, streams
// closed), how long updates took to reach every stream, the console's input-to-repaint times
// with the page running, and the longest the user-interface thread was busy at once between
// inputs (what the next input would have to wait for).

#include "console/ScriptedConsoleHost.h"
#include "live/LivePage.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/live/RawClient.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/main/LanguagePictures.h"

#include <QTest>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <mutex>
#include <poll.h>
#include <thread>
#include <time.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using th::live::test::AnswerComplete;
using th::live::test::RawClient;
using th::live::test::StatusOf;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The CPU time of the calling thread: on a loaded machine the wall time also counts the time the
// thread waited for a core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, int p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(p) / 100)];
}

// The newest "rev" of the update events in a stream's text from `from` on; -1 when none.
long LastRev(const std::string& text, size_t& from) {
    long rev = -1;
    for (size_t at; (at = text.find("\ndata: {\"rev\":", from)) != std::string::npos;) {
        rev = std::strtol(text.c_str() + at + 14, nullptr, 10);
        from = at + 14;
    }
    return rev;
}

// 200 streams read on one thread: the newest revision each has seen, and when it saw it.
struct Streams {
    std::vector<RawClient> clients;
    std::vector<long> rev;
    std::vector<size_t> parsed;
    std::map<long, Clock::time_point> firstSeen, allSeen;
    std::mutex lock;
    std::atomic<bool> stop{false};
    int closed = 0;

    void Run(uint16_t port, int count) {
        clients.resize(count);
        rev.assign(count, -1);
        parsed.assign(count, 0);
        for (auto& c : clients) {
            c.Connect(port);
            c.Send("GET /api/stream HTTP/1.1\r\nHost: bench\r\nAccept: text/event-stream\r\n\r\n");
        }
        std::vector<pollfd> fds;
        for (auto& c : clients)
            fds.push_back({c.Fd(), POLLIN, 0});
        while (!stop) {
            if (::poll(fds.data(), fds.size(), 5) <= 0)
                continue;
            for (size_t i = 0; i < clients.size(); ++i) {
                RawClient& c = clients[i];
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || c.closed)
                    continue;
                if (!c.ReadAvailable())
                    fds[i].fd = -1; // closed: poll no more
                const long r = LastRev(c.received, parsed[i]);
                if (r > rev[i]) {
                    rev[i] = r;
                    std::lock_guard<std::mutex> g(lock);
                    const auto now = Clock::now();
                    firstSeen.emplace(r, now);
                    if (std::all_of(rev.begin(), rev.end(), [r](long x) { return x >= r; }))
                        allSeen.emplace(r, now);
                }
                // Keep memory flat: only the unparsed tail matters.
                if (c.received.size() > (1 << 20)) {
                    c.received.erase(0, parsed[i]);
                    parsed[i] = 0;
                }
            }
        }
        for (auto& c : clients)
            closed += c.closed;
    }
};

// What one update costs the user-interface thread: the JSON of the game, both box scores, the
// history and the shots read from a game of that many events, without streams.
void BM_LiveUpdate(benchmark::State& state) {
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    th::live::LivePageSettings live;
    live.Enabled = true;
    live.Port = 0;
    th::live::LivePage page(*game, live, nullptr);
    std::string error;
    if (!page.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        th::sample::Step(*game, i++);
        state.ResumeTiming();
        page.PushNow();
    }
}
BENCHMARK(BM_LiveUpdate)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LivePageUnderLoad(benchmark::State& state) {
    const int streams = static_cast<int>(state.range(0));
    const int perSecond = static_cast<int>(state.range(1));
    const int inputs = 300;
    th::ui::LanguagePictures::Load(TALLYHOOP_APP_DIR "/Library/ENG.rcc");
    auto game = th::sample::GameWithEvents(600);
    th::console::ScriptedConsoleHost host;
    th::console::SteadyConsoleClock clock;
    th::console::ConsoleSettings settings;
    settings.COMPORT = "/nonexistent/pointer";
    settings.AUTO_SAVE = false;
    th::ui::TfrmTallyhoopScreenNew window(*game, settings, host, clock);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the console window was not shown");
        return;
    }
    th::live::LivePageSettings live;
    live.Enabled = true;
    live.Port = 0;
    live.Language = "ENG";
    th::live::LivePage page(*game, live, nullptr);
    std::string error;
    if (!page.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const uint16_t port = page.Port();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(760, 28)); // away row 1
    window.repaint();

    for (auto _ : state) {
        Streams readers;
        std::thread streamThread([&] { readers.Run(port, streams); });
        // Every stream connected and given the whole state before the inputs start.
        const auto connectStart = Clock::now();
        while (page.Server()->Streams() < streams && Ms(Clock::now() - connectStart) < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.counters["connect_all_ms"] = Ms(Clock::now() - connectStart);

        // Requests at a steady rate, each on a connection of its own and a thread of its own,
        // so that a slow answer does not slow the rate.
        std::atomic<bool> stopRequests{false};
        std::atomic<int> requests{0}, failed{0};
        std::atomic<bool> requesterDone{false};
        std::thread requester([&] {
            const char* paths[] = {"/api/game", "/api/box", "/api/events?since=500", "/api/shots",
                                   "/"};
            std::vector<std::thread> pending;
            auto next = Clock::now();
            for (int i = 0; perSecond > 0 && !stopRequests; ++i) {
                next += std::chrono::milliseconds(1000 / perSecond);
                pending.emplace_back([&, path = paths[i % 5]] {
                    RawClient c;
                    const bool ok =
                        c.Connect(port) &&
                        c.Send(std::string("GET ") + path + " HTTP/1.1\r\nHost: bench\r\n\r\n") &&
                        c.ReadUntil(AnswerComplete, 5000) && StatusOf(c.received) == 200;
                    ++requests;
                    failed += !ok;
                });
                std::this_thread::sleep_until(next);
            }
            for (auto& t : pending)
                t.join();
            requesterDone = true;
        });

        std::vector<double> repaint, stalls, repaintCpu, stallsCpu;
        std::map<long, Clock::time_point> announced;
        for (int i = 0; i < inputs; ++i) {
            const auto start = Clock::now();
            const double cpu = ThreadCpuMs();
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(736, 368)); // defensive rebound
            window.repaint();
            repaint.push_back(Ms(Clock::now() - start));
            repaintCpu.push_back(ThreadCpuMs() - cpu);
            page.GameChanged();
            announced.emplace(static_cast<long>(page.Revision()) + 1, Clock::now());
            // Until the next input: the event loop serves the page; each turn of it is timed.
            while (Ms(Clock::now() - start) < 50) {
                const auto turn = Clock::now();
                const double turnCpu = ThreadCpuMs();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
                stalls.push_back(Ms(Clock::now() - turn));
                stallsCpu.push_back(ThreadCpuMs() - turnCpu);
            }
        }
        // The last update reaches every stream.
        const long last = static_cast<long>(page.Revision());
        const auto end = Clock::now();
        auto everyoneHasIt = [&] {
            std::lock_guard<std::mutex> g(readers.lock);
            return readers.allSeen.count(last) > 0;
        };
        while (streams > 0 && !everyoneHasIt() && Ms(Clock::now() - end) < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        stopRequests = true;
        while (!requesterDone)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        requester.join();
        readers.stop = true;
        streamThread.join();

        int missed = 0;
        for (long r : readers.rev)
            missed += r < last;
        std::vector<double> reach;
        for (const auto& [rev, at] : readers.allSeen) {
            auto a = announced.find(rev);
            if (a != announced.end())
                reach.push_back(Ms(at - a->second));
        }
        state.SetIterationTime(Ms(Clock::now() - connectStart) / 1000.0);
        state.counters["streams"] = streams;
        state.counters["per_second"] = perSecond;
        state.counters["updates"] = static_cast<double>(last);
        state.counters["streams_missing_last_update"] = missed;
        state.counters["streams_closed"] = readers.closed;
        state.counters["requests"] = requests.load();
        state.counters["requests_failed"] = failed.load();
        state.counters["update_to_all_p50_ms"] = Percentile(reach, 50);
        state.counters["update_to_all_p99_ms"] = Percentile(reach, 99);
        state.counters["update_to_all_max_ms"] = Percentile(reach, 100);
        state.counters["repaint_p50_ms"] = Percentile(repaint, 50);
        state.counters["repaint_p99_ms"] = Percentile(repaint, 99);
        state.counters["repaint_cpu_p99_ms"] = Percentile(repaintCpu, 99);
        state.counters["ui_busy_p99_ms"] = Percentile(stalls, 99);
        state.counters["ui_busy_max_ms"] = Percentile(stalls, 100);
        state.counters["ui_busy_cpu_p99_ms"] = Percentile(stallsCpu, 99);
        state.counters["ui_busy_cpu_max_ms"] = Percentile(stallsCpu, 100);
        state.counters["events_at_end"] = static_cast<double>(game->EventLog.size());
        state.counters["behind_closed"] = static_cast<double>(page.Server()->Counters().Behind);
    }
    page.Stop();
}
// Streams and requests a second: none (the console alone, for comparison), then the load.
BENCHMARK(BM_LivePageUnderLoad)
    ->Args({0, 0})
    ->Args({200, 20})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
