/*
 * Runs the replay command as a child process on JSON-lines scripts, then checks its status, its
 * stdout and stderr, and the game folder it leaves, read back with LoadGameFolder. Each test
 * writes its script into a fresh TempDir with Script and replays it into a folder there with Cli.
 * Exit status 0 means the whole script played. Status 2 means a usage error or a refused line, and
 * a refused line leaves the folder as it stood after the last good line. kSetup is the shared
 * opening of six lines (settings, game, both teams and one court player per side) that most
 * scripts extend.
 */
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace th {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

using CliRun = test::ProgramRun;

// Runs the command-line program with scratch as its working folder.
CliRun Cli(const std::vector<std::string>& args, const fs::path& scratch) {
    return test::RunProgram(TH_CLI_PROGRAM, args, scratch);
}

// Always writes to dir/script.jsonl, so a later call in the same folder replaces the earlier
// script.
fs::path Script(const fs::path& dir, const std::string& text) {
    const fs::path p = dir / "script.jsonl";
    std::ofstream(p) << text;
    return p;
}

const std::string kSetup =
    R"({"op":"settings","values":{"VERSION":"{62AF97DF-9FFA-4720-B30C-36725169E2E0}","SERVER_NAME":"http://s/i.phtml?","RENDEZES":"RENDEZES_MEZSZAM"}}
{"op":"game","code":"T1","online":true}
{"op":"team","side":1,"id":1,"web":"H","name":"Home","short":"HOM"}
{"op":"team","side":2,"id":2,"web":"A","name":"Away","short":"AWY"}
{"op":"player","side":1,"id":11,"web":"H11","name":"Home One","jersey":11,"court":true}
{"op":"player","side":2,"id":21,"web":"A21","name":"Away One","jersey":21,"court":true}
)";

TEST(ReplayCommand, SampleGameReplaysAndReadsBack) {
    TempDir dir;
    const fs::path game = dir.path / "game";
    CliRun r = Cli({"replay", std::string(TH_SOURCE_DIR) + "/examples/sample-game.jsonl",
                    game.string(), "--now", "20261213190000"},
                   dir.path);
    // The sample game shipped under examples must replay without error.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The folder is read back as a game, and its counts and score build the expected summary line.
    auto loaded = LoadGameFolder(game);
    const TScore score = loaded->Score();
    // One summary line: the folder, events logged, messages queued and the score.
    EXPECT_NE(r.out.find(fs::absolute(game).lexically_normal().string()), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(std::to_string(loaded->EventLog.size()) + " events logged, " +
                         std::to_string(loaded->SendQueue.size()) + " messages queued"),
              std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find(" " + std::to_string(score.Home) + " - " + std::to_string(score.Away) + " "),
        std::string::npos)
        << r.out;
    // One newline: the summary is the only line on stdout.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_EQ(loaded->PeriodsEnded, 4);
    // The sample's deletion and correction reached the log.
    EXPECT_FALSE(loaded->EventLog.Contains(298));
    bool deleteSent = false;
    for (const auto& ev : loaded->EventLog)
        deleteSent = deleteSent || (ev.Message.find("kod=5000&") != std::string::npos &&
                                    ev.Message.find("&iddel=298&") != std::string::npos);
    EXPECT_TRUE(deleteSent);
    // Event 24 is checked for the kind and player id it holds after the sample's correction.
    ASSERT_TRUE(loaded->EventLog.Contains(24));
    EXPECT_EQ(loaded->EventLog.Find(24)->Kind, 1004);
    EXPECT_EQ(loaded->EventLog.Find(24)->PlayerID, 1003);
    EXPECT_GT(score.Home + score.Away, 0);
    for (const auto& ev : loaded->EventLog) {
        if (!ev.Message.empty()) {
            // Every non-empty message carries the --now stamp in its time field. This is what lets
            // the second replay match byte for byte.
            EXPECT_NE(ev.Message.find("&time=20261213190000"), std::string::npos) << ev.Message;
        }
    }

    // --now makes replays reproducible to the byte.
    const fs::path again = dir.path / "again";
    ASSERT_EQ(Cli({"replay", std::string(TH_SOURCE_DIR) + "/examples/sample-game.jsonl",
                   again.string(), "--now", "20261213190000"},
                  dir.path)
                  .status,
              0);
    // Each file of the first folder is compared with the file of the same name in the second.
    // Files that exist only in the second are not looked at.
    for (const auto& e : fs::directory_iterator(game))
        EXPECT_EQ(ReadFileBytes(e.path()), ReadFileBytes(again / e.path().filename()))
            << e.path().filename();
}

