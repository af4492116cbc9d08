/*
 * Checks how LineupStatistics splits a recorded game into each side's five-player line-ups and
 * what it credits to each one. Each test builds a game, either through TRecordedGame or by adding
 * events straight to the log, and walks it once. The result is compared by line-up identifier and
 * by counter. The error callback gets a heading and a detail text for each substitution it cannot
 * apply, and a walk without a callback must still finish.
 */
#include "model/stats/Lineups.h"

#include "StatsGame.h"
#include "model/stats/GameReport.h"

#include <gtest/gtest.h>

namespace th::stats_test {
namespace {

// Turns line-ups into their identifying texts, so a whole side's list can be compared in one
// assertion in first-seen order.
std::vector<std::string> Ids(const std::vector<ToCsereSorok>& lineups) {
    std::vector<std::string> ids;
    for (const auto& l : lineups)
        ids.push_back(l.IdText());
    return ids;
}

TEST(Lineups, IdentifyingTextJoinsTheSortedWebIds) {
    // The five web ids arrive unsorted and are joined in sorted order with no separator; an empty
    // line-up yields an empty text.
    EXPECT_EQ(LineupIdText({{"Z", "Z9"}, {"A", "A1"}, {"M", "M5"}, {"B", "B2"}, {"C", "C3"}}),
              "A1B2C3M5Z9");
    EXPECT_EQ(LineupIdText({}), "");
}

TEST(Lineups, FollowSubstitutionRunsAndCountWhileOnCourt) {
    TRecordedGame r;
    // The starters take two units: H0 is jersey 4, so its three, and A0's block for the away side,
    // both land on the starting fives.
    r.Tick(2);
    r.Player(1, 4, evShotMade, skThree);
    r.Player(2, 4, evBlock);
    r.Substitute(1, 4, 9); // a run of two substitutions makes one new line-up
    r.Substitute(1, 5, 10);
    r.Tick(3);
    // Jersey 9 is H5, now on court, so the missed dunk counts both as a close miss and as a dunk
    // miss but not as missed points.
    r.Player(1, 9, evShotMissed, skDunk);
    r.TeamEvent(1, evTurnover, toTraveling);
    r.Substitute(1, 9, 4); // back to the starters: the same entry again
    r.Substitute(1, 10, 5);
    // With the starters back, this single unit brings their played time to 2 + 1 = 3. Jersey 5 is
    // H1, whose technical foul also counts as a personal foul.
    r.Tick();
    r.Player(1, 5, evTechnicalFoul);

    int errors = 0;
    const TLineupStatistics s =
        LineupStatistics(r.Game(), [&](const std::string&, const std::string&) { ++errors; });
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(Ids(s.Home), (std::vector<std::string>{"H0H1H2H3H4", "H2H3H4H5H6"}));
    ASSERT_EQ(Ids(s.Away), (std::vector<std::string>{"A0A1A2A3A4"}));

    const ToCsereSorok& starters = s.Home[0];
    EXPECT_EQ(starters.Players.size(), 5u);
    EXPECT_EQ(starters.Players[0], (TQuintetPlayer{"HOME0 Player", "H0"}));
    EXPECT_EQ(starters.Stats.PlayedTime, 3);
    EXPECT_EQ(starters.Stats.Points, 3);
    EXPECT_EQ(starters.Stats.ThreeMade, 1);
    EXPECT_EQ(starters.Stats.PersonalFouls, 1);
    EXPECT_EQ(starters.Stats.TechnicalFouls, 1);

    const ToCsereSorok& second = s.Home[1];
    EXPECT_EQ(second.Players.back(), (TQuintetPlayer{"HOME6 Player", "H6"}));
    EXPECT_EQ(second.Stats.PlayedTime, 3);
    EXPECT_EQ(second.Stats.CloseMissed, 1);
    EXPECT_EQ(second.Stats.DunksMissed, 1);
    EXPECT_EQ(second.Stats.PointsMissed, 0);
    EXPECT_EQ(second.Stats.Turnovers, 1); // team-credited events count for the line-up
    EXPECT_EQ(second.Stats.Points, 0);

    // The away five never changes, so it is on court for all 2 + 3 + 1 = 6 units.
    EXPECT_EQ(s.Away[0].Stats.PlayedTime, 6);
    EXPECT_EQ(s.Away[0].Stats.Blocks, 1);
}

TEST(Lineups, UnknownPlayersAreReportedAndTheWalkGoesOn) {
    TRecordedGame r;
    TGame& game = r.Game();
    game.EventLog.Add(MakeTick(1, 0));
    // Neither "NOPE" nor "XX" is a player, so each substitution is reported and skipped, and the
    // fives stay as they were.
    game.EventLog.Add(MakeSubstitution(2, sideHome, "H0", "NOPE", 1));
    game.EventLog.Add(MakeSubstitution(3, sideAway, "XX", "A5", 1));
    // Player 100 is H0 and is still on court, so the made close shot adds 2 points to the starting
    // five.
    game.EventLog.Add(MakeEvent(4, evShotMade, skClose, sideHome, 100, 1));
    game.EventLog.Add(MakeTick(5, 1));
    // This valid substitution comes after the last tick, so the new away five exists but has 0
    // played time.
    game.EventLog.Add(MakeSubstitution(6, sideAway, "A0", "A5", 2));

    std::vector<std::pair<std::string, std::string>> reported;
    const TLineupStatistics s =
        LineupStatistics(game, [&](const std::string& box, const std::string& detail) {
            reported.emplace_back(box, detail);
        });
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].first, "Error on: SorokEredmenyeProcessEsemeny");
    EXPECT_NE(reported[0].second.find("NOPE"), std::string::npos);
    EXPECT_NE(reported[1].second.find("XX"), std::string::npos);
    // The fives stayed as they were and the later events still counted.
    ASSERT_EQ(Ids(s.Home), (std::vector<std::string>{"H0H1H2H3H4"}));
    EXPECT_EQ(s.Home[0].Stats.Points, 2);
    EXPECT_EQ(s.Home[0].Stats.PlayedTime, 2);
    EXPECT_EQ(Ids(s.Away), (std::vector<std::string>{"A0A1A2A3A4", "A1A2A3A4A5"}));
    EXPECT_EQ(s.Away[1].Stats.PlayedTime, 0);
    // Without a callback the walk still finishes.
    EXPECT_EQ(LineupStatistics(game).Home.size(), 1u);
}

