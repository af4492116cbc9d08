/*
 * Exercises the network side of the program against a local HTTP server: game uploads through the
 * sender, the French edition's queue drain before an upload, the other-games query, the
 * new-version check and the online data update. The fixture builds the sender only when a test
 * calls Make(), so each test adjusts settings, queue state or server handlers first and calls
 * Make() again after changing the edition. The hooks tie the sender back to fixture fields:
 * `online` answers every connectivity check and `networkErrors` counts reported network failures.
 * Server handlers can be swapped mid-test, and `requests()` or `requestCount()` show exactly what
 * reached the wire.
 */
#include "common/SaveFile.h"
#include "model/GameSettings.h"
#include "net/NetworkStatus.h"
#include "net/OnlineUpdate.h"
#include "net/TallyhoopSender.h"
#include "tests/net/SenderTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace th;
using namespace th::test;
using namespace std::chrono_literals;

namespace {

// Shared state for the sender tests; the server, queue and settings outlive each sender that
// Make() creates.
class UploadTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    std::mutex lock;
    FakeQueue queue;
    // Settings point at the local server, so every URL the sender builds lands on `server`.
    TfrmProperties settings = SettingsFor(server, 5, 1);
    bool online = true;
    int networkErrors = 0;
    // Rebuilt by each Make() call, which drops any earlier sender together with the settings it
    // copied in.
    std::unique_ptr<TTallyhoopSender> sender;

    // Must run after the settings are final, since they are handed to the sender at construction.
    void Make() {
        SenderHooks hooks;
        hooks.checkOnline = [this] { return online; };
        hooks.handleNetworkError = [this] { ++networkErrors; };
        // Short timeouts let the stalled-response cases below fail in well under the server's
        // five-second stall.
        sender = std::make_unique<TTallyhoopSender>(queue, LockingDispatcher(lock), hooks, settings,
                                                    HttpTimeouts{300ms, 200ms});
    }
    // Deterministic binary content: 37 is odd, so any 256 consecutive indices give all 256 byte
    // values, and 1000 bytes cover every value.
    std::string ZipBytes(size_t n) {
        std::string bytes;
        for (size_t i = 0; i < n; ++i)
            bytes += char((i * 37 + 11) & 0xFF);
        return bytes;
    }
};

} // namespace

// The game page is found beside the configured script: "/stats/in.php?" turns into
// "/stats/game.phtml" with no query.
TEST_F(UploadTest, PostsNameBoxAndArchiveToTheGamePage) {
    settings.ServerName = server.baseUrl() + "/stats/in.php?";
    queue.code = "K\xC3\xB6r-1"; // ö F6
    Make();
    const std::string zip = ZipBytes(1000);
    const auto file = std::filesystem::path(::testing::TempDir()) / "upload-test.zip";
    WriteFileAtomic(file, zip);

    UploadResult r = sender->UploadGame(file, "Home 80\r\nAway 75\nbest: \xC3\xA1\r");
    EXPECT_EQ(r.outcome, UploadOutcome::Sent);
    EXPECT_EQ(r.text, "Data successfully sent to server.");

    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const HttpRequest& q = reqs[0];
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, "/stats/game.phtml");
    EXPECT_EQ(q.formError, "");
    // Exactly three fields, in this order: name, box, then the base64 archive.
    ASSERT_EQ(q.form.size(), 3u);
    EXPECT_EQ(q.form[0].name, "name");
    EXPECT_EQ(q.form[0].data, "K\xF6r-1");
    EXPECT_EQ(q.form[1].name, "box");
    EXPECT_EQ(q.form[1].data, "Home 80Away 75best: \xE1");
    EXPECT_EQ(q.form[2].name, "zip");
    const std::string& b64 = q.form[2].data;
    EXPECT_EQ(Base64Decode(b64), zip);
    // 1000 bytes make 1336 characters: 17 full lines of 76 and one of 44, CR LF between them
    ASSERT_EQ(b64.size(), 1336u + 17 * 2);
    // Line `line` ends after 76 characters, and the next starts 78 further on because of the CR
    // LF; for example, the first break sits at offsets 76 and 77.
    for (size_t line = 0; line < 17; ++line)
        EXPECT_EQ(b64.substr(line * 78 + 76, 2), "\r\n");
    // No separator follows the short last line of 44 characters.
    EXPECT_NE(b64.substr(b64.size() - 2), "\r\n");
}

