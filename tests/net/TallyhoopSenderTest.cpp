/*
 * Tests of TTallyhoopSender, driven mostly one pass at a time through RunPass and in a few cases
 * on its own thread through Start and Stop. The fixture builds the sender over FakeQueue, with a
 * mutex standing for the game's lock, and hooks that record online checks, network-error reports,
 * packet-label counts and changes in whether the server was reached. Each test fills the queue,
 * sets how LocalHttpServer answers, runs passes, and checks the PassResult, the messages that
 * arrived and what stayed queued. Tests change settings before calling Make, which hands them to a
 * new sender.
 */
#include "net/TallyhoopSender.h"

#include "common/Cp1250.h"
#include "common/SaveFile.h"
#include "model/Game.h"
#include "tests/net/SenderTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace th;
using namespace th::test;
using namespace std::chrono_literals;

namespace {

// State written by the hooks lives in fields that the tests read after each pass; Make may be
// called again to rebuild the sender with new settings.
class SenderTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    std::mutex lock; // the game's lock
    FakeQueue queue;
    TfrmProperties settings = SettingsFor(server);
    bool online = true;
    int onlineChecks = 0;
    std::atomic<int> networkErrors{0};
    // When set, the network-error hook counts first and then throws FileError.
    bool errorHookThrows = false;
    // One (all, toSend) pair per showPackets call.
    std::vector<std::pair<int, int>> packets;
    // Holds one entry per serverReached call, so it only grows when the sender reports a change.
    std::vector<bool> reached; // the server's state, each time it changed
    std::unique_ptr<TTallyhoopSender> sender;

    // Default timeouts: 300 ms to connect, 400 ms in total.
    void Make(HttpTimeouts timeouts = {300ms, 400ms}) {
        SenderHooks hooks;
        hooks.checkOnline = [this] {
            ++onlineChecks;
            return online;
        };
        hooks.handleNetworkError = [this] {
            ++networkErrors;
            if (errorHookThrows)
                throw FileError("game.dat", "disk full");
        };
        hooks.showPackets = [this](int all, int toSend) { packets.emplace_back(all, toSend); };
        hooks.serverReached = [this](bool r) { reached.push_back(r); };
        sender = std::make_unique<TTallyhoopSender>(queue, LockingDispatcher(lock), hooks, settings,
                                                    timeouts);
    }
    // A full address with the ServerName prefix, as the game stores messages.
    std::string Message(int id) {
        return settings.ServerName + "kod=1100&id=" + std::to_string(id) +
               "&szkod=ABC123&ido=1&time=20261213093000";
    }
    void Fill(int n, int first = 1) {
        std::lock_guard g(lock);
        for (int i = 0; i < n; ++i)
            queue.Push(first + i, Message(first + i));
    }
    // Every later request gets this body and status; the handler holds its own copy of the body.
    void Answer(std::string body, int status = 200) {
        server.setHandler([=](const HttpRequest&) { return HttpResponse::Text(body, status); });
    }
    std::vector<int32_t> Range(int from, int to) {
        std::vector<int32_t> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    }
};

} // namespace

