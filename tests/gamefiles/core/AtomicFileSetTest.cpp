#include "gamefiles/core/AtomicFileSet.h"

#include "common/SaveFile.h"
#include "gamefiles/core/SaveJournal.h"
#include "tests/gamefiles/core/PowerCut.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/stat.h>

namespace th {
namespace {

using test::ScratchDir;
using test::TempDir;

namespace fs = std::filesystem;

struct SimulatedCrash {};

const std::vector<std::string> kNames = {"a.dat", "b.dat", "c.dat", "d.dat"};
using Contents = std::vector<std::string>;

std::vector<FileSetEntry> Set(const Contents& contents) {
    std::vector<FileSetEntry> set;
    for (size_t i = 0; i < kNames.size(); ++i)
        set.push_back({kNames[i], contents[i]});
    return set;
}

// The four files; a missing one reads as nullopt.
using Folder = std::vector<std::optional<std::string>>;
Folder Read(const fs::path& dir) {
    Folder out;
    for (const auto& n : kNames)
        out.push_back(fs::exists(dir / n) ? std::optional(ReadFileBytes(dir / n)) : std::nullopt);
    return out;
}
Folder Holding(const Contents& c) {
    return {c.begin(), c.end()};
}

// Sizes and checksums, short enough for a failure message.
std::string Describe(const Folder& f) {
    std::string out;
    for (const auto& c : f)
        out += c ? std::to_string(c->size()) + "/" +
                       std::to_string(journal::ContentHash(std::string_view(*c)) % 10000) + " "
                 : "missing ";
    return out;
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}
const std::set<std::string> kSettled(kNames.begin(), kNames.end());

ino_t Inode(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string Pattern(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(seed + i * 7 % 251);
    return s;
}

// Commits of every kind in a row: files made whole, records appended, bytes changed in place, a
// file shrunk, a file replaced whole in the middle of a journal and changed in place after it,
// and at last a commit that flushes everything and removes the journal.
std::vector<Contents> Commits() {
    std::vector<Contents> c;
    c.push_back({Pattern(3000, 'a'), Pattern(5000, 'b'), Pattern(2000, 'c'), ""});
    Contents next = c.back();
    next[0] += Pattern(604, 'A');
    next[1].replace(100, 10, "0123456789");
    next[1].replace(4000, 3, "xyz");
    next[3] = "x";
    c.push_back(next);
    next[0] += Pattern(604, 'B');
    next[1] = Pattern(70000, 'B'); // too much to write in place
    next[2].resize(1500);
    c.push_back(next);
    next[0] += Pattern(1208, 'C');
    next[1].replace(69000, 4, "tail");
    next[2] += "ten more b";
    c.push_back(next);
    next[0] += Pattern(604, 'D');
    next[3] = "y";
    c.push_back(next);
    return c;
}
constexpr size_t kSettling = 4; // the commit run with a tiny journal limit

struct StepSeen {
    FileSetStep step;
    std::string name;
};

// Runs the commits before `target`, then `target` with `stop` called before each of its steps.
// Every flush is noted in `durable`.
void RunUpTo(const fs::path& dir, size_t target, test::DurableContents& durable,
             const std::function<void(const StepSeen&)>& stop) {
    const auto commits = Commits();
    bool inTarget = false;
    FileSetHooks hooks;
    hooks.before = [&](FileSetStep step, std::string_view name) {
        if (inTarget)
            stop({step, std::string(name)});
        if (step == FileSetStep::Flush)
            durable.BeforeFlush(dir, name);
    };
    for (size_t i = 0; i <= target; ++i) {
        inTarget = i == target;
        hooks.journalLimit = i == kSettling ? 1 : 0;
        WriteFileSet(dir, Set(commits[i]), &hooks);
    }
}

// The process dies at the start of its next commit: what it knew of the folder is gone.
void DieAtNextCommit(const fs::path& dir) {
    FileSetHooks hooks;
    hooks.before = [](FileSetStep, std::string_view) { throw SimulatedCrash{}; };
    EXPECT_THROW(WriteFileSet(dir, {{"another.dat", "x"}}, &hooks), SimulatedCrash);
}

TEST(AtomicFileSet, ReplacesEveryFileAndSettlesToTheFilesAlone) {
    TempDir dir;
    const Contents old = {"old a", "old b", std::string(), "old d"};
    const Contents next = {"new a", std::string("new\0b", 5), "new c", ""};
    WriteFileSet(dir.path, Set(old));
    WriteFileSet(dir.path, Set(next));
    EXPECT_EQ(Read(dir.path), Holding(next));
    EXPECT_FALSE(RecoverFileSet(dir.path)); // nothing was left to do again
    EXPECT_EQ(Names(dir.path), kSettled);
    EXPECT_EQ(Read(dir.path), Holding(next));
}

TEST(AtomicFileSet, SmallChangesAreWrittenInPlaceLargeOnesReplaceTheFile) {
    TempDir dir;
    const auto commits = Commits();
    WriteFileSet(dir.path, Set(commits[1]));
    std::map<std::string, ino_t> before;
    for (const auto& n : kNames)
        before[n] = Inode(dir.path / n);
    std::vector<StepSeen> steps;
    FileSetHooks hooks;
    hooks.before = [&](FileSetStep s, std::string_view name) {
        steps.push_back({s, std::string(name)});
    };
    WriteFileSet(dir.path, Set(commits[2]), &hooks);
    EXPECT_EQ(Read(dir.path), Holding(commits[2]));
    // Appended a, shrunk c and unchanged d stay the same files; b is new.
    EXPECT_EQ(Inode(dir.path / "a.dat"), before["a.dat"]);
    EXPECT_NE(Inode(dir.path / "b.dat"), before["b.dat"]);
    EXPECT_EQ(Inode(dir.path / "c.dat"), before["c.dat"]);
    EXPECT_EQ(Inode(dir.path / "d.dat"), before["d.dat"]);
    // The journal is flushed with b's temporary and the folder; a and c wait for a later flush.
    std::vector<std::string> flushed, renamed, truncated;
    for (const auto& s : steps) {
        if (s.step == FileSetStep::Flush)
            flushed.push_back(s.name);
        if (s.step == FileSetStep::Rename)
            renamed.push_back(s.name);
        if (s.step == FileSetStep::Truncate)
            truncated.push_back(s.name);
    }
    ASSERT_EQ(flushed.size(), 3u);
    EXPECT_EQ(flushed[0], kFileSetJournal);
    EXPECT_EQ(flushed[1].rfind("b.dat.pending-", 0), 0u) << flushed[1];
    EXPECT_EQ(flushed[2], ".");
    EXPECT_EQ(renamed, std::vector<std::string>{"b.dat"});
    EXPECT_EQ(truncated, std::vector<std::string>{"c.dat"});

    // The same contents again write nothing at all.
    steps.clear();
    WriteFileSet(dir.path, Set(commits[2]), &hooks);
    EXPECT_TRUE(steps.empty());
}

TEST(AtomicFileSet, UnchangedFilesStayButAFileChangedByOthersIsWrittenAgain) {
    TempDir dir;
    Contents c = {"old a", "old b", "", "old d"};
    WriteFileSet(dir.path, Set(c));
    const ino_t d = Inode(dir.path / "d.dat");
    c[0] = "changed a";
    WriteFileSet(dir.path, Set(c));
    EXPECT_EQ(Inode(dir.path / "d.dat"), d); // left alone
    EXPECT_EQ(Read(dir.path), Holding(c));

    // Another writer replaces one file and changes another in place, keeping its length.
    WriteFileAtomic(dir.path / "d.dat", "someone else");
    ::usleep(10000); // a later modification time
    { std::ofstream(dir.path / "a.dat", std::ios::binary | std::ios::in) << "CH"; }
    WriteFileSet(dir.path, Set(c));
    EXPECT_EQ(Read(dir.path), Holding(c));
}

// A crash before any step of any kind of commit, with and without losing what was not flushed,
// leaves the folder (once recovered) with the files of the commit before or of this one: this one
// for certain once its journal record is written (a crash of the program) or flushed (a power
// cut). A failure at any step leaves a folder the next commit writes in full.
TEST(AtomicFileSet, CrashOrFailureAtEveryStepLeavesTheOldOrTheNewFiles) {
    const auto commits = Commits();
    std::mt19937 random(7);
    for (size_t target = 0; target < commits.size(); ++target) {
        std::vector<StepSeen> steps;
        {
            ScratchDir dry;
            test::DurableContents durable;
            RunUpTo(dry.path, target, durable, [&](const StepSeen& s) { steps.push_back(s); });
        }
        // The journal record is written at `written`; the flushes from `flushed` on make it
        // count, the last of them at `committed`.
        size_t written = steps.size(), flushed = steps.size();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].name == kFileSetJournal && steps[i].step == FileSetStep::Write)
                written = std::min(written, i);
            if (steps[i].name == kFileSetJournal && steps[i].step == FileSetStep::Flush)
                flushed = std::min(flushed, i);
        }
        ASSERT_LT(flushed, steps.size());
        size_t committed = flushed;
        while (committed + 1 < steps.size() && steps[committed + 1].step == FileSetStep::Flush)
            ++committed;
        const Folder before = target == 0 ? Folder(kNames.size()) : Holding(commits[target - 1]);
        const Folder after = Holding(commits[target]);

