// Kill -9 and power-cut campaign on the game folder: a child process records a long generated
// game, saving after every input and acknowledging each save on a pipe; it is killed at random
// moments or at chosen points of a save. The folder must then read back as exactly the state
// after one completed save, never older than the last acknowledged one.
//
// TALLYHOOP_CRASH_TRIALS sets the number of random kills (scripts/crash-campaign.sh runs many).
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/RecordCodec.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace th {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

constexpr int kInputs = 400;

// A point of a save at which the child kills itself: save number, renames done (0: the journal
// is on disk, no rename yet).
struct KillPoint {
    int save;
    size_t renames;
};

// Records the game into `dir`, writing the number of each completed save to `ack`. Never returns.
[[noreturn]] void RecordUntilKilled(const fs::path& dir, int ack, std::optional<KillPoint> point) {
    auto g = sample::NewGame();
    int save = 0;
    FileSetHooks hooks;
    hooks.afterRename = [&](size_t done) {
        if (point && point->save == save && point->renames == done)
            ::raise(SIGKILL);
    };
    for (; save < kInputs; ++save) {
        sample::Step(*g, save);
        SaveGame(*g, dir, &hooks);
        if (::write(ack, &save, sizeof save) != sizeof save)
            ::_exit(3);
        if (point && save == point->save)
            ::_exit(0); // the point never came in this save
    }
    ::_exit(0);
}

struct Outcome {
    int lastAck = -1; // the last save the child reported complete
    int status = 0;
};

Outcome RunChild(const fs::path& dir, std::optional<KillPoint> point,
                 std::chrono::microseconds killAfter) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        RecordUntilKilled(dir, fds[1], point);
    }
    ::close(fds[1]);
    if (!point) {
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);
    }
    Outcome out;
    int n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n)
        out.lastAck = n;
    ::close(fds[0]);
    ::waitpid(pid, &out.status, 0);
    return out;
}

// The seven files after save `save` (inputs 0..save).
GameFileBytes StateAfter(int save) {
    auto g = sample::NewGame();
    for (int i = 0; i <= save; ++i)
        sample::Step(*g, i);
    return EncodeGame(*g);
}

// Which completed save the folder holds after recovery: -1 for none (no game yet).
int SaveHeldBy(const fs::path& dir, int lastAck) {
    RecoverFileSet(dir);
    if (!fs::exists(dir / "hazai_TST1.dat"))
        return -1;
    for (int save = std::max(lastAck, 0); save <= lastAck + 1; ++save) {
        const GameFileBytes want = StateAfter(save);
        bool same = true;
        const auto names = want.names.All();
        for (size_t i = 0; i < names.size() && same; ++i)
            same = ReadFileBytes(dir / *names[i]) == want.bytes[i];
        if (same)
            return save;
    }
    return -2;
}

// Unflushed data lost in a power cut: before the journal is on disk the pending files may be
// cut short or hold zeros.
void CutPendingFiles(const fs::path& dir, std::mt19937& random) {
    if (fs::exists(dir / std::string(kFileSetJournal)))
        return;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".pending-") == std::string::npos)
            continue;
        const auto size = fs::file_size(e.path());
        if (random() % 2)
            fs::resize_file(e.path(), size / 2);
        else
            WriteFileAtomic(e.path(), std::string(size, '\0'));
    }
}

TEST(CrashHarness, RandomKillsAndPowerCutsLeaveACompletedSave) {
    const char* env = std::getenv("TALLYHOOP_CRASH_TRIALS");
    const int trials = env ? std::atoi(env) : 24;
    std::mt19937 random(19);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        TempDir dir;
        const auto after = std::chrono::microseconds(2000 + random() % 60000);
        const Outcome o = RunChild(dir.path, std::nullopt, after);
        if (trial % 2)
            CutPendingFiles(dir.path, random);
        const int held = SaveHeldBy(dir.path, o.lastAck);
        EXPECT_NE(held, -2) << "the folder matches no completed save near " << o.lastAck;
        EXPECT_TRUE(held >= o.lastAck) << held << " is older than acknowledged " << o.lastAck;
        if (held >= 0) {
            EXPECT_EQ(LoadGameFolder(dir.path, sample::Settings())->EventLog.size(),
                      StateAfter(held).bytes[5].size() / records::kEventRecordSize);
        }
    }
}

TEST(CrashHarness, KillAtEachPointOfASaveRollsForwardOnceTheJournalIsOnDisk) {
    int killed = 0;
    for (size_t renames = 0; renames <= 7; ++renames) {
        SCOPED_TRACE("renames done " + std::to_string(renames));
        TempDir dir;
        const Outcome o = RunChild(dir.path, KillPoint{12, renames}, {});
        // Files whose contents did not change are not renamed, so a late point may not come.
        if (!WIFSIGNALED(o.status)) {
            EXPECT_EQ(o.lastAck, 12);
            continue;
        }
        ++killed;
        EXPECT_EQ(o.lastAck, 11);
        EXPECT_EQ(SaveHeldBy(dir.path, o.lastAck), 12);
    }
    EXPECT_GE(killed, 3);
}

} // namespace
} // namespace th
