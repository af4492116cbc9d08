/*
 * Tests saving a game into its folder of seven record files and reading it back: the byte layout
 * of each file, a field-by-field round trip, the resend choices, telling the two event-record
 * formats apart, errors that name the bad file, refusing games the reader would refuse, and
 * recovery after a crash or a failed save. Small helpers read little-endian integers and
 * length-prefixed text straight from the saved bytes. Each test works in its own temporary folder;
 * the damage tests keep a copy of a good save and restore it before every case, so no case sees
 * another's changes. Step hooks passed to SaveGame let tests count a save's steps or throw before
 * any one of them.
 */
#include "gamefiles/core/GameFolder.h"

#include "common/SaveFile.h"
#include "console/HeadlessConsole.h"
#include "gamefiles/core/RecordCodec.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>

namespace th {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

// Reads a little-endian int32 at `off`: byte k is shifted left by 8*k, so bytes 01 00 00 00 give 1
// and FF FF FF FF give -1 after the final cast. The caller must keep off+4 within `bytes`.
int32_t I32At(const std::string& bytes, size_t off) {
    uint32_t u = 0;
    // Each char goes through uint8_t first; a signed char 0xFF would otherwise widen to all ones
    // and spoil the higher bytes.
    for (int k = 0; k < 4; ++k)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[off + k])) << (8 * k);
    return static_cast<int32_t>(u);
}

// Length-prefixed text: the byte at `off` is the length and the text follows, so "\x03abc" gives
// "abc"; substr clips a length that runs past the end.
std::string TextAt(const std::string& bytes, size_t off) {
    return bytes.substr(off + 1, static_cast<uint8_t>(bytes[off]));
}

std::string Read(const fs::path& dir, const std::string& name) {
    return ReadFileBytes(dir / name);
}

// Everything of a player but the on-bench flag, which only the files use.
TPlayer Listed(TPlayer p) {
    p.OnBench = 0;
    return p;
}

// Court and bench are compared position by position, keys included, so a reordering fails; a
// failed size ASSERT returns from this helper only, and the calling test goes on.
void ExpectSameTeam(const TTeam& a, const TTeam& b) {
    EXPECT_EQ(a.Record, b.Record);
    EXPECT_EQ(a.TeamPlayer, b.TeamPlayer);
    EXPECT_EQ(a.Timeouts, b.Timeouts);
    ASSERT_EQ(a.Court.size(), b.Court.size());
    ASSERT_EQ(a.Bench.size(), b.Bench.size());
    for (size_t i = 0; i < a.Court.size(); ++i) {
        EXPECT_EQ(a.Court.Key(i), b.Court.Key(i));
        EXPECT_EQ(Listed(a.Court[i]), Listed(b.Court[i]));
    }
    for (size_t i = 0; i < a.Bench.size(); ++i) {
        EXPECT_EQ(a.Bench.Key(i), b.Bench.Key(i));
        EXPECT_EQ(Listed(a.Bench[i]), Listed(b.Bench[i]));
    }
}

// Lists are compared through ToVector, so order and every element count. EventCounter, Started,
// Online and the histories are not compared here; the tests check them separately.
void ExpectSameGame(const TGame& a, const TGame& b) {
    EXPECT_EQ(a.GameCode, b.GameCode);
    EXPECT_EQ(a.Crowd, b.Crowd);
    EXPECT_EQ(a.Referee1, b.Referee1);
    EXPECT_EQ(a.Referee2, b.Referee2);
    EXPECT_EQ(a.Referee3, b.Referee3);
    EXPECT_EQ(a.HomeCoach, b.HomeCoach);
    EXPECT_EQ(a.AwayCoach, b.AwayCoach);
    EXPECT_EQ(a.Stadium, b.Stadium);
    EXPECT_EQ(a.Date, b.Date);
    EXPECT_EQ(a.Time, b.Time);
    EXPECT_EQ(a.Income, b.Income);
    EXPECT_EQ(a.ElapsedUnits, b.ElapsedUnits);
    EXPECT_EQ(a.CurrentPeriod, b.CurrentPeriod);
    EXPECT_EQ(a.PeriodsEnded, b.PeriodsEnded);
    EXPECT_EQ(a.ClockText, b.ClockText);
    EXPECT_EQ(a.Score(), b.Score());
    EXPECT_EQ(a.EventLog.ToVector(), b.EventLog.ToVector());
    EXPECT_EQ(a.SendQueue.ToVector(), b.SendQueue.ToVector());
    ExpectSameTeam(a.Home(), b.Home());
    ExpectSameTeam(a.Away(), b.Away());
}