// Only a lower-case "ok" body with a successful status counts as sent; anything else the server
// says is a refusal, while transport failures throw.
TEST_F(UploadTest, RefusalOfflineAndFailures) {
    Make();
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("error: bad game"); });
    // Refused results still come back as values, not exceptions.
    EXPECT_EQ(sender->UploadGameBytes("zip", "box").outcome, UploadOutcome::Refused);
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("OK"); });
    UploadResult upper = sender->UploadGameBytes("zip", "box");
    EXPECT_EQ(upper.outcome, UploadOutcome::Refused); // "ok" in lower case only
    EXPECT_EQ(upper.text, "Unable to send data to server!");

    server.clearRequests();
    online = false;
    // The checkOnline hook is asked before any connection, so an offline sender reports
    // NotConnected and sends nothing.
    EXPECT_EQ(sender->UploadGameBytes("zip", "box").outcome, UploadOutcome::NotConnected);
    EXPECT_EQ(server.requestCount(), 0u);
    online = true;

    // A 500 status throws even though its body is the accepted "ok".
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("ok", 500); });
    EXPECT_THROW(sender->UploadGameBytes("zip", "box"), NetworkError);
    server.setHandler([](const HttpRequest&) { return HttpResponse::Stalled(5s); });
    EXPECT_THROW(sender->UploadGameBytes("zip", "box"), NetworkError);
    // A missing archive file throws FileError rather than being reported as an upload outcome.
    EXPECT_THROW(sender->UploadGame("/nonexistent/folder/ABC.zip", "box"), FileError);
}

// The French edition sends queued messages first, re-enables sending and marks the queue online
// before the upload itself.
TEST_F(UploadTest, FrenchEditionDrainsTheQueueFirst) {
    settings.Version = std::string(kVersionFrench);
    Make();
    queue.online = false; // recorded offline
    sender->SetSendingEnabled(false);
    // 23 queued messages split into a block of 20 and a block of 3.
    for (int id = 1; id <= 23; ++id)
        queue.Push(id, settings.ServerName + "kod=1100&id=" + std::to_string(id));

    EXPECT_EQ(sender->UploadGameBytes("zip", "box").outcome, UploadOutcome::Sent);
    EXPECT_TRUE(queue.items.empty());
    EXPECT_TRUE(queue.online);
    EXPECT_TRUE(sender->SendingEnabled());
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 3u); // blocks of 20 and 3, then the upload
    EXPECT_EQ(MessagesOf({reqs[0]}).size(), 20u);
    EXPECT_EQ(MessagesOf({reqs[1]}).size(), 3u);
    EXPECT_EQ(reqs[2].path, "/income/game.phtml");
    std::vector<std::string> ids;
    for (const auto& m : MessagesOf(reqs))
        ids.push_back(m.value("id"));
    // The drain keeps queue order, oldest id first.
    EXPECT_EQ(ids.front(), "1");
    EXPECT_EQ(ids.back(), "23");

    // Other editions upload at once and leave the queue alone.
    settings.Version = std::string(kVersionEnglish);
    // Make() again so the new sender copies the English version.
    Make();
    queue.Push(24, settings.ServerName + "kod=1100&id=24");
    server.clearRequests();
    EXPECT_EQ(sender->UploadGameBytes("zip", "box").outcome, UploadOutcome::Sent);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(queue.items.size(), 1u);
}