// The backlog chooses the request. Up to 5 pending go as a GET of one message. From 6 on, a POST
// block is sent whose size steps by 5 with the backlog, up to 20. For example, 11 pending send 10,
// leave id 11 and show (11, 1).
TEST_F(SenderTest, PassKindAndBlockSizeFollowTheBacklog) {
    // pending -> (method, messages taken)
    const std::vector<std::tuple<int, std::string, int>> cases = {
        {1, "GET", 1},    {5, "GET", 1},    {6, "POST", 5},   {10, "POST", 5},  {11, "POST", 10},
        {15, "POST", 10}, {16, "POST", 15}, {20, "POST", 15}, {21, "POST", 20}, {45, "POST", 20},
    };
    Make();
    for (const auto& [pending, method, taken] : cases) {
        // logCount is reset so the label's first count equals the pending count.
        queue.items.clear();
        queue.logCount = 0;
        server.clearRequests();
        Fill(pending);
        EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged) << pending;
        auto reqs = server.requests();
        ASSERT_EQ(reqs.size(), 1u) << pending;
        EXPECT_EQ(reqs[0].method, method) << pending;
        auto got = MessagesOf(reqs);
        ASSERT_EQ(got.size(), size_t(taken)) << pending;
        for (int i = 0; i < taken; ++i)
            EXPECT_EQ(got[i].value("id"), std::to_string(i + 1));
        EXPECT_EQ(queue.Ids(), Range(taken + 1, pending)) << pending;
        EXPECT_EQ(packets.back(), std::make_pair(pending, pending - taken));
    }
    // With block upload disabled, even 30 pending go as a single GET.
    settings.BlockUploadDisabled = true;
    Make();
    server.clearRequests();
    Fill(30, 100);
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(SenderTest, OneMessageGoesAsStoredInWireForm) {
    settings.ServerName = server.baseUrl() + "/live/in.php?";
    Make();
    {
        std::lock_guard g(lock);
        // ó and Ő are F3 and D5 in Windows-1250; "A%26B" is the model's own encoding of "A&B"
        queue.Push(5, settings.ServerName +
                          "kod=0001&szkod=ABC123&h=Szab\xC3\xB3_\xC5\x90 r&v=A%26B&time=1");
    }
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const HttpRequest& r = reqs[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/live/in.php");
    // Only the query after the server prefix is sent. Non-ASCII characters become Windows-1250
    // %XX, the space becomes %20, and the model's %26 is left alone.
    EXPECT_EQ(r.rawQuery, "kod=0001&szkod=ABC123&h=Szab%F3_%D5%20r&v=A%26B&time=1");
    std::vector<std::pair<std::string, std::string>> expected = {{"kod", "0001"},
                                                                 {"szkod", "ABC123"},
                                                                 {"h", "Szab\xF3_\xD5 r"},
                                                                 {"v", "A&B"},
                                                                 {"time", "1"}};
    EXPECT_EQ(r.query, expected);
    // The request headers the server sees are the same for every single-message request.
    EXPECT_EQ(r.header("Accept"), "text/xml, text/html, application/octet-stream");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.header("Content-Type"), "text/xml");
    EXPECT_EQ(r.header("Connection"), server.baseUrl() + r.target);
    EXPECT_TRUE(queue.items.empty());
}

