/*
 * Checks TMainPresenter against two fakes that record what it does. FakeSystem logs its calls in
 * order in `calls`, and FakeView writes into the same log through its `system` pointer, so a
 * single expected sequence covers both sides. SetUp links the view to the system, sets the message
 * texts and the program version, and replaces `onlineProbe` with the fixture's `online` flag so
 * connectivity is switched without a network. Tests that need HTTP point a settings field at
 * LocalHttpServer. The sender callbacks that StartSender keeps let tests act as the sender after
 * StartUp has run.
 */
#include "ui/main/MainPresenter.h"

#include "config/Properties.h"
#include "data/Messages.h"
#include "net/NetworkStatus.h"
#include "tests/support/LocalHttpServer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace th::ui {
namespace {

using test::HttpRequest;
using test::HttpResponse;
using test::LocalHttpServer;

// Fake system: each logged call is a plain string, and the other fields steer or record what the
// presenter sees.
struct FakeSystem : IMainSystem {
    // Shared call log, also written by FakeView's TranslateForm and ShowNotice, so their order
    // relative to system calls can be checked.
    std::vector<std::string> calls;
    TfrmProperties settings;
    bool sending = false;
    // When set, SaveGame logs "save" and then throws, to test that a failed save is still
    // reported.
    bool failSave = false;
    std::vector<MyTeamGame> games;
    std::string askedToday;
    int askedTeam = 0;
    // Filled by StartSender; tests call handleNetworkError, serverReached and checkOnline through
    // it, so StartUp must run first.
    SenderCallbacks callbacks;

    void Start() override { calls.push_back("start"); }
    void Stop() override { calls.push_back("stop"); }
    const TfrmProperties& Settings() const override { return settings; }
    std::filesystem::path ProgramDir() const override { return "/opt/tallyhoop"; }
    std::string Translate(std::string_view, std::string_view text) override {
        return std::string(text);
    }
    void LoadMessages() override { calls.push_back("messages"); }
    void StartSender(SenderCallbacks c) override {
        // Logs the sending flag as it stands at this moment, so "sender:on" proves sending was
        // enabled before the sender started.
        calls.push_back(std::string("sender:") + (sending ? "on" : "off"));
        callbacks = std::move(c);
    }
    void SetSendingEnabled(bool on) override { sending = on; }
    bool SendingEnabled() const override { return sending; }
    // Records the team and date it was asked for and returns `games` whatever they are.
    std::vector<MyTeamGame> MyTeamGames(int team, const std::string& today) override {
        askedTeam = team;
        askedToday = today;
        return games;
    }
    void EmptyDatabase() override { calls.push_back("empty"); }
    void SaveGame() override {
        calls.push_back("save");
        // The test expects this exact text both in the view's errors and as the console's save
        // text.
        if (failSave)
            throw std::runtime_error("Save/ABC1DEF2: disk full");
    }
    std::string GameCode() const override { return "ABC1DEF2"; }
};

// Fake view: records what is shown and answers dialogs from fields the tests set.
struct FakeView : IMainView {
    // Set in SetUp; TranslateForm and ShowNotice write through it into the system's log.
    FakeSystem* system = nullptr;
    std::vector<std::string> asked, errors;
    std::string online, notice;
    // Returned by every AskYesNo; false stands for the operator answering No.
    bool answer = false;
    // Result of StartProgramAndQuit; false makes the updater fail to start.
    bool startable = true;
    std::filesystem::path started;
    // -1 means ShowMyTeamGames was never called; otherwise it is the size of the last list shown.
    int listed = -1;

