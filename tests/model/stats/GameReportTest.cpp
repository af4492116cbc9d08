/*
 * Exercises TGameReport on a recorded game. Periods are chosen with SelectPeriod before Build, and
 * the built report holds, per side, one entry per roster player, a team-player record and team
 * totals, each summed over the chosen periods only. The fixture scores with a starter in quarter
 * 1, substitutes him in quarter 3, and scores with the substitute in quarters 3 and 4, so played
 * time and counters differ from period to period.
 */
#include "model/stats/GameReport.h"

#include "StatsGame.h"

#include <gtest/gtest.h>

namespace th::stats_test {
namespace {

// Linear search over the report entries. Throwing fails the test instead of returning a reference
// to nothing.
const TPlayer& ByJersey(const TPlayerList& list, int32_t jersey) {
    for (const auto& e : list)
        if (e.Player.JatekosMezSzam == jersey)
            return e.Player;
    throw std::runtime_error("jersey not in the report");
}

// 10-minute quarters (40 units). A tick is stamped with the time before it, so quarter 4's
// ticks are those stamped 121..160.
class GameReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The events after each TickTo fall in the quarter of that stamp: 10 in quarter 1, 85 in
        // quarter 3, 125 in quarter 4.
        r.TickTo(10);
        r.Player(1, 4, evShotMade, skClose); // quarter 1, starter H0
        r.TickTo(85);
        r.Substitute(1, 4, 9); // quarter 3: H5 replaces H0
        r.Player(1, 9, evShotMade, skThree);
        r.Player(1, 9, evShotMissed, skThree);
        r.TickTo(125);
        r.Player(1, 9, evShotMade, skFreeThrow); // quarter 4
        r.TeamEvent(1, evSteal);
        r.Player(2, 4, evDefensiveRebound);
    }
    TRecordedGame r;
};

// The clock stops at 125, so quarter 4 holds the ticks stamped 121..124. That is four units for
// the substitute and for the away player, and none for the replaced starter, who is still listed
// with his starter flag and names.
TEST_F(GameReportTest, OnlyTheFourthQuarterUsesTheFiveAfterAnEarlierSubstitution) {
    TGameReport report(r.Game());
    report.SelectPeriod(4);
    report.Build();
    const TPlayer& h5 = ByJersey(report.HomePlayers, 9);
    const TPlayer& h0 = ByJersey(report.HomePlayers, 4);
    EXPECT_EQ(h5.PlayedTime, 4);
    EXPECT_EQ(h5.Points, 1);
    EXPECT_EQ(h5.FreeThrowsMade, 1);
    EXPECT_EQ(h0.PlayedTime, 0);
    EXPECT_EQ(h0.Points, 0);
    EXPECT_EQ(h0.Starter, 1);
    EXPECT_EQ(h0.JatekosNev, "HOME0 Player");
    EXPECT_EQ(h0.JatekosRovidNev, "HOME0");
    EXPECT_EQ(h0.WebID, "H0");
    EXPECT_EQ(h0.JatekosID, 100);
    EXPECT_EQ(report.HomeTeamPlayer.Steals, 1);
    EXPECT_EQ(report.HomeTeamPlayer.JatekosNev, r.Game().Home().TeamPlayer.JatekosNev);
    EXPECT_EQ(report.HomeTeam.EgyesuletNev, "Home Club");
    // Only the free throw scores in quarter 4; the three from quarter 3 is left out.
    EXPECT_EQ(report.HomeTeam.Totals.Points, 1);
    EXPECT_EQ(report.HomeTeam.Totals.Steals, 1);
    EXPECT_EQ(report.HomeTeam.Totals.ThreeMade, 0);
    EXPECT_EQ(ByJersey(report.AwayPlayers, 4).DefensiveRebounds, 1);
    EXPECT_EQ(ByJersey(report.AwayPlayers, 4).PlayedTime, 4);
    EXPECT_EQ(report.AwayTeam.Totals.DefensiveRebounds, 1);
}

TEST_F(GameReportTest, SelectedPeriodsAddUpAndTheRostersAreComplete) {
    TGameReport report(r.Game());
    report.SelectPeriod(1);
    report.SelectPeriod(3);
    report.Build();
    const TPlayer& h0 = ByJersey(report.HomePlayers, 4);
    const TPlayer& h5 = ByJersey(report.HomePlayers, 9);
    EXPECT_EQ(h0.PlayedTime, 40 + 4); // all of quarter 1, then ticks stamped 81..84
    EXPECT_EQ(h0.Points, 2);
    EXPECT_EQ(h0.CloseMade, 1);
    // The quarter-3 ticks stamped 85..120, after the substitution, make 36.
    EXPECT_EQ(h5.PlayedTime, 36);
    EXPECT_EQ(h5.Points, 3);
    EXPECT_EQ(h5.ThreeMade, 1);
    EXPECT_EQ(h5.ThreeMissed, 1);
    EXPECT_EQ(h5.PointsMissed, 3);
    EXPECT_EQ(h5.IBM, 3 - 1); // English edition: points minus missed shots
    EXPECT_EQ(report.HomeTeam.Totals.Points, 5);
    EXPECT_EQ(report.HomeTeam.Totals.IBM, 5 - 1);
    // The team steal was in quarter 4, which is not selected.
    EXPECT_EQ(report.HomeTeamPlayer.Steals, 0);

    // Every roster player, keyed by jersey text.
    std::vector<std::string> keys;
    for (size_t i = 0; i < report.HomePlayers.size(); ++i)
        keys.push_back(report.HomePlayers.Key(i));
    // The keys come out in string order, so "10" precedes "4". The away roster is complete too,
    // including a player who never played.
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(report.AwayPlayers.size(), 7u);
    EXPECT_EQ(ByJersey(report.AwayPlayers, 10).PlayedTime, 0);
}

// With nothing selected, Build still lists all seven roster players, with every counter left at
// zero.
TEST_F(GameReportTest, NoPeriodSelectedGivesRostersWithZeroCounters) {
    TGameReport report(r.Game());
    report.Build();
    EXPECT_EQ(report.HomePlayers.size(), 7u);
    for (const auto& e : report.HomePlayers) {
        EXPECT_EQ(e.Player.Points, 0);
        EXPECT_EQ(e.Player.PlayedTime, 0);
    }
    EXPECT_EQ(report.HomeTeam.Totals, TTeamTotals{});
    EXPECT_FALSE(report.IsSelected(4));
}

TEST(GameReportFlags, FastBreakAndSecondChancePointsComeFromTheEventFlags) {
    TRecordedGame r;
    r.Tick();
    // Toggling the fast-break flag before the shot marks the made three. Its 3 points then count
    // as fast-break points both in the report and in the team's own record.
    r.Team(1).ToggleFastBreak();
    r.Player(1, 4, evShotMade, skThree);
    TGameReport report(r.Game());
    report.SelectPeriod(1);
    report.Build();
    EXPECT_EQ(report.HomeTeam.Totals.FastBreakPoints,
              r.Game().Home().Record.Totals.FastBreakPoints);
    EXPECT_EQ(report.HomeTeam.Totals.FastBreakPoints, 3);
}

} // namespace
} // namespace th::stats_test
