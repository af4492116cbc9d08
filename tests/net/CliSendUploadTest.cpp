// tallyhoop-cli send and upload against the local server, on a game recorded through the model.

#include "common/Cp1250.h"
#include "common/SaveFile.h"
#include "config/Properties.h"
#include "gamefiles/core/GameFolder.h"
#include "model/stats/GameSummary.h"
#include "net/ServerAddress.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/net/SenderTestSupport.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace th;
using namespace th::test;

namespace {

// Each test gets its own server and temporary installation. The settings file asks for 1 retry and
// a 1-unit pause between sends. A sample game is stepped until exactly 40 messages are queued, and
// their texts are kept in queue order before the game is saved.
class CliTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    TempDir root;
    std::filesystem::path program = root.path / "app";
    std::filesystem::path gameDir = root.path / "Save" / "Game1";
    std::string prefix = server.baseUrl() + "/income/index.phtml?";
    std::vector<std::string> queued; // stored messages, queue order
    std::string code = "CLI1ABC2";
    TfrmProperties settings; // as written to the installation's tallyhoop.ini

    void SetUp() override {
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(gameDir);
        settings.ServerName = prefix;
        settings.SleeptimeBwSend = 1;
        settings.NumberOfRetries = 1;
        settings.Version = std::string(kVersionEnglish);
        WriteDefaultSettingsFile(program / "tallyhoop.ini", settings);

        auto game = sample::NewGame(code);
        game->Settings.SERVER_NAME = prefix;
        game->Settings.VERSION = std::string(kVersionEnglish);
        for (int i = 0; game->SendQueue.size() < 40; ++i)
            sample::Step(*game, i);
        for (const TGameEvent& e : game->SendQueue)
            queued.push_back(e.Message);
        SaveGame(*game, gameDir);
    }

    int Run(const std::string& args) {
        const std::string cmd = std::string(TALLYHOOP_CLI) + " " + args + " --program-dir " +
                                program.string() + " --skip-online-check >" +
                                (root.path / "out.txt").string() + " 2>" +
                                (root.path / "err.txt").string();
        // The shell's status is decoded: the program's exit code on a normal exit, -1 if it ended
        // any other way.
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string Err() { return ReadFileBytes(root.path / "err.txt"); }
    std::filesystem::path NotSent() { return gameDir / GameFilesOf(code).notSent; }
    std::vector<std::string> NotSentMessages() {
        // The folder is reloaded so that its queue holds only the messages still in the not-sent
        // file.
        auto game = LoadGameFolder(gameDir, sample::Settings(), {ResendMode::Missing, code});
        std::vector<std::string> out;
        for (const TGameEvent& e : game->SendQueue)
            out.push_back(e.Message);
        return out;
    }
    // What the server should parse out of each stored message.
    std::vector<std::vector<std::pair<std::string, std::string>>> Expected(size_t from, size_t to) {
        std::vector<std::vector<std::pair<std::string, std::string>>> out;
        for (size_t i = from; i < to; ++i)
            out.push_back(ParseQuery(Utf8ToCp1250(queued[i].substr(prefix.size()))));
        return out;
    }
    std::vector<std::vector<std::pair<std::string, std::string>>> Received() {
        std::vector<std::vector<std::pair<std::string, std::string>>> out;
        for (const auto& m : MessagesOf(server.requests()))
            out.push_back(m.pairs);
        return out;
    }
};

} // namespace