// Seven pending send a block of five entries (ids 1–5). The empty entry 2 is left out of gamedata
// but still leaves the queue. The other four queries lose their server prefix and each ends in
// '#'. The game code goes as its own Windows-1250 form part.
TEST_F(SenderTest, BlockPostCarriesGameCodeAndJoinedQueries) {
    settings.ServerName = server.baseUrl() + "/stats/in.php?";
    queue.code = "M\xC3\xA9rk\xC5\x91-7"; // é E9, ő F5
    Make();
    {
        std::lock_guard g(lock);
        queue.Push(1, settings.ServerName + "kod=1100&id=1");
        queue.Push(2, "");
        queue.Push(3, settings.ServerName + "kod=0001&h=P\xC3\xA9"
                                            "cs");
        queue.Push(4, settings.ServerName + "kod=1100&id=4");
        queue.Push(5, settings.ServerName + "kod=1100&id=5");
        queue.Push(6, settings.ServerName + "kod=1100&id=6");
        queue.Push(7, settings.ServerName + "kod=1100&id=7");
    }
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const HttpRequest& r = reqs[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/stats/in.php");
    // The block goes to the bare path, with nothing after '?'.
    EXPECT_EQ(r.rawQuery, "");
    EXPECT_EQ(r.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(r.formError, "");
    ASSERT_EQ(r.form.size(), 2u);
    EXPECT_EQ(r.form[0].name, "gamecode");
    EXPECT_EQ(r.form[0].data, "M\xE9rk\xF5-7");
    EXPECT_EQ(r.form[1].name, "gamedata");
    // the empty message is skipped in the text and leaves the queue with the block
    EXPECT_EQ(r.form[1].data, "kod=1100&id=1#kod=0001&h=P\xE9"
                              "cs#kod=1100&id=4#kod=1100&id=5#");
    // gamedata is a plain field, not a file upload.
    EXPECT_FALSE(r.form[1].filename.has_value());
    EXPECT_EQ(queue.Ids(), (std::vector<int32_t>{6, 7}));
}

TEST_F(SenderTest, AcknowledgementRules) {
    Make();
    // One message: the answer must begin with o and k in any case.
    const std::vector<std::pair<std::string, bool>> single = {
        {"ok", true},     {"OK", true},   {"Ok, thanks", true}, {"oK", true},    {"", false},
        {"error", false}, {" ok", false}, {"o", false},         {"k ok", false}, {"not ok", false},
    };
    for (const auto& [answer, accepted] : single) {
        queue.items.clear();
        server.clearRequests();
        networkErrors = 0;
        sender->SetSendingEnabled(true);
        Fill(1);
        Answer(answer);
        // A refused single message stays queued, is reported as a network error and switches
        // sending off; it counts no attempt either way.
        EXPECT_EQ(sender->RunPass(), accepted ? PassResult::Acknowledged : PassResult::Refused)
            << answer;
        EXPECT_EQ(queue.items.size(), accepted ? 0u : 1u) << answer;
        EXPECT_EQ(networkErrors, accepted ? 0 : 1) << answer;
        EXPECT_EQ(sender->SendingEnabled(), accepted) << answer;
        EXPECT_EQ(sender->Attempts(), 0);
    }
    // Block: "ok" anywhere, lower case only; otherwise an attempt that counts on.
    const std::vector<std::pair<std::string, bool>> block = {
        {"ok", true}, {"result: ok.", true}, {"OK", false}, {"Ok", false}, {"", false},
    };
    // A block without "ok" keeps all 8 entries, reports no network error and counts one attempt.
    // An accepted block removes 5 and leaves 3.
    for (const auto& [answer, accepted] : block) {
        queue.items.clear();
        networkErrors = 0;
        sender->SetSendingEnabled(true);
        Fill(8);
        Answer(answer);
        EXPECT_EQ(sender->RunPass(),
                  accepted ? PassResult::Acknowledged : PassResult::NotAcknowledged)
            << answer;
        EXPECT_EQ(queue.items.size(), accepted ? 3u : 8u) << answer;
        EXPECT_EQ(networkErrors, 0) << answer;
        EXPECT_EQ(sender->Attempts(), accepted ? 0 : 1) << answer;
        if (!accepted) { // a later "ok" clears the count
            Answer("ok");
            EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
            EXPECT_EQ(sender->Attempts(), 0);
        }
    }
}

// With NumberOfRetries = 2 the sender allows three failed requests, each returning RequestFailed.
// The fourth pass sends nothing and returns GaveUp, reports the network error once and switches
// sending off. The 200 ms total limit ends the 5 s stall.
TEST_F(SenderTest, FailedRequestsAreRetriedThenReportedOnce) {
    settings.NumberOfRetries = 2;
    Make({300ms, 200ms});
    struct Case {
        const char* what;
        std::function<HttpResponse(const HttpRequest&)> handler;
        bool refuse = false;
    };
    const std::vector<Case> cases = {
        {"status 500", [](const HttpRequest&) { return HttpResponse::Text("ok", 500); }},
        {"stalled", [](const HttpRequest&) { return HttpResponse::Stalled(5s); }},
        {"dropped", [](const HttpRequest&) { return HttpResponse::Dropped(); }},
        {"closed", [](const HttpRequest&) { return HttpResponse::Closed(); }},
        {"refused", nullptr, true},
    };
    // Pending counts of 1 and 7 cover the single GET and the block POST.
    for (int pending : {1, 7}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", pending " + std::to_string(pending));
            queue.items.clear();
            Fill(pending);
            networkErrors = 0;
            sender->SetSendingEnabled(true);
            server.setHandler(c.handler);
            // With the port closed the connection is refused, so no request is recorded.
            if (c.refuse)
                server.stopListening();
            server.clearRequests();
            for (int attempt = 1; attempt <= 3; ++attempt)
                EXPECT_EQ(sender->RunPass(), PassResult::RequestFailed);
            EXPECT_EQ(networkErrors, 0);
            EXPECT_EQ(sender->RunPass(), PassResult::GaveUp);
            EXPECT_EQ(networkErrors, 1);
            EXPECT_FALSE(sender->SendingEnabled());
            EXPECT_EQ(server.requestCount(), c.refuse ? 0u : 3u);
            EXPECT_EQ(queue.items.size(), size_t(pending)); // nothing lost
            // Listening is restored for the next case.
            server.startListening();
        }
    }
}

