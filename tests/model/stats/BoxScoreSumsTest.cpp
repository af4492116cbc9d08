// The box score's sums over records: shot groups, starters and bench, played time and the
// rebound shares, worked out by hand.

#include "model/stats/BoxScoreSums.h"

#include "model/ShootingFigures.h"

#include <gtest/gtest.h>

namespace th {
namespace {

// Builds a TPlayer with only the eight shot counters set; every attempt count the tests expect is
// made plus missed, so close 3 made and 1 missed gives {3, 4}.
TPlayer Shooter(int32_t closeMade, int32_t closeMissed, int32_t midMade, int32_t midMissed,
                int32_t threeMade, int32_t threeMissed, int32_t ftMade, int32_t ftMissed) {
    TPlayer p;
    p.CloseMade = closeMade;
    p.CloseMissed = closeMissed;
    p.MidRangeMade = midMade;
    p.MidRangeMissed = midMissed;
    p.ThreeMade = threeMade;
    p.ThreeMissed = threeMissed;
    p.FreeThrowsMade = ftMade;
    p.FreeThrowsMissed = ftMissed;
    return p;
}

// Two-pointers add the close and mid-range groups (3 of 4 and 2 of 6 give 5 of 10, so TwoPoint is
// 50). Field goals add the threes to that (6 of 13), and free throws stay apart.
TEST(ShotGroups, TwoPointersJoinBothKindsAndFieldGoalsLeaveFreeThrowsOut) {
    using S = ShootingFigures<TPlayer>;
    const TPlayer p = Shooter(3, 1, 2, 4, 1, 2, 5, 3);
    EXPECT_EQ(S::CloseShots(p), (TMadeAttempts{3, 4}));
    EXPECT_EQ(S::MidRangeShots(p), (TMadeAttempts{2, 6}));
    EXPECT_EQ(S::TwoPointers(p), (TMadeAttempts{5, 10}));
    EXPECT_EQ(S::Threes(p), (TMadeAttempts{1, 3}));
    EXPECT_EQ(S::FieldGoals(p), (TMadeAttempts{6, 13}));
    EXPECT_EQ(S::FreeThrows(p), (TMadeAttempts{5, 8}));
    EXPECT_EQ(S::TwoPoint(p), 50);
    EXPECT_EQ(S::FieldGoal(p), 46); // 6 of 13 = 46.2
    // Counters that reach the 32-bit limit still add up without wrapping.
    TPlayer big = Shooter(INT32_MAX, INT32_MAX, INT32_MAX, 0, 0, 0, 0, 0);
    // Made is 2 × INT32_MAX from the close and mid-range makes. Attempts add the close makes and
    // misses to the mid-range makes, 3 × INT32_MAX, which only a 64-bit sum holds.
    EXPECT_EQ(S::TwoPointers(big).Made, 2 * int64_t{INT32_MAX});
    EXPECT_EQ(S::TwoPointers(big).Attempts, 3 * int64_t{INT32_MAX});
}

// Points come from the Points field, not from the shots. Rebounds add offensive and defensive, so
// the starters get 4 + 2 = 6. c, whose Starter flag is never set, is the whole bench.
TEST(PlayerGroups, StartersAndBenchSplitByTheFlagFreeThrowsCountAsShots) {
    TPlayer a = Shooter(2, 1, 0, 0, 1, 1, 2, 2); // 4 + 3 + 2 = 9 points
    a.Points = 9;
    a.DefensiveRebounds = 3;
    a.OffensiveRebounds = 1;
    a.PlayedTime = 40;
    a.Starter = 1;
    TPlayer b = Shooter(0, 2, 1, 0, 0, 0, 0, 1);
    b.Points = 2;
    b.OffensiveRebounds = 2;
    b.PlayedTime = 30;
    b.Starter = 1;
    TPlayer c = Shooter(1, 0, 0, 0, 0, 3, 1, 0);
    c.Points = 3;
    c.DefensiveRebounds = 5;
    c.PlayedTime = 10;
    const TPlayer* players[] = {&a, &b, &c};

    const TPlayerGroupSums starters = SumPlayerGroup(players, true);
    EXPECT_EQ(starters.Points, 11);
    EXPECT_EQ(starters.Shots, (TMadeAttempts{6, 13})); // a: 5 of 9, b: 1 of 4
    EXPECT_EQ(starters.Rebounds, 6);
    EXPECT_EQ(starters.PlayedTime, 70);

    const TPlayerGroupSums bench = SumPlayerGroup(players, false);
    // Bench fields in order: points 3; shots 2 of 5 from close 1 of 1, three 0 of 3 and free throw
    // 1 of 1; rebounds 5; played time 10. SumPlayedTime ignores the flag: 40 + 30 + 10.
    EXPECT_EQ(bench, (TPlayerGroupSums{3, {2, 5}, 5, 10}));
    EXPECT_EQ(SumPlayedTime(players), 80);
    EXPECT_EQ(SumPlayerGroup({}, true), TPlayerGroupSums{});
}

// Each denominator is the rebounds available on that end: 4 offensive against 16 opposing
// defensive gives 4 of 20. Total adds both numerators and both denominators, and empty totals give
// 0 of 0.
TEST(ReboundShares, EachShareAgainstTheOpponentsChances) {
    TTeamTotals home, away;
    home.OffensiveRebounds = 4;
    home.DefensiveRebounds = 20;
    away.OffensiveRebounds = 6;
    away.DefensiveRebounds = 16;
    const TReboundShares s = ReboundShares(home, away);
    EXPECT_EQ(s.Offensive, (TShare{4, 20}));  // own offensive + their defensive
    EXPECT_EQ(s.Defensive, (TShare{20, 26})); // own defensive + their offensive
    EXPECT_EQ(s.Total, (TShare{24, 46}));
    EXPECT_EQ(ReboundShares({}, {}).Total, (TShare{0, 0}));
}

} // namespace
} // namespace th