        for (size_t stopAt = 0; stopAt <= steps.size(); ++stopAt) {
            for (int variant = 0; variant < 3; ++variant) { // crash, power cut, failure
                SCOPED_TRACE("commit " + std::to_string(target) + ", before step " +
                             std::to_string(stopAt) + " of " + std::to_string(steps.size()) +
                             ", variant " + std::to_string(variant));
                ScratchDir dir;
                test::DurableContents durable;
                size_t seen = 0;
                bool stopped = false;
                try {
                    RunUpTo(dir.path, target, durable, [&](const StepSeen& s) {
                        if (seen++ != stopAt)
                            return;
                        if (variant == 2)
                            throw FileError(dir.path / s.name, "simulated failure");
                        throw SimulatedCrash{};
                    });
                } catch (const SimulatedCrash&) {
                    stopped = true;
                } catch (const FileError&) {
                    stopped = true;
                }
                EXPECT_EQ(stopped, stopAt < steps.size());
                if (!stopped)
                    DieAtNextCommit(dir.path);
                if (variant == 1)
                    durable.Cut(dir.path, random);
                if (variant == 2) {
                    // The next commit after a failure starts from the disk and writes it all.
                    WriteFileSet(dir.path, Set(commits[target]));
                    EXPECT_EQ(Read(dir.path), after);
                }
                RecoverFileSet(dir.path);
                for (const auto& name : Names(dir.path))
                    EXPECT_EQ(kSettled.count(name), 1u) << name << " stayed";
                const Folder held = Read(dir.path);
                EXPECT_TRUE(held == before || held == after)
                    << "a mixture of two commits: " << Describe(held) << "; before "
                    << Describe(before) << "; after " << Describe(after);
                const size_t sure = variant == 1 ? committed : written;
                if (variant != 2 && stopAt > sure) {
                    EXPECT_TRUE(held == after)
                        << "a commit whose journal record was complete is lost: " << Describe(held);
                }
                if (variant != 2 && stopAt <= written) {
                    EXPECT_TRUE(held == before)
                        << "a commit with no journal record shows: " << Describe(held);
                }
            }
        }
    }
}