TEST(GameFolder, SavesSevenFilesInTheirRecordOrder) {
    TempDir dir;
    auto g = sample::GameWithEvents(40);
    // Adds a home time-out so the home time-out file has at least one record, which the checks at
    // the end of the file rely on.
    g->Home().ProcessEvent(1, evTimeout, "", "", "", 0, 0, g->CurrentPeriod);
    SaveGame(*g, dir.path);

    const std::string general = Read(dir.path, "general_TST1.dat");
    ASSERT_EQ(general.size(), 3700u);
    EXPECT_EQ(I32At(general, 0), 850);
    EXPECT_EQ(TextAt(general, 4), "Ref \xC1"
                                  "d\xE1m"); // Windows-1250
    EXPECT_EQ(TextAt(general, 1540), "2026.12.13");
    EXPECT_EQ(TextAt(general, 1572 + 21), "Kiss & Co");
    EXPECT_EQ(TextAt(general, 2628 + 21), "Vend\xE9g SE");
    EXPECT_EQ(I32At(general, 1572 + 952), g->Score().Home);
    EXPECT_EQ(I32At(general, 2628 + 952), g->Score().Away);
    EXPECT_EQ(I32At(general, 3684), g->ElapsedUnits);
    EXPECT_EQ(I32At(general, 3688), g->CurrentPeriod);
    EXPECT_EQ(I32At(general, 3696), 12000);

    // Team-player record, then the five on court (flag 0), then the bench (flag 1).
    const std::string home = Read(dir.path, "hazai_TST1.dat");
    // Nine 1084-byte records: the team-player record, then the eight players the loop below reads,
    // the first five from the court and the last three from the bench.
    ASSERT_EQ(home.size(), 1084u * 9);
    EXPECT_EQ(TextAt(home, 36), g->Home().TeamPlayer.WebID);
    for (size_t i = 0; i < 8; ++i) {
        const std::string rec = home.substr(1084 * (i + 1), 1084);
        const TPlayer& p = i < 5 ? g->Home().Court[i] : g->Home().Bench[i - 5];
        EXPECT_EQ(I32At(rec, 32), p.JatekosID) << i;
        EXPECT_EQ(rec[301], i < 5 ? 0 : 1) << i;
        EXPECT_EQ(I32At(rec, 212), p.Points) << i;
    }
    EXPECT_EQ(Read(dir.path, "vendeg_TST1.dat").size(), 1084u * 9);

    const std::string timeouts = Read(dir.path, "home_timeouts_TST1.dat");
    const size_t n = g->Home().Timeouts.size();
    ASSERT_GE(n, 1u);
    ASSERT_EQ(timeouts.size(), 56u * n);
    // The last 56-byte record starts at 56*(n-1) and belongs to the time-out added above, so it
    // carries the current period and game time.
    EXPECT_EQ(I32At(timeouts, 56 * (n - 1)), g->CurrentPeriod);
    EXPECT_EQ(TextAt(timeouts, 56 * (n - 1) + 4), g->GameTimeText());
    // No time-out yet: an empty file, not a missing one.
    EXPECT_TRUE(g->Away().Timeouts.empty());
    EXPECT_EQ(Read(dir.path, "away_timeouts_TST1.dat").size(), 56u * g->Away().Timeouts.size());

    const std::string events = Read(dir.path, "events_TST1.dat");
    // The events file holds one 604-byte record per logged event, in log order, as the loop checks
    // by id and kind.
    ASSERT_EQ(events.size(), 604u * g->EventLog.size());
    size_t i = 0;
    for (const auto& ev : g->EventLog) {
        EXPECT_EQ(I32At(events, 604 * i), ev.EventID);
        EXPECT_EQ(I32At(events, 604 * i + 264), ev.Kind);
        ++i;
    }
    EXPECT_EQ(Read(dir.path, "events_notsend_TST1.dat").size(), 604u * g->SendQueue.size());

    // Once the saves are settled, nothing but the seven files stays behind.
    RecoverFileSet(dir.path);
    // A count of 7 means the settled save leaves no journal or temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 7);

    // An emptied send queue gives an empty not-sent file; a second save is byte-identical.
    g->SendQueue.Clear();
    SaveGame(*g, dir.path);
    EXPECT_EQ(Read(dir.path, "events_notsend_TST1.dat"), "");
    const std::string before = Read(dir.path, "events_TST1.dat");
    SaveGame(*g, dir.path);
    EXPECT_EQ(Read(dir.path, "events_TST1.dat"), before);
}

