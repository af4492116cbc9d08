/*
 * Tests TGameDumps attached to a live TGame, so that played events produce dump files on disk. The
 * fixture builds a 10-minute game with six players per side and a headless console on it. It then
 * attaches the dumps with Temp as the event-list folder and the test root as the base for the
 * relative "Dump" setting. Each test plays a short opening through the teams' inputs and reads the
 * resulting files: the newest snapshot, the event-list and sub-data files, the first period file,
 * and the closing cleanup.
 */
#include "gamefiles/dumps/GameDumps.h"

#include "common/SaveFile.h"
#include "console/HeadlessConsole.h"
#include "model/Game.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace th::dumps {
namespace {

namespace fs = std::filesystem;

TPlayer MakePlayer(int32_t id, const std::string& webId, const std::string& name, int32_t jersey,
                   bool starter) {
    TPlayer p;
    p.JatekosID = id;
    p.WebID = webId;
    p.JatekosNev = name;
    p.JatekosMezSzam = jersey;
    p.Starter = starter ? 1 : 0;
    return p;
}

// n fields of "0|", used for the long runs of zero counters in expected lines.
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "0|";
    return s;
}

class GameDumpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("th_gamedumps_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Temp");
        fs::create_directories(root / "Dump");

        TGameSettings settings;
        settings.VERSION = std::string(kVersionHungarian);
        settings.SERVER_NAME = "http://stats.example/income/index.phtml?";
        settings.DATA_DUMP_DIRECTORY = "Dump"; // relative: below the base folder
        game = std::make_unique<TGame>(settings);
        // The console is built on the game and stays alive for the whole test.
        console = std::make_unique<THeadlessConsole>(*game);
        game->SetGameLength(10);
        game->GameCode = "ABC1DEF2";
        game->Home().Record.EgyesuletNev = "Pécs";
        game->Away().Record.EgyesuletNev = "Alba";
        auto& home = game->Home();
        home.AddCourtPlayer(MakePlayer(11, "W11", "Adam Kiss", 4, true));
        home.AddCourtPlayer(MakePlayer(12, "W12", "Bela Nagy", 5, true));
        home.AddCourtPlayer(MakePlayer(13, "W13", "Csaba Toth", 7, true));
        home.AddCourtPlayer(MakePlayer(14, "W14", "Denes Szabo", 10, true));
        home.AddCourtPlayer(MakePlayer(15, "W15", "Kovacs Péter", 12, true));
        home.AddBenchPlayer(MakePlayer(16, "W16", "Zoltan Varga", 9, false));
        auto& away = game->Away();
        away.AddCourtPlayer(MakePlayer(21, "A21", "Gabor Fekete", 5, true));
        away.AddCourtPlayer(MakePlayer(22, "A22", "Hugo Lakatos", 6, true));
        away.AddCourtPlayer(MakePlayer(23, "A23", "Imre Balogh", 8, true));
        away.AddCourtPlayer(MakePlayer(24, "A24", "Janos Papp", 11, true));
        away.AddCourtPlayer(MakePlayer(25, "A25", "Karoly Farkas", 13, true));
        away.AddBenchPlayer(MakePlayer(26, "A26", "Laszlo Horvath", 14, false));

        // Reports from the dumps are collected in `reports`. Attach must come after the rosters
        // are set up, since the opening snapshot already lists all twelve players.
        dumps = std::make_unique<TGameDumps>(
            root / "Temp", root, [this](const std::string& m) { reports.push_back(m); });
        dumps->Attach(*game);
    }
    void TearDown() override {
        // The dumps and the console are destroyed before the game they were built on.
        dumps.reset();
        console.reset();
        game.reset();
        fs::remove_all(root);
    }

    // One clock tick, then home #12 makes a three, the away team takes a defensive rebound, away
    // #8 steals and home #4 misses a close shot. The score ends 3-0.
    void PlayOpening() {
        auto& home = game->Home();
        auto& away = game->Away();
        home.Input(evClockTick, 1);
        ASSERT_TRUE(home.SelectJersey(12));
        home.Input(evShotMade, skThree, 100, 50);
        away.ChooseTeamAsActor();
        away.Input(evDefensiveRebound);
        // Clears the team-as-actor choice made for the rebound before a player is selected for the
        // steal.
        away.TeamActor = 0;
        ASSERT_TRUE(away.SelectJersey(8));
        away.Input(evSteal);
        ASSERT_TRUE(home.SelectJersey(4));
        home.Input(evShotMissed, skClose, 10, 10);
    }

    // The newest snapshot: the highest number (ids taken without a logged event leave gaps).
    std::string Snapshot() {
        std::string newest;
        for (const auto& e : fs::directory_iterator(root / "Dump")) {
            const std::string name = e.path().filename().string();
            // "Dump_Data_0" leaves out the Q1 period file. Because all numbers have the same
            // width, the greatest name as a string is the highest number.
            if (name.rfind("Dump_Data_0", 0) == 0 && name > newest)
                newest = name;
        }
        EXPECT_FALSE(newest.empty());
        return newest.empty() ? "" : ReadFileBytes(root / "Dump" / newest);
    }

    // Returns the last CRLF-ended line without its CRLF, by finding the final CRLF and the one
    // before it.
    static std::string LastLine(const std::string& text) {
        const size_t end = text.rfind("\r\n");
        const size_t begin = text.rfind("\r\n", end - 1);
        return text.substr(begin == std::string::npos ? 0 : begin + 2, end - begin - 2);
    }

    fs::path root;
    std::unique_ptr<TGame> game;
    std::unique_ptr<THeadlessConsole> console;
    std::unique_ptr<TGameDumps> dumps;
    std::vector<std::string> reports;
};