TEST(ReplayCommand, BadLineStopsWithItsNumberAndKeepsTheLastGoodState) {
    struct Case {
        std::string line;
        std::string message;
    } cases[] = {
        {"{\"op\":\"input\",\"side\":1,\"kind\":1002", "line 10: malformed JSON"},
        {"{\"op\":\"dance\"}", "line 10: unknown op \"dance\""},
        {"[1,2]", "line 10: a line must be one JSON object"},
        {"{\"op\":\"input\",\"side\":3,\"kind\":1002}", "line 10: field \"side\""},
        {"{\"op\":\"input\",\"side\":1,\"kind\":1002,\"jersy\":4}", "line 10: unknown field"},
        {"{\"op\":\"select\",\"side\":1,\"jersey\":99}", "line 10: no player with jersey 99"},
        // The JSON reader would stop at the NUL and play the line's first part.
        {R"({"op":"input","side":2,"kind":1014,"sub":1})" + std::string(1, '\0') + "junk",
         "line 10: a NUL byte at column 44"},
        // Quarter lengths and codes the game folder could not be read back with.
        {R"({"op":"settings","values":{"GAMELENGTH":"0"}})",
         "line 10: GAMELENGTH must be a whole number of minutes from 1 to 60, not \"0\""},
        {R"({"op":"settings","values":{"GAMELENGTH":-3}})", "line 10: GAMELENGTH must be"},
        {R"({"op":"game","code":"T\u0000X"})",
         "line 10: field \"code\": the game code holds the control character 0x00"},
        {R"({"op":"game","code":""})", "line 10: field \"code\": the game code is empty"},
    };
    // Each case gets a fresh TempDir, so no folder from an earlier case is read back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        // Lines 7-9: a blank line, a comment and the first tick; line 10 is bad.
        const fs::path script =
            Script(dir.path, kSetup + "\n# the game starts\n" +
                                 R"({"op":"input","side":2,"kind":1014,"sub":1})" + "\n" + c.line +
                                 "\n" + R"({"op":"input","side":2,"kind":1014,"sub":1})" + "\n");
        CliRun r = Cli({"replay", script.string(), (dir.path / "g").string()}, dir.path);
        EXPECT_EQ(r.status, 2);
        // Only the message's start is compared, so a case may list just its leading words.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        // A refused script prints no summary.
        EXPECT_EQ(r.out, "");
        auto loaded = LoadGameFolder(dir.path / "g");
        EXPECT_EQ(loaded->ElapsedUnits, 1); // the state after line 9
    }
}