    void TranslateForm() override { system->calls.push_back("translate"); }
    void ShowOnlineState(const std::string& t) override { online = t; }
    void ShowNotice(const std::string& t) override {
        notice = t;
        system->calls.push_back("notice");
    }
    void ShowMyTeamGames(const std::vector<MyTeamGame>& g) override { listed = int(g.size()); }
    bool AskYesNo(const std::string& t) override {
        asked.push_back(t);
        return answer;
    }
    void ShowError(const std::string& t) override { errors.push_back(t); }
    bool StartProgramAndQuit(const std::filesystem::path& p) override {
        started = p;
        return startable;
    }
    std::string server;
    // Result of OpenAddress; false makes the presenter fall back to showing the address as text.
    bool browser = true;
    std::vector<std::string> opened, addresses;
    void ShowServerState(const std::string& t) override { server = t; }
    bool OpenAddress(const std::string& url) override {
        opened.push_back(url);
        return browser;
    }
    void ShowAddress(const std::string& text, const std::string& url) override {
        // Text and address are joined with "|" so a single comparison checks both.
        addresses.push_back(text + "|" + url);
    }
};

class MainPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any presenter call, because the view's logging goes through this
        // pointer.
        view.system = &system;
        msgConnected = "Connected!";
        msgNotConnected = "Not connected!";
        msgNetworkError = "Network error";
        msgRestartSending = "Restart data sending!";
        // Base for every version comparison: each served version is compared with 3.9.0.0.
        presenter.programVersion = "3.9.0.0";
        // The probe reads the fixture flag at call time, so setting `online` later takes effect on
        // the next check.
        presenter.onlineProbe = [this] { return online; };
    }
    // Answers every request with a setup XML that holds the given version, and points the update
    // server at the test server's "/update/" folder; the presenter is expected to request
    // "setup.xml" there.
    void ServeVersion(const std::string& version) {
        server.setHandler([version](const HttpRequest&) {
            return HttpResponse::Text("<?xml version=\"1.0\"?><Setup><Version>" + version +
                                      "</Version><File>setup.zip</File></Setup>");
        });
        system.settings.UpdateServerName = server.baseUrl() + "/update/";
    }

    FakeSystem system;
    FakeView view;
    // Declared after `system` and `view`, so both exist when the presenter is built with
    // references to them.
    TMainPresenter presenter{system, view};
    LocalHttpServer server;
    bool online = true;
};

TEST_F(MainPresenterTest, StartUpRunsInOrderWithSendingOn) {
    // Expected order: start the system, translate the form, load messages, show the status notice,
    // then start the sender with sending already on.
    presenter.StartUp();
    EXPECT_EQ(system.calls,
              (std::vector<std::string>{"start", "translate", "messages", "notice", "sender:on"}));
    EXPECT_EQ(view.notice, kStatusNotice);
    EXPECT_TRUE(presenter.SendingEnabled());
    presenter.Shutdown();
    // The second Shutdown must not stop the system again; the count below checks for a single
    // "stop".
    presenter.Shutdown();
    EXPECT_EQ(system.calls.back(), "stop");
    EXPECT_EQ(std::count(system.calls.begin(), system.calls.end(), "stop"), 1);
}

// For each served version: newer ones ask exactly once, equal, older or unparsable ones never ask,
// and the online status is always shown.
TEST_F(MainPresenterTest, VersionCheckAsksOnlyForANewerVersion) {
    struct Case {
        const char* server;
        bool asks;
    };
    // Numbers compare as numbers: 3.10 is newer than 3.9.
    for (const Case& c : {Case{"3.10.0.0", true}, Case{"3.9.0.1", true}, Case{"3.9.0.0", false},
                          Case{"3.8.99.99", false}, Case{"garbage", false}}) {
        view.asked.clear();
        ServeVersion(c.server);
        // False with every case, because `view.answer` stays false and nothing is started.
        EXPECT_FALSE(presenter.RunVersionCheck()) << c.server; // the operator says No
        EXPECT_EQ(view.asked.size(), c.asks ? 1u : 0u) << c.server;
        EXPECT_EQ(view.online, "Connected!");
    }
    EXPECT_TRUE(view.started.empty());
    ASSERT_GT(server.requestCount(), 0u);
    // The last request must have gone to "setup.xml" under the configured update folder.
    EXPECT_EQ(server.requests().back().path, "/update/setup.xml");
}

// Answering Yes makes AfterShown start ProgramDir()/THUpdate and return false, and the game list
// is not filled.
TEST_F(MainPresenterTest, AcceptedUpdateStartsTheUpdaterAndSkipsTheList) {
    ServeVersion("4.0.0.0");
    view.answer = true;
    EXPECT_FALSE(presenter.AfterShown());
    EXPECT_EQ(view.started, std::filesystem::path("/opt/tallyhoop/THUpdate"));
    EXPECT_EQ(view.listed, -1);

    // An updater that cannot start leaves the program running with its list.
    view.startable = false;
    // With the updater refused, AfterShown returns true and the list is shown; `listed` is 0
    // because `games` is empty.
    EXPECT_TRUE(presenter.AfterShown());
    EXPECT_EQ(view.listed, 0);
}

