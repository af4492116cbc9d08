// The command-line writers respect a recorder's hold on the game folder: replay, send and upload
// are refused with one line and exit status 1, and the folder stays as the recorder left it.
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace th {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Maps each entry directly inside dir to its bytes, keyed by file name. Two snapshots compare
// equal only when no top-level file was added, removed or changed. Subfolders are not descended
// into.
std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = ReadFileBytes(e.path());
    return out;
}

// The first replay creates the game folder with no lock held. The test then takes the lock itself
// and tries each writer while it is held.
TEST(GameFolderLockCommand, WritersAreRefusedWhileTheFolderIsRecorded) {
    TempDir dir;
    const fs::path game = dir.path / "game";
    const fs::path script = dir.path / "script.jsonl";
    std::ofstream(script)
        << R"({"op":"game","code":"T1","online":true})"
           "\n"
        << R"({"op":"team","side":1,"id":1,"web":"H","name":"Home","short":"HOM"})"
           "\n"
        << R"({"op":"team","side":2,"id":2,"web":"A","name":"Away","short":"AWY"})"
           "\n"
        << R"({"op":"input","side":2,"kind":1014,"sub":1})"
           "\n";
    // This replay runs before any lock exists, so it must succeed and leave a folder to protect.
    auto r = test::RunProgram(TH_CLI_PROGRAM, {"replay", script.string(), game.string()}, dir.path);
    ASSERT_EQ(r.status, 0) << r.err;

    {
        // The lock is held by this test process under the given recorder name until the block's
        // closing brace releases it.
        GameFolderLock recording(game, "Tallyhoop");
        const auto before = FolderBytes(game);
        // The refusal names the recorder and the id of the process holding the lock, which is this
        // test's own. The text after "since" is not compared.
        const std::string line =
            " is being recorded by Tallyhoop (process " + std::to_string(::getpid()) + ") since ";
        const std::vector<std::vector<std::string>> commands = {
            {"replay", script.string(), game.string()},
            {"send", game.string(), "--skip-online-check"},
            {"upload", game.string(), "--skip-online-check"},
        };
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0]);
            r = test::RunProgram(TH_CLI_PROGRAM, args, dir.path);
            EXPECT_EQ(r.status, 1);
            // The single line starts with the command's own name, then the folder path as given on
            // the command line.
            EXPECT_EQ(r.err.rfind(args[0] + ": The game folder " + game.string() + line, 0), 0u)
                << r.err;
            // Exactly one newline means the refusal is one line and nothing else follows it on
            // stderr.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            // The folder's bytes equal the snapshot taken under the lock, so a refused command
            // wrote nothing into it.
            EXPECT_EQ(FolderBytes(game), before);
        }
        // The zip would appear in the working folder under the game code, T1.
        EXPECT_FALSE(fs::exists(dir.path / "T1.zip")); // upload packed nothing
    }

    // Released: the replay writes the folder again.
    r = test::RunProgram(TH_CLI_PROGRAM, {"replay", script.string(), game.string()}, dir.path);
    // With the lock gone, the same script that was refused now replays into the existing folder.
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace
} // namespace th
