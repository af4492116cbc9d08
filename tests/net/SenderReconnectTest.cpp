// After a network error the sender tries again by itself, with a growing pause, while the game is
// online; when the server is back every message arrives once and in order, and the network error
// is said once.
#include "net/TallyhoopSender.h"
#include "tests/net/SenderTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace th;
using namespace th::test;
using namespace std::chrono_literals;

namespace {

class SenderReconnectTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    std::mutex lock; // the game's lock
    FakeQueue queue;
    TfrmProperties settings = SettingsFor(server, 1, 2);
    std::atomic<bool> online{true};
    std::atomic<int> networkErrors{0};
    std::vector<ReconnectStatus> shown; // under `lock`
    std::unique_ptr<TTallyhoopSender> sender;

    void Make(std::vector<std::chrono::milliseconds> pauses) {
        SenderHooks hooks;
        hooks.checkOnline = [this] { return online.load(); };
        hooks.handleNetworkError = [this] { ++networkErrors; };
        hooks.showReconnect = [this](const ReconnectStatus& s) { shown.push_back(s); };
        sender = std::make_unique<TTallyhoopSender>(queue, LockingDispatcher(lock), hooks, settings,
                                                    HttpTimeouts{300ms, 500ms});
        sender->SetReconnectPauses(std::move(pauses));
    }
    void Fill(int from, int to) {
        std::lock_guard g(lock);
        for (int id = from; id <= to; ++id)
            queue.Push(id, settings.ServerName + "kod=1100&id=" + std::to_string(id) +
                               "&szkod=ABC123&ido=1&time=20261213093000");
    }
    // Waits (generously) until `done` holds under the game's lock.
    template <typename F> bool WaitFor(F done, std::chrono::seconds limit = 10s) {
        for (auto until = std::chrono::steady_clock::now() + limit;;) {
            {
                std::lock_guard g(lock);
                if (done())
                    return true;
            }
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(2ms);
        }
    }
    int FailedTriesShown() {
        int most = 0;
        for (const auto& s : shown)
            most = std::max(most, s.failedTries);
        return most;
    }
};

} // namespace

TEST_F(SenderReconnectTest, SendingResumesByItselfWhenTheServerComesBack) {
    struct Case {
        const char* what;
        std::function<void()> breakDown, comeBack;
    };
    const std::vector<Case> cases = {
        {"server gone", [this] { server.stopListening(); }, [this] { server.startListening(); }},
        {"network gone", [this] { online = false; }, [this] { online = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        queue.items.clear();
        networkErrors = 0;
        shown.clear();
        Make({5ms, 10ms, 20ms});
        sender->Start();
        Fill(1, 3);
        ASSERT_TRUE(WaitFor([&] { return queue.items.empty(); })) << "the first messages stay";

        c.breakDown();
        Fill(4, 12); // recorded while the server is away: one message, then a block
        ASSERT_TRUE(WaitFor([&] { return FailedTriesShown() >= 3; }))
            << "no repeated tries while the server is away";
        EXPECT_EQ(networkErrors, 1); // said once, not at every try
        EXPECT_FALSE(sender->SendingEnabled());
        Fill(13, 20);

        c.comeBack();
        ASSERT_TRUE(WaitFor([&] { return queue.items.empty(); })) << "sending did not resume";
        ASSERT_TRUE(WaitFor([&] { return !shown.empty() && !shown.back().active; }));
        EXPECT_TRUE(sender->SendingEnabled());
        EXPECT_EQ(networkErrors, 1);
        sender->Stop();

        // Every message once, in order, across the break.
        std::vector<std::string> ids;
        for (const auto& m : MessagesOf(server.requests()))
            ids.push_back(m.value("id"));
        std::vector<std::string> expected;
        for (int id = 1; id <= 20; ++id)
            expected.push_back(std::to_string(id));
        EXPECT_EQ(ids, expected);

        // The pause grew with the failed tries and stopped at the last one given.
        std::vector<std::chrono::milliseconds> pauses;
        for (const auto& s : shown)
            if (s.active && (pauses.empty() || pauses.back() != s.pause))
                pauses.push_back(s.pause);
        ASSERT_GE(pauses.size(), 3u);
        EXPECT_EQ(std::vector(pauses.begin(), pauses.begin() + 3),
                  (std::vector<std::chrono::milliseconds>{5ms, 10ms, 20ms}));
        EXPECT_EQ(pauses.back(), 20ms);
    }
}

TEST_F(SenderReconnectTest, OnlyAnOnlineGameIsResumedAndTheOperatorsSwitchEndsTheWait) {
    server.stopListening();
    Make({5ms});
    Fill(1, 2);
    sender->Start();
    ASSERT_TRUE(WaitFor([&] { return FailedTriesShown() >= 1; }));

    // A dialog switches sending off: no try sends behind it.
    sender->SetSendingEnabled(false);
    EXPECT_FALSE(sender->Reconnect().active);
    std::this_thread::sleep_for(20ms); // a try under way ends against the closed port
    server.startListening();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server.requestCount(), 0u);
    ASSERT_TRUE(WaitFor([&] { return !shown.back().active; }));

    // A network error, then the game goes offline: the tries stop and sending stays off.
    server.stopListening();
    sender->SetSendingEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return networkErrors == 2 && shown.back().active; }));
    {
        std::lock_guard g(lock);
        queue.online = false;
    }
    ASSERT_TRUE(WaitFor([&] { return !shown.back().active; }));
    EXPECT_FALSE(sender->Reconnect().active);
    EXPECT_FALSE(sender->SendingEnabled());
    EXPECT_EQ(queue.items.size(), 2u);
}

TEST_F(SenderReconnectTest, WithoutPausesOnlyTheOperatorRestarts) {
    server.stopListening();
    Make({});
    Fill(1, 1);
    sender->Start();
    ASSERT_TRUE(WaitFor([&] { return networkErrors == 1; }));
    server.startListening();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(sender->Reconnect().active);
    sender->Restart();
    EXPECT_TRUE(WaitFor([&] { return queue.items.empty(); }));
}

TEST(ReconnectText, TellsTheCountdownAndTheTry) {
    const auto tr = [](std::string_view key) {
        return key == "Reconnecting in %1 s" ? std::string("Újra %1 mp múlva") : std::string(key);
    };
    ReconnectStatus s;
    EXPECT_EQ(ReconnectText(tr, s), "");
    s.active = true;
    s.secondsLeft = 8;
    EXPECT_EQ(ReconnectText({}, s), "Reconnecting in 8 s");
    EXPECT_EQ(ReconnectText(tr, s), "Újra 8 mp múlva");
    s.trying = true;
    EXPECT_EQ(ReconnectText(tr, s), "Reconnecting...");
}