TEST(AtomicFileSet, TornJournalKeepsTheOldFiles) {
    TempDir dir;
    const auto commits = Commits();
    WriteFileSet(dir.path, Set(commits[0]));
    RecoverFileSet(dir.path);
    // A record cut short, as a crash while it was written leaves it.
    journal::Record r;
    r.writes.push_back({"a.dat", 3000, 3004, {{3000, "more"}}});
    const std::string record = journal::EncodeRecord(r);
    WriteFileAtomic(dir.path / std::string(kFileSetJournal), record.substr(0, record.size() - 3));
    WriteFileAtomic(dir.path / "b.dat.pending-0123456789abcdef", "half");
    EXPECT_FALSE(RecoverFileSet(dir.path));
    EXPECT_EQ(Read(dir.path), Holding(commits[0]));
    EXPECT_EQ(Names(dir.path), kSettled);
    // The whole record is carried out.
    WriteFileAtomic(dir.path / std::string(kFileSetJournal), record);
    EXPECT_TRUE(RecoverFileSet(dir.path));
    EXPECT_EQ(ReadFileBytes(dir.path / "a.dat"), commits[0][0] + "more");
}

// Hand-built records (the layout in SaveJournal.h) that a reader must not carry out.
std::string U(uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
std::string Name(const std::string& n) {
    return U(n.size(), 2) + n;
}
std::string Framed(const std::string& body) {
    const std::string head = "THJ1" + U(5, 8) + U(body.size(), 4) + body;
    return head + U(journal::ContentHash(std::string_view(head)), 8);
}

TEST(AtomicFileSet, JournalNamingForeignFilesIsIgnored) {
    TempDir dir;
    WriteFileSet(dir.path, Set(Commits()[0]));
    RecoverFileSet(dir.path);
    WriteFileAtomic(dir.path / "evil", "x");
    const std::vector<std::string> bodies = {
        // A rename that would move a file out of its place.
        U(1, 4) + U(1, 1) + Name("../a.dat") + Name("evil") + U(1, 8) + U(0, 8),
        // A rename of a file that is not its own temporary.
        U(1, 4) + U(1, 1) + Name("a.dat") + Name("evil") + U(1, 8) + U(0, 8),
        // A write outside the folder.
        U(1, 4) + U(2, 1) + Name("/etc/passwd") + U(0, 8) + U(1, 8) + U(1, 4) + U(0, 8) + U(1, 4) +
            "x",
        // A range past the length it sets.
        U(1, 4) + U(2, 1) + Name("a.dat") + U(3000, 8) + U(3000, 8) + U(1, 4) + U(3000, 8) +
            U(1, 4) + "x",
    };
    // The hand-built frame is read as a journal at all: the same frame with a sound body is.
    WriteFileAtomic(dir.path / std::string(kFileSetJournal),
                    Framed(U(1, 4) + U(2, 1) + Name("d.dat") + U(0, 8) + U(2, 8) + U(1, 4) +
                           U(0, 8) + U(2, 4) + "ok"));
    EXPECT_TRUE(RecoverFileSet(dir.path));
    EXPECT_EQ(ReadFileBytes(dir.path / "d.dat"), "ok");
    for (const auto& body : bodies) {
        WriteFileAtomic(dir.path / std::string(kFileSetJournal), Framed(body));
        EXPECT_FALSE(RecoverFileSet(dir.path));
        EXPECT_TRUE(fs::exists(dir.path / "evil"));
        EXPECT_EQ(ReadFileBytes(dir.path / "a.dat"), Commits()[0][0]);
        EXPECT_FALSE(fs::exists(dir.path / std::string(kFileSetJournal)));
    }
}

TEST(AtomicFileSet, JournalThatComesBackAfterLaterCommitsChangesNothing) {
    TempDir dir;
    const auto commits = Commits();
    std::string journal;
    FileSetHooks hooks;
    hooks.before = [&](FileSetStep step, std::string_view name) {
        if (step == FileSetStep::Flush && name == kFileSetJournal)
            journal = ReadFileBytes(dir.path / std::string(kFileSetJournal));
    };
    WriteFileSet(dir.path, Set(commits[0]));
    WriteFileSet(dir.path, Set(commits[1]), &hooks);
    RecoverFileSet(dir.path);
    WriteFileSet(dir.path, Set(commits[3]));
    RecoverFileSet(dir.path);
    WriteFileAtomic(dir.path / std::string(kFileSetJournal), journal);
    EXPECT_FALSE(RecoverFileSet(dir.path));
    EXPECT_EQ(Read(dir.path), Holding(commits[3]));
    EXPECT_EQ(Names(dir.path), kSettled);
}

TEST(AtomicFileSet, FailuresNameTheFileAndKeepTheOldSet) {
    TempDir dir;
    const auto commits = Commits();
    try {
        WriteFileSet(dir.path / "missing", Set(commits[0]));
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("a.dat"), std::string::npos) << e.what();
    }

    WriteFileSet(dir.path, Set(commits[0]));
    auto set = Set(commits[1]);
    set[2].name = "no-such-sub/c.dat"; // cannot be created, after the others were planned
    try {
        WriteFileSet(dir.path, set);
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("c.dat"), std::string::npos) << e.what();
    }
    RecoverFileSet(dir.path);
    EXPECT_EQ(Read(dir.path), Holding(commits[0]));
    EXPECT_EQ(Names(dir.path), kSettled);
}

} // namespace
} // namespace th