// A disabled check and an offline machine both skip the HTTP request, while the online label still
// shows the current state.
TEST_F(MainPresenterTest, NoRequestWhenTheCheckIsOffOrTheMachineOffline) {
    ServeVersion("9.0.0.0");
    system.settings.CheckNewVersion = false;
    presenter.RunVersionCheck();
    EXPECT_EQ(view.online, "Connected!"); // the status bar still tells the state
    system.settings.CheckNewVersion = true;
    online = false;
    presenter.RunVersionCheck();
    EXPECT_EQ(view.online, "Not connected!");
    // Zero across both runs: the disabled check and the offline check each sent nothing.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(view.asked.empty());
}

TEST_F(MainPresenterTest, OnlineTestTreatsLoopbackAndFailuresAsOffline) {
    // Loopback alone counts as offline.
    presenter.onlineProbe = [] { return IsOnlineAddress(0x7F000001); };
    EXPECT_FALSE(presenter.CheckOnline());
    EXPECT_EQ(view.online, "Not connected!");
    // A probe that throws counts as offline instead of escaping from CheckOnline.
    presenter.onlineProbe = []() -> bool { throw std::runtime_error("no interfaces"); };
    EXPECT_FALSE(presenter.CheckOnline());
    presenter.onlineProbe = [] { return IsOnlineAddress(0xC0A80002); }; // 192.168.0.2
    EXPECT_TRUE(presenter.CheckOnline());
    EXPECT_EQ(view.online, "Connected!");
}

TEST_F(MainPresenterTest, NetworkErrorStopsSendingSavesAndTellsBothWindows) {
    std::string consoleText, consoleSave;
    bool consoleOpen = false;
    // Records what the console is given and returns whether a console is open, which decides if
    // error boxes appear.
    presenter.consoleNetworkError = [&](const std::string& t, const std::string& save) {
        consoleText = t;
        consoleSave = save;
        return consoleOpen;
    };
    presenter.StartUp();
    system.calls.clear();
    system.failSave = true;
    // Called the way the sender calls it; sending is switched off before the save, which is the
    // only logged call.
    system.callbacks.handleNetworkError(); // as the sender calls it
    EXPECT_FALSE(system.sending);
    EXPECT_EQ(system.calls, std::vector<std::string>{"save"});
    // A failed save is reported too; the network error box still follows.
    EXPECT_EQ(view.errors, (std::vector<std::string>{"Save/ABC1DEF2: disk full", "Network error"}));
    EXPECT_EQ(consoleText, "Restart data sending!");

    // With the console open it shows both faults and no box takes the operators' keys.
    view.errors.clear();
    consoleOpen = true;
    // Second round with the console open: the console takes both the save failure and the notice,
    // so no error box is shown.
    system.callbacks.handleNetworkError();
    EXPECT_FALSE(system.sending);
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(consoleSave, "Save/ABC1DEF2: disk full");
}

// QueryOtherGames sends Kod=9000 and the game code as `szkod`; it returns the body on success and
// "" when offline or on HTTP 500.
TEST_F(MainPresenterTest, OtherGamesQueryUsesTheGameCodeAndIsEmptyOffline) {
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("A-B 80:70#"); });
    system.settings.ServerName = server.baseUrl() + "/income/index.phtml?";
    EXPECT_EQ(presenter.QueryOtherGames(), "A-B 80:70#");
    ASSERT_EQ(server.requestCount(), 1u);
    const HttpRequest r = server.requests()[0];
    // The presenter is expected to send the value 9000 in `Kod`; the test only checks that it is
    // present.
    EXPECT_EQ(r.queryValue("Kod"), "9000");
    EXPECT_EQ(r.queryValue("szkod"), "ABC1DEF2");
    online = false;
    EXPECT_EQ(presenter.QueryOtherGames(), "");
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("", 500); });
    online = true;
    // The final count of 2 shows that the offline call above sent no request.
    EXPECT_EQ(presenter.QueryOtherGames(), "");
    EXPECT_EQ(server.requestCount(), 2u);
}