// Home #4 (W11) has closeMissed 1 and home #12 (W15) has threeMade 1. The away team line carries
// the defensive rebound as its ninth counter, and away #8 (A23) the steal as its thirteenth. Court
// players show 00:15 after one tick, bench players 00:00. Players keep their roster order, not
// jersey order.
TEST_F(GameDumpsTest, SnapshotAfterEachEventHoldsTheWholeBoxScore) {
    WriteFileAtomic(root / "Dump" / "Dump_Data_000999.dat", "left from an earlier game");
    PlayOpening();
    EXPECT_FALSE(fs::exists(root / "Dump" / "Dump_Data_000999.dat")); // cleared at the start
    const std::string expected =
        "P\xE9"
        "cs|Alba|3|0|ABC1DEF2|3|0|0|0|0|0|0|0|0|0|\r\n"
        "0||0|HOMETEAM|0|0|" +
        Zeros(19) +
        "\r\n"
        "0|W11|4|Adam Kiss|1|00:15|0|1|" +
        Zeros(15) +
        "\r\n"
        "0|W12|5|Bela Nagy|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "0|W13|7|Csaba Toth|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "0|W14|10|Denes Szabo|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "0|W15|12|Kovacs P\xE9ter|1|00:15|0|0|0|0|1|" +
        Zeros(12) +
        "\r\n"
        "0|W16|9|Zoltan Varga|0|00:00|" +
        Zeros(17) +
        "\r\n"
        "1||0|AWAYTEAM|0|0|0|0|0|0|0|0|0|0|1|" +
        Zeros(10) +
        "\r\n"
        "1|A21|5|Gabor Fekete|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "1|A22|6|Hugo Lakatos|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "1|A23|8|Imre Balogh|1|00:15|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|\r\n"
        "1|A24|11|Janos Papp|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "1|A25|13|Karoly Farkas|1|00:15|" +
        Zeros(17) +
        "\r\n"
        "1|A26|14|Laszlo Horvath|0|00:00|" +
        Zeros(17) +
        "\r\n"
        "#1|9|45\r\n";
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_TRUE(reports.empty());

    // Only the two newest snapshots stay.
    int snapshots = 0;
    for (const auto& e : fs::directory_iterator(root / "Dump"))
        snapshots += e.path().filename().string().rfind("Dump_Data_", 0) == 0;
    EXPECT_EQ(snapshots, 2);
}

// The event-list file is numbered by log size minus one. It has one line per event with a
// non-empty message, and each line starts at kod= with the server part cut off.
TEST_F(GameDumpsTest, EventListFilesFollowTheLogAndTheSubEventDigits) {
    PlayOpening();
    const size_t n = game->EventLog.size();
    const fs::path file =
        root / "Temp" / TDataDumps::EventListFileName(EventListKind::GameData, n - 1);
    const std::string text = ReadFileBytes(file);
    size_t expectedLines = 0;
    for (const auto& ev : game->EventLog)
        expectedLines += !ev.Message.empty();
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), expectedLines);
    EXPECT_EQ(text.rfind("kod=", 0), 0u);
    EXPECT_EQ(text.find("http://"), std::string::npos);

    // The made three gets digit 9 (out of range) and the rebound digit 3.
    std::vector<int32_t> ids;
    for (const auto& ev : game->EventLog)
        if (ev.Kind == evShotMade || ev.Kind == evDefensiveRebound)
            ids.push_back(ev.EventID);
    ASSERT_EQ(ids.size(), 2u);
    game->EventLog.Find(ids[0])->SubEvent = 9;
    game->EventLog.Find(ids[1])->SubEvent = 3;
    // SubEventAdded writes the sub-data file under the same number. The out-of-range 9 is reset to
    // 0 in the log itself and written as 0, while 3 is kept.
    dumps->SubEventAdded();
    const std::string sub =
        ReadFileBytes(root / "Temp" / TDataDumps::EventListFileName(EventListKind::SubData, n - 1));
    EXPECT_EQ(game->EventLog.Find(ids[0])->SubEvent, 0);
    const std::string shotLine =
        game->EventLog.Find(ids[0])->Message.substr(game->Settings.SERVER_NAME.size());
    const std::string reboundLine =
        game->EventLog.Find(ids[1])->Message.substr(game->Settings.SERVER_NAME.size());
    EXPECT_NE(sub.find(shotLine + "&subevent=0\r\n"), std::string::npos);
    EXPECT_NE(sub.find(reboundLine + "&subevent=3\r\n"), std::string::npos);
}