// With NumberOfRetries = 1 a refused block is tried twice, then the drain gives up, reports one
// network error and still uploads.
TEST_F(UploadTest, FrenchDrainEndsWhenTheQueueCannotBeEmptied) {
    settings.Version = std::string(kVersionFrench);
    settings.NumberOfRetries = 1;
    Make();
    for (int id = 1; id <= 8; ++id)
        queue.Push(id, settings.ServerName + "kod=1100&id=" + std::to_string(id));
    // Blocks get "busy", which is not "ok", so the queue can never empty; only the game page
    // accepts.
    server.setHandler([](const HttpRequest& r) {
        return HttpResponse::Text(r.path == "/income/game.phtml" ? "ok" : "busy");
    });
    EXPECT_EQ(sender->UploadGameBytes("zip", "box").outcome, UploadOutcome::Sent);
    EXPECT_EQ(networkErrors, 1);
    EXPECT_EQ(queue.items.size(), 8u);    // kept for a later resend
    // All 8 messages fit in one block, so both requests before the upload are the same block
    // resent.
    EXPECT_EQ(server.requestCount(), 3u); // two block attempts, then the upload
}

// The query is a GET with the code in the raw query string; offline, error statuses and timeouts
// all yield an empty string instead of throwing.
TEST(QueryOtherGames, AsksWithCode9000AndIsEmptyOnAnyFailure) {
    LocalHttpServer server([](const HttpRequest&) { return HttpResponse::Text("HUN 80:75"); });
    TfrmProperties s = SettingsFor(server);
    EXPECT_EQ(QueryOtherGames(s, "ABC123", true), "HUN 80:75");
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].path, "/income/index.phtml");
    EXPECT_EQ(reqs[0].rawQuery, "Kod=9000&szkod=ABC123");

    // Passing false for the online flag returns before any request, so the count stays at 1.
    EXPECT_EQ(QueryOtherGames(s, "ABC123", false), "");
    EXPECT_EQ(server.requestCount(), 1u);
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("x", 404); });
    EXPECT_EQ(QueryOtherGames(s, "ABC123", true), "");
    server.setHandler([](const HttpRequest&) { return HttpResponse::Stalled(5s); });
    // The explicit timeouts end the wait long before the five-second stall.
    EXPECT_EQ(QueryOtherGames(s, "ABC123", true, {200ms, 300ms}), "");
}

// The Version element is compared field by field as numbers, so "3.10" beats "3.9" and "32" beats
// "4"; anything unparseable gives no offer.
TEST(NewVersionCheck, OffersOnlyANumericallyNewerVersionAndIsSilentOnFailure) {
    std::string answer;
    LocalHttpServer server([&](const HttpRequest& r) {
        return r.path == "/update/setup.xml" ? HttpResponse::Text(answer)
                                             : HttpResponse::Text("", 404);
    });
    TfrmProperties s = SettingsFor(server);
    auto xml = [](const char* v) {
        return std::string("<?xml version=\"1.0\"?><Tallyhoop><Version>") + v +
               "</Version></Tallyhoop>";
    };
    // Each case: our version, the server's answer body, and the version offered, if any.
    const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> cases = {
        {"3.9.0.0", xml("3.10.0.0"), "3.10.0.0"},
        {"3.8.3.4", xml("3.8.3.32"), "3.8.3.32"},
        {"3.10.0.0", xml("3.9.0.0"), std::nullopt}, // no downgrade
        {"3.8.3.32", xml("3.8.3.4"), std::nullopt},
        {"3.8.4.0", xml("3.8.4.0"), std::nullopt}, // same version asks nothing
        {"", xml("1.0.0.0"), "1.0.0.0"},           // no version of our own: older
        {"3.8.4.0", xml("latest"), std::nullopt},
        {"3.8.4.0", "<Tallyhoop><Other>4.0.0.0</Other></Tallyhoop>", std::nullopt},
        {"3.8.4.0", "not xml", std::nullopt},
        {"3.8.4.0", "", std::nullopt},
    };
    for (const auto& [ours, body, expected] : cases) {
        answer = body;
        EXPECT_EQ(CheckNewVersion(s, ours, true), expected) << ours << " vs " << body;
    }

    server.clearRequests();
    answer = xml("9.0.0.0");
    // Offline or with the setting off, the check sends no request at all.
    EXPECT_EQ(CheckNewVersion(s, "3.8.4.0", false), std::nullopt); // offline: no request
    s.CheckNewVersion = false;
    EXPECT_EQ(CheckNewVersion(s, "3.8.4.0", true), std::nullopt);
    EXPECT_EQ(server.requestCount(), 0u);
    s.CheckNewVersion = true;
    // A 404 from a wrong update folder is silent too.
    s.UpdateServerName = server.baseUrl() + "/missing/";
    EXPECT_EQ(CheckNewVersion(s, "3.8.4.0", true), std::nullopt);
    // With the listener stopped, the connection itself fails, which is still silent.
    server.stopListening();
    s.UpdateServerName = server.baseUrl() + "/update/";
    EXPECT_EQ(CheckNewVersion(s, "3.8.4.0", true), std::nullopt);
}