TEST(GameFolder, ReadingBackGivesTheSameGame) {
    TempDir dir;
    auto g = sample::GameWithEvents(200);
    // Leave part of the queue "sent", so the not-sent file differs from the log.
    g->SendQueue.RemoveFirst(150);
    // The period end is the last event, so the loaded game starts in an intermission, as checked
    // below.
    g->Home().ProcessEvent(1, evPeriodEnd, "", "", "", 0, 0, 0);
    SaveGame(*g, dir.path);

    TGame loaded(sample::Settings());
    // The console is attached before loading, so it receives the history lines that the load
    // produces.
    THeadlessConsole console(loaded);
    LoadGameInto(loaded, dir.path);
    ExpectSameGame(*g, loaded);

    // The next event gets an id above every id read.
    EXPECT_EQ(loaded.EventCounter, g->EventLog.back().EventID + 1);
    EXPECT_EQ(loaded.Started, 1);
    EXPECT_TRUE(loaded.Online);
    EXPECT_TRUE(console.Intermission); // loaded right after a period end
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(loaded.Home().CourtSlots[i],
                  std::vector<int32_t>{loaded.Home().Court[i].JatekosID});

    // Ticks, period ends, substitutions and roster messages stay out of the histories.
    size_t expected = 0;
    // Rebuilds the expected history from the saved log: every event kept except ticks, period
    // ends, substitutions and messages that carry either roster code, and each id must be in or
    // out of the loaded history to match.
    for (const auto& ev : g->EventLog) {
        const bool out = ev.Kind == evClockTick || ev.Kind == evPeriodEnd ||
                         ev.Kind == evSubstitution ||
                         ev.Message.find("kod=0001") != std::string::npos ||
                         ev.Message.find("kod=0002") != std::string::npos;
        expected += !out;
        EXPECT_EQ(loaded.HistoryList.Contains(ev.EventID), !out) << ev.EventID;
    }
    EXPECT_EQ(loaded.HistoryList.size(), expected);
    size_t homeLines = 0;
    for (const auto& ev : loaded.HistoryList)
        homeLines += TeamSideOf(ev.Side) == 1;
    EXPECT_EQ(console.HomeHistory.Items.size(), homeLines);
}

// The saved queue is the last 10 of the 60 events; All rebuilds the queue from the whole log,
// Missing with code "TST1" keeps the saved not-sent file, and Nothing empties the queue and leaves
// the game offline.
TEST(GameFolder, ResendChoiceDecidesTheQueue) {
    TempDir dir;
    auto g = sample::GameWithEvents(60);
    g->SendQueue.RemoveFirst(50);
    SaveGame(*g, dir.path);

    auto all = LoadGameFolder(dir.path, sample::Settings(), {ResendMode::All, std::nullopt});
    EXPECT_EQ(all->SendQueue.ToVector(), g->EventLog.ToVector());
    auto missing = LoadGameFolder(dir.path, sample::Settings(), {ResendMode::Missing, "TST1"});
    EXPECT_EQ(missing->SendQueue.ToVector(), g->SendQueue.ToVector());
    auto none = LoadGameFolder(dir.path, sample::Settings(), {ResendMode::Nothing, std::nullopt});
    EXPECT_TRUE(none->SendQueue.empty());
    EXPECT_FALSE(none->Online);
}

// Makes the old format from the current one by keeping the first 600 bytes of each 604-byte
// record; for example 6040 bytes become 6000.
std::string OldFormat(const std::string& current) {
    std::string old;
    for (size_t at = 0; at < current.size(); at += 604)
        old += current.substr(at, 600);
    return old;
}

