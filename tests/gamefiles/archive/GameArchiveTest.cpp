/*
 * Checks that a game folder is packed into a zip named after its game code in the save folder. The
 * result is read back with the unzip command-line tool through Shell. SetUp builds a game folder
 * of three data files, one of them empty, plus a lock file that must be left out. The cases cover
 * a pending file-set journal, replacing an older archive, a folder outside the save folder and
 * refused game codes.
 */
#include "gamefiles/archive/GameArchive.h"

#include "common/SaveFile.h"
#include "gamefiles/core/AtomicFileSet.h"
#include "tests/support/TempDir.h"

#include <array>
#include <cstdio>
#include <memory>

namespace th {
namespace {

namespace fs = std::filesystem;

// Runs a command and returns its standard output and exit status.
std::pair<std::string, int> Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {"", -1};
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    // pclose returns the command's wait status. The tests compare it only with 0, which a
    // successful exit gives.
    return {out, ::pclose(pipe)};
}

class GameArchiveTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        save = root / "Save";
        game = save / "ABC1DEF2_2026-12-13";
        fs::create_directories(game);
        // Its 3700-byte size is looked for in the "unzip -l" table below.
        WriteFileAtomic(game / "general_ABC1DEF2.dat", std::string(3700, '\0'));
        WriteFileAtomic(game / "hazai_ABC1DEF2.dat", std::string(1084 * 3, 'h'));
        WriteFileAtomic(game / "events_notsend_ABC1DEF2.dat", ""); // empty files belong too
        WriteFileAtomic(game / "tallyhoop.lock", "pid 1\n");       // the recorder's, left out
    }
    fs::path save, game;
};

TEST_F(GameArchiveTest, UnzipAcceptsTheArchiveWithFolderRelativeEntries) {
    // The archive goes to the save folder as <code>.zip.
    const fs::path zip = WriteGameArchive(game, save, "ABC1DEF2");
    EXPECT_EQ(zip, save / "ABC1DEF2.zip");

    // "-Z1" lists one entry name per line. The names are relative to the save folder, sorted, and
    // leave out tallyhoop.lock.
    const auto [list, listStatus] = Shell("unzip -Z1 '" + zip.string() + "'");
    ASSERT_EQ(listStatus, 0);
    EXPECT_EQ(list, "ABC1DEF2_2026-12-13/events_notsend_ABC1DEF2.dat\n"
                    "ABC1DEF2_2026-12-13/general_ABC1DEF2.dat\n"
                    "ABC1DEF2_2026-12-13/hazai_ABC1DEF2.dat\n");
    const auto [table, lStatus] = Shell("unzip -l '" + zip.string() + "'");
    EXPECT_EQ(lStatus, 0);
    EXPECT_NE(table.find("3700  "), std::string::npos) << table;
    EXPECT_NE(table.find("3 files"), std::string::npos) << table;
    // "-t" reads every entry back and checks its checksum.
    const auto [test, testStatus] = Shell("unzip -t '" + zip.string() + "'");
    EXPECT_EQ(testStatus, 0) << test;
    EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;

    // The contents come back byte for byte.
    const auto [hazai, s] =
        Shell("unzip -p '" + zip.string() + "' ABC1DEF2_2026-12-13/hazai_ABC1DEF2.dat");
    EXPECT_EQ(hazai, std::string(1084 * 3, 'h'));
}

TEST_F(GameArchiveTest, SavesNotYetFlushedAreSettledBeforePacking) {
    // A save leaves its journal until the files are flushed; a crash may leave one to complete.
    WriteFileSet(game,
                 {{"hazai_ABC1DEF2.dat", std::string(1084 * 3, 'h') + std::string(1084, 'i')}});
    // The journal is still there, so the archive must first settle it and must not pack it.
    ASSERT_TRUE(fs::exists(game / std::string(kFileSetJournal)));
    const fs::path zip = WriteGameArchive(game, save, "ABC1DEF2");
    const auto [list, listStatus] = Shell("unzip -Z1 '" + zip.string() + "'");
    EXPECT_EQ(list, "ABC1DEF2_2026-12-13/events_notsend_ABC1DEF2.dat\n"
                    "ABC1DEF2_2026-12-13/general_ABC1DEF2.dat\n"
                    "ABC1DEF2_2026-12-13/hazai_ABC1DEF2.dat\n");
    const auto [hazai, s] =
        Shell("unzip -p '" + zip.string() + "' ABC1DEF2_2026-12-13/hazai_ABC1DEF2.dat");
    // The archive holds the fourth 1084-byte block written through the journal.
    EXPECT_EQ(hazai, std::string(1084 * 3, 'h') + std::string(1084, 'i'));
}

TEST_F(GameArchiveTest, ReplacesAnOlderArchiveAndKeepsItWhenPackingFails) {
    WriteFileAtomic(save / "ABC1DEF2.zip", "old archive");
    WriteGameArchive(game, save, "ABC1DEF2");
    EXPECT_EQ(Shell("unzip -tq '" + (save / "ABC1DEF2.zip").string() + "'").second, 0);

    WriteFileAtomic(save / "XYZ1XYZ2.zip", "old archive");
    // A missing folder and an empty folder both fail before the older archive of the same code is
    // replaced.
    EXPECT_THROW(WriteGameArchive(save / "missing", save, "XYZ1XYZ2"), ArchiveError);
    fs::create_directories(save / "empty");
    EXPECT_THROW(WriteGameArchive(save / "empty", save, "XYZ1XYZ2"), ArchiveError);
    EXPECT_EQ(ReadFileBytes(save / "XYZ1XYZ2.zip"), "old archive");
    // A failed pack leaves no temporary file in the save folder.
    for (const auto& e : fs::directory_iterator(save))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(GameArchiveTest, FolderOutsideTheSaveFolderIsStoredUnderItsName) {
    const fs::path elsewhere = root / "usb" / "GAME7";
    fs::create_directories(elsewhere);
    WriteFileAtomic(elsewhere / "general_GAME7.dat", "g");
    // Without a path relative to the save folder, the entry is prefixed by the folder's own name.
    EXPECT_EQ(GameArchiveEntryNames(elsewhere, save),
              std::vector<std::string>{"GAME7/general_GAME7.dat"});
    WriteGameArchive(elsewhere, save, "GAME7");
    EXPECT_EQ(Shell("unzip -Z1 '" + (save / "GAME7.zip").string() + "'").first,
              "GAME7/general_GAME7.dat\n");
}

TEST_F(GameArchiveTest, GameCodeThatLeavesTheSaveFolderIsRefused) {
    // The empty code, "..", and codes holding "/" or "\" are all refused.
    for (const char* code : {"", "..", "../evil", "a/b", "a\\b"})
        EXPECT_THROW(WriteGameArchive(game, save, code), ArchiveError) << code;
    // "../evil" would have placed the archive at root/evil.zip, outside the save folder.
    EXPECT_FALSE(fs::exists(root / "evil.zip"));
}

} // namespace
} // namespace th