TEST(Lineups, RefusedTicksCreditNoPlayedTime) {
    // One-minute quarters: regulation ends after 16 units. A declined overtime tick and a tick
    // past the clock limit are logged without moving the clock.
    TRecordedGame r(std::string(kVersionEnglish), 1);
    r.TickTo(16);
    r.Console().OvertimeAnswer = false;
    r.Tick();
    // The refused tick left the clock at 16 but still went into the log, with an empty message.
    ASSERT_EQ(r.Game().ElapsedUnits, 16);
    int refused = 0;
    for (const TGameEvent& ev : r.Game().EventLog)
        refused += ev.Kind == evClockTick && ev.Message.empty();
    ASSERT_EQ(refused, 1);
    const TLineupStatistics s = LineupStatistics(r.Game());
    // Only accepted ticks credit time: 16 regulation units, equal to the time the court player
    // holds.
    EXPECT_EQ(s.Home[0].Stats.PlayedTime, 16);
    EXPECT_EQ(s.Home[0].Stats.PlayedTime, r.Game().Home().Court[0].PlayedTime);

    TGameReport report(r.Game());
    report.SelectPeriod(4); // ticks stamped 13..16, the refused one is stamped 16
    report.Build();
    // Of the four ticks in period 4 one is the refused tick, so only three units are credited.
    EXPECT_EQ(report.HomePlayers[1].PlayedTime, 3); // key "4": starter H0
}

} // namespace
} // namespace th::stats_test