// Any answer, also a refusal, means the server was reached; a failed request means it was not;
// no request (offline, nothing to send) says nothing. The window hears of changes only.
TEST_F(SenderTest, RequestsTellWhetherTheServerAnswered) {
    settings.NumberOfRetries = 5;
    Make({300ms, 200ms});
    // The cases run in order on one sender, so each one's told depends on the state the previous
    // case left behind.
    struct Case {
        const char* what;
        int pending;
        std::function<HttpResponse(const HttpRequest&)> handler;
        bool listening;
        std::vector<bool> told; // what this request changed
    };
    auto text = [](std::string body, int status) {
        return [=](const HttpRequest&) { return HttpResponse::Text(body, status); };
    };
    // "one, refused" tells nothing because the server was already reached. A 500 status counts as
    // a failed request and tells false. "no server again" repeats false, so it tells nothing.
    const std::vector<Case> cases = {
        {"one, ok", 1, text("ok", 200), true, {true}},
        {"one, refused", 1, text("error", 200), true, {}},
        {"status 500", 1, text("ok", 500), true, {false}},
        {"block, not acknowledged", 8, text("busy", 200), true, {true}},
        {"no server", 7, nullptr, false, {false}},
        {"no server again", 1, nullptr, false, {}},
        {"block, ok", 8, text("ok", 200), true, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        queue.items.clear();
        Fill(c.pending);
        sender->SetSendingEnabled(true);
        server.setHandler(c.handler);
        if (!c.listening)
            server.stopListening();
        reached.clear();
        sender->RunPass();
        EXPECT_EQ(reached, c.told);
        server.startListening();
    }
    // An offline pass makes no request and tells nothing. With the queue emptied, the pass after
    // it has nothing to send and tells nothing either.
    reached.clear();
    online = false;
    sender->SetSendingEnabled(true);
    sender->RunPass();
    queue.items.clear();
    online = true;
    sender->RunPass();
    EXPECT_TRUE(reached.empty());
}

// Zero retries still allow one request: RequestFailed first, then GaveUp on the next pass without
// another request.
TEST_F(SenderTest, ZeroRetriesReportAfterOneFailedRequest) {
    settings.NumberOfRetries = 0;
    Make();
    Fill(1);
    Answer("", 503);
    EXPECT_EQ(sender->RunPass(), PassResult::RequestFailed);
    EXPECT_EQ(sender->RunPass(), PassResult::GaveUp);
    EXPECT_EQ(networkErrors, 1);
    EXPECT_EQ(server.requestCount(), 1u);
}

// A proxy port that is not a number fails the single-message pass before any request is made.
TEST_F(SenderTest, BadProxyPortFailsTheAttemptWithoutARequest) {
    settings.ProxyServer = "proxy.invalid";
    settings.ProxyPort = "eighty";
    Make();
    Fill(1);
    EXPECT_EQ(sender->RunPass(), PassResult::RequestFailed);
    EXPECT_EQ(server.requestCount(), 0u);
    // Ids 2–7 join id 1, so 7 are pending and a block of five goes out despite the proxy setting.
    Fill(6, 2); // block posts take no proxy
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    EXPECT_EQ(server.requestCount(), 1u);
}

// Offline is reported at once, without retries, and switches sending off.
TEST_F(SenderTest, OfflineReportsAtOnceAndNothingGoesUntilRestart) {
    Make();
    Fill(3);
    online = false;
    EXPECT_EQ(sender->RunPass(), PassResult::NotConnected);
    EXPECT_EQ(networkErrors, 1);
    EXPECT_FALSE(sender->SendingEnabled());

    online = true; // the network comes back, but only the operator restarts sending
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sender->RunPass(), PassResult::Idle);
    EXPECT_EQ(server.requestCount(), 0u);

    packets.clear();
    // Restart switches sending back on and refreshes the label with the current counts.
    sender->Restart();
    EXPECT_EQ(packets, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    // Three pending go as one GET, so only id 1 leaves the queue.
    EXPECT_EQ(queue.Ids(), (std::vector<int32_t>{2, 3}));
}

// Sending is off, the game is not online or the queue is empty: in each case the pass ends before
// checkOnline is called, so onlineChecks stays 0.
TEST_F(SenderTest, IdleWithoutOnlineGameQueueOrPermission) {
    Make();
    EXPECT_EQ(sender->RunPass(), PassResult::Idle); // empty queue
    Fill(2);
    queue.online = false;
    EXPECT_EQ(sender->RunPass(), PassResult::Idle);
    queue.online = true;
    sender->SetSendingEnabled(false);
    EXPECT_EQ(sender->RunPass(), PassResult::Idle);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(onlineChecks, 0);
}

// An empty message at the front is removed without a request, and the message behind it waits for
// the next pass.
TEST_F(SenderTest, EmptyMessageIsDroppedUnsent) {
    Make();
    {
        std::lock_guard g(lock);
        queue.Push(1, "");
    }
    Fill(1, 2);
    EXPECT_EQ(sender->RunPass(), PassResult::DroppedEmpty);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(queue.Ids(), (std::vector<int32_t>{2}));
}

// With 25 pending a block of 20 goes out, and the handler adds 26–30 while it is on its way. Only
// 1–20 are removed, leaving 21–30.
TEST_F(SenderTest, BlockAcknowledgementRemovesOnlyTheBlock) {
    Make();
    Fill(25);
    // Messages recorded while the block is on its way stay queued.
    server.setHandler([this](const HttpRequest&) {
        std::lock_guard g(lock);
        for (int id = 26; id <= 30; ++id)
            queue.Push(id, Message(id));
        return HttpResponse::Text("ok");
    });
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    EXPECT_EQ(queue.Ids(), Range(21, 30));
}

// The block holds 1–5, and the handler pops 1–3 meanwhile. Removal skips the entries already gone
// and takes 4 and 5 only.
TEST_F(SenderTest, AcknowledgedEntriesAlreadyGoneAreNotRemovedTwice) {
    Make();
    Fill(8);
    // Another sender (the final upload) took the first three meanwhile.
    server.setHandler([this](const HttpRequest&) {
        std::lock_guard g(lock);
        for (int i = 0; i < 3; ++i)
            queue.items.pop_front();
        return HttpResponse::Text("ok");
    });
    EXPECT_EQ(sender->RunPass(), PassResult::Acknowledged);
    EXPECT_EQ(queue.Ids(), Range(6, 8)); // 6..8 were never sent and stay
}

// The 20 s total limit keeps the timeout from ending the later 15 s stall, so only Stop can end
// it. Messages arrive one at a time, with a pause after every tenth, so the thread alternates
// between idle and backlog.
TEST_F(SenderTest, ThreadSendsInOrderSleepsWhenIdleAndStopsPromptly) {
    settings.SleeptimeBwSend = 5;
    Make({300ms, 20s});
    sender->Start();
    for (int id = 1; id <= 40; ++id) {
        Fill(1, id);
        if (id % 10 == 0)
            std::this_thread::sleep_for(20ms);
    }
    auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        {
            std::lock_guard g(lock);
            if (queue.items.empty())
                break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "queue not drained";
        std::this_thread::sleep_for(5ms);
    }
    std::vector<std::string> ids;
    for (const auto& m : MessagesOf(server.requests()))
        ids.push_back(m.value("id"));
    std::vector<std::string> expected;
    for (int id = 1; id <= 40; ++id)
        expected.push_back(std::to_string(id));
    // Whatever mix of GETs and blocks was used, the ids arrive as 1 to 40 in order.
    EXPECT_EQ(ids, expected);

    // A request stalled far past the stop stays no obstacle to stopping.
    server.setHandler([](const HttpRequest&) { return HttpResponse::Stalled(15s); });
    size_t before = server.requestCount();
    Fill(1, 41);
    // Waits until message 41's request reaches the server, so Stop falls in the middle of a
    // request.
    for (auto until = std::chrono::steady_clock::now() + 5s; server.requestCount() == before;) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "message 41 never left";
        std::this_thread::sleep_for(5ms);
    }
    auto started = std::chrono::steady_clock::now();
    sender->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    // The unacknowledged message 41 stays queued.
    EXPECT_EQ(queue.Ids(), (std::vector<int32_t>{41}));
}

