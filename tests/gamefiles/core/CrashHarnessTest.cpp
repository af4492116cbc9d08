// Kill -9 and power-cut campaign on the game folder: a child process records a long generated
// game (with a sender taking messages off the queue, deletions and corrections), saving after
// every input and acknowledging each save on a pipe; it is killed at random moments or before
// chosen steps of a save. A power cut is played after the kill by damaging whatever the child had
// not flushed yet. The folder must then read back as exactly the state after one completed save,
// never older than the last acknowledged one.
//
// TALLYHOOP_CRASH_TRIALS sets the number of random kills, TALLYHOOP_CRASH_WINDOW_MS the time after
// which they come at the latest (default 60 ms: the first saves); scripts/crash-campaign.sh runs
// many over whole games.
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/RecordCodec.h"
#include "gamefiles/core/SaveJournal.h"
#include "tests/gamefiles/core/PowerCut.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace th {
namespace {

using test::ScratchDir;
using test::TempDir;
namespace fs = std::filesystem;

constexpr int kInputs = 400;
// A short journal, so that the files are flushed and the journal removed several times a game.
constexpr uint64_t kJournalLimit = 48 * 1024;

// Input number i: the sample game's step, and now and then what else changes earlier records: the
// sender acknowledging all but the newest messages, the last event deleted, an event corrected,
// an early event taken out of the log (everything after it moves).
void Input(TGame& g, int i) {
    sample::Step(g, i);
    if (i % 101 == 9 && i > 100)
        g.DeleteEventFromLog(std::next(g.EventLog.begin(), 3)->EventID);
    if (i % 5 == 4 && g.SendQueue.size() > 2)
        g.SendQueue.RemoveFirst(g.SendQueue.size() - 2);
    if (i % 37 == 36)
        g.Home().DeleteLastEvent();
    if (i % 53 == 52 && g.EventLog.size() > 10) {
        TGameEvent ev = *std::next(g.EventLog.begin(), static_cast<std::ptrdiff_t>(i % 10));
        ev.SubEvent = 1 + i % 8;
        g.ReplaceEvent(ev);
    }
}

// The seven files after save `save` (inputs 0..save).
const GameFileBytes& StateAfter(int save) {
    static std::map<int, GameFileBytes> known;
    auto it = known.find(save);
    if (it == known.end()) {
        auto g = sample::NewGame();
        for (int i = 0; i <= save; ++i)
            Input(*g, i);
        it = known.emplace(save, EncodeGame(*g)).first;
    }
    return it->second;
}

// What the child tells the parent: a completed save, or how much of the journal is on disk.
struct Report {
    int32_t save = -1; // >= 0: this save is complete
    uint64_t journalInode = 0;
    uint64_t journalFlushed = 0;
};

// A step of a save at which the child kills itself.
struct KillPoint {
    int save;
    size_t step;
};

// Records the game into `dir`, reporting on `out`. Never returns.
[[noreturn]] void RecordUntilKilled(const fs::path& dir, int out, std::optional<KillPoint> point) {
    auto send = [&](const Report& r) {
        if (::write(out, &r, sizeof r) != sizeof r)
            ::_exit(3);
    };
    const fs::path journal = dir / std::string(kFileSetJournal);
    auto g = sample::NewGame();
    int save = 0;
    size_t step = 0;
    std::optional<Report> flushing; // the journal's flush under way
    auto flushed = [&] {
        if (flushing)
            send(*flushing);
        flushing.reset();
    };
    FileSetHooks hooks;
    hooks.journalLimit = kJournalLimit;
    hooks.before = [&](FileSetStep kind, std::string_view name) {
        flushed(); // a step after a flush: the flush is done
        if (point && point->save == save && point->step == step)
            ::raise(SIGKILL);
        ++step;
        if (kind == FileSetStep::Flush && name == kFileSetJournal) {
            struct stat st {};
            ::stat(journal.c_str(), &st);
            flushing = Report{-1, st.st_ino, static_cast<uint64_t>(st.st_size)};
        }
    };
    for (; save < kInputs; ++save) {
        step = 0;
        Input(*g, save);
        SaveGame(*g, dir, &hooks);
        flushed();
        send(Report{save, 0, 0});
        if (point && save == point->save)
            ::_exit(0); // the step never came in this save
    }
    ::_exit(0);
}

struct Outcome {
    int lastAck = -1; // the last save the child reported complete
    Report journal;   // the journal as last reported flushed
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
    Report r;
    while (::read(fds[0], &r, sizeof r) == sizeof r) {
        if (r.save >= 0)
            out.lastAck = r.save;
        else
            out.journal = r;
    }
    ::close(fds[0]);
    ::waitpid(pid, &out.status, 0);
    return out;
}

void Scribble(const fs::path& file, uint64_t offset, size_t length, std::mt19937& random) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    for (size_t i = 0; i < length; ++i)
        f.put(static_cast<char>(random() % 3 == 0 ? 0 : random()));
}

