/*
 * Drives the clock through the shared fixture and checks what the game and headless console show
 * as ticks pass: the clock text, the set of clock pictures, the period-end buttons and
 * intermission, overtime confirmation, the cap on elapsed units, period changes with their
 * team-foul reset and played time, and per-period scores. Each Tick adds one unit of a quarter
 * minute, so a ten-minute quarter is 40 ticks and 1000 becomes 0945 after one tick. A period ends
 * when a team enters evPeriodEnd at 0000, and the next period begins with the following tick. The
 * last test checks the gate that drops input before the first tick.
 */
#include "GameFixture.h"
#include "console/ClockPictures.h"

#include <set>

namespace th::test {
namespace {

class ClockTest : public GameFixture {
protected:
    // Four quarters with their period ends: elapsed at 160, period 4 ended.
    void PlayRegulation() {
        for (int q = 0; q < 4; ++q) {
            Tick(40);
            game->Home().Input(evPeriodEnd);
        }
    }

    // Keeps just the visible pictures whose names ClockPictureNames lists, so other visible
    // pictures do not affect the comparison.
    std::set<std::string> Shown() const {
        std::set<std::string> clock;
        for (const std::string& name : ClockPictureNames())
            if (console->VisiblePictures.count(name))
                clock.insert(name);
        return clock;
    }
};

using Pics = std::set<std::string>;

TEST_F(ClockTest, TenMinuteQuarterCountsDown) {
    game->UpdateClockDisplay();
    EXPECT_EQ(game->ClockText, "1000");
    // The set holds four names at 1000 and three once the clock is below ten minutes, as at 0945.
    EXPECT_EQ(Shown(), (Pics{"imgTizesPerc10", "imgPerc00", "imgMPercTizes0", "imgMPerc00"}));
    Tick();
    EXPECT_EQ(game->ClockText, "0945");
    EXPECT_EQ(Shown(), (Pics{"imgPerc09", "imgMPercTizes4", "imgMPerc05"}));
    Tick(3);
    EXPECT_EQ(game->ClockText, "0900");
    Tick(35);
    EXPECT_EQ(game->ClockText, "0015");
    EXPECT_EQ(Shown(), (Pics{"imgPerc00", "imgMPercTizes1", "imgMPerc05"}));
    // At 0015, after 39 ticks, the buttons are still hidden; the 40th tick brings 0000 and shows
    // them.
    EXPECT_FALSE(console->PeriodEndButtons);
    Tick();
    EXPECT_EQ(game->ClockText, "0000");
    EXPECT_EQ(Shown(), (Pics{"imgPerc00", "imgMPercTizes0", "imgMPerc00"}));
    EXPECT_TRUE(console->PeriodEndButtons);
    game->Home().Input(evPeriodEnd);
    // Ending the period resets the text to a full quarter at once and starts the intermission,
    // which the next tick closes while also taking off 15 seconds.
    EXPECT_EQ(game->ClockText, "1000");
    EXPECT_FALSE(console->PeriodEndButtons);
    EXPECT_TRUE(console->Intermission);
    Tick();
    EXPECT_FALSE(console->Intermission);
    EXPECT_EQ(game->ClockText, "0945");
}

TEST_F(ClockTest, TwelveMinuteQuarterAndShortQuarter) {
    game->SetGameLength(12);
    game->UpdateClockDisplay();
    EXPECT_EQ(game->ClockText, "1200");
    // Twelve minutes is 48 units; imgTizesPerc10 stays in the set at both 1200 and 1145 because
    // both are ten minutes or more.
    EXPECT_EQ(Shown(), (Pics{"imgTizesPerc10", "imgPerc02", "imgMPercTizes0", "imgMPerc00"}));
    Tick();
    EXPECT_EQ(game->ClockText, "1145");
    EXPECT_EQ(Shown(), (Pics{"imgTizesPerc10", "imgPerc01", "imgMPercTizes4", "imgMPerc05"}));

    game->SetGameLength(5);
    // With five-minute periods the test expects no period-end buttons at unit 20 but buttons at
    // unit 40, and unit 21 reads 0445, one quarter minute into a period.
    EXPECT_FALSE(game->ClockDisplayFor(20).PeriodEndButtons);
    EXPECT_TRUE(game->ClockDisplayFor(40).PeriodEndButtons);
    EXPECT_EQ(game->ClockDisplayFor(21).Text, "0445");
}

TEST_F(ClockTest, OvertimeNeedsConfirmationEachTime) {
    PlayRegulation();
    EXPECT_EQ(console->OvertimeQuestions, 0);
    EXPECT_EQ(game->ClockText, "0500");
    // With the answer set to refuse, each tick after regulation asks again and leaves ElapsedUnits
    // at 160.
    console->OvertimeAnswer = false;
    const size_t logged = game->EventLog.size();
    const int before = saves;
    Tick();
    EXPECT_EQ(console->OvertimeQuestions, 1);
    EXPECT_EQ(game->ElapsedUnits, 160);
    // The refused tick is logged without message and the game saved.
    EXPECT_GT(game->EventLog.size(), logged);
    // Takes the last clock-tick event in the log, which is the refused one.
    const TGameEvent* refused = nullptr;
    for (const TGameEvent& ev : game->EventLog)
        if (ev.Kind == evClockTick)
            refused = &ev;
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Message, "");
    EXPECT_EQ(refused->Caption, "");
    EXPECT_EQ(saves, before + 1);
    Tick();
    EXPECT_EQ(console->OvertimeQuestions, 2);
    // Accepting lets the tick run: unit 161 opens period 5, and 19 more ticks reach 180 and 0000.
    console->OvertimeAnswer = true;
    Tick();
    EXPECT_EQ(game->ElapsedUnits, 161);
    EXPECT_EQ(game->CurrentPeriod, 5);
    EXPECT_TRUE(console->VisiblePictures.count("imgQuarterOverTime"));
    EXPECT_FALSE(console->VisiblePictures.count("imgQuarter4"));
    EXPECT_EQ(game->ClockText, "0445");
    Tick(19);
    EXPECT_EQ(game->ClockText, "0000");
    EXPECT_TRUE(console->PeriodEndButtons);
    game->Home().Input(evPeriodEnd);
    EXPECT_EQ(game->ClockText, "0500");
    Tick();
    // The count goes from 2 to 4: the accepting tick asked once, and the first tick after overtime
    // ends asks again; the answer is still yes, so period 6 starts.
    EXPECT_EQ(console->OvertimeQuestions, 4);
    EXPECT_EQ(game->CurrentPeriod, 6);
}

TEST_F(ClockTest, NoTickFromFourHundredUnits) {
    Tick();
    // Jumps close to the cap: the tick from 399 reaches 400 and the next one leaves it there.
    game->ElapsedUnits = 399;
    Tick();
    EXPECT_EQ(game->ElapsedUnits, 400);
    Tick();
    EXPECT_EQ(game->ElapsedUnits, 400);
    EXPECT_EQ(LastLogged().Kind, evPlayedTimes); // 400 is a multiple of 8
}

TEST_F(ClockTest, PeriodsTeamFoulsAndPlayedTime) {
    Tick();
    EXPECT_EQ(game->CurrentPeriod, 1);
    EXPECT_TRUE(console->VisiblePictures.count("imgQuarter1"));
    PlayerInput(game->Home(), 4, evPersonalFoul);
    TeamInput(game->Home(), evPersonalFoul);
    PlayerInput(game->Home(), 4, evTechnicalFoul);
    // The player foul and the team foul count; the test expects the technical foul not to add to
    // TeamFouls.
    EXPECT_EQ(game->Home().TeamFouls, 2);
    Tick(39);
    game->Home().Input(evPeriodEnd);
    EXPECT_EQ(game->PeriodsEnded, 1);
    EXPECT_EQ(game->CurrentPeriod, 1);
    EXPECT_EQ(console->BallPossession, 0);
    // During the intermission the period is still the old one.
    game->Away().Input(evTimeout, game->CurrentPeriod);
    EXPECT_EQ(game->Away().Timeouts.back().Period, 1);
    EXPECT_EQ(game->Home().TeamFouls, 2);
    Tick();
    EXPECT_EQ(game->CurrentPeriod, 2);
    EXPECT_EQ(game->Home().TeamFouls, 0);
    EXPECT_TRUE(console->VisiblePictures.count("imgQuarter2"));
    EXPECT_FALSE(console->VisiblePictures.count("imgQuarter1"));
    // There have been 41 ticks so far (1 plus 39 plus 1), so every court player has 41 units of
    // played time and the bench none.
    for (const auto& e : game->Home().Court)
        EXPECT_EQ(e.Player.PlayedTime, 41);
    for (const auto& e : game->Home().Bench)
        EXPECT_EQ(e.Player.PlayedTime, 0);
    EXPECT_EQ(game->Home().CourtSlots[0], std::vector<int32_t>{100});

    // Overtime keeps the team fouls.
    for (int q = 0; q < 3; ++q) {
        // The first pass needs only 39 ticks because the clock is already at 41: 41 plus 39 is 80,
        // then 120 and 160.
        Tick(q == 0 ? 39 : 40);
        game->Home().Input(evPeriodEnd);
    }
    // This team foul is entered in the intermission after the fourth period; the tick that opens
    // period 5 does not clear it.
    TeamInput(game->Home(), evPersonalFoul);
    Tick();
    EXPECT_EQ(game->CurrentPeriod, 5);
    EXPECT_EQ(game->Home().TeamFouls, 1);
}

TEST_F(ClockTest, NextMinuteTicksThroughTheAwayTeam) {
    Tick();
    game->AdvanceToNextMinute();
    // From unit 1 the call jumps to 4, the next whole minute (09:00), and from 4 to 8, a full
    // minute of four units.
    EXPECT_EQ(game->ElapsedUnits, 4);
    EXPECT_EQ(game->ClockText, "0900");
    game->AdvanceToNextMinute();
    EXPECT_EQ(game->ElapsedUnits, 8);
    EXPECT_EQ(game->ClockText, "0800");
    // Three ticks merged into one history line; the played-time messages at 8.
    EXPECT_EQ(game->EventLog.back().Kind, evPlayedTimes);
}

TEST_F(ClockTest, PeriodScoreAndPointsUntil) {
    Tick();
    // The shot at unit 1 counts for period 1, and so does the away shot at unit 40, the last unit
    // of the quarter.
    PlayerInput(game->Home(), 4, evShotMade, skThree, 1, 1); // minute 0
    Tick(39);
    PlayerInput(game->Away(), 4, evShotMade, skClose, 1, 1); // at 40: still period 1
    Tick();
    PlayerInput(game->Home(), 4, evShotMade, skFreeThrow); // period 2
    PlayerInput(game->Home(), 4, evShotMissed, skClose, 1, 1);
    // PointsUntil takes minutes: 10 minutes is 40 units, so it includes both shots up to unit 40
    // and leaves out the free throw at 41; the missed shot adds nothing.
    EXPECT_EQ(game->PointsUntil(10), (TScore{3, 2}));
    EXPECT_EQ(game->PeriodScore(1), (TScore{3, 2}));
    EXPECT_EQ(game->PeriodScore(2), (TScore{1, 0}));
    EXPECT_EQ(game->PeriodScore(9), (TScore{0, 0}));
    for (int q = 0; q < 3; ++q) {
        Tick(q == 0 ? 39 : 40);
        game->Home().Input(evPeriodEnd);
    }
    // Periods end at 80, 120 and 160; two more ticks reach 162, inside period 5, where the away
    // dunk lands.
    Tick(2);
    PlayerInput(game->Away(), 5, evShotMade, skDunk, 1, 1);
    EXPECT_EQ(game->PeriodScore(5), (TScore{0, 2}));
    EXPECT_EQ(game->PeriodScore(4), (TScore{0, 0}));
    // A shot logged at game time 0 lies before the first period.
    TGameEvent early = TGameEvent::Plain(9000, evShotMade, 0);
    early.Side = sideHome;
    early.SubKind = skThree;
    game->AddEvent(early);
    // Adding the early shot leaves period 1 at 3 to 2.
    EXPECT_EQ(game->PeriodScore(1), (TScore{3, 2}));
    const auto all = game->PeriodScores();
    // PeriodScores covers periods 1 to 8, and each entry must equal the single-period query.
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(all[static_cast<size_t>(p - 1)], game->PeriodScore(p)) << p;
}

TEST_F(ClockTest, GateBeforeTheFirstTick) {
    PlayerInput(game->Home(), 4, evSteal);
    TeamInput(game->Away(), evDefensiveRebound);
    game->Home().Input(evTimeout, 0);
    // Before the first tick, player, team and timeout inputs are dropped: no event id is used,
    // nothing is logged or saved and no statistics change.
    EXPECT_EQ(game->EventCounter, 0);
    EXPECT_TRUE(game->EventLog.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(game->Home().Record.Totals.Steals, 0);
    EXPECT_TRUE(game->Home().Timeouts.empty());
    // Substitutions before the start change the starting five without an event.
    ASSERT_TRUE(game->Home().SelectJersey(4));
    game->Home().SetSubstitutionPlayer(6);
    game->Home().Substitute();
    EXPECT_TRUE(game->EventLog.empty());
    // Jersey 4 is player 100 and substitution slot 6 brings in player 106; the starter flags swap
    // along with the court and bench lists.
    EXPECT_EQ(game->Home().FindPlayer(106)->Starter, 1);
    EXPECT_EQ(game->Home().FindPlayer(100)->Starter, 0);
    EXPECT_GE(game->Home().Court.IndexOfId(106), 0);
    EXPECT_GE(game->Home().Bench.IndexOfId(100), 0);
    Tick();
    // The first tick is the first save and marks the game started.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(game->Started, 1);
}

} // namespace
} // namespace th::test
