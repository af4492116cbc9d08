/*
 * Checks the totals drawn from a game's event log: which time stamps fall in a period, one side's
 * team totals for a period, the split of player events into starters and bench, and the leads,
 * ties, runs and lead changes walked from the history list. Events are built with MakeEvent or
 * entered through TRecordedGame. Each test compares the computed figures with counts worked out by
 * hand from those events.
 */
#include "StatsGame.h"
#include "model/stats/GameStatistics.h"
#include "model/stats/TeamTotals.h"

#include <gtest/gtest.h>

namespace th::stats_test {
namespace {

// Period p covers stamps (p − 1) × u + 1 through p × u. With u = 40, period 2 is 41..80 and period
// 5 is 161..200, so 201 lies outside it. With u = 48, period 5 ends at 240. Stamp 0 is in no
// period.
TEST(PeriodTotals, WindowsFollowTheQuarterLength) {
    struct Case {
        int32_t time, period, unitsPerQuarter;
        bool inside;
    };
    const Case cases[] = {
        {0, 1, 40, false},   {1, 1, 40, true},   {40, 1, 40, true},  {41, 1, 40, false},
        {41, 2, 40, true},   {160, 4, 40, true}, {161, 5, 40, true}, {200, 5, 40, true},
        {201, 5, 40, false}, // second overtime of a 10-minute game
        {48, 1, 48, true},   {192, 4, 48, true}, {240, 5, 48, true}, {241, 5, 48, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InPeriodWindow(c.time, c.period, c.unitsPerQuarter), c.inside)
            << c.time << " in period " << c.period;
}

TEST(PeriodTotals, CountSideAndTeamCreditedEventsOfThePeriod) {
    TGame game;
    // Length 10 gives 40-unit quarters, so stamps 41..48 are period 2. The free throw at 40 is
    // period 1, and the clock tick at 50 adds nothing to the home totals.
    game.SetGameLength(10);
    const TGameEvent events[] = {
        MakeEvent(1, evShotMade, skDunk, sideHome, 100, 41),
        MakeEvent(2, evShotMissed, skDunk, sideHome, 100, 42),
        MakeEvent(3, evShotMissed, skThree, sideHome, 101, 43),
        MakeEvent(4, evTechnicalFoul, 0, sideHome, 101, 44),
        MakeEvent(5, evPersonalFoul, 0, sideHomeTeam, -1, 45),
        MakeEvent(6, evIndirectSteal, 0, sideHomeTeam, -1, 46),
        MakeEvent(7, evTimeout, 2, sideHomeTeam, -1, 47),
        MakeEvent(8, evDefensiveRebound, 0, sideAway, 200, 48),   // other team
        MakeEvent(9, evShotMade, skFreeThrow, sideHome, 100, 40), // period 1
        MakeEvent(10, evClockTick, 1, sideGame, -1, 50),
    };
    for (const auto& ev : events)
        game.EventLog.Add(ev);
    // The whole struct is compared, so every field not set here must stay zero. The one dunk
    // counts both as a close shot and as a dunk, and the indirect steal and the timeout change no
    // field.
    TTeamTotals expected;
    expected.Points = 2;
    expected.CloseMade = 1;
    expected.DunksMade = 1;
    expected.CloseMissed = 1;
    expected.DunksMissed = 1;
    expected.ThreeMissed = 1;
    expected.PersonalFouls = 2; // the technical foul counts as one personal foul
    EXPECT_EQ(PeriodTeamTotals(game, sideHome, 2), expected);

    // Adding period 1 to them; clearing starts over.
    TTeamTotals totals = expected;
    // With clear false, the period-1 free throw is added onto the period-2 figures (2 + 1 points).
    // With clear true, the totals restart from zero and hold only the free throw.
    PeriodTeamTotals(game, sideHome, 1, totals, false);
    EXPECT_EQ(totals.Points, 3);
    EXPECT_EQ(totals.FreeThrowsMade, 1);
    EXPECT_EQ(totals.CloseMade, 1);
    PeriodTeamTotals(game, sideHome, 1, totals, true);
    EXPECT_EQ(totals.Points, 1);
    EXPECT_EQ(totals.CloseMade, 0);
    // The away rebound at 48 is the only away event in period 2.
    EXPECT_EQ(PeriodTeamTotals(game, sideAway, 2).DefensiveRebounds, 1);
}

// Membership follows the starting five, not who is on court: the substitute stays in the bench
// totals after coming in. The team-credited rebound reaches the period totals but neither group,
// and an away group with no events equals empty totals.
TEST(GroupTotals, StartersAndBenchSplitThePlayersEvents) {
    TRecordedGame r;
    r.Tick();
    r.Player(1, 4, evShotMade, skMidRange); // starter H0
    r.Substitute(1, 4, 9);                  // bench H5 comes in
    r.Player(1, 9, evShotMade, skThree);    // bench player, now on court
    r.Player(1, 9, evAssist);
    r.TeamEvent(1, evDefensiveRebound); // team-credited: in neither group
    r.Player(2, 4, evSteal);            // away
    const TGame& game = r.Game();
    const TTeamTotals starters = GroupTeamTotals(game, sideHome, TPlayerGroup::Starters);
    const TTeamTotals bench = GroupTeamTotals(game, sideHome, TPlayerGroup::Bench);
    EXPECT_EQ(starters.Points, 2);
    EXPECT_EQ(starters.MidRangeMade, 1);
    EXPECT_EQ(starters.DefensiveRebounds, 0);
    EXPECT_EQ(bench.Points, 3);
    EXPECT_EQ(bench.ThreeMade, 1);
    EXPECT_EQ(bench.Assists, 1);
    EXPECT_EQ(bench.DefensiveRebounds, 0);
    EXPECT_EQ(PeriodTeamTotals(game, sideHome, 1).DefensiveRebounds, 1);
    EXPECT_EQ(GroupTeamTotals(game, sideAway, TPlayerGroup::Starters).Steals, 1);
    EXPECT_EQ(GroupTeamTotals(game, sideAway, TPlayerGroup::Bench), TTeamTotals{});
}

// Each basket is logged as three history events (a defensive rebound, a miss and a make of that
// kind), so only the makes may score. In "away first, home overtakes" the score runs 0-3, 2-3,
// 3-3, 4-3. That gives a home lead of 1, the away lead stored as -3, one tie and a home run of 4.
// The 0-0 start is not counted as a tie.
TEST(GameStatisticsWalk, LeadsTiesRunsAndLeadChanges) {
    struct Shot {
        int32_t side, kind;
    };
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        TGameStatistics expected; // home lead, away lead, ties, home run, away run, changes
    };
    const Case cases[] = {
        {"nothing scored", {}, {0, 0, 0, 0, 0, 0}},
        {"2 then 2", {{1, skClose}, {2, skClose}}, {2, 0, 1, 2, 2, 2}},
        {"home run of 7 reset by away",
         {{1, skClose}, {1, skThree}, {1, skMidRange}, {2, skFreeThrow}, {1, skDunk}},
         {8, 0, 0, 7, 1, 1}},
        {"away first, home overtakes",
         {{2, skThree}, {1, skClose}, {1, skFreeThrow}, {1, skFreeThrow}},
         {1, -3, 1, 4, 3, 2}},
        {"tie then home ahead again",
         {{1, skClose}, {2, skClose}, {1, skFreeThrow}, {2, skThree}, {1, skClose}},
         {2, -2, 2, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        TGame game;
        int32_t id = 0;
        // Rebounds and misses between the baskets change nothing.
        for (const Shot& s : c.shots)
            for (const int32_t kind : {evDefensiveRebound, evShotMissed, evShotMade}) {
                ++id;
                // Player 1 each time, with the time stamp equal to the id so the events stay in
                // order.
                game.HistoryList.Add(MakeEvent(id, kind, s.kind, s.side, 1, id));
            }
        EXPECT_EQ(ComputeGameStatistics(game), c.expected) << c.name;
    }
}

} // namespace
} // namespace th::stats_test
