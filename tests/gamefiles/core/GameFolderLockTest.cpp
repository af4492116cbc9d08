// One game folder, one recorder: a second holder is refused with the first one's name, in the
// same process and from another; a killed holder frees the folder at once; readers keep reading
// and leave a holder's save in progress alone.
#include "gamefiles/core/GameFolderLock.h"

#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace th {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != kGameFolderLockName)
            out[e.path().filename().string()] = ReadFileBytes(e.path());
    return out;
}

std::string HourMinute(std::time_t t) {
    std::tm at{};
    localtime_r(&t, &at);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &at);
    return text;
}

// A child process that takes the folder with the program name "recorder" and keeps it until
// killed. Returns its process id once it holds the folder.
pid_t HoldInChild(const fs::path& dir) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        try {
            GameFolderLock lock(dir, "recorder");
            const char c = 'k';
            if (::write(ready[1], &c, 1) != 1)
                ::_exit(3);
            for (;;)
                ::pause();
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(ready[1]);
    char c = 0;
    const bool held = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (!held) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

void Kill9(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST(GameFolderLock, SecondHolderInTheSameProcessIsRefusedWithTheFirstsName) {
    TempDir dir;
    auto first = std::make_unique<GameFolderLock>(dir.path, "first recorder");
    EXPECT_TRUE(GameFolderLock::HeldHere(dir.path));
    try {
        GameFolderLock second(dir.path, "second recorder");
        FAIL() << "a second holder took the folder";
    } catch (const GameFolderLocked& e) {
        EXPECT_EQ(e.Holder().pid, long(::getpid()));
        EXPECT_EQ(e.Holder().program, "first recorder");
        EXPECT_EQ(std::string(e.what()), "The game folder " + dir.path.string() +
                                             " is being recorded by first recorder (process " +
                                             std::to_string(::getpid()) + ") since " +
                                             HourMinute(e.Holder().since) + ".");
    }
    const auto holder = GameFolderLock::HolderOf(dir.path);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->program, "first recorder");

    first.reset();
    EXPECT_FALSE(GameFolderLock::HolderOf(dir.path));
    EXPECT_FALSE(GameFolderLock::HeldHere(dir.path));
    GameFolderLock again(dir.path, "second recorder");
    EXPECT_EQ(GameFolderLock::HolderOf(dir.path)->program, "second recorder");
}

TEST(GameFolderLock, AnotherProcessIsRefusedUntilItsHolderIsKilled) {
    TempDir dir;
    auto game = sample::GameWithEvents(40);
    SaveGame(*game, dir.path);
    const auto saved = FolderBytes(dir.path);

    const pid_t child = HoldInChild(dir.path);
    ASSERT_GT(child, 0) << "the child could not take the folder";
    try {
        GameFolderLock second(dir.path);
        FAIL() << "the folder was taken from a living holder";
    } catch (const GameFolderLocked& e) {
        EXPECT_EQ(e.Holder().pid, long(child));
        EXPECT_EQ(e.Holder().program, "recorder");
        EXPECT_NE(std::string(e.what()).find("recorder (process " + std::to_string(child) + ")"),
                  std::string::npos)
            << e.what();
    }
    ASSERT_TRUE(GameFolderLock::HolderOf(dir.path));
    EXPECT_EQ(GameFolderLock::HolderOf(dir.path)->pid, long(child));
    // Readers read on, and the refused opener left the game as it was.
    EXPECT_EQ(LoadGameFolder(dir.path)->EventLog.size(), game->EventLog.size());
    EXPECT_EQ(FolderBytes(dir.path), saved);

    Kill9(child);
    EXPECT_FALSE(GameFolderLock::HolderOf(dir.path));
    GameFolderLock after(dir.path); // at once: no stale lock
    EXPECT_EQ(FolderBytes(dir.path), saved);
}

// A reader must not finish or drop a commit that the recorder is in the middle of: it would
// remove the temporary files the recorder is about to rename.
TEST(GameFolderLock, ReaderLeavesTheRecordersSaveInProgressAlone) {
    struct Interrupted {};
    TempDir dir;
    auto game = sample::GameWithEvents(30);
    SaveGame(*game, dir.path);
    const size_t before = game->EventLog.size();
    for (int i = 30; game->EventLog.size() < before + 10; ++i)
        sample::Step(*game, i);

    const pid_t child = HoldInChild(dir.path);
    ASSERT_GT(child, 0);
    // The recorder's next save has its journal on disk and stops before its first file changes.
    FileSetHooks hooks;
    bool journalOnDisk = false;
    hooks.before = [&journalOnDisk](FileSetStep step, std::string_view name) {
        if (name == kFileSetJournal) {
            journalOnDisk = journalOnDisk || step == FileSetStep::Flush;
            return;
        }
        if (journalOnDisk && (step == FileSetStep::Write || step == FileSetStep::Rename))
            throw Interrupted{};
    };
    EXPECT_THROW(SaveGame(*game, dir.path, &hooks), Interrupted);
    ASSERT_TRUE(fs::exists(dir.path / std::string(kFileSetJournal)));

    EXPECT_EQ(LoadGameFolder(dir.path)->EventLog.size(), before); // the last complete save
    EXPECT_TRUE(fs::exists(dir.path / std::string(kFileSetJournal)));

    // Once nobody records the folder, the next reader completes the interrupted save.
    Kill9(child);
    EXPECT_EQ(LoadGameFolder(dir.path)->EventLog.size(), game->EventLog.size());
    EXPECT_FALSE(fs::exists(dir.path / std::string(kFileSetJournal)));
}

TEST(GameFolderLock, AReaderRecoveringTheFolderIsWaitedFor) {
    TempDir dir;
    GameFolderLock{dir.path}; // leaves the lock file behind, as every released lock does
    const int reader = ::open((dir.path / std::string(kGameFolderLockName)).c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
    std::thread release([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(reader);
    });
    EXPECT_NO_THROW(GameFolderLock(dir.path, "recorder"));
    release.join();
}

TEST(GameFolderLock, MissingFolderIsAFileError) {
    TempDir dir;
    EXPECT_THROW(GameFolderLock(dir.path / "missing"), FileError);
}

TEST(GameFolderLock, MessageNamesHolderProcessAndTime) {
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 13;
    at.tm_hour = 14;
    at.tm_min = 2;
    at.tm_isdst = -1;
    const std::time_t since = std::mktime(&at);
    const GameFolderHolder holder{1234, "Tallyhoop", since};
    const fs::path dir = "/games/abc1_1312";
    const auto later = since + 3 * 3600;
    const auto nextDay = since + 26 * 3600;
    const auto backwards = [](std::string_view key) {
        return key == "The game folder %1 is being recorded by %2 (process %3) since %4."
                   ? std::string("%4 / %3 / %2 / %1")
                   : std::string("* ") + std::string(key);
    };
    struct Case {
        GameFolderHolder holder;
        std::time_t now;
        std::function<std::string(std::string_view)> translate;
        std::string text;
    } cases[] = {
        {holder,
         later,
         {},
         "The game folder /games/abc1_1312 is being recorded by Tallyhoop (process 1234) since "
         "14:02."},
        {holder,
         nextDay,
         {},
         "The game folder /games/abc1_1312 is being recorded by Tallyhoop (process 1234) since "
         "2026-12-13 14:02."},
        {holder, later, backwards, "14:02 / 1234 / Tallyhoop / /games/abc1_1312"},
        {GameFolderHolder{},
         later,
         {},
         "The game folder /games/abc1_1312 is being recorded by another program."},
        {GameFolderHolder{}, later, backwards,
         "* The game folder /games/abc1_1312 is being recorded by another program."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameFolderLockedText(dir, c.holder, c.translate, c.now), c.text);
}

} // namespace
} // namespace th
