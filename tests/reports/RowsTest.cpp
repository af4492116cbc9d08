/*
 * Checks the row lists that the box-score and quarter tables are filled from. BoxScoreRows turns a
 * team into its team row, then a row per player, then key-only padding rows, and can also fill a
 * TTeamMaxima; QuarterRows does the same from a team record and a separate player list. The tests
 * build players with Player and compare whole key lists taken with Keys.
 */
#include "common/Texts.h"
#include "model/Game.h"
#include "reports/BoxScoreRows.h"

#include <gtest/gtest.h>

namespace th::reports {
namespace {

// Only the id, the web id ("W" plus the id, so 3 gives "W3"), the name and the jersey are set;
// every statistic keeps what TPlayer starts with.
TPlayer Player(int32_t id, const std::string& name, int32_t jersey) {
    TPlayer p;
    p.JatekosID = id;
    p.WebID = Concat("W", std::to_string(id));
    p.JatekosNev = name;
    p.JatekosMezSzam = jersey;
    return p;
}

// Keys alone let one comparison check both the sort order and the padding of a whole list.
std::vector<std::string> Keys(const std::vector<TRowEntry>& rows) {
    std::vector<std::string> keys;
    for (const TRowEntry& r : rows)
        keys.push_back(r.Key);
    return keys;
}

// Keys are padded to two digits and compared as text: 4 becomes "04", and 100 keeps three digits
// and so sorts before "23". Court and bench players share one list, and with the team row they
// make six rows, so seven "ZZZZZ" rows without a record fill up to 13.
TEST(BoxScoreRows, TeamRowFirstPlayersByTwoDigitJerseyThenPaddingTo13) {
    TGame game;
    game.Home().TeamPlayer.JatekosNev = "Team";
    const int32_t jerseys[] = {10, 7, 23, 4, 100};
    for (int i = 0; i < 5; ++i)
        (i < 3 ? game.Home().AddCourtPlayer(Player(i, Concat("P", std::to_string(i)), jerseys[i]))
               : game.Home().AddBenchPlayer(Player(i, Concat("P", std::to_string(i)), jerseys[i])));
    const auto rows = BoxScoreRows(game.Home(), false);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(Keys(rows),
              (std::vector<std::string>{" Team", "04", "07", "10", "100", "23", "ZZZZZ", "ZZZZZ",
                                        "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"}));
    EXPECT_TRUE(rows[0].Record.has_value());
    // rows[2] is the "07" row, so each record travels with its key.
    EXPECT_EQ(rows[2].Record->JatekosMezSzam, 7);
    for (size_t i = 6; i < rows.size(); ++i)
        EXPECT_FALSE(rows[i].Record.has_value());
}

// The team row and fifteen players make 16 rows, already more than 13, so no padding is added;
// keyed by name (true), both "Same Name" players still get a row.
TEST(BoxScoreRows, FifteenPlayersNeedNoPaddingAndNamesKeepDuplicates) {
    TGame game;
    for (int i = 0; i < 15; ++i)
        game.Away().AddBenchPlayer(Player(i, i < 2 ? "Same Name" : "Name " + std::to_string(i), i));
    EXPECT_EQ(BoxScoreRows(game.Away(), false).size(), 16u);
    const auto byName = BoxScoreRows(game.Away(), true);
    ASSERT_EQ(byName.size(), 16u);
    EXPECT_EQ(std::count_if(byName.begin(), byName.end(),
                            [](const TRowEntry& r) { return r.Key == "Same Name"; }),
              2);
}

// rows[1] is the only player, after the team row; writing 99 into it must leave the court entry at
// 0.
TEST(BoxScoreRows, RowsAreCopiesNotTheLiveRecords) {
    TGame game;
    game.Home().AddCourtPlayer(Player(1, "A", 5));
    auto rows = BoxScoreRows(game.Home(), false);
    rows[1].Record->Points = 99;
    EXPECT_EQ(game.Home().Court[0].Points, 0);
}

// Maxima are per figure, not sums: both players have 3 assists and the maximum is 3, not 6; a's
// threes, 1 of 2, give 50; b's rebounds 4 + 2 give 6.
TEST(BoxScoreRows, TeamMaximaTakeTheBestOfEachFigure) {
    TGame game;
    TPlayer a = Player(1, "A", 4), b = Player(2, "B", 5);
    a.Assists = 3;
    a.ThreeMade = 1;
    a.ThreeMissed = 1;
    b.Assists = 3;
    b.DefensiveRebounds = 4;
    b.OffensiveRebounds = 2;
    game.Home().AddCourtPlayer(a);
    game.Home().AddCourtPlayer(b);
    TTeamMaxima mx;
    BoxScoreRows(game.Home(), false, &mx);
    EXPECT_EQ(mx.Assists, 3);
    EXPECT_EQ(mx.ThreeMade, 1);
    EXPECT_EQ(mx.ThreePercent, 50);
    EXPECT_EQ(mx.TotalRebounds, 6);
    EXPECT_EQ(mx.Steals, 0);
}

// These keys are not padded, so "15" sorts before "4" as text; jersey 100 leads as "00", and five
// players with the team row leave seven padding rows.
TEST(QuarterRows, KeysSortAsTextWithoutDuplicatesPaddedToTwelvePlayers) {
    TPlayerList players;
    for (auto [id, jersey] : {std::pair{1, 4}, {2, 7}, {3, 10}, {4, 15}, {5, 100}, {6, 120}})
        players.Add(std::to_string(jersey), Player(id, Concat("P", std::to_string(id)), jersey));
    TPlayer team;
    team.JatekosNev = "Team";
    const auto rows = QuarterRows(team, players, false);
    // 100 and 120 are both keyed "00": only the first stays.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[1].Record->JatekosMezSzam, 100);
    EXPECT_EQ(Keys(rows),
              (std::vector<std::string>{" Team", "00", "10", "15", "4", "7", "ZZZZZ", "ZZZZZ",
                                        "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"}));
}

} // namespace
} // namespace th::reports