// MyTeam -1 means no own team: an empty list is shown and the system is never asked (askedTeam
// stays 0); with team 7 the injected date reaches the query unchanged.
TEST_F(MainPresenterTest, GameListOnlyForAnOwnTeam) {
    system.games = {{"Sasok", "Hollók", "14.12.2026", "V", "18:00", "ABC1DEF2"}};
    presenter.today = [] { return std::string("20261213"); };
    system.settings.MyTeam = -1;
    presenter.FillMyTeamGames();
    EXPECT_EQ(view.listed, 0);
    EXPECT_EQ(system.askedTeam, 0);
    system.settings.MyTeam = 7;
    presenter.FillMyTeamGames();
    EXPECT_EQ(view.listed, 1);
    EXPECT_EQ(system.askedTeam, 7);
    EXPECT_EQ(system.askedToday, "20261213");
}

// The database is emptied only after a Yes; a No leaves the log empty.
TEST_F(MainPresenterTest, EmptyDatabaseOnlyAfterYes) {
    presenter.EmptyDatabase();
    EXPECT_EQ(view.asked, std::vector<std::string>{"Delete all data from database?"});
    EXPECT_TRUE(system.calls.empty());
    view.answer = true;
    presenter.EmptyDatabase();
    EXPECT_EQ(system.calls, std::vector<std::string>{"empty"});
}

// The sender's requests feed the status bar: "Connected!" stays, the server's state stands
// beside it, and a run of failures keeps the time of its first one.
TEST_F(MainPresenterTest, ServerStateFromTheSendersRequests) {
    presenter.StartUp();
    ASSERT_TRUE(system.callbacks.serverReached);
    std::string clock = "14:05";
    // Injected clock, so the "since" time in the server label is predictable.
    presenter.now = [&] { return clock; };
    // Empty until the sender reports a request.
    EXPECT_EQ(view.server, "");
    system.callbacks.serverReached(false);
    EXPECT_EQ(view.server, "Statistics server unreachable since 14:05");
    clock = "14:09";
    // A second failure keeps the time of the first one in the run, 14:05 rather than 14:09.
    system.callbacks.serverReached(false);
    EXPECT_EQ(view.server, "Statistics server unreachable since 14:05");
    // An online check updates only the online label and leaves the server state alone.
    system.callbacks.checkOnline();
    EXPECT_EQ(view.online, "Connected!");
    EXPECT_EQ(view.server, "Statistics server unreachable since 14:05");
    system.callbacks.serverReached(true);
    EXPECT_EQ(view.server, "Statistics server reached");
    clock = "14:30";
    system.callbacks.serverReached(false);
    // After a success, a new failure starts a new run with its own time.
    EXPECT_EQ(view.server, "Statistics server unreachable since 14:30");
    presenter.Shutdown();
}

// The scoreboard address is built from ServerName; a server name without a host gives an error
// naming SERVER_NAME and no open attempt.
TEST_F(MainPresenterTest, ScoreboardWithoutABrowserGivesTheAddress) {
    system.settings.ServerName = "http://stats.example.org:8080/income/index.phtml?";
    presenter.OpenScoreboard();
    EXPECT_EQ(view.opened,
              std::vector<std::string>{"http://stats.example.org:8080/scoreboard.phtml"});
    EXPECT_TRUE(view.addresses.empty());
    view.browser = false;
    presenter.OpenScoreboard();
    EXPECT_EQ(view.addresses, std::vector<std::string>{
                                  "No web browser could be opened. Open this address in a browser:|"
                                  "http://stats.example.org:8080/scoreboard.phtml"});
    system.settings.ServerName = "nohost";
    presenter.OpenScoreboard();
    // Still 2: the "nohost" call never reached OpenAddress.
    EXPECT_EQ(view.opened.size(), 2u);
    EXPECT_EQ(view.errors, std::vector<std::string>{"SERVER_NAME: nohost"});
}

// Only the scheme and host, with any port, are kept, and "/scoreboard.phtml" is added; a missing
// scheme or an empty host gives "".
TEST(ScoreboardAddress, HostOfTheServerName) {
    EXPECT_EQ(ScoreboardAddress("http://stats.example.org/income/index.phtml?"),
              "http://stats.example.org/scoreboard.phtml");
    EXPECT_EQ(ScoreboardAddress("http://127.0.0.1:8080/income/index.phtml?"),
              "http://127.0.0.1:8080/scoreboard.phtml");
    EXPECT_EQ(ScoreboardAddress("https://h?x=1"), "https://h/scoreboard.phtml");
    EXPECT_EQ(ScoreboardAddress("stats.example.org/income/"), "");
    EXPECT_EQ(ScoreboardAddress("http:///income/"), "");
}

} // namespace
} // namespace th::ui
