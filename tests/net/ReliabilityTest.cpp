// A whole game over a bad line: the server fails a third of the requests and stalls some, the
// operator restarts sending after every network error, and nothing may be lost or reordered.

#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/RecordCodec.h"
#include "model/Game.h"
#include "net/NotSentFile.h"
#include "net/TallyhoopSender.h"
#include "tests/net/SenderTestSupport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

using namespace th;
using namespace th::test;
using namespace std::chrono_literals;

namespace {

// Reads the not-sent file as back-to-back 604-byte records and returns each EventID in file order.
// A size that is not a multiple of 604 fails the expectation, and a trailing partial record is not
// decoded.
std::vector<int32_t> IdsInFile(const std::filesystem::path& file) {
    std::string bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes.size() % 604, 0u);
    std::vector<int32_t> ids;
    for (size_t at = 0; at + 604 <= bytes.size(); at += 604)
        ids.push_back(records::DecodeEvent(std::string_view(bytes).substr(at, 604)).EventID);
    return ids;
}

// Gives the EventIDs of the send queue from front to back; checkFile calls it with game.Lock held.
std::vector<int32_t> IdsInQueue(const TGame& game) {
    std::vector<int32_t> ids;
    for (const TGameEvent& e : game.SendQueue)
        ids.push_back(e.EventID);
    return ids;
}

} // namespace

// Four rounds of 250 events each go through the real sender. After each round the test polls until
// the queue drains, comparing file and queue at every poll and restarting sending whenever a
// network error has switched it off.
TEST(SenderReliability, ThousandMessagesOverAFailingServerArriveCompleteAndInOrder) {
    std::mt19937 random(20261213);
    std::mutex randomLock;
    int faults = 0;
    // The handler runs on the server's side, so randomLock guards the shared generator and the
    // fault count. Two in three requests get "ok". Of the faulting third, a 500 status, a non-ok
    // body, a dropped connection and a closed connection each take one sixth, and stalls take two
    // sixths.
    LocalHttpServer server([&](const HttpRequest&) {
        std::lock_guard g(randomLock);
        if (random() % 3 != 0)
            return HttpResponse::Text("ok");
        ++faults;
        switch (random() % 6) {
        case 0:
            return HttpResponse::Text("ok", 500);
        case 1:
            return HttpResponse::Text("busy, try later");
        case 2:
        case 3:
            return HttpResponse::Stalled(400ms); // past the client's time-out
        case 4:
            return HttpResponse::Dropped();
        default:
            return HttpResponse::Closed();
        }
    });

    // In memory where the system offers it: the disk's flush time is not under test here.
    const auto base = std::filesystem::is_directory("/dev/shm")
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::path(::testing::TempDir());
    // The process id keeps parallel runs apart, and remove_all clears leftovers from an earlier
    // run.
    const auto dir = base / ("sender-reliability-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    // Three retries and 2 ms between sends.
    TfrmProperties settings = SettingsFor(server, 3, 2);
    TGame game;
    game.GameCode = "REL1T9";
    game.Online = 1;
    // The file is written before the sender starts, so the first comparison finds an empty file
    // matching the empty queue.
    WriteNotSentFile(game, dir);
    const auto notSent = dir / GameFilesOf(game.GameCode).notSent;

    std::set<int32_t> removedIds;
    std::atomic<int> networkErrors{0};
    SenderHooks hooks;
    hooks.checkOnline = [] { return true; };
    hooks.handleNetworkError = [&] { ++networkErrors; };
    // Each removal of acknowledged entries rewrites the file through this callback, which is what
    // keeps file and queue equal.
    GameQueueAccess queue(game, [&](TGame& g) { WriteNotSentFile(g, dir); });
    // The 150 ms total limit is what makes the 400 ms stalls fail as requests.
    TTallyhoopSender sender(queue, LockingDispatcher(game.Lock), hooks, settings,
                            HttpTimeouts{200ms, 150ms});
    sender.Start();

    // The file always matches the queue; every id that left the queue was acknowledged.
    auto checkFile = [&] {
        std::lock_guard g(game.Lock);
        // A fatal assertion inside a lambda returns only from the lambda; the failure is still
        // recorded.
        ASSERT_EQ(IdsInFile(notSent), IdsInQueue(game));
    };

    int nextId = 1;
    int restarts = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 250; ++i, ++nextId) {
            TGameEvent ev = TGameEvent::Plain(nextId, evClockTick, nextId);
            // Example: id 9 carries ido=2.
            ev.Message = settings.ServerName + "kod=1100&id=" + std::to_string(nextId) +
                         "&szkod=REL1T9&ido=" + std::to_string(nextId / 4) + "&time=20261213";
            game.AddEvent(ev);
            // Saves on i = 9, 19, … 249; the last event of each round is followed by a save, so
            // the drain loop starts with file and queue equal.
            if (i % 10 == 9) { // the recorder's save after an input (of several messages)
                std::lock_guard g(game.Lock);
                WriteNotSentFile(game, dir);
                std::this_thread::sleep_for(1ms);
            }
        }
        // Each round gets 60 s to drain before the test fails.
        auto deadline = std::chrono::steady_clock::now() + 60s;
        for (;;) {
            checkFile();
            {
                std::lock_guard g(game.Lock);
                if (game.SendQueue.empty())
                    break;
            }
            if (!sender.SendingEnabled()) { // the operator clicks the packet label
                ++restarts;
                sender.Restart();
            }
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "round " << round;
            std::this_thread::sleep_for(3ms);
        }
    }
    sender.Stop();
    checkFile();
    ::testing::Test::RecordProperty("requests", int(server.requestCount()));
    ::testing::Test::RecordProperty("faults", faults);
    EXPECT_TRUE(IdsInFile(notSent).empty());
    EXPECT_GT(faults, 20);
    EXPECT_GT(networkErrors.load(), 0);
    // Each network error switches sending off once and is matched by exactly one restart in the
    // poll loop.
    EXPECT_EQ(restarts, networkErrors.load());

    // Every message at least once; in queue order by first arrival.
    std::vector<int32_t> firstArrival;
    std::set<int32_t> seen;
    // A message may arrive more than once across retries, so only its first arrival is kept.
    for (const auto& m : MessagesOf(server.requests())) {
        int32_t id = std::stoi(m.value("id"));
        if (seen.insert(id).second)
            firstArrival.push_back(id);
    }
    std::vector<int32_t> expected;
    for (int id = 1; id < nextId; ++id)
        expected.push_back(id);
    // The first arrivals must be exactly 1 to 1000 in order.
    EXPECT_EQ(firstArrival, expected);
    std::filesystem::remove_all(dir);
}