// "load" goes on from a saved folder as the load-game dialog does: the same game, and the next
// event id one above the last one read plus one.
TEST(ReplayCommand, LoadGoesOnFromASavedFolder) {
    TempDir dir;
    const fs::path first = dir.path / "first", second = dir.path / "second";
    // The same tick input is used as in the other tests.
    const std::string tick = std::string(R"({"op":"input","side":2,"kind":1014,"sub":1})") + "\n";
    // Two ticks: a game read back with fewer counts as not started and sends its rosters again.
    CliRun r = Cli({"replay", Script(dir.path, kSetup + tick + tick).string(), first.string(),
                    "--now", "20261213190000"},
                   dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto before = LoadGameFolder(first);
    ASSERT_FALSE(before->EventLog.empty());
    // The last event id of the first folder, from which the loaded game continues.
    const int32_t last = before->EventLog.back().EventID;

    const std::string load = R"({"op":"load","dir":")" + first.string() + "\"}\n";
    r = Cli({"replay", Script(dir.path, load + tick).string(), second.string(), "--now",
             "20261213190000"},
            dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto after = LoadGameFolder(second);
    EXPECT_EQ(after->GameCode, "T1");
    EXPECT_EQ(after->ElapsedUnits, before->ElapsedUnits + 1);
    ASSERT_EQ(after->EventLog.size(), before->EventLog.size() + 1);
    // For example, if the first folder's last id is 40, the tick after the load gets 42.
    EXPECT_EQ(after->EventLog.back().EventID, last + 2);
    // The loaded game keeps kSetup's single home court player.
    EXPECT_EQ(after->Home().Court.size(), 1u);

    // Refused: a bad resend choice, a load after the game was set up, a folder with no game.
    const std::pair<std::string, std::string> bad[] = {
        {R"({"op":"load","dir":")" + first.string() + R"(","resend":"some"})",
         "line 1: field \"resend\" must be \"all\", \"missing\" or \"none\"\n"},
        {kSetup + R"({"op":"load","dir":")" + first.string() + R"("})",
         "line 7: \"load\" must come before the game is set up (no \"game\" line before)\n"},
    };
    // Each message is compared whole, trailing newline included.
    for (const auto& [script, message] : bad) {
        SCOPED_TRACE(script);
        r = Cli({"replay", Script(dir.path, script).string(), (dir.path / "x").string()}, dir.path);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, message);
    }
    // A load from the test's own folder, which holds a script and game folders but is not itself a
    // game. Only a non-zero status and a line-1 message are required.
    r = Cli({"replay",
             Script(dir.path, R"({"op":"load","dir":")" + dir.path.string() + R"("})").string(),
             (dir.path / "y").string()},
            dir.path);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("line 1: "), std::string::npos) << r.err;
}

TEST(ReplayCommand, UsageErrors) {
    TempDir dir;
    // With no script and no folder, replay stops with status 2.
    EXPECT_EQ(Cli({"replay"}, dir.path).status, 2);
    // The --now value has four digits, not 14. The script "a" does not exist either, so only the
    // status is checked.
    EXPECT_EQ(Cli({"replay", "a", "b", "--now", "2026"}, dir.path).status, 2);
    CliRun r =
        Cli({"replay", (dir.path / "none.jsonl").string(), (dir.path / "g").string()}, dir.path);
    // A script that does not exist is a usage error, and the message names the file.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("none.jsonl"), std::string::npos) << r.err;

    // A folder given as the script plays nothing; it is a usage error, not success.
    fs::create_directory(dir.path / "scripts");
    r = Cli({"replay", (dir.path / "scripts").string(), (dir.path / "g").string()}, dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (dir.path / "scripts").string() + ": this is a folder, not a script\n");

    // Impossible moments; the last one is a real leap day.
    const fs::path script = Script(dir.path, kSetup);
    // Month 13, day 0, hour 24, minute 60, second 99, the 29th of February in a year that is not a
    // leap year, and the 31st of November.
    for (const char* now : {"20261301120000", "20261200120000", "20261213240000", "20261213196000",
                            "20261213190099", "20260229120000", "20261131120000"}) {
        SCOPED_TRACE(now);
        r = Cli({"replay", script.string(), (dir.path / "g").string(), "--now", now}, dir.path);
        EXPECT_EQ(r.status, 2);
        // Each refusal is exactly this one line, with the given value quoted.
        EXPECT_EQ(r.err, std::string("replay: --now takes a real date and time as 14 digits "
                                     "yyyymmddhhnnss, not \"") +
                             now + "\"\n");
    }
    // The last second of a leap-year 29th of February is accepted, and the replay succeeds.
    EXPECT_EQ(
        Cli({"replay", script.string(), (dir.path / "leap").string(), "--now", "20280229235959"},
            dir.path)
            .status,
        0);
}

} // namespace
} // namespace th
