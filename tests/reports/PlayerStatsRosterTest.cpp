// Player statistics over saved games and the roster presentation.

#include "StatsGame.h"
#include "gamefiles/core/GameFolder.h"
#include "reports/PlayerStatisticsReport.h"
#include "reports/RosterPresentation.h"
#include "reports/app/PlayerStatsPresenter.h"
#include "reports/app/SavedGames.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace th::reports {
namespace {

using stats_test::TRecordedGame;

// Returns the first player whose name matches exactly, or nullptr, so a repeated name finds only
// its first entry.
const TPlayer* Named(const std::vector<TPlayer>& players, const std::string& name) {
    for (const TPlayer& p : players)
        if (p.JatekosNev == name)
            return &p;
    return nullptr;
}

TEST(SavedGames, SumsBothTeamsOfEveryGameAndSkipsADamagedFolder) {
    QTemporaryDir dir;
    const std::filesystem::path save = dir.path().toStdString();
    TRecordedGame g;
    g.Tick();
    g.Player(1, 4, evShotMade, skThree);
    g.Player(2, 5, evShotMade, skClose);
    g.Tick(3);
    // The same one-minute game is saved into four folders, so each counted folder adds one home
    // three and one away close shot.
    for (const char* name : {"g1", "g2", "g3", "broken"}) {
        std::filesystem::create_directories(save / name);
        SaveGame(g.Game(), save / name);
    }
    // A player of the same name but another id is another player.
    g.Game().Home().Court[0].JatekosID = 999;
    SaveGame(g.Game(), save / "g3");
    // The file whose name starts with vendeg_ in "broken" is cut short, so that folder fails to
    // load while it is still listed.
    for (const auto& f : std::filesystem::directory_iterator(save / "broken"))
        if (f.path().filename().string().rfind("vendeg_", 0) == 0)
            std::filesystem::resize_file(f.path(), 1084 * 2 + 7);
    // A folder with no saved files, which is not listed.
    std::filesystem::create_directories(save / "empty");

    const auto listed = ListSavedGames(save);
    ASSERT_EQ(listed.size(), 4u); // the folder without a home team file is not listed
    for (const SavedGame& s : listed) {
        EXPECT_EQ(s.code, "G1");
        EXPECT_EQ(s.home + " - " + s.away, "Home Club - Away Club");
    }
    EXPECT_EQ(listed[0].dir, save / "broken"); // sorted by folder name

    // Five folders go in and three are counted. "broken" and the missing "none" are skipped in the
    // order given, and the first one's reason names the damaged file.
    const TSummedGames sum =
        SumSavedGames({save / "g1", save / "broken", save / "g2", save / "g3", save / "none"});
    EXPECT_EQ(sum.Counted, 3);
    ASSERT_EQ(sum.Skipped.size(), 2u);
    EXPECT_EQ(sum.Skipped[0].Folder, save / "broken");
    EXPECT_NE(sum.Skipped[0].Reason.find("vendeg_G1.dat"), std::string::npos)
        << sum.Skipped[0].Reason;
    EXPECT_EQ(sum.Skipped[1].Folder, save / "none");

    const auto& players = sum.Players.Players();
    EXPECT_EQ(players.size(), 15u); // 7 + 7, and HOME0 with the other id once more
    // HOME0 scored one three per game: g1 and g2 under his own id give 6 points and 2 threes, and
    // g3 under 999 gives 3 and 1.
    int home0 = 0;
    for (const TPlayer& p : players)
        if (p.JatekosNev == "HOME0 Player") {
            ++home0;
            EXPECT_EQ(p.Points, p.JatekosID == 999 ? 3 : 6);
            EXPECT_EQ(p.ThreeMade, p.JatekosID == 999 ? 1 : 2);
        }
    EXPECT_EQ(home0, 2);
    const TPlayer* away1 = Named(players, "AWAY1 Player");
    ASSERT_NE(away1, nullptr);
    // AWAY1 is counted in g1, g2 and g3: 3 x 2 points, 3 close shots, and 3 x 4 = 12 of played
    // time for the four ticks of each game.
    EXPECT_EQ(away1->Points, 6);
    EXPECT_EQ(away1->CloseMade, 3);
    EXPECT_EQ(away1->PlayedTime, 12);
    // Each player with the club he played for.
    for (size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(sum.Players.Teams()[i],
                  players[i].JatekosNev.rfind("HOME", 0) == 0 ? "Home Club" : "Away Club")
            << players[i].JatekosNev;

    // Without the schedule the games are named by the clubs they were saved with.
    EXPECT_EQ(TPlayerStatsPresenter(save).Lines()[1].Title, "Home Club - Away Club");

    // The dialog's rules: nothing ticked gives nothing, ticks choose the folders.
    TPlayerStatsPresenter presenter(save, [](const std::string& code) {
        // This lookup names every game as Home Club against its code, so the first line's title
        // becomes "Home Club - G1".
        return std::optional(std::pair<std::string, std::string>("Home Club", code));
    });
    ASSERT_EQ(presenter.Lines().size(), 4u);
    EXPECT_EQ(presenter.Lines()[0].Title, "Home Club - G1");
    // With nothing ticked, Sum gives no value at all rather than an empty sum.
    EXPECT_FALSE(presenter.Sum().has_value());
    presenter.Tick(0, true);
    const auto one = presenter.Sum();
    ASSERT_TRUE(one.has_value());
    // The first line is the "broken" folder, first by name, so the one ticked folder comes back
    // skipped. The check only needs exactly one folder handled.
    EXPECT_EQ(one->Counted + static_cast<int>(one->Skipped.size()), 1);
    EXPECT_TRUE(presenter.ButtonsEnabled());
}

// One player added to TSummedPlayers gives a single band whose cells run from the jersey, 100
// printed as "00", through name, team and points to the minutes.
TEST(PlayerStatisticsReport, RowOfASummedPlayer) {
    TPlayer p;
    p.JatekosNev = "Zed";
    p.JatekosMezSzam = 100;
    p.Points = 11;
    p.CloseMade = 2;
    p.CloseMissed = 1; // 67%
    p.ThreeMade = 2;
    p.FreeThrowsMissed = 2; // 0 of 2
    p.DefensiveRebounds = 3;
    p.OffensiveRebounds = 1;
    p.IBM = 9;
    p.PlayedTime = 37;
    TSummedPlayers summed;
    summed.Add(p, "Team A");
    const TReportDocument doc = BuildPlayerStatistics(summed, {});
    ASSERT_EQ(doc.Bands.size(), 1u);
    std::vector<std::string> texts;
    for (const TCell& c : doc.Bands[0].Cells)
        texts.push_back(c.Text.toStdString());
    // 37 quarter-minutes are 9 minutes 15 seconds.
    const std::vector<std::string> expected = {
        "00", "Zed", "Team A", "11", "2",  "3", "67", "0", "0",    "0", "2",
        "2",  "100", "4",      "5",  "80", "0", "2",  "0", "3",    "1", "4",
        "0",  "0",   "0",      "0",  "0",  "0", "0",  "9", "09:15"};
    EXPECT_EQ(texts, expected);
}

TEST(RosterPresentation, NotesStayWithThePlayersAndTheSheetPrintsEveryTeam) {
    TRecordedGame g;
    g.Game().HomeCoach = "Home Coach";
    g.Game().AwayCoach = "Away Coach";
    g.Game().Away().Court.Clear();
    g.Game().Away().Bench.Clear();
    {
        TRosterPresentation r(g.Game());
        ASSERT_EQ(r.Entries(1).size(), 9u); // team, 7 players, coach
        ASSERT_EQ(r.Entries(2).size(), 2u); // a team without players: team and coach
        EXPECT_EQ(r.Entries(1).front().Name, "Home Club");
        EXPECT_EQ(r.Entries(1).back().Name, "Home Coach");
        // Notes go by team side and entry index, where index 0 is the team line. On the emptied
        // away side, index 1 is already the coach.
        r.SetNote(1, 0, "The hosts");
        r.SetNote(1, 1, std::string(300, 'x'));
        r.SetNote(2, 1, "Coach of the year");
        // Apply stores the notes, and the 300-character player note is cut to 255.
        r.Apply();
        EXPECT_EQ(r.Entries(1)[1].Note.size(), 255u);
        // The sheet prints a note cell for each team line and coach line, empty where no note was
        // set, home before away.
        const TReportDocument doc = BuildRosterPresentation(r, {});
        std::vector<std::string> tags;
        for (const TBand& b : doc.Bands)
            for (const TCell& c : b.Cells)
                if (c.Tag == "team" || c.Tag == "teamNote" || c.Tag == "coach" ||
                    c.Tag == "coachNote")
                    tags.push_back(c.Tag + "=" + c.Text.toStdString());
        const std::vector<std::string> expected = {
            "team=Home Club",   "teamNote=The hosts",
            "coach=Home Coach", "coachNote=",
            "team=Away Club",   "teamNote=",
            "coach=Away Coach", "coachNote=Coach of the year"};
        EXPECT_EQ(tags, expected);
    }
    // A second opening shows the players' notes; the team and coach lines start empty.
    TRosterPresentation again(g.Game());
    EXPECT_EQ(again.Entries(1)[1].Note, std::string(255, 'x'));
    EXPECT_EQ(again.Entries(1)[0].Note, "");
    EXPECT_EQ(again.Entries(2)[1].Note, "");
    // The limit of 2 keeps the first two of the three repeated two-byte groups, four bytes, so the
    // cut counts those groups rather than bytes.
    EXPECT_EQ(CutToCharacters("\xc5\x91\xc5\x91\xc5\x91", 2), "\xc5\x91\xc5\x91");
}

} // namespace
} // namespace th::reports
