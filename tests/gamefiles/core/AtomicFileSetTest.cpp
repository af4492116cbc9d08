#include "gamefiles/core/AtomicFileSet.h"

#include "common/SaveFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace th {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

struct SimulatedCrash {};

const std::vector<std::string> kNames = {"a.dat", "b.dat", "c.dat", "d.dat"};

std::vector<FileSetEntry> Set(const std::vector<std::string>& contents) {
    std::vector<FileSetEntry> set;
    for (size_t i = 0; i < kNames.size(); ++i)
        set.push_back({kNames[i], contents[i]});
    return set;
}

std::vector<std::string> Read(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& n : kNames)
        out.push_back(ReadFileBytes(dir / n));
    return out;
}

size_t FileCount(const fs::path& dir) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

const std::vector<std::string> kOld = {"old a", "old b", std::string(), "old d"};
const std::vector<std::string> kNew = {"new a", std::string("new\0b", 5), "new c", ""};

TEST(AtomicFileSet, ReplacesEveryFileAndLeavesNothingElse) {
    TempDir dir;
    WriteFileSet(dir.path, Set(kOld));
    WriteFileSet(dir.path, Set(kNew));
    EXPECT_EQ(Read(dir.path), kNew);
    EXPECT_EQ(FileCount(dir.path), kNames.size());
}

TEST(AtomicFileSet, UnchangedFilesStayButAFileChangedByOthersIsWrittenAgain) {
    TempDir dir;
    WriteFileSet(dir.path, Set(kOld));
    struct stat before {};
    ASSERT_EQ(::stat((dir.path / "d.dat").c_str(), &before), 0);
    auto next = kOld;
    next[0] = "changed a";
    WriteFileSet(dir.path, Set(next));
    struct stat after {};
    ASSERT_EQ(::stat((dir.path / "d.dat").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // left alone
    EXPECT_EQ(Read(dir.path), next);

    // Another writer replaces a file; the same set again must put our contents back.
    WriteFileAtomic(dir.path / "d.dat", "someone else");
    WriteFileSet(dir.path, Set(next));
    EXPECT_EQ(Read(dir.path), next);
}

TEST(AtomicFileSet, CrashAtAnyRenameRollsForwardToTheNewSet) {
    for (size_t crashAfter = 0; crashAfter < kNames.size(); ++crashAfter) {
        SCOPED_TRACE(crashAfter);
        TempDir dir;
        WriteFileSet(dir.path, Set(kOld));
        FileSetHooks hooks;
        hooks.afterRename = [&](size_t done) {
            if (done == crashAfter)
                throw SimulatedCrash{};
        };
        EXPECT_THROW(WriteFileSet(dir.path, Set(kNew), &hooks), SimulatedCrash);
        EXPECT_TRUE(fs::exists(dir.path / std::string(kFileSetJournal)));
        // The reader completes the commit before it looks at the files.
        EXPECT_TRUE(RecoverFileSet(dir.path));
        EXPECT_EQ(Read(dir.path), kNew);
        EXPECT_EQ(FileCount(dir.path), kNames.size());
    }
}

TEST(AtomicFileSet, CommitWithoutCompleteJournalKeepsTheOldSet) {
    TempDir dir;
    WriteFileSet(dir.path, Set(kOld));
    // A crash while the temporary files or the journal were written: a torn journal and stray
    // temporaries are dropped.
    WriteFileAtomic(dir.path / "a.dat.pending-0123456789abcdef", "half");
    WriteFileAtomic(dir.path / std::string(kFileSetJournal),
                    "TALLYHOOP FILESET 1\na.dat.pending-0123456789abcdef\ta.dat\nEN");
    EXPECT_FALSE(RecoverFileSet(dir.path));
    EXPECT_EQ(Read(dir.path), kOld);
    EXPECT_EQ(FileCount(dir.path), kNames.size());
}

TEST(AtomicFileSet, JournalThatReappearsAfterALaterCommitChangesNothing) {
    TempDir dir;
    WriteFileSet(dir.path, Set(kOld));
    std::string journal;
    FileSetHooks hooks;
    hooks.afterRename = [&](size_t done) {
        if (done == 0)
            journal = ReadFileBytes(dir.path / std::string(kFileSetJournal));
    };
    WriteFileSet(dir.path, Set(kNew), &hooks);
    WriteFileSet(dir.path, Set(kOld));
    WriteFileAtomic(dir.path / std::string(kFileSetJournal), journal);
    EXPECT_FALSE(RecoverFileSet(dir.path));
    EXPECT_EQ(Read(dir.path), kOld);
    EXPECT_EQ(FileCount(dir.path), kNames.size());
}

TEST(AtomicFileSet, JournalWhoseFilesAreNotAllOnDiskIsDropped) {
    // A power cut after the journal was written but before every file reached the disk.
    for (size_t torn = 0; torn < kNames.size(); ++torn) {
        SCOPED_TRACE(torn);
        TempDir dir;
        WriteFileSet(dir.path, Set(kOld));
        FileSetHooks hooks;
        hooks.afterRename = [](size_t) { throw SimulatedCrash{}; };
        EXPECT_THROW(WriteFileSet(dir.path, Set(kNew), &hooks), SimulatedCrash);
        for (const auto& e : fs::directory_iterator(dir.path)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(kNames[torn] + ".pending-", 0) == 0) {
                if (kNew[torn].empty())
                    WriteFileAtomic(e.path(), "x"); // an empty file cannot be torn shorter
                else
                    fs::resize_file(e.path(), kNew[torn].size() - 1);
            }
        }
        EXPECT_FALSE(RecoverFileSet(dir.path));
        EXPECT_EQ(Read(dir.path), kOld);
        EXPECT_EQ(FileCount(dir.path), kNames.size());
    }
}

TEST(AtomicFileSet, JournalNamingForeignFilesIsIgnored) {
    TempDir dir;
    WriteFileSet(dir.path, Set(kOld));
    WriteFileAtomic(dir.path / "evil", "x");
    // A well-formed journal that would move a file out of its place is not honoured.
    std::string body = "TALLYHOOP FILESET 2\nevil\t../a.dat\t1\t0\n";
    uint32_t h = 2166136261u;
    for (unsigned char c : body)
        h = (h ^ c) * 16777619u;
    WriteFileAtomic(dir.path / std::string(kFileSetJournal),
                    body + "END 1 " + std::to_string(h) + "\n");
    EXPECT_FALSE(RecoverFileSet(dir.path));
    EXPECT_TRUE(fs::exists(dir.path / "evil"));
    EXPECT_FALSE(fs::exists(dir.path / std::string(kFileSetJournal)));
}

TEST(AtomicFileSet, FailuresNameTheFileAndKeepTheOldSet) {
    TempDir dir;
    try {
        WriteFileSet(dir.path / "missing", Set(kNew));
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("a.dat"), std::string::npos) << e.what();
    }

    WriteFileSet(dir.path, Set(kOld));
    auto set = Set(kNew);
    set[2].name = "no-such-sub/c.dat"; // cannot be created, after two files were staged
    try {
        WriteFileSet(dir.path, set);
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("c.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(dir.path), kOld);
    EXPECT_EQ(FileCount(dir.path), kNames.size());
}

} // namespace
} // namespace th