TEST(GameFolder, EventsFileFormatIsToldByLength) {
    auto g = sample::GameWithEvents(160);
    std::string current;
    size_t n = 0;
    for (auto ev : g->EventLog) {
        if (n++ == 150)
            break;
        // A non-zero sub-event makes the later check that old records load with sub-event 0
        // meaningful.
        ev.SubEvent = 3;
        records::AppendEvent(current, ev);
    }
    ASSERT_EQ(current.size(), 90600u); // 150 current records = 151 old ones: ambiguous
    struct Case {
        std::string bytes;
        size_t size;
    } cases[] = {
        {current.substr(0, 6040), 604},                     // ten current records
        {OldFormat(current.substr(0, 6040)), 600},          // 6000 bytes: ten old records
        {current, 604},                                     // ambiguous, written by this program
        {OldFormat(current) + current.substr(0, 600), 600}, // ambiguous, 151 old records
        {"", 600},
    };
    // The two ambiguous cases are both 90600 bytes long yet must give different sizes, so
    // EventRecordSizeOf has to look at the content and not only the length; an empty file counts
    // as the old format.
    for (const auto& c : cases)
        EXPECT_EQ(EventRecordSizeOf(c.bytes), c.size) << c.bytes.size();

    // Loading the ambiguous old file gives its events with sub-event 0.
    TempDir dir;
    SaveGame(*g, dir.path);
    const std::string old = OldFormat(current) + current.substr(0, 600);
    // Only the events file is replaced; the other six files come from the save just made.
    WriteFileAtomic(dir.path / "events_TST1.dat", old);
    auto loaded = LoadGameFolder(dir.path, sample::Settings());
    // 151 events: 150 shortened records plus the appended copy of the first record.
    ASSERT_EQ(loaded->EventLog.size(), 151u);
    auto it = g->EventLog.begin();
    for (const auto& ev : loaded->EventLog) {
        // The comparison stops at the first id that differs from the game's log, which is the
        // appended copy at the end.
        if (it == g->EventLog.end() || ev.EventID != it->EventID)
            break;
        TGameEvent expected = *it++;
        expected.SubEvent = 0;
        EXPECT_EQ(ev, expected);
    }
}

TEST(GameFolder, BadFilesGiveErrorsNamingThem) {
    TempDir dir;
    auto g = sample::GameWithEvents(30);
    SaveGame(*g, dir.path);
    const fs::path saved = dir.path / "saved";
    fs::create_directory(saved);
    // The copies live in a subfolder of the game folder; is_regular_file keeps that subfolder
    // itself out of the copy.
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.is_regular_file())
            fs::copy_file(e.path(), saved / e.path().filename());

    // Sound sizes, values the clock cannot take.
    std::string badClock = ReadFileBytes(saved / "general_TST1.dat");
    badClock.replace(3684, 4, std::string("\xFF\xFF\xFF\xFF", 4)); // elapsed -1
    std::string badLength = ReadFileBytes(saved / "hazai_TST1.dat");
    // Overwrites 14 bytes at offset 572 with a length-prefixed text, its first byte 0x0D giving
    // the 13 characters that follow.
    badLength.replace(572, 14, std::string("\x0DGAMELENGTH=0#"));
    // The general file of a later save: the home score (team totals at 952 of the home team
    // record at 1572) no longer matches the points in the home roster.
    std::string laterScore = ReadFileBytes(saved / "general_TST1.dat");
    const int32_t homeScore = I32At(laterScore, 1572 + 952);
    ASSERT_EQ(homeScore, g->Home().Record.Totals.Points);
    // Adding 2 to the lowest byte of the stored home score makes it differ from the points in the
    // home roster.
    laterScore[1572 + 952] = static_cast<char>(laterScore[1572 + 952] + 2);
    // The away roster of another game (its players belong to team 7).
    auto other = sample::GameWithEvents(30);
    // Every away player of the other game, on court and on the bench, is put in team 7 before that
    // game is saved.
    for (auto* list : {&other->Away().Court, &other->Away().Bench})
        for (size_t i = 0; i < list->size(); ++i)
            (*list)[i].CsapatID = 7;
    TempDir otherDir;
    SaveGame(*other, otherDir.path);
    const std::string foreignRoster = ReadFileBytes(otherDir.path / "vendeg_TST1.dat");

    struct Case {
        std::string file;
        std::string bytes;   // contents; "-" removes the file
        std::string named{}; // the file the message names, when not `file`
    } cases[] = {
        {"general_TST1.dat", badClock},
        {"hazai_TST1.dat", badLength},
        {"hazai_TST1.dat", "-"},
        {"hazai_TST1.dat", ""},
        {"vendeg_TST1.dat", std::string(1085, '\0')},
        {"away_timeouts_TST1.dat", std::string(57, '\0')},
        {"events_TST1.dat", std::string(605, '\0')},
        {"events_TST1.dat", "-"},
        {"general_TST1.dat", std::string(3699, '\0')},
        {"events_notsend_TST1.dat", std::string(10, 'x')},
        {"vendeg_TST1.dat", foreignRoster},
        {"general_TST1.dat", laterScore, "hazai_TST1.dat"},
        {"events_TST1.dat", "/"}, // a folder where the file should be
        {"general_TST1.dat", "/"},
    };
    // Each case first restores all seven files from the saved copies, so a file removed or damaged
    // by an earlier case is whole again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.bytes.size()));
        for (const auto& e : fs::directory_iterator(saved))
            fs::copy_file(e.path(), dir.path / e.path().filename(),
                          fs::copy_options::overwrite_existing);
        if (c.bytes == "-") {
            fs::remove(dir.path / c.file);
        } else if (c.bytes == "/") {
            fs::remove(dir.path / c.file);
            fs::create_directory(dir.path / c.file);
        } else {
            // The record-size cases are one byte longer than whole records (1085, 57, 605) or one
            // byte short of the general file's 3700 bytes.
            WriteFileAtomic(dir.path / c.file, c.bytes);
        }
        try {
            // Missing mode with the game's code makes the load read the not-sent file too, so the
            // damaged queue case is reached.
            LoadGameFolder(dir.path, sample::Settings(), {ResendMode::Missing, "TST1"});
            ADD_FAILURE() << "expected FileError";
        } catch (const FileError& e) {
            const std::string named = c.named.empty() ? c.file : c.named;
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
            if (c.bytes == "/") {
                EXPECT_NE(std::string(e.what()).find("a folder where a file should be"),
                          std::string::npos)
                    << e.what();
            }
        }
        // copy_file cannot overwrite a folder, so the folder made for this case goes before the
        // next case restores the file.
        if (c.bytes == "/")
            fs::remove_all(dir.path / c.file);
    }

    // Without a general file the game information stays empty; the rest loads.
    for (const auto& e : fs::directory_iterator(saved))
        fs::copy_file(e.path(), dir.path / e.path().filename(),
                      fs::copy_options::overwrite_existing);
    // Only the general file is missing, so the rest of the game must still load from the other
    // six.
    fs::remove(dir.path / "general_TST1.dat");
    auto loaded = LoadGameFolder(dir.path, sample::Settings(), {ResendMode::Missing, "TST1"});
    EXPECT_EQ(loaded->Crowd, 0);
    EXPECT_EQ(loaded->ElapsedUnits, 0);
    EXPECT_EQ(loaded->EventLog.size(), g->EventLog.size());
    EXPECT_EQ(loaded->Home().Court.size(), 5u);
}