// The network-error hook throws; the thread must keep running so that, after Restart, the three
// messages still go out.
TEST_F(SenderTest, ThreadSurvivesAFailingNetworkErrorHandler) {
    settings.SleeptimeBwSend = 2;
    errorHookThrows = true; // the save of the network-error handling fails
    online = false;
    Make();
    Fill(3);
    sender->Start();
    for (auto until = std::chrono::steady_clock::now() + 5s; networkErrors == 0;) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "no network error reported";
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(sender->SendingEnabled());
    online = true;
    sender->Restart();
    auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        {
            std::lock_guard g(lock);
            if (queue.items.empty())
                break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(2ms);
    }
    // Three pending go one GET at a time, three messages in all.
    EXPECT_EQ(MessagesOf(server.requests()).size(), 3u);
}

// The "All" and "To send" keys go through the translator, and an empty translator leaves them as
// they are.
TEST(PacketLabel, CountsOfTheLogAndTheQueue) {
    EXPECT_EQ(PacketLabelText({}, 120, 3), "All/To send : 120 / 3");
    auto hungarian = [](std::string_view key) {
        return std::string(key == "All" ? "Összes" : key == "To send" ? "Küldendő" : "?");
    };
    EXPECT_EQ(PacketLabelText(hungarian, 7, 0), "Összes/Küldendő : 7 / 0");
}

