// tallyhoop-cli zip, as an operator runs it on a saved game.
#include "common/SaveFile.h"
#include "tests/support/TempDir.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace th {
namespace {

namespace fs = std::filesystem;

// Runs the command through the shell and collects everything it writes to standard output. The int
// is the raw wait status from pclose, or -1 when the pipe cannot be opened, so callers either
// compare it with 0 or unpack it with WEXITSTATUS. Standard error is captured only when the
// command itself redirects it, as with 2>&1.
std::pair<std::string, int> Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {"", -1};
    std::array<char, 4096> buf;
    size_t n;
    // fread returns 0 at end of file or on an error, and either one ends the loop. A short last
    // chunk is appended with its real length n.
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    // pclose waits for the child to end, so the status is the finished command's.
    return {out, ::pclose(pipe)};
}

class ZipCommandTest : public test::TempDirTest {};

TEST_F(ZipCommandTest, ArchivesASavedGameBesideItsFolder) {
    const fs::path game = root / "Save" / "XYZ4ABC5";
    fs::create_directories(game);
    // Seven files, each named with the folder's code. The archive listing below must therefore
    // report "7 files".
    for (const char* name : {"general_XYZ4ABC5.dat", "hazai_XYZ4ABC5.dat", "vendeg_XYZ4ABC5.dat",
                             "home_timeouts_XYZ4ABC5.dat", "away_timeouts_XYZ4ABC5.dat",
                             "events_XYZ4ABC5.dat", "events_notsend_XYZ4ABC5.dat"})
        WriteFileAtomic(game / name, std::string(name));

    // Standard error is merged into out, so the exact expected output also shows that no warning
    // was printed.
    const auto [out, status] =
        Shell(std::string(TH_CLI_PROGRAM) + " zip '" + game.string() + "' 2>&1");
    ASSERT_EQ(status, 0) << out;
    const fs::path zip = root / "Save" / "XYZ4ABC5.zip";
    // The archive goes beside the game folder and takes its name: Save/XYZ4ABC5 gives
    // Save/XYZ4ABC5.zip. That path, with a newline, is the whole output.
    EXPECT_EQ(out, zip.string() + "\n");
    const auto [list, listStatus] = Shell("unzip -l '" + zip.string() + "'");
    EXPECT_EQ(listStatus, 0);
    // Entries keep the folder name as a prefix, so unpacking recreates XYZ4ABC5/.
    for (const char* entry : {"XYZ4ABC5/general_XYZ4ABC5.dat", "XYZ4ABC5/hazai_XYZ4ABC5.dat",
                              "XYZ4ABC5/events_notsend_XYZ4ABC5.dat"})
        EXPECT_NE(list.find(entry), std::string::npos) << list;
    EXPECT_NE(list.find("7 files"), std::string::npos) << list;
    // unzip -tq tests every entry and exits with 0 only when all of them pass.
    EXPECT_EQ(Shell("unzip -tq '" + zip.string() + "'").second, 0);

    // Into another save folder, under a code given by hand.
    fs::create_directories(root / "Elsewhere");
    // --save-dir and --code change where the archive goes and what it is called. The entries
    // inside still carry the source folder's name.
    const auto [out2, status2] =
        Shell(std::string(TH_CLI_PROGRAM) + " zip '" + game.string() + "' --save-dir '" +
              (root / "Elsewhere").string() + "' --code OTHER1 2>&1");
    ASSERT_EQ(status2, 0) << out2;
    EXPECT_NE(Shell("unzip -Z1 '" + (root / "Elsewhere" / "OTHER1.zip").string() + "'")
                  .first.find("XYZ4ABC5/general_XYZ4ABC5.dat\n"),
              std::string::npos);
}

TEST_F(ZipCommandTest, FolderWithoutAGameFailsClearly) {
    fs::create_directories(root / "Save" / "empty");
    const auto [out, status] = Shell(std::string(TH_CLI_PROGRAM) + " zip '" +
                                     (root / "Save" / "empty").string() + "' 2>&1");
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("zip: "), std::string::npos) << out;
    // A refused run leaves no archive behind.
    EXPECT_FALSE(fs::exists(root / "Save" / "empty.zip"));
}

TEST_F(ZipCommandTest, LinksAreNotFollowedAndTheSkippedEntriesAreNamed) {
    const fs::path game = root / "Save" / "LNK1";
    fs::create_directories(game);
    WriteFileAtomic(game / "hazai_LNK1.dat", "roster");
    WriteFileAtomic(root / "secret.txt", "not for the upload");
    fs::create_symlink(root / "secret.txt", game / "events_LNK1.dat");
    fs::create_symlink("/etc/passwd", game / "passwd");
    const auto [out, status] =
        Shell(std::string(TH_CLI_PROGRAM) + " zip '" + game.string() + "' 2>&1 >/dev/null");
    ASSERT_EQ(status, 0) << out;
    // Each symbolic link is named in its own warning, whether it points inside the test tree or
    // outside it, and the run still succeeds.
    EXPECT_EQ(out, "zip: skipped events_LNK1.dat (a symbolic link): only regular files are packed\n"
                   "zip: skipped passwd (a symbolic link): only regular files are packed\n");
    // The only regular file is the only entry.
    EXPECT_EQ(Shell("unzip -Z1 '" + (root / "Save" / "LNK1.zip").string() + "'").first,
              "LNK1/hazai_LNK1.dat\n");
}

TEST_F(ZipCommandTest, DamagedFolderMessageNamesTheFileAndTheFault) {
    const fs::path game = root / "Save" / "bad";
    fs::create_directories(game);
    WriteFileAtomic(game / "hazai_.dat", "roster");
    const auto [out, status] =
        Shell(std::string(TH_CLI_PROGRAM) + " zip '" + game.string() + "' 2>&1");
    EXPECT_EQ(WEXITSTATUS(status), 2); // bad input, not a failure to write
    // hazai_.dat has nothing between its prefix and its extension. The code taken from it is
    // empty, and the message uses the same words GameCodeCheckTest expects for an empty code.
    EXPECT_EQ(out, "zip: " + (game / "hazai_.dat").string() +
                       ": the roster file's name holds no usable game code: the game code is "
                       "empty\n");
    // An empty code would have named the archive ".zip", and no such file is created.
    EXPECT_FALSE(fs::exists(root / "Save" / ".zip"));
}

} // namespace
} // namespace th
