// The save folder's games: which folders are listed, when a game has ended, which unfinished
// game is offered.

#include "gamefiles/core/SavedGames.h"

#include "SampleGame.h"
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace th {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Builds a sample game under the given code, plays it until its log holds at least `events`
// events, saves it into save/folder and returns that folder. The folder is created first, so
// nested names work.
fs::path Saved(const fs::path& save, const std::string& folder, const std::string& code,
               size_t events = 20) {
    auto g = sample::GameWithEvents(events, code);
    const fs::path dir = save / folder;
    fs::create_directories(dir);
    SaveGame(*g, dir);
    return dir;
}

// Sets up five folders and one stray file. Only three games are expected, sorted by folder name:
// b-damaged, c-full and d-two. a-nogeneral is left out because its general file is gone. e-empty
// and the plain .dat file at the top level are not folders holding a game.
TEST(SavedGames, ListsEveryFolderWithAGeneralFileAndARosterSortedAndSaysWhatIsWrong) {
    TempDir save;
    Saved(save.path, "c-full", "FULL01");
    fs::remove(Saved(save.path, "a-nogeneral", "NOGEN1") / "general_NOGEN1.dat");
    const fs::path damaged = Saved(save.path, "b-damaged", "DAM001");
    // One hundred zero bytes over the general file leave it unreadable, so that entry must still
    // be listed, with a problem text naming the file.
    WriteFileAtomic(damaged / "general_DAM001.dat", std::string(100, '\0'));
    const fs::path two = Saved(save.path, "d-two", "TWO001");
    // A copy of the home roster under a second code makes the folder hold files of two games. That
    // entry then has an empty code and a "several games" problem.
    WriteFileAtomic(two / "hazai_TWO002.dat", ReadFileBytes(two / "hazai_TWO001.dat"));
    fs::create_directories(save.path / "e-empty");
    WriteFileAtomic(save.path / "not-a-folder.dat", "x");

    const std::vector<SavedGame> games = ListSavedGames(save.path);
    ASSERT_EQ(games.size(), 3u); // not the folder without a general file
    EXPECT_EQ(games[0].dir, save.path / "b-damaged");
    EXPECT_EQ(games[0].code, "DAM001");
    EXPECT_NE(games[0].problem.find("general_DAM001.dat"), std::string::npos) << games[0].problem;
    EXPECT_EQ(games[1].code, "FULL01");
    EXPECT_EQ(games[1].home, "Kiss & Co");
    EXPECT_EQ(games[1].away, "Vend\xC3\xA9g SE");
    EXPECT_EQ(games[1].problem, "");
    EXPECT_EQ(games[2].code, "");
    EXPECT_NE(games[2].problem.find("several games"), std::string::npos) << games[2].problem;
    // A save folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ListSavedGames(save.path / "missing").empty());

    // Read alone, the folder without a general file still names its game.
    const SavedGame noGeneral = ReadSavedGame(save.path / "a-nogeneral");
    // The code is still found although the general file was removed. Joining home, away and
    // problem checks that all three are empty in one assertion.
    EXPECT_EQ(noGeneral.code, "NOGEN1");
    EXPECT_EQ(noGeneral.home + noGeneral.away + noGeneral.problem, "");
}

// Each sample team has eight players, so eight entries per side means the team record is not
// returned as a player. Every name must start with "Player"; rfind(x, 0) == 0 is a starts-with
// test.
TEST(SavedGames, RostersLeaveTheTeamRecordOutAndADamagedFileIsNamed) {
    TempDir save;
    const fs::path dir = Saved(save.path, "g", "ROS001");
    const SavedRosters r = ReadSavedRosters(dir, "ROS001");
    ASSERT_EQ(r.home.size(), 8u);
    ASSERT_EQ(r.away.size(), 8u);
    for (const auto* roster : {&r.home, &r.away})
        for (const TPlayer& p : *roster)
            EXPECT_EQ(p.JatekosNev.rfind("Player", 0), 0u) << p.JatekosNev; // no team record

    // Cuts the away roster to 1084 * 3 + 1 = 3253 bytes. ReadSavedRosters must then throw a
    // FileError whose file() is that roster, not the home one.
    fs::resize_file(dir / "vendeg_ROS001.dat", 1084 * 3 + 1);
    try {
        ReadSavedRosters(dir, "ROS001");
        // Reached only when the damaged roster was read without throwing.
        FAIL() << "a roster of broken records was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.file(), dir / "vendeg_ROS001.dat");
    }
}

// Each case gives the ending message kod=1102 after the server prefix, or as the whole text. The
// game counts as ended only when such a message is the last event: {end, tick} is false, {end,
// tick, end} is true again. 1102 inside szkod does not count, and neither does the same text on a
// clock-tick event.
TEST(SavedGames, AGameHasEndedWhenNothingWasLoggedAfterItsEndMessage) {
    const std::string prefix = "http://stats.example/income/index.phtml?";
    auto logOf = [](std::initializer_list<TGameEvent> events) {
        auto log = std::make_unique<TEventList>();
        for (const TGameEvent& e : events)
            log->Add(e);
        return log;
    };
    // Builds a plain-message event with the given id and text. Its third argument, 160, is kept
    // equal to the tick's 161 minus one.
    auto message = [](int32_t id, const std::string& text) {
        TGameEvent e = TGameEvent::Plain(id, evPlainMessage, 160);
        e.Message = text;
        return e;
    };
    const TGameEvent end = message(9, prefix + "kod=1102&id=9&szkod=ABC1");
    const TGameEvent tick = TGameEvent::Plain(10, evClockTick, 161);
    // The game code "1102..." is the szkod parameter, not the message code.
    const TGameEvent codeLike = message(9, prefix + "kod=6001&id=9&szkod=1102ABCD");
    const TGameEvent endAsFirst = message(9, "kod=1102&id=9");
    TGameEvent tickWithEndText = TGameEvent::Plain(9, evClockTick, 160);
    tickWithEndText.Message = prefix + "kod=1102";

    // An empty log has no ending message, so it has not ended.
    EXPECT_FALSE(GameHasEnded(*logOf({})));
    EXPECT_TRUE(GameHasEnded(*logOf({tick, end})));
    EXPECT_TRUE(GameHasEnded(*logOf({endAsFirst})));
    EXPECT_FALSE(GameHasEnded(*logOf({end, tick}))); // recorded on after a load
    EXPECT_TRUE(GameHasEnded(*logOf({end, tick, end})));
    EXPECT_FALSE(GameHasEnded(*logOf({codeLike})));
    EXPECT_FALSE(GameHasEnded(*logOf({tickWithEndText})));

    // The model's own end message is one.
    auto g = sample::GameWithEvents(10);
    g->SendGameEnd();
    EXPECT_TRUE(GameHasEnded(g->EventLog));
}

// A game folder is ended, then recorded on, and each time FindUnfinishedGame is checked. A second
// folder is added, and the file times are moved back to show that the newest unfinished game wins.
// A folder whose files are all 13 hours old is not offered, while one whose events file is 1 hour
// old is.
TEST(SavedGames, TheNewestUnfinishedGameIsOfferedARecordedOnOneToo) {
    TempDir save;
    const fs::path ended = Saved(save.path, "ended", "END001");
    {
        auto g = LoadGameFolder(ended);
        g->SendGameEnd();
        SaveGame(*g, ended);
    }
    // An empty dir in the result means no game is offered.
    EXPECT_TRUE(FindUnfinishedGame(save.path).dir.empty());

    // Loaded again after its end and recorded on: unfinished again.
    {
        auto g = LoadGameFolder(ended);
        g->Home().ProcessEvent(1, evClockTick, "", "", "", 0, 0, 1);
        SaveGame(*g, ended);
    }
    EXPECT_EQ(FindUnfinishedGame(save.path).dir, ended);
    EXPECT_EQ(FindUnfinishedGame(save.path).code, "END001");

    // A newer unfinished game wins; an old one is not offered.
    const fs::path newer = Saved(save.path, "newer", "NEW001");
    // Only the events file of the older game is moved back one hour; that is enough for the fresh
    // folder to be preferred.
    fs::last_write_time(ended / "events_END001.dat",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(FindUnfinishedGame(save.path).dir, newer);
    // Every file in the newer folder goes back 13 hours. It is then passed over, and the
    // 1-hour-old game is offered again.
    for (const auto& e : fs::directory_iterator(newer))
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(13));
    EXPECT_EQ(FindUnfinishedGame(save.path).dir, ended);
}

} // namespace
} // namespace th
