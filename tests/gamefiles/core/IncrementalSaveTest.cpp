// A game saved after every change, writing only what changed, must leave the very files a full
// rewrite of the same game gives: after each kind of change the folder is compared byte for
// byte with a fresh folder written whole. The same runs through the save writer, whose saves
// fold into one another.
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameSaveWriter.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace th {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The files of a folder, as they are after the save (the journal of saves not yet flushed aside).
std::map<std::string, std::string> GameFiles(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != kFileSetJournal)
            out[e.path().filename().string()] = ReadFileBytes(e.path());
    return out;
}

// The names of the files that differ or that only one side holds ("" when the folders match).
std::string Differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            out += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            out += name + " ";
    return out;
}

// The folder a full rewrite of the game gives.
std::map<std::string, std::string> Rewritten(TGame& g) {
    TempDir fresh;
    WriteGameFiles(EncodeGame(g), fresh.path);
    RecoverFileSet(fresh.path);
    return GameFiles(fresh.path);
}

ino_t Inode(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct Change {
    const char* what;
    std::function<void(TGame&)> make;
};

int32_t IdAt(const TEventList& list, size_t index) {
    return std::next(list.begin(), static_cast<std::ptrdiff_t>(index))->EventID;
}

const std::vector<Change> kChanges = {
    {"events added",
     [](TGame& g) {
         for (int i = 40; i < 52; ++i)
             sample::Step(g, i);
     }},
    {"a foul and its type",
     [](TGame& g) {
         g.Home().SelectJersey(5);
         g.Home().Input(evPersonalFoul, 0);
         g.Home().SetPendingFoulType(3);
     }},
    {"the last event deleted", [](TGame& g) { g.Away().DeleteLastEvent(); }},
    {"an early event deleted", [](TGame& g) { g.DeleteEventFromLog(IdAt(g.EventLog, 2)); }},
    {"an earlier event corrected",
     [](TGame& g) {
         TGameEvent ev = *std::next(g.EventLog.begin(), 7);
         ev.SubEvent = 4;
         ev.Caption += " (corrected)";
         g.ReplaceEvent(ev);
     }},
    {"the sender took three messages", [](TGame& g) { g.SendQueue.RemoveFirst(3); }},
    {"the sender took every message", [](TGame& g) { g.SendQueue.Clear(); }},
    {"a substitution", [](TGame& g) { sample::Step(g, 11); }},
    {"a time-out",
     [](TGame& g) { g.Away().ProcessEvent(2, evTimeout, "", "", "", 0, 0, g.CurrentPeriod); }},
    {"a time-out taken back", [](TGame& g) { g.Away().RemoveTimeout(g.CurrentPeriod); }},
    {"game information edited",
     [](TGame& g) {
         g.HomeCoach = "Another Coach";
         g.Crowd += 10;
         g.Stadium = std::string(300, 'S'); // cut to its field
     }},
    {"a player added to the bench",
     [](TGame& g) {
         TPlayer p;
         p.JatekosID = 199;
         p.CsapatID = 1;
         p.WebID = "HOMEP9";
         p.JatekosNev = "Late Arrival";
         p.JatekosMezSzam = 5; // sorts among the others
         g.Home().AddBenchPlayer(p);
     }},
    {"a period ended",
     [](TGame& g) {
         for (int i = 0; i < 50 && g.CurrentPeriod < 2; ++i)
             g.Home().ProcessEvent(1, evClockTick, "", "", "", 0, 0, 1);
         g.Home().ProcessEvent(1, evPeriodEnd, "", "", "", 0, 0, 0);
     }},
    {"nothing at all", [](TGame&) {}},
};

TEST(IncrementalSave, EveryKindOfChangeLeavesWhatAFullRewriteGives) {
    TempDir dir, viaWriter;
    auto g = sample::GameWithEvents(40);
    SaveGame(*g, dir.path);
    GameSaveWriter writer(viaWriter.path, nullptr);
    writer.Save(*g);
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.what);
        const ino_t events = Inode(dir.path / "events_TST1.dat");
        change.make(*g);
        SaveGame(*g, dir.path);
        writer.Save(*g, true); // held: the next save folds into it
        const auto expected = Rewritten(*g);
        EXPECT_EQ(Differences(GameFiles(dir.path), expected), "");
        if (std::string(change.what) == "events added") { // appended where the file lies
            EXPECT_EQ(Inode(dir.path / "events_TST1.dat"), events);
        }
        writer.Save(*g);
        ASSERT_EQ(writer.Flush(), std::nullopt);
        EXPECT_EQ(Differences(GameFiles(viaWriter.path), expected), "");
    }
}

TEST(IncrementalSave, LoadedGameGoesOnInTheSameFolder) {
    TempDir dir;
    auto g = sample::GameWithEvents(60);
    SaveGame(*g, dir.path);
    for (ResendMode resend : {ResendMode::Missing, ResendMode::All, ResendMode::Nothing}) {
        auto loaded = LoadGameFolder(dir.path, sample::Settings(), {resend, std::nullopt});
        for (int i = 60; i < 66; ++i)
            sample::Step(*loaded, i);
        SaveGame(*loaded, dir.path);
        EXPECT_EQ(Differences(GameFiles(dir.path), Rewritten(*loaded)), "");
        sample::Step(*loaded, 66);
        SaveGame(*loaded, dir.path);
        EXPECT_EQ(Differences(GameFiles(dir.path), Rewritten(*loaded)), "");
    }
    // Another game into the same folder: nothing of the first stays.
    auto other = sample::GameWithEvents(20);
    other->HomeCoach = "Someone Else";
    SaveGame(*other, dir.path);
    EXPECT_EQ(Differences(GameFiles(dir.path), Rewritten(*other)), "");
}

} // namespace
} // namespace th
