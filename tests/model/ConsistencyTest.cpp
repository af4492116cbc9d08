/*
 * Stress-tests the game's bookkeeping with a seeded random run of 2000 steps that mixes clock
 * ticks, fast-break and second-chance toggles, player and team inputs, substitutions, and
 * deletions and corrections made through the console's histories. After the run, CheckTeam
 * compares each team's stored totals with two independent recounts: the sum of per-player counters
 * and the points rebuilt from the event log. The final check ties the overall score to the points
 * logged up to minute 100.
 */
#include "GameFixture.h"

#include <random>

namespace th::test {
namespace {

// Many random inputs, deletions and corrections: the team totals always equal the sum of the
// records, and the score, fast-break and second-chance points equal what the log holds.
class ConsistencyTest : public GameFixture {
protected:
    void CheckTeam(TTeam& team) {
        using F = int32_t TPlayer::*;
        using G = int32_t TTeamTotals::*;
        // Each pair links a TPlayer counter to the matching team total through member pointers, so
        // one loop checks all 22 fields.
        const std::vector<std::pair<F, G>> fields = {
            {&TPlayer::Points, &TTeamTotals::Points},
            {&TPlayer::PointsMissed, &TTeamTotals::PointsMissed},
            {&TPlayer::CloseMade, &TTeamTotals::CloseMade},
            {&TPlayer::CloseMissed, &TTeamTotals::CloseMissed},
            {&TPlayer::MidRangeMade, &TTeamTotals::MidRangeMade},
            {&TPlayer::MidRangeMissed, &TTeamTotals::MidRangeMissed},
            {&TPlayer::ThreeMade, &TTeamTotals::ThreeMade},
            {&TPlayer::ThreeMissed, &TTeamTotals::ThreeMissed},
            {&TPlayer::FreeThrowsMade, &TTeamTotals::FreeThrowsMade},
            {&TPlayer::FreeThrowsMissed, &TTeamTotals::FreeThrowsMissed},
            {&TPlayer::DefensiveRebounds, &TTeamTotals::DefensiveRebounds},
            {&TPlayer::OffensiveRebounds, &TTeamTotals::OffensiveRebounds},
            {&TPlayer::Steals, &TTeamTotals::Steals},
            {&TPlayer::Turnovers, &TTeamTotals::Turnovers},
            {&TPlayer::PersonalFouls, &TTeamTotals::PersonalFouls},
            {&TPlayer::DrawnFouls, &TTeamTotals::DrawnFouls},
            {&TPlayer::Assists, &TTeamTotals::Assists},
            {&TPlayer::Blocks, &TTeamTotals::Blocks},
            {&TPlayer::Errors, &TTeamTotals::Errors},
            {&TPlayer::DunksMade, &TTeamTotals::DunksMade},
            {&TPlayer::DunksMissed, &TTeamTotals::DunksMissed},
            {&TPlayer::TechnicalFouls, &TTeamTotals::TechnicalFouls}};
        for (const auto& [pf, tf] : fields) {
            // The sum starts from TeamPlayer, which holds what was credited to the team itself,
            // then adds every court and bench player; the 64-bit sum keeps the addition from
            // overflowing before the comparison.
            int64_t sum = team.TeamPlayer.*pf;
            for (const TPlayerList* list : {&team.Court, &team.Bench})
                for (const auto& e : *list)
                    sum += e.Player.*pf;
            EXPECT_EQ(sum, team.Record.Totals.*tf);
        }
        int32_t fastBreak = 0, secondChance = 0, points = 0;
        // Recounts points from made shots only; a shot flagged both fast-break and second-chance
        // adds to both sums.
        for (const TGameEvent& ev : game->EventLog) {
            if (ev.Kind != evShotMade || TeamSideOf(ev.Side) != team.Side)
                continue;
            points += ShotPoints(ev.SubKind);
            if (ev.FastBreak)
                fastBreak += ShotPoints(ev.SubKind);
            if (ev.SecondChance)
                secondChance += ShotPoints(ev.SubKind);
        }
        EXPECT_EQ(points, team.Record.Totals.Points);
        EXPECT_EQ(fastBreak, team.Record.Totals.FastBreakPoints);
        EXPECT_EQ(secondChance, team.Record.Totals.SecondChancePoints);
        EXPECT_GE(team.TeamFouls, 0);
        // IBM must match what TeamIndexValue computes from the current record.
        EXPECT_EQ(team.Record.Totals.IBM, team.TeamIndexValue());
    }
};

TEST_F(ConsistencyTest, RandomGameKeepsTotalsAndLogInStep) {
    // A fixed seed makes every run play the same sequence of steps.
    std::mt19937 rng(20261213);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int32_t kinds[] = {
        evShotMade, evShotMissed,   evDefensiveRebound, evSteal,    evDrawnFoul,
        evAssist,   evError,        evOffensiveRebound, evTurnover, evPersonalFoul,
        evBlock,    evTechnicalFoul};
    const int32_t shots[] = {skClose, skMidRange, skThree, skFreeThrow, skDunk};
    Tick();
    for (int step = 0; step < 2000; ++step) {
        // Picks Team(1) or Team(2) at random on each step.
        TTeam& team = game->Team(1 + pick(2));
        TEventHistory& history = console->History(team.Side);
        // Of the 20 outcomes, 0 ticks, 1 and 2 toggle flags, 3 deletes, 4 corrects, 5 substitutes,
        // 6 enters a team event and 7 to 19 enter a player event, so 13 in 20 steps are player
        // inputs.
        const int action = pick(20);
        if (action == 0) {
            Tick();
        } else if (action == 1) {
            team.ToggleFastBreak();
        } else if (action == 2) {
            team.ToggleSecondChance();
        } else if (action == 3 && !history.Items.empty()) {
            history.SelectedEvent = history.Items[pick(int(history.Items.size()))].Event.EventID;
            team.Input(evHistoryDelete);
        } else if (action == 4 && !history.Items.empty()) {
            const TGameEvent ev = history.Items[pick(int(history.Items.size()))].Event;
            // Ticks, substitutions and timeouts are never corrected; continue ends the step, which
            // still counts toward the 2000.
            if (ev.Kind == evClockTick || ev.Kind == evSubstitution || ev.Kind == evTimeout)
                continue;
            const int32_t kind = kinds[pick(12)];
            const int32_t sub = kind == evShotMade || kind == evShotMissed ? shots[pick(5)] : 0;
            const TPlayer teamEntry = TEventHistory::TeamEntry(*game);
            // One time in four the corrected event goes to the team entry, otherwise to a random
            // court slot.
            const TPlayer actor = pick(4) == 0 ? teamEntry : team.Court[size_t(pick(5))];
            history.ChangeEvent(*game, team, ev.EventID, kind, sub, &actor, pick(200), pick(200));
        } else if (action == 5) {
            team.SetActivePlayer(1 + pick(5));
            team.SetSubstitutionPlayer(6 + pick(2));
            team.Substitute();
        } else if (action == 6) {
            // kinds[2] to kinds[11] leave out the two shot kinds, which a team entry cannot take.
            TeamInput(team, kinds[2 + pick(10)]);
        } else {
            team.SetActivePlayer(1 + pick(5));
            const int32_t kind = kinds[pick(12)];
            team.Input(kind, kind == evShotMade || kind == evShotMissed ? shots[pick(5)] : 0,
                       pick(300), pick(300));
        }
    }
    // More than 1000 logged events shows the run really logged events rather than having its
    // inputs refused.
    EXPECT_GT(game->EventLog.size(), 1000u);
    CheckTeam(game->Home());
    CheckTeam(game->Away());
    const TScore s = game->Score();
    // Minute 100 is 400 units, the most ElapsedUnits reaches, so every logged point falls within
    // it.
    EXPECT_EQ(game->PointsUntil(100), s);
}

} // namespace
} // namespace th::test