TEST(GameQueueAccess, RemovesOnlyTheEntriesThatWereSent) {
    TGame game;
    game.GameCode = "Q1";
    int rewrites = 0;
    // The getter returns nullptr when GameCode is empty, which stands for no game. Every removal
    // goes through the rewrite callback, counted here.
    GameQueueAccess queue([&]() -> TGame* { return game.GameCode.empty() ? nullptr : &game; },
                          [&](TGame&) { ++rewrites; });
    // A new game is not online until SetOnline(true).
    EXPECT_FALSE(queue.HasOnlineGame());
    queue.SetOnline(true);
    EXPECT_TRUE(queue.HasOnlineGame());
    for (int id = 1; id <= 3; ++id) {
        TGameEvent ev = TGameEvent::Plain(id, evClockTick, id);
        ev.Message = "http://h/i?kod=1100&id=" + std::to_string(id);
        game.AddEvent(ev);
    }
    EXPECT_EQ(queue.PendingCount(), 3);
    EXPECT_EQ(queue.EventLogCount(), 3);
    auto first = *queue.MessageAt(0);
    auto second = *queue.MessageAt(1);
    EXPECT_FALSE(queue.MessageAt(3).has_value());

    // A correction rewrote the first message while it was on its way: the new text must go too.
    TGameEvent corrected = game.SendQueue.front();
    corrected.Message += "&fixed=1";
    game.ReplaceEvent(corrected);
    // The front now carries the corrected text, so the stale first is not taken as acknowledged,
    // and second is not at the front: nothing is removed and nothing is rewritten.
    EXPECT_EQ(queue.RemoveFront({first, second}), 0); // `second` is not at the front
    EXPECT_EQ(rewrites, 0);
    auto fresh = *queue.MessageAt(0);
    // fresh matches the corrected front, so both entries go and the file is rewritten once for the
    // removal.
    EXPECT_EQ(queue.RemoveFront({fresh, second}), 2);
    EXPECT_EQ(rewrites, 1);
    EXPECT_EQ(game.SendQueue.front().EventID, 3);

    // With no game, the queue reports offline and empty, and removes nothing.
    game.GameCode.clear(); // no game
    EXPECT_FALSE(queue.HasOnlineGame());
    EXPECT_EQ(queue.PendingCount(), 0);
    EXPECT_EQ(queue.RemoveFront({fresh}), 0);
}