TEST(GameFolder, GameCodeComesFromTheRosterFileName) {
    TempDir dir;
    auto g = sample::GameWithEvents(10, "ABC123");
    SaveGame(*g, dir.path);
    EXPECT_EQ(FindGameCode(dir.path), "ABC123");
    EXPECT_EQ(LoadGameFolder(dir.path, sample::Settings())->GameCode, "ABC123");

    auto other = sample::GameWithEvents(10, "XYZ9");
    // A second game saved into the same folder adds roster files under another code, and with two
    // codes present FindGameCode throws.
    SaveGame(*other, dir.path);
    EXPECT_THROW(FindGameCode(dir.path), FileError);
    EXPECT_THROW(FindGameCode(dir.path / "none"), FileError);
}

TEST(GameFolder, RosterFileNamesWithoutAUsableCodeAreNamed) {
    for (const auto& [name, words] : std::vector<std::pair<std::string, std::string>>{
             {"hazai_.dat", "the game code is empty"},
             {std::string("hazai_A\x01") + "B.dat", "control character 0x01"},
             {"hazai_a:b.dat", "the game code \"a:b\" holds \":\""}}) {
        SCOPED_TRACE(name);
        TempDir dir;
        // A roster file exactly one player record long, all zeros, so only its name can make
        // FindGameCode fail.
        WriteFileAtomic(dir.path / name, std::string(records::kPlayerRecordSize, '\0'));
        try {
            FindGameCode(dir.path);
            ADD_FAILURE() << "expected FileError";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

TEST(GameFolder, SaveRefusesWhatTheReaderWouldRefuseAndKeepsThePreviousFiles) {
    TempDir dir;
    auto g = sample::GameWithEvents(20);
    SaveGame(*g, dir.path);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(dir.path))
        before[e.path().filename().string()] = ReadFileBytes(e.path());

    struct Case {
        const char* what;
        std::function<void(TGame&)> spoil;
        std::string words;
    } cases[] = {
        {"length 0", [](TGame& x) { x.SetGameLength(0); }, "quarter length 0"},
        {"length -4", [](TGame& x) { x.SetGameLength(-4); }, "quarter length -4"},
        {"length 61", [](TGame& x) { x.SetGameLength(61); }, "quarter length 61"},
        {"clock", [](TGame& x) { x.ElapsedUnits = 401; }, "clock 401"},
        {"NUL in code", [](TGame& x) { x.GameCode = std::string("TS\0T1", 5); },
         "control character 0x00"},
        {"empty code", [](TGame& x) { x.GameCode.clear(); }, "the game code is empty"},
    };
    // Every spoilt game is saved over the folder that holds the good save; the byte comparison
    // afterwards shows a refused save leaves no journal, temporary or changed file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto spoilt = sample::GameWithEvents(25);
        c.spoil(*spoilt);
        try {
            SaveGame(*spoilt, dir.path);
            ADD_FAILURE() << "expected FileError";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
        std::map<std::string, std::string> after;
        for (const auto& e : fs::directory_iterator(dir.path))
            after[e.path().filename().string()] = ReadFileBytes(e.path());
        EXPECT_EQ(after, before);
    }
    // The limits themselves are saved and read back.
    for (int32_t minutes : {1, 60}) {
        g->SetGameLength(minutes);
        SaveGame(*g, dir.path);
        EXPECT_EQ(LoadGameFolder(dir.path, sample::Settings())->GameLength(), minutes);
    }
}

TEST(GameFolder, CrashDuringSaveLoadsOneCompleteInput) {
    // A made shot: score, player records, log and queue all change.
    auto before = sample::GameWithEvents(50);
    auto after = sample::GameWithEvents(50);
    sample::Step(*after, 1);
    size_t steps = 0, journal = 0;
    {
        TempDir dir;
        SaveGame(*before, dir.path);
        FileSetHooks count;
        // A first save without a crash counts the steps and records the index of the journal's
        // write step.
        count.before = [&](FileSetStep step, std::string_view name) {
            if (step == FileSetStep::Write && name == kFileSetJournal)
                journal = steps;
            ++steps;
        };
        SaveGame(*after, dir.path, &count);
    }
    // At least two steps must follow the journal write, so some crash points land after it and
    // expect the new game.
    ASSERT_GT(steps, journal + 2);
    for (size_t crashAt = 0; crashAt < steps; ++crashAt) {
        SCOPED_TRACE(crashAt);
        TempDir dir;
        SaveGame(*before, dir.path);
        struct Crash {};
        size_t seen = 0;
        FileSetHooks hooks;
        // Throws before step number crashAt; with the journal write at step 4, crashes before
        // steps 0 to 4 must load `before` and any later one `after`.
        hooks.before = [&](FileSetStep, std::string_view) {
            if (seen++ == crashAt)
                throw Crash{};
        };
        EXPECT_THROW(SaveGame(*after, dir.path, &hooks), Crash);
        auto loaded = LoadGameFolder(dir.path, sample::Settings());
        // Once its journal record is written, the save is done.
        ExpectSameGame(crashAt <= journal ? *before : *after, *loaded);
    }
}

TEST(GameFolder, FailedSaveNamesTheFileAndKeepsThePreviousOne) {
    TempDir dir;
    auto g = sample::GameWithEvents(20);
    try {
        // Saving into a folder that does not exist fails on the general file first, and the error
        // names it.
        SaveGame(*g, dir.path / "gone");
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("general_TST1.dat"), std::string::npos) << e.what();
    }
    SaveGame(*g, dir.path);
    // Settling the good save first means the snapshot holds only the seven files.
    RecoverFileSet(dir.path);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(dir.path))
        before[e.path().filename().string()] = ReadFileBytes(e.path());

    // A full disk, after the small files were staged: the events file cannot be written.
    auto bigger = sample::GameWithEvents(400);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // At 100000 bytes the 3700-byte general file and the 9756-byte roster files fit, while the
    // events file of a 400-event game, with 604 bytes per record, does not.
    small.rlim_cur = 100000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    try {
        SaveGame(*bigger, dir.path);
        ADD_FAILURE() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("events_TST1.dat"), std::string::npos) << e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);

    RecoverFileSet(dir.path); // drops what the failed save left
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(dir.path))
        after[e.path().filename().string()] = ReadFileBytes(e.path());
    // After recovery the folder must match the good save byte for byte, with every change from the
    // failed save dropped.
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace th