// A power cut right after the kill: what the child wrote without flushing may be lost. That is
// the changes in place since the journal was started (ranges hold garbage, appended tails are cut
// anywhere), the part of the journal past its last completed flush, and temporaries not yet named
// by a flushed journal record.
void CutPower(const fs::path& dir, const Outcome& o, std::mt19937& random) {
    const fs::path journalPath = dir / std::string(kFileSetJournal);
    std::vector<journal::Record> records;
    std::set<std::string> durableTemporaries;
    if (fs::exists(journalPath)) {
        std::string bytes = ReadFileBytes(journalPath);
        struct stat st {};
        ::stat(journalPath.c_str(), &st);
        const uint64_t durable = st.st_ino == o.journal.journalInode
                                     ? std::min<uint64_t>(o.journal.journalFlushed, bytes.size())
                                     : 0;
        records = journal::ParseJournal(std::string_view(bytes).substr(0, durable));
        // Unflushed journal bytes: cut short or zeros.
        if (bytes.size() > durable) {
            if (random() % 2)
                bytes.resize(durable + random() % (bytes.size() - durable + 1));
            else
                std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(durable), bytes.end(), '\0');
            std::ofstream(journalPath, std::ios::binary | std::ios::trunc) << bytes;
        }
    }
    // Per file, the writes after its last replacement (whose temporary was flushed).
    std::map<std::string, std::vector<const journal::WriteInPlace*>> writes;
    for (const auto& r : records) {
        for (const auto& p : r.replaces) {
            writes.erase(p.file);
            durableTemporaries.insert(p.temporary);
        }
        for (const auto& w : r.writes)
            writes[w.file].push_back(&w);
    }
    for (const auto& [file, list] : writes) {
        const fs::path path = dir / file;
        if (!fs::exists(path))
            continue;
        for (const auto* w : list)
            for (const auto& range : w->ranges)
                if (random() % 2)
                    Scribble(path, range.offset, range.bytes.size(), random);
        const uint64_t base = list.front()->lengthBefore;
        const uint64_t now = fs::file_size(path);
        if (now > base && random() % 2)
            fs::resize_file(path, base + random() % (now - base + 1));
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(journal::kPendingMark) == std::string::npos || durableTemporaries.count(name))
            continue;
        const auto size = fs::file_size(e.path());
        if (random() % 2)
            fs::resize_file(e.path(), size / 2);
        else
            WriteFileAtomic(e.path(), std::string(size, '\0'));
    }
}

// Which completed save the folder holds after recovery: -1 for none (no game yet), -2 for none
// that matches.
int SaveHeldBy(const fs::path& dir, int lastAck) {
    RecoverFileSet(dir);
    if (!fs::exists(dir / "hazai_TST1.dat"))
        return -1;
    for (int save = std::max(lastAck, 0); save <= lastAck + 1; ++save) {
        const GameFileBytes& want = StateAfter(save);
        bool same = true;
        const auto names = want.names.All();
        for (size_t i = 0; i < names.size() && same; ++i)
            same = fs::exists(dir / *names[i]) &&
                   ReadFileBytes(dir / *names[i]) == want.bytes[i].Flat();
        if (same)
            return save;
    }
    return -2;
}