TEST_F(CliTest, SendTransmitsTheNotSentQueueAndEmptiesTheFile) {
    ASSERT_EQ(queued.size(), 40u);
    // The not-sent file holds fixed-size records, 604 bytes for each of the 40 messages.
    ASSERT_EQ(std::filesystem::file_size(NotSent()), 40u * 604);
    const std::string events = ReadFileBytes(gameDir / GameFilesOf(code).events);

    EXPECT_EQ(Run("send " + gameDir.string()), 0) << Err();
    EXPECT_EQ(Received(), Expected(0, 40));
    EXPECT_EQ(std::filesystem::file_size(NotSent()), 0u);
    EXPECT_EQ(ReadFileBytes(gameDir / GameFilesOf(code).events), events); // untouched
    EXPECT_NE(Err().find("40 of 40 acknowledged, 0 waiting"), std::string::npos) << Err();
    // blocks of 20 and 15 while the backlog is large, then one by one
    auto reqs = server.requests();
    // 20 + 15 leaves 5 messages sent one by one, so there are at least three requests, starting
    // with a block POST and ending with a single GET.
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs.back().method, "GET");
    EXPECT_EQ(reqs[0].part("gamecode")->data, code);

    EXPECT_EQ(Run("send " + gameDir.string()), 0); // nothing left
    // An empty queue sends nothing, so the server's count stays the same.
    EXPECT_EQ(server.requestCount(), reqs.size());
}

TEST_F(CliTest, SendStopsAtANetworkErrorKeepingExactlyTheUnacknowledged) {
    int posts = 0;
    server.setHandler([&](const HttpRequest& r) {
        // Only the first POST gets "ok"; every later request is answered "busy".
        return HttpResponse::Text(r.method == "POST" && posts++ == 0 ? "ok" : "busy");
    });
    EXPECT_EQ(Run("send " + gameDir.string()), 1);
    EXPECT_NE(Err().find("Network error"), std::string::npos) << Err();
    // the first block of 20 went through; the next one failed twice (one retry)
    EXPECT_EQ(server.requestCount(), 3u);
    // The queue keeps exactly the messages after the first acknowledged block of 20.
    EXPECT_EQ(NotSentMessages(), std::vector<std::string>(queued.begin() + 20, queued.end()));
}

TEST_F(CliTest, SendGivesUpOnAStalledServerWithinTheConfiguredTimeOut) {
    std::string ini = ReadFileBytes(program / "tallyhoop.ini");
    WriteFileAtomic(program / "tallyhoop.ini",
                    ini + "\n[CONNECTION]\nHTTP_CONNECT_TIMEOUT=1\nHTTP_TIMEOUT=1\n");
    server.setHandler(
        [](const HttpRequest&) { return HttpResponse::Stalled(std::chrono::seconds(30)); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("send " + gameDir.string()), 1);
    // two attempts (one retry) of one second each, far below the server's stall
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // Nothing was acknowledged, so all 40 messages stay queued.
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(NotSentMessages(), queued);
}

TEST_F(CliTest, UploadSendsArchiveAndSummary) {
    EXPECT_EQ(Run("upload " + gameDir.string()), 0) << Err();
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u); // the English edition does not send the queue first
    const HttpRequest& r = reqs[0];
    EXPECT_EQ(r.path, "/income/game.phtml");
    ASSERT_EQ(r.form.size(), 3u);
    // The form has three parts in a fixed order: game code, summary text, base64 archive.
    EXPECT_EQ(r.form[0].data, code);

    auto game = LoadGameFolder(gameDir, settings.ToGameSettings(), {ResendMode::Nothing, code});
    std::string box = Utf8ToCp1250(BuildGameSummaryText(*game));
    // The summary goes out with its line breaks removed, so the expected text is stripped the same
    // way.
    std::erase(box, '\r');
    std::erase(box, '\n');
    EXPECT_EQ(r.form[1].data, box);
    const auto archive = root.path / "Save" / (code + ".zip");
    ASSERT_TRUE(std::filesystem::exists(archive));
    EXPECT_EQ(Base64Decode(r.form[2].data), ReadFileBytes(archive));
    EXPECT_EQ(ReadFileBytes(root.path / "out.txt"), "upload: Data successfully sent to server.\n");

    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("error"); });
    // A reply other than the expected one makes upload fail with exit code 1.
    EXPECT_EQ(Run("upload " + gameDir.string()), 1);
    EXPECT_NE(Err().find("Unable to send data to server!"), std::string::npos);
}