// The update page sits beside the configured script, and the installation code is its only query
// parameter.
TEST(OnlineUpdate, FetchesWithTheInstallationCodeAndClassifiesTheAnswer) {
    std::string answer;
    LocalHttpServer server([&](const HttpRequest&) { return HttpResponse::Text(answer); });
    TfrmProperties s = SettingsFor(server);
    // The space and "&x=1" must survive as part of one value, so the code is escaped rather than
    // pasted into the query.
    s.UpdateCode = "club 7&x=1";
    s.ServerName = server.baseUrl() + "/data/in.php?";

    struct Case {
        std::string answer;
        UpdateFetchStatus status;
        std::vector<std::string> steps;
        bool imported;
    };
    // Each case: server answer, expected status, progress keys reported in order, and whether the
    // answer reached the import callback.
    const std::vector<Case> cases = {
        {"*1|Liga#####",
         UpdateFetchStatus::Received,
         {"Csatlakozás", "Adatok letöltése kész", "Adatok feldolgozása", "Adatok frissítése kész"},
         true},
        {"", UpdateFetchStatus::Empty, {"Csatlakozás", "Adatok letöltése kész"}, false},
        {"database error",
         UpdateFetchStatus::Refused,
         {"Csatlakozás", "Adatok letöltése kész"},
         false},
        {"ERROR",
         UpdateFetchStatus::Received,
         {"Csatlakozás", "Adatok letöltése kész", "Adatok feldolgozása", "Adatok frissítése kész"},
         true},
    };
    for (const auto& c : cases) {
        answer = c.answer;
        std::vector<std::string> steps;
        std::string imported;
        UpdateFetch f = OnlineUpdate(
            s, [&](std::string_view key) { steps.emplace_back(key); },
            [&](const std::string& text) { imported = text; });
        EXPECT_EQ(f.status, c.status) << c.answer;
        EXPECT_EQ(steps, c.steps) << c.answer;
        EXPECT_EQ(imported, c.imported ? c.answer : "") << c.answer;
    }
    auto reqs = server.requests();
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(reqs[0].path, "/data/update.phtml");
    EXPECT_EQ(reqs[0].queryValue("code"), std::optional<std::string>("club 7&x=1"));
    EXPECT_EQ(reqs[0].query.size(), 1u);
    EXPECT_EQ(reqs[0].header("Accept"), "text/xml, text/html, application/octet-stream");

    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("", 500); });
    // A 500 status yields Failed with a message, and the import callback is never reached; an
    // empty progress callback is accepted.
    UpdateFetch failed = OnlineUpdate(s, {}, [](const std::string&) { FAIL(); });
    EXPECT_EQ(failed.status, UpdateFetchStatus::Failed);
    EXPECT_NE(failed.error, "");
}