void ExpectCompletedSave(const fs::path& dir, const Outcome& o) {
    const int held = SaveHeldBy(dir, o.lastAck);
    EXPECT_NE(held, -2) << "the folder matches no completed save near " << o.lastAck;
    EXPECT_TRUE(held >= o.lastAck) << held << " is older than acknowledged " << o.lastAck;
    if (held >= 0) {
        EXPECT_EQ(LoadGameFolder(dir, sample::Settings())->EventLog.size(),
                  StateAfter(held).bytes[5].size() / records::kEventRecordSize);
    }
}

TEST(CrashHarness, RandomKillsAndPowerCutsLeaveACompletedSave) {
    const char* env = std::getenv("TALLYHOOP_CRASH_TRIALS");
    const int trials = env ? std::atoi(env) : 24;
    const char* window = std::getenv("TALLYHOOP_CRASH_WINDOW_MS");
    const uint32_t windowUs = 1000 * static_cast<uint32_t>(window ? std::atoi(window) : 60);
    std::mt19937 random(19);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        TempDir dir;
        const auto after = std::chrono::microseconds(2000 + random() % windowUs);
        const Outcome o = RunChild(dir.path, std::nullopt, after);
        if (trial % 2)
            CutPower(dir.path, o, random);
        ExpectCompletedSave(dir.path, o);
    }
}

// The steps of every save of the game, from a run without kills.
std::vector<std::vector<std::pair<FileSetStep, std::string>>> StepsOfEverySave() {
    ScratchDir dir;
    std::vector<std::vector<std::pair<FileSetStep, std::string>>> saves;
    FileSetHooks hooks;
    hooks.journalLimit = kJournalLimit;
    hooks.before = [&](FileSetStep s, std::string_view name) {
        saves.back().emplace_back(s, std::string(name));
    };
    auto g = sample::NewGame();
    for (int save = 0; save < kInputs; ++save) {
        saves.emplace_back();
        Input(*g, save);
        SaveGame(*g, dir.path, &hooks);
    }
    return saves;
}

TEST(CrashHarness, KillBeforeEachStepOfEveryKindOfSave) {
    const auto saves = StepsOfEverySave();
    // The first save of each kind: files made whole, records appended only, a file replaced in
    // the middle of a journal, a file cut shorter, the journal removed once everything is flushed.
    auto has = [&](int save, FileSetStep kind) {
        for (const auto& s : saves[static_cast<size_t>(save)])
            if (s.first == kind)
                return true;
        return false;
    };
    std::map<std::string, int> chosen;
    for (int save = 0; save < kInputs; ++save) {
        const bool renames = has(save, FileSetStep::Rename);
        const char* kind = save == 0                                  ? "first"
                           : has(save, FileSetStep::Remove)           ? "settle"
                           : renames                                  ? "replace"
                           : has(save, FileSetStep::Truncate)         ? "truncate"
                           : saves[static_cast<size_t>(save)].empty() ? "nothing"
                                                                      : "in place";
        chosen.emplace(kind, save);
    }
    for (const char* kind : {"first", "settle", "replace", "truncate", "in place"})
        ASSERT_EQ(chosen.count(kind), 1u) << "no save of the kind " << kind;

    std::mt19937 random(5);
    for (const auto& [kind, save] : chosen) {
        const size_t steps = saves[static_cast<size_t>(save)].size();
        for (size_t step = 0; step < steps; ++step) {
            // A power cut after every other kill.
            const bool cut = step % 2 == 1;
            {
                SCOPED_TRACE(std::string(kind) + " save " + std::to_string(save) + ", step " +
                             std::to_string(step) + (cut ? ", power cut" : ""));
                ScratchDir dir;
                const Outcome o = RunChild(dir.path, KillPoint{save, step}, {});
                ASSERT_TRUE(WIFSIGNALED(o.status));
                EXPECT_EQ(o.lastAck, save - 1);
                if (cut)
                    CutPower(dir.path, o, random);
                ExpectCompletedSave(dir.path, o);
            }
        }
    }
}

} // namespace
} // namespace th
