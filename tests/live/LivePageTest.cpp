// The live page served on the loopback interface: start and its errors, the pushed updates, and
// what the server does with bad, oversized, slow and too many requests.

#include "live/LivePage.h"

#include "model/Game.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/live/RawClient.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace th::live {
namespace {

using test::AnswerComplete;
using test::BodyOf;
using test::Exchange;
using test::RawClient;
using test::StatusOf;
using test::WhileServing;

// Port 0 lets the system pick a free port, and Port() reports the one bound.
LivePageSettings Loopback() {
    LivePageSettings s;
    s.Enabled = true;
    s.Address = "127.0.0.1";
    s.Port = 0; // any free port
    s.Language = "ENG";
    return s;
}

std::string Get(uint16_t port, const std::string& path) {
    // Host is the header an HTTP/1.1 request must carry.
    return Exchange(port, "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
}

// The data line of the first event `name` in a stream's text; empty when none came.
std::string EventData(const std::string& stream, const std::string& name, size_t from = 0) {
    // The search starts at from, so events already seen before that offset are skipped.
    const size_t at = stream.find("event: " + name + "\ndata: ", from);
    if (at == std::string::npos)
        return {};
    // +6 steps over "data: ".
    const size_t begin = stream.find("data: ", at) + 6;
    const size_t end = stream.find("\n\n", begin);
    // An event whose closing blank line has not arrived yet counts as none.
    return end == std::string::npos ? std::string() : stream.substr(begin, end - begin);
}

class LivePageTest : public ::testing::Test {
protected:
    // Each test gets its own game with 80 events. The page is made only in Start.
    std::unique_ptr<TGame> game = sample::GameWithEvents(80);
    std::unique_ptr<LivePage> page;

    uint16_t Start(LivePageSettings s = Loopback()) {
        page = std::make_unique<LivePage>(*game, s, nullptr);
        std::string error;
        // EXPECT rather than ASSERT, so a failed start is recorded and the port is still returned.
        EXPECT_TRUE(page->Start(&error)) << error;
        return page->Port();
    }
};

TEST_F(LivePageTest, OffByDefaultAndAPortInUseIsSaidOnce) {
    LivePageSettings off = Loopback();
    off.Enabled = false;
    LivePage idle(*game, off, nullptr);
    std::string error;
    // A disabled page starts without error but does not run.
    EXPECT_TRUE(idle.Start(&error));
    EXPECT_FALSE(idle.Running());

    QTcpServer taken;
    // A second listener holds a port on the same address, so the page's bind must fail.
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    LivePageSettings s = Loopback();
    s.Port = taken.serverPort();
    LivePage busy(*game, s, nullptr);
    EXPECT_FALSE(busy.Start(&error));
    EXPECT_FALSE(busy.Running());
    // The error names the address and the port.
    EXPECT_NE(error.find("127.0.0.1:" + std::to_string(s.Port)), std::string::npos) << error;

    s.Address = "scoreboard.local";
    // A host name is turned down rather than looked up.
    LivePage badAddress(*game, s, nullptr);
    EXPECT_FALSE(badAddress.Start(&error));
    EXPECT_NE(error.find("not an IP address"), std::string::npos) << error;
}

TEST_F(LivePageTest, EndpointsAnswerWithTheSafetyHeaders) {
    const uint16_t port = Start();
    for (const char* path : {"/", "/live.js", "/live.css", "/court.svg", "/api/state", "/api/game",
                             "/api/box", "/api/events?since=3", "/api/shots", "/api/texts"}) {
        const std::string answer = Get(port, path);
        EXPECT_EQ(StatusOf(answer), 200) << path;
        EXPECT_NE(answer.find("Content-Security-Policy: default-src 'none'"), std::string::npos)
            << path;
        EXPECT_NE(answer.find("X-Content-Type-Options: nosniff"), std::string::npos) << path;
        EXPECT_FALSE(BodyOf(answer).empty()) << path;
    }
    // The local game shadows the fixture member, so the member is reached as this->game.
    const Json game = Json::parse(BodyOf(Get(port, "/api/game")));
    EXPECT_EQ(game["game"]["home"]["score"], this->game->Score().Home);
    EXPECT_NE(BodyOf(Get(port, "/")).find("<script src=\"/live.js\""), std::string::npos);
}

// The bad requests and what each gets: the status of the answer, or 0 when the connection is
// closed without one.
TEST_F(LivePageTest, BadRequests) {
    LivePageSettings s = Loopback();
    // The 3000-byte path and the 3000-byte header both exceed the 2048-byte request limit.
    s.Limits.MaxRequestBytes = 2048;
    const uint16_t port = Start(s);
    const std::string longPath(3000, 'a');
    const std::string longHeader = "X-Filler: " + std::string(3000, 'b') + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // Each case pairs a request with the expected status, or with 0 when the connection must close
    // without an answer.
    const Case cases[] = {
        {"POST", "POST /api/game HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", 405},
        {"PUT", "PUT / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
        {"DELETE", "DELETE /api/events HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"HEAD", "HEAD / HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"unknown method", "BREW /api/game HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"long URL", "GET /" + longPath + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
        {"long URL in pieces", "GET /api/events?since=" + longPath, 414},
        {"long headers", "GET / HTTP/1.1\r\nHost: x\r\n" + longHeader + "\r\n", 431},
        {"dot segments", "GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"encoded dot segments", "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"double slash", "GET //etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"below an asset", "GET /live.js/../live.css HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"file name", "GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"resource path", "GET /:/live/index.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"nul in path", "GET /api/game%00.json HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"negative since", "GET /api/events?since=-5 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"word since", "GET /api/events?since=last HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"no request line", "\r\n\r\nhello\r\n\r\n", 0},
    };
    for (const Case& c : cases) {
        const std::string answer = WhileServing([&] {
            RawClient client;
            if (!client.Connect(port))
                return std::string("no connection");
            // In pieces: the guard must count across reads.
            if (std::string(c.what) == "long URL in pieces") {
                // The request has no line end, so only the size guard can end it. It goes out in
                // 500-byte pieces with a short read between them, and sending stops once the
                // server closes.
                for (size_t i = 0; i < c.request.size() && !client.closed; i += 500) {
                    client.Send(c.request.substr(i, 500));
                    client.ReadUntil([](const std::string& r) { return !r.empty(); }, 30);
                }
            } else {
                client.Send(c.request);
            }
            // Every case waits up to two seconds for a complete answer or a close.
            client.ReadUntil(AnswerComplete, 2000);
            return client.received;
        });
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 80);
    }
    // The long URL, the long URL in pieces and the long headers are the three oversized cases.
    EXPECT_GE(page->Server()->Counters().TooLarge, 3u);
    // The server still answers.
    EXPECT_EQ(StatusOf(Get(port, "/api/game")), 200);
}

TEST_F(LivePageTest, SlowIdleAndSurplusConnectionsAreClosed) {
    LivePageSettings s = Loopback();
    s.Limits.RequestTimeoutMs = 300;
    s.Limits.IdleTimeoutMs = 600;
    s.Limits.MaxConnections = 4;
    const uint16_t port = Start(s);
    // The four results come back as one tuple, taken apart by a structured binding.
    const auto [halfRequest, idle, surplus, others] = WhileServing([port] {
        // Half a request, then nothing (a half-open client): 408, then closed.
        RawClient half;
        half.Connect(port);
        half.Send("GET /api/game HTTP/1.1\r\nHost:");
        // Connected but silent: closed without an answer.
        RawClient silent;
        silent.Connect(port);
        // Two more fill the cap; the next one is refused.
        RawClient a, b, over;
        a.Connect(port);
        b.Connect(port);
        // The pause lets the first four connections be counted before the fifth arrives, at the
        // cap of 4.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        over.Connect(port);
        over.ReadUntil(AnswerComplete, 2000);
        // While the slow ones hang, the others are answered.
        a.Send("GET /api/game HTTP/1.1\r\nHost: x\r\n\r\n");
        a.ReadUntil(AnswerComplete, 2000);
        // The waits of three seconds exceed both the 300 ms request timeout and the 600 ms idle
        // timeout.
        half.WaitClosed(3000);
        silent.WaitClosed(3000);
        return std::make_tuple(half.received, silent.closed && silent.received.empty(),
                               over.received, StatusOf(a.received));
    });
    EXPECT_EQ(StatusOf(halfRequest), 408);
    EXPECT_TRUE(idle);
    EXPECT_EQ(StatusOf(surplus), 503);
    EXPECT_EQ(others, 200);
    // Only the fifth connection is refused. Only the half request counts as timed out, since the
    // silent one is closed for idleness.
    EXPECT_EQ(page->Server()->Counters().Refused, 1u);
    EXPECT_EQ(page->Server()->Counters().TimedOut, 1u);
}

TEST_F(LivePageTest, AnInputReachesAnOpenStreamWithinASecond) {
    const uint16_t port = Start();
    const int32_t before = game->Score().Home;
    RawClient stream;
    std::string state = WhileServing([&] {
        stream.Connect(port);
        stream.Send("GET /api/stream HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n\r\n");
        // Reading goes on until a whole state event has come.
        stream.ReadUntil([](const std::string& r) { return !EventData(r, "state").empty(); }, 2000);
        return stream.received;
    });
    ASSERT_NE(state.find("Content-Type: text/event-stream"), std::string::npos);
    const Json first = Json::parse(EventData(state, "state"));
    EXPECT_EQ(first["game"]["home"]["score"], before);
    // The first state lists every shown event.
    EXPECT_EQ(first["events"]["items"].size(), ShownEvents(*game).size());

    // A made three, announced as the console will.
    TTeam& home = game->Home();
    // The shooter is the first player on the home court, so SelectJersey must succeed.
    ASSERT_TRUE(home.SelectJersey(home.Court[0].JatekosMezSzam));
    home.Input(evShotMade, skThree, 90, 330);
    // The timer starts before GameChanged, so the whole path to the stream is measured.
    QElapsedTimer clock;
    clock.start();
    page->GameChanged();
    // The offset is taken before anything more is read, so the search passes over the first state
    // event.
    const size_t seen = stream.received.size();
    const std::string update = WhileServing([&] {
        stream.ReadUntil(
            [&](const std::string& r) { return !EventData(r, "update", seen).empty(); }, 1000);
        return EventData(stream.received, "update", seen);
    });
    ASSERT_FALSE(update.empty()) << "no update within a second";
    EXPECT_LT(clock.elapsed(), 1000);
    const Json u = Json::parse(update);
    EXPECT_EQ(u["game"]["home"]["score"], before + 3);
    // An added event leaves earlier history alone: no reset, only the new shot, with box and shots
    // sent along.
    EXPECT_FALSE(u["events"]["reset"].get<bool>());
    ASSERT_EQ(u["events"]["items"].size(), 1u);
    EXPECT_EQ(u["events"]["items"][0]["kind"], evShotMade);
    EXPECT_TRUE(u.contains("box"));
    EXPECT_TRUE(u.contains("shots"));

    // A deletion changes earlier history: the update carries the whole list.
    const int32_t last = game->HistoryList.back().EventID;
    // Removing the last event changes history that was already sent.
    game->HistoryList.Remove(last);
    page->GameChanged();
    const size_t seen2 = stream.received.size();
    const std::string second = WhileServing([&] {
        stream.ReadUntil(
            [&](const std::string& r) { return !EventData(r, "update", seen2).empty(); }, 1000);
        return EventData(stream.received, "update", seen2);
    });
    ASSERT_FALSE(second.empty());
    const Json v = Json::parse(second);
    // The reset flag asks for the whole list, now as long as the shown events.
    EXPECT_TRUE(v["events"]["reset"].get<bool>());
    EXPECT_EQ(v["events"]["items"].size(), ShownEvents(*game).size());

    // A browser that comes late gets the whole state, the new shot in it.
    const std::string late = WhileServing([&] {
        // A new stream client opens with a full state event, which already holds the 3 points.
        RawClient c;
        c.Connect(port);
        c.Send("GET /api/stream HTTP/1.1\r\nHost: x\r\n\r\n");
        c.ReadUntil([](const std::string& r) { return !EventData(r, "state").empty(); }, 2000);
        return EventData(c.received, "state");
    });
    EXPECT_EQ(Json::parse(late)["game"]["home"]["score"], before + 3);
}

TEST_F(LivePageTest, AChangeNobodyAnnouncedIsFoundWithinTheCheck) {
    LivePageSettings s = Loopback();
    // The page checks the game every 200 ms on its own.
    s.CheckMs = 200;
    const uint16_t port = Start(s);
    RawClient stream;
    WhileServing([&] {
        stream.Connect(port);
        stream.Send("GET /api/stream HTTP/1.1\r\nHost: x\r\n\r\n");
        return stream.ReadUntil([](const std::string& r) { return !EventData(r, "state").empty(); },
                                2000);
    });
    // The clock step changes the game without any call to GameChanged.
    game->Away().Input(evClockTick, 1); // no GameChanged
    const size_t seen = stream.received.size();
    const bool updated = WhileServing([&] {
        return stream.ReadUntil(
            [&](const std::string& r) { return !EventData(r, "update", seen).empty(); }, 1000);
    });
    // The change reaches the stream through the check alone, within one second.
    EXPECT_TRUE(updated);
}

} // namespace
} // namespace th::live