// Forty ticks in all use up the 10-minute period, so the clock shows 0|0 until the period end is
// entered, then the next period's 10|0. The period file lists players in a different order from
// the snapshot and ends with #1.
TEST_F(GameDumpsTest, PeriodFileAndClockAroundThePeriodEnd) {
    PlayOpening();
    for (int i = 2; i <= 40; ++i)
        game->Home().Input(evClockTick, 1);
    // Time is used up but the period is not yet ended, so the clock shows zero.
    EXPECT_EQ(LastLine(Snapshot()), "#1|0|0"); // time used up, period not yet ended
    game->Home().Input(evPeriodEnd, 0);
    EXPECT_EQ(LastLine(Snapshot()), "#1|10|0");

    // Ticks are counted by their entry time: the first one (at 0) lies before the window.
    const std::string expected =
        "P\xE9"
        "cs|Alba|3|0|ABC1DEF2|\r\n"
        "0||0|HOMETEAM|0|0|" +
        Zeros(19) +
        "\r\n"
        "0|W14|10|Denes Szabo|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "0|W15|12|Kovacs P\xE9ter|1|09:45|0|0|0|0|1|" +
        Zeros(12) +
        "\r\n"
        "0|W11|4|Adam Kiss|1|09:45|0|1|" +
        Zeros(15) +
        "\r\n"
        "0|W12|5|Bela Nagy|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "0|W13|7|Csaba Toth|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "0|W16|9|Zoltan Varga|0|00:00|" +
        Zeros(17) +
        "\r\n"
        "1||0|AWAYTEAM|0|0|0|0|0|0|0|0|0|0|1|" +
        Zeros(10) +
        "\r\n"
        "1|A24|11|Janos Papp|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "1|A25|13|Karoly Farkas|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "1|A26|14|Laszlo Horvath|0|00:00|" +
        Zeros(17) +
        "\r\n"
        "1|A21|5|Gabor Fekete|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "1|A22|6|Hugo Lakatos|1|09:45|" +
        Zeros(17) +
        "\r\n"
        "1|A23|8|Imre Balogh|1|09:45|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|\r\n"
        "#1\r\n";
    // 39 counted ticks of 15 seconds give 585 seconds, written as 09:45.
    EXPECT_EQ(ReadFileBytes(root / "Dump" / "Dump_Data_Q1.dat"), expected);
}

// With the Dump folder gone, the opening still scores 3-0 and credits player id 15 with the three.
// Only one report is made, and the Temp event-list file is still written.
TEST_F(GameDumpsTest, MissingDumpFolderNeverStopsTheRecording) {
    fs::remove_all(root / "Dump");
    PlayOpening();
    EXPECT_EQ(game->Score(), (TScore{3, 0}));
    EXPECT_EQ(game->Home().Court[game->Home().Court.IndexOfId(15)].Points, 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("data dump file"), std::string::npos);
    // The event list files in Temp are unaffected.
    EXPECT_TRUE(fs::exists(
        root / "Temp" /
        TDataDumps::EventListFileName(EventListKind::GameData, game->EventLog.size() - 1)));
}

// WriteGameFiles writes the header file. GameClosing reads DELETE_DATA_DUMP at each call: when
// false the files stay, and when true both Dump and Temp end empty.
TEST_F(GameDumpsTest, ClosingDeletesEverythingOnlyWhenTheSettingAsks) {
    PlayOpening();
    dumps->WriteGameFiles();
    EXPECT_TRUE(fs::exists(root / "Dump" / "GameDumpData.dat"));
    game->Settings.DELETE_DATA_DUMP = false;
    dumps->GameClosing();
    EXPECT_TRUE(fs::exists(root / "Dump" / "GameDumpData.dat"));
    game->Settings.DELETE_DATA_DUMP = true;
    dumps->GameClosing();
    EXPECT_TRUE(fs::is_empty(root / "Dump"));
    EXPECT_TRUE(fs::is_empty(root / "Temp"));
}

} // namespace
} // namespace th::dumps
