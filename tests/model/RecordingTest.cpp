/*
 * Checks how team inputs update the player, the team row and the totals, and the side effects that
 * come with them: fast-break and second-chance marks, indirect steals per edition, active prompts,
 * exact undo through RemoveEventStatistics, overflow exceptions, timeouts, substitutions,
 * selection and defense modes, plus-minus computed from the log and team figures. The fixture runs
 * one clock tick first, so each test starts after the game and roster messages.
 */
#include "GameFixture.h"
#include "model/Counters.h"
#include "model/stats/PlusMinus.h"

#include <limits>

namespace th::test {
namespace {

class RecordingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Tick();
    }
};

TEST_F(RecordingTest, ShotsRaiseEveryCounterOfPlayerAndTeam) {
    TTeam& h = game->Home();
    PlayerInput(h, 4, evShotMade, skDunk, 1, 2);
    PlayerInput(h, 4, evShotMissed, skDunk, 1, 2);
    PlayerInput(h, 4, evShotMade, skMidRange, 1, 2);
    PlayerInput(h, 4, evShotMissed, skThree, 1, 2);
    PlayerInput(h, 4, evShotMade, skFreeThrow);
    PlayerInput(h, 4, evShotMissed, skFreeThrow);
    const TPlayer& p = CourtPlayer(h, 4);
    TPlayer expected = p;
    expected.Points = 5;
    expected.PointsMissed = 5;
    // Dunks also count as close shots, so each dunk raises both its own counter and the close one.
    expected.CloseMade = 1;
    expected.CloseMissed = 1;
    expected.DunksMade = 1;
    expected.DunksMissed = 1;
    expected.MidRangeMade = 1;
    expected.ThreeMissed = 1;
    expected.FreeThrowsMade = 1;
    expected.FreeThrowsMissed = 1;
    expected.IBM = 5 - 1 - 1 - 1; // misses of close, three and free throw
    EXPECT_EQ(p.Points, 5);
    EXPECT_EQ(p.CloseMade, 1);
    EXPECT_EQ(p.CloseMissed, 1);
    EXPECT_EQ(p.DunksMade, 1);
    EXPECT_EQ(p.DunksMissed, 1);
    EXPECT_EQ(p.PointsMissed, 5);
    // 5 points less three misses: the missed dunk is subtracted once, as the close miss.
    EXPECT_EQ(p.IBM, 2);
    const TTeamTotals& t = h.Record.Totals;
    EXPECT_EQ(t.Points, 5);
    EXPECT_EQ(t.PointsMissed, 5);
    EXPECT_EQ(t.CloseMade, 1);
    EXPECT_EQ(t.DunksMissed, 1);
    EXPECT_EQ(t.FreeThrowsMissed, 1);
    EXPECT_EQ(t.IBM, 2);
    // Score reports home points first, then away.
    EXPECT_EQ(game->Score(), (TScore{5, 0}));
}

TEST_F(RecordingTest, StatisticKindsForPlayerAndTeamRecord) {
    TTeam& a = game->Away();
    const std::vector<std::pair<int32_t, int32_t TPlayer::*>> kinds = {
        {evDefensiveRebound, &TPlayer::DefensiveRebounds},
        {evSteal, &TPlayer::Steals},
        {evDrawnFoul, &TPlayer::DrawnFouls},
        {evAssist, &TPlayer::Assists},
        {evError, &TPlayer::Errors},
        {evOffensiveRebound, &TPlayer::OffensiveRebounds},
        {evTurnover, &TPlayer::Turnovers},
        {evPersonalFoul, &TPlayer::PersonalFouls},
        {evBlock, &TPlayer::Blocks},
        {evTechnicalFoul, &TPlayer::TechnicalFouls}};
    // Each kind raises the player's field and the same field of the team's TeamPlayer by one.
    for (const auto& [kind, field] : kinds) {
        PlayerInput(a, 6, kind);
        EXPECT_EQ(CourtPlayer(a, 6).*field, 1) << kind;
        TeamInput(a, kind);
        EXPECT_EQ(a.TeamPlayer.*field, 1) << kind;
    }
    // Technical fouls count as personal fouls but not as team fouls.
    EXPECT_EQ(CourtPlayer(a, 6).PersonalFouls, 2);
    EXPECT_EQ(a.Record.Totals.PersonalFouls, 4);
    EXPECT_EQ(a.Record.Totals.TechnicalFouls, 2);
    EXPECT_EQ(a.TeamFouls, 2);
    EXPECT_EQ(a.Record.Totals.DefensiveRebounds, 2);
    EXPECT_EQ(a.Record.Totals.Errors, 2);
    EXPECT_EQ(a.Record.Totals.IBM, TeamIndexValue(a.Record.Totals, TEdition::English));
    // Personal fouls do not enter the efficiency outside the French edition.
    EXPECT_EQ(CourtPlayer(a, 6).IBM, 1 + 1 + 1 + 1 + 1 + 1 - 1 - 1);
}

TEST_F(RecordingTest, TeamShotAndUnselectedInputRecordNothingButSave) {
    TTeam& h = game->Home();
    const int32_t counter = game->EventCounter;
    const size_t logged = game->EventLog.size();
    const int before = saves;
    // A team shot and a steal with nobody selected record nothing, yet each uses up an id and
    // triggers a save.
    TeamInput(h, evShotMade, skThree);
    h.ClearSelection();
    h.TeamActor = 0;
    h.Input(evSteal);
    EXPECT_EQ(game->EventLog.size(), logged);
    EXPECT_EQ(h.Record.Totals, TTeamTotals{});
    EXPECT_EQ(game->EventCounter, counter + 2); // ids are used up
    EXPECT_EQ(saves, before + 2);
}

TEST_F(RecordingTest, FastBreakAndSecondChancePoints) {
    TTeam& h = game->Home();
    // Both marks are armed before the three.
    h.ToggleFastBreak();
    h.ToggleSecondChance();
    PlayerInput(h, 5, evShotMade, skThree, 1, 1);
    const TGameEvent& ev = LastLogged();
    EXPECT_EQ(ev.FastBreak, 1);
    EXPECT_EQ(ev.SecondChance, 1);
    // The second-chance mark comes before the fast-break mark in the caption.
    EXPECT_EQ(ev.Caption, "0.m 5 Home1: (SC)(FB)sikeres távoli");
    EXPECT_EQ(h.Record.Totals.FastBreakPoints, 3);
    EXPECT_EQ(h.Record.Totals.SecondChancePoints, 3);
    // A made field goal disarms both marks.
    EXPECT_EQ(h.FastBreakArmed, 0);
    EXPECT_EQ(h.SecondChanceArmed, 0);

    // A made free throw with the second-chance mark counts and keeps it.
    h.ToggleSecondChance();
    PlayerInput(h, 5, evShotMade, skFreeThrow);
    EXPECT_EQ(h.Record.Totals.SecondChancePoints, 4);
    EXPECT_EQ(h.SecondChanceArmed, 1);
    // Drawn fouls, assists, offensive rebounds and missed free throws leave it on.
    for (int32_t kind : {evDrawnFoul, evAssist, evOffensiveRebound}) {
        PlayerInput(h, 5, kind);
        EXPECT_EQ(h.SecondChanceArmed, 1) << kind;
    }
    PlayerInput(h, 5, evShotMissed, skFreeThrow);
    EXPECT_EQ(h.SecondChanceArmed, 1);
    // Every other kind switches it off.
    for (int32_t kind : {evDefensiveRebound, evSteal, evError, evTurnover, evPersonalFoul, evBlock,
                         evTechnicalFoul}) {
        PlayerInput(h, 5, evOffensiveRebound); // switches it on
        ASSERT_EQ(h.SecondChanceArmed, 1);
        PlayerInput(h, 5, kind);
        EXPECT_EQ(h.SecondChanceArmed, 0) << kind;
    }
    PlayerInput(h, 5, evOffensiveRebound);
    // A missed field goal switches it off, unlike a missed free throw.
    PlayerInput(h, 5, evShotMissed, skClose, 1, 1);
    EXPECT_EQ(h.SecondChanceArmed, 0);
    // Team events follow the same rule.
    TeamInput(h, evOffensiveRebound);
    EXPECT_EQ(h.SecondChanceArmed, 1);
    TeamInput(h, evTurnover);
    EXPECT_EQ(h.SecondChanceArmed, 0);
}

TEST_F(RecordingTest, IndirectStealByEdition) {
    TTeam& h = game->Home();
    const size_t logged = game->EventLog.size();
    // Under the fixture's edition an indirect steal records nothing and adds no history item, so
    // the last history item is still the tick.
    PlayerInput(h, 4, evIndirectSteal);
    EXPECT_EQ(CourtPlayer(h, 4).Indirect(), 0);
    EXPECT_EQ(h.Record.Totals.IndirectSteals, 0);
    EXPECT_TRUE(console->HomeHistory.Items.back().Event.Kind == evClockTick);

    game->Settings.VERSION = std::string(kVersionHebrew);
    // With the Hebrew edition it raises the player's INDIRECT value and the team total and adds a
    // history item, but still logs nothing.
    PlayerInput(h, 4, evIndirectSteal);
    EXPECT_EQ(CourtPlayer(h, 4).Indirect(), 1);
    EXPECT_EQ(h.Record.Totals.IndirectSteals, 1);
    EXPECT_EQ(game->EventLog.size(), logged);
    EXPECT_EQ(console->HomeHistory.Items.back().Event.Kind, evIndirectSteal);
    EXPECT_EQ(console->HomeHistory.Items.back().Event.Caption,
              "0.m 4 Home0: indirect labdaszerzes");
    // A team indirect steal is logged with the team error code.
    TeamInput(h, evIndirectSteal);
    EXPECT_EQ(h.Record.Totals.IndirectSteals, 2);
    EXPECT_NE(LastLogged().Message.find("kod=2010"), std::string::npos);
}

TEST_F(RecordingTest, ActivePromptsFollowTheSettings) {
    struct Case {
        int32_t kind, sub;
        std::string call;
    };
    // Each case gives the console call expected, with the prompt number for that kind.
    const std::vector<Case> cases = {
        {evShotMissed, skThree, "ShowActiveAIPrompt 1 1"},
        {evSteal, 0, "ShowActiveAIPrompt 21 1"},
        {evTurnover, 0, "ShowActiveAIPrompt 22 1"},
        {evDrawnFoul, 0, "ShowActiveAIPrompt 31 1"},
        {evPersonalFoul, 0, "ShowActiveAIPrompt 32 1"},
        {evTechnicalFoul, 0, "ShowActiveAIPrompt 32 1"},
        {evBlock, 0, "ShowActiveAIPrompt 41 1"},
        {evError, 0, "ShowActiveAIPrompt 42 1"},
    };
    for (const Case& c : cases) {
        console->ClearCalls();
        PlayerInput(game->Home(), 4, c.kind, c.sub, 1, 1);
        EXPECT_TRUE(console->Called(c.call)) << c.kind;
    }
    console->ClearCalls();
    TeamInput(game->Home(), evDrawnFoul);
    // Team inputs get no prompt.
    EXPECT_FALSE(console->Called("ShowActiveAIPrompt 31 1"));
    game->Settings.USE_ACTIVE_AI_2 = false;
    console->ClearCalls();
    PlayerInput(game->Home(), 4, evSteal);
    // With USE_ACTIVE_AI_2 off, the steal prompt is skipped.
    EXPECT_FALSE(console->Called("ShowActiveAIPrompt 21 1"));
    console->ClearCalls();
    PlayerInput(game->Home(), 4, evAssist);
    // An assist prompts for nothing at all.
    for (const std::string& call : console->Calls)
        EXPECT_EQ(call.find("ShowActiveAIPrompt"), std::string::npos);
}

TEST_F(RecordingTest, RemoveAndAddAreExactInverses) {
    TTeam& h = game->Home();
    h.ToggleFastBreak();
    PlayerInput(h, 6, evShotMade, skThree, 1, 1);
    PlayerInput(h, 6, evPersonalFoul);
    TeamInput(h, evPersonalFoul);
    // Snapshots are taken after a fast-break three and two fouls, so undo is checked against
    // non-zero state.
    const TTeamRecord recordBefore = h.Record;
    const TPlayer playerBefore = CourtPlayer(h, 6);
    const TPlayer teamBefore = h.TeamPlayer;
    const int32_t foulsBefore = h.TeamFouls;

    const std::vector<std::pair<int32_t, int32_t>> kinds = {{evShotMade, skClose},
                                                            {evShotMade, skMidRange},
                                                            {evShotMade, skThree},
                                                            {evShotMade, skFreeThrow},
                                                            {evShotMade, skDunk},
                                                            {evShotMissed, skClose},
                                                            {evShotMissed, skMidRange},
                                                            {evShotMissed, skThree},
                                                            {evShotMissed, skFreeThrow},
                                                            {evShotMissed, skDunk},
                                                            {evDefensiveRebound, 0},
                                                            {evSteal, 0},
                                                            {evDrawnFoul, 0},
                                                            {evAssist, 0},
                                                            {evError, 0},
                                                            {evOffensiveRebound, 0},
                                                            {evTurnover, 5},
                                                            {evPersonalFoul, 1},
                                                            {evBlock, 0},
                                                            {evTechnicalFoul, 0}};
    // Id 102 is the jersey-6 player whose row is compared; each add and remove pair must restore
    // the record, that player, the team row and TeamFouls.
    for (const auto& [kind, sub] : kinds) {
        h.AddEventStatistics(sideHome, 102, false, false, sub, kind);
        h.RemoveEventStatistics(sideHome, 102, false, false, sub, kind);
        EXPECT_EQ(h.Record, recordBefore) << kind << " " << sub;
        EXPECT_EQ(CourtPlayer(h, 6), playerBefore) << kind;
        h.AddEventStatistics(sideHomeTeam, -1, false, false, sub, kind);
        h.RemoveEventStatistics(sideHomeTeam, -1, false, false, sub, kind);
        EXPECT_EQ(h.Record, recordBefore) << kind << " team";
        EXPECT_EQ(h.TeamPlayer, teamBefore) << kind;
        EXPECT_EQ(h.TeamFouls, foulsBefore);
    }
    // The indirect count returns to 0 (written back as a value, as the record always did).
    h.AddEventStatistics(sideHome, 102, false, false, 0, evIndirectSteal);
    EXPECT_EQ(CourtPlayer(h, 6).Indirect(), 1);
    EXPECT_EQ(h.Record.Totals.IndirectSteals, 1);
    h.RemoveEventStatistics(sideHome, 102, false, false, 0, evIndirectSteal);
    EXPECT_EQ(CourtPlayer(h, 6).Indirect(), 0);
    EXPECT_EQ(h.Record, recordBefore);
    h.AddEventStatistics(sideHomeTeam, -1, false, false, 0, evIndirectSteal);
    h.RemoveEventStatistics(sideHomeTeam, -1, false, false, 0, evIndirectSteal);
    EXPECT_EQ(h.Record, recordBefore);
    EXPECT_EQ(h.TeamPlayer, teamBefore);

    // Removing the recorded three with its fast-break flag takes the points back.
    h.RemoveEventStatistics(sideHome, 102, true, false, skThree, evShotMade);
    EXPECT_EQ(h.Record.Totals.FastBreakPoints, 0);
    EXPECT_EQ(h.Record.Totals.Points, 0);
    // Team fouls never go below 0.
    h.TeamFouls = 0;
    h.RemoveEventStatistics(sideHomeTeam, -1, false, false, 0, evPersonalFoul);
    EXPECT_EQ(h.TeamFouls, 0);
    // An unknown player changes nothing.
    const TTeamRecord now = h.Record;
    // Id 9999 matches no player, so nothing changes.
    h.RemoveEventStatistics(sideHome, 9999, false, false, 0, evSteal);
    EXPECT_EQ(h.Record, now);
}

TEST_F(RecordingTest, OverflowRaisesAndKeepsEarlierChanges) {
    TTeam& h = game->Home();
    // A close make adds 2 to max - 1, which overflows.
    CourtPlayer(h, 4).Points = std::numeric_limits<int32_t>::max() - 1;
    ASSERT_TRUE(h.SelectJersey(4));
    EXPECT_THROW(h.Input(evShotMade, skClose, 1, 1), CounterOverflow);
    // Totals and the made count came before the player's points.
    EXPECT_EQ(h.Record.Totals.CloseMade, 1);
    EXPECT_EQ(h.Record.Totals.Points, 2);
    EXPECT_EQ(CourtPlayer(h, 4).CloseMade, 1);
    EXPECT_EQ(CourtPlayer(h, 4).Points, std::numeric_limits<int32_t>::max() - 1);

    h.Record.Totals.Steals = std::numeric_limits<int32_t>::max();
    // Steals already at the maximum make the next add throw.
    EXPECT_THROW(h.AddEventStatistics(sideHome, 100, false, false, 0, evSteal), CounterOverflow);
    h.Record.Totals.Turnovers = std::numeric_limits<int32_t>::min();
    // Turnovers at the minimum make the removal throw on its decrement.
    EXPECT_THROW(h.RemoveEventStatistics(sideHomeTeam, -1, false, false, 0, evTurnover),
                 CounterOverflow);
}

TEST_F(RecordingTest, TimeoutsAndTheirRemoval) {
    TTeam& h = game->Home();
    Tick(3);
    // After four ticks, 60 seconds, the timeout is stored as "01:00"; two more ticks give "01:30".
    h.Input(evTimeout, 1);
    EXPECT_EQ(LastLogged().Side, sideHomeTeam);
    EXPECT_EQ(LastLogged().Caption, "1.p idokéres");
    Tick(2);
    h.Input(evTimeout, 1);
    ASSERT_EQ(h.Timeouts.size(), 2u);
    EXPECT_EQ(h.Timeouts[0], (TTimeout{1, "01:00"}));
    EXPECT_EQ(h.Timeouts[1], (TTimeout{1, "01:30"}));
    // Removing a period-1 timeout drops the later one.
    h.RemoveEventStatistics(sideHomeTeam, -1, false, false, 1, evTimeout);
    ASSERT_EQ(h.Timeouts.size(), 1u);
    EXPECT_EQ(h.Timeouts[0].TimeText, "01:00");
    // RemoveTimeout(2) with one timeout left changes nothing.
    h.RemoveTimeout(2);
    EXPECT_EQ(h.Timeouts.size(), 1u);
}

TEST_F(RecordingTest, SubstitutionEventCaptionAndSlots) {
    TTeam& a = game->Away();
    Tick(2);
    // Court jersey 5 is Away1, id 201; bench row 6 is jersey 10, Away6, id 206.
    ASSERT_TRUE(a.SelectJersey(5));
    a.SetSubstitutionPlayer(6); // jersey 10
    a.Substitute();
    const TGameEvent& ev = LastLogged();
    EXPECT_EQ(ev.Kind, evSubstitution);
    // The caption names the incoming player first.
    EXPECT_EQ(ev.Caption, "Away6 <> Away1");
    // Both selections are reset after the substitution.
    EXPECT_EQ(a.ActivePlayer, -1);
    EXPECT_EQ(a.SubstitutionPlayer, 6 - 6);
    EXPECT_GE(a.Court.IndexOfId(206), 0);
    EXPECT_EQ(a.FindPlayer(206)->Starter, 0);
    // Court slot 1 keeps every id that has held it, outgoing player first.
    EXPECT_EQ(a.CourtSlots[1], (std::vector<int32_t>{201, 206}));
    EXPECT_EQ(console->AwayHistory.Items.back().Text, "2: Away6 <> Away1");

    // Names come from the player table when it knows the code; translated "<>".
    game->Services.PlayerNameByWebID = [](std::string_view web) -> std::optional<std::string> {
        if (web == "a1")
            return "ZOLTAN Kiss";
        return std::nullopt;
    };
    game->Services.Translate = [](std::string_view, std::string_view key) {
        return key == "<>" ? std::string("for") : std::string(key);
    };
    // Away6 goes out for Away1 from the bench; Away1's table name is shortened to "Zoltan", while
    // Away6 keeps its own name.
    ASSERT_TRUE(a.SelectJersey(10));
    ASSERT_TRUE(a.SelectBenchJersey(5));
    a.Substitute();
    EXPECT_EQ(LastLogged().Caption, "Zoltan for Away6");
}

TEST_F(RecordingTest, SelectionByRowsAndDefenseModes) {
    TTeam& h = game->Home();
    TPlayer p = MakePlayer(150, "x", "X", 100);
    TPlayer q = MakePlayer(151, "y", "Y", 101);
    h.ClearRoster();
    h.AddCourtPlayer(q);
    h.AddCourtPlayer(p);
    h.SetActivePlayer(2);
    EXPECT_EQ(h.ActivePlayer, 0);
    h.SetActivePlayer(9);
    // Row 9 is past the two players and clears the choice.
    EXPECT_EQ(h.ActivePlayer, -1);
    h.ChooseTeamAsActor();
    EXPECT_EQ(h.TeamActor, 1);
    h.SetActivePlayer(1);
    // Choosing a player clears TeamActor.
    EXPECT_EQ(h.TeamActor, 0);

    h.DefenseModes = {{"zone", 1}, {"man", 2}, {"press", 3}};
    // Defense modes wrap: stepping back gives the last of the three, stepping forward from the
    // last gives the first, and -1 counts as before the first.
    h.CycleDefenseMode(-1);
    EXPECT_EQ(h.DefenseMode, 2);
    h.CycleDefenseMode(1);
    EXPECT_EQ(h.DefenseMode, 0);
    h.DefenseMode = -1;
    h.CycleDefenseMode(1);
    EXPECT_EQ(h.DefenseMode, 0);
    for (int i = 0; i < 10; ++i)
        h.NextVariableColumn();
    // Ten steps bring the variable column back to 0.
    EXPECT_EQ(h.VariableColumn, 0);
    EXPECT_EQ(h.VariableColumnCaption(7), "SzL");

    // AllPlayersSorted keys jerseys with two digits, so "04" sorts first and "10" last among the
    // seven away players.
    const TPlayerList all = game->Away().AllPlayersSorted();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.Key(0), "04");
    EXPECT_EQ(all.Key(6), "10");
}

TEST_F(RecordingTest, PlusMinusFromTheLog) {
    TTeam& h = game->Home();
    TTeam& a = game->Away();
    PlayerInput(h, 4, evShotMade, skThree, 1, 1); // home five +3, away five -3
    ASSERT_TRUE(a.SelectJersey(8));
    ASSERT_TRUE(a.SelectBenchJersey(9)); // a5 for jersey 8 (a4)
    EXPECT_FALSE(a.SelectBenchJersey(4));
    a.Substitute();
    // After the substitution a5, id 205, is on court: the away two gives +2 to the away five, the
    // away miss gives nothing, and the home free throw gives -1.
    PlayerInput(a, 9, evShotMade, skClose, 1, 1);
    PlayerInput(a, 9, evShotMissed, skClose, 1, 1);
    PlayerInput(h, 5, evShotMade, skFreeThrow);
    game->ComputePlusMinus();
    // Jersey 4 gets 3 - 2 + 1 = 2.
    EXPECT_EQ(CourtPlayer(h, 4).Index(), 3 - 2 + 1);
    EXPECT_EQ(a.FindPlayer(200)->Index(), -3 + 2 - 1);
    EXPECT_EQ(a.FindPlayer(204)->Index(), -3);    // went out
    EXPECT_EQ(a.FindPlayer(205)->Index(), 2 - 1); // came in
    // Id 206 never played, so 0.
    EXPECT_EQ(a.FindPlayer(206)->Index(), 0);
    game->ComputePlusMinus();
    // A second run gives the same figures instead of adding to them.
    EXPECT_EQ(a.FindPlayer(204)->Index(), -3); // recomputed, not added
    // The report's figure walks the same log.
    auto report = PlusMinusByWebID(*game);
    EXPECT_EQ(report[a.FindPlayer(204)->WebID], -3);
    EXPECT_EQ(report[a.FindPlayer(205)->WebID], 2 - 1);

    // A substitution naming an unknown player: the stored figure lets the outgoing player leave,
    // the report keeps him on court.
    for (TGameEvent ev : game->EventLog.ToVector())
        if (ev.Kind == evSubstitution) {
            const std::string in = "jatekosbe=" + a.FindPlayer(205)->WebID;
            ev.Message.replace(ev.Message.find(in), in.size(), "jatekosbe=NOBODY");
            game->EventLog.Replace(ev);
        }
    game->ComputePlusMinus();
    EXPECT_EQ(a.FindPlayer(204)->Index(), -3);
    EXPECT_EQ(a.FindPlayer(205)->Index(), 0);
    report = PlusMinusByWebID(*game);
    // The report keeps 204 on court for the away two and the home free throw, and has no entry for
    // 205.
    EXPECT_EQ(report[a.FindPlayer(204)->WebID], -3 + 2 - 1);
    EXPECT_EQ(report.count(a.FindPlayer(205)->WebID), 0u);
}

TEST(TeamFiguresTest, FiguresFromTheTotalsWithDunksInTheDivisor) {
    TGame game;
    TTeam& h = game.Home();
    TTeamTotals& t = h.Record.Totals;
    t.CloseMade = 3; // one of them a dunk
    t.CloseMissed = 5;
    t.DunksMade = 1;
    t.MidRangeMade = 1;
    t.MidRangeMissed = 1;
    t.ThreeMade = 1;
    t.ThreeMissed = 7;
    t.FreeThrowsMade = 4;
    t.FreeThrowsMissed = 2;
    t.Turnovers = 2;
    t.Points = 15;
    EXPECT_EQ(h.ClosePercent(), 38);     // 37.5
    EXPECT_EQ(h.MidRangePercent(), 50);  // 50
    EXPECT_EQ(h.ThreePercent(), 12);     // 12.5
    EXPECT_EQ(h.FreeThrowPercent(), 67); // 66.67
    EXPECT_EQ(h.TwoPointPercent(), 40);  // 4 of 10
    // Field goals are 5 made of 18 attempts, 27.8 rounding to 28, with the dunk inside the close
    // counts.
    EXPECT_EQ(h.FieldGoalPercent(), 28); // 5 of 18
    // 15 / (8 + 2 + 8 attempts + 1 dunk + 6 / 2 free throws + 2 turnovers)
    EXPECT_DOUBLE_EQ(h.PointsPerAttempt(), 0.625);
    // 3 closes give 6, 1 mid-range 2, 1 three 3 and 4 free throws 4; field goals sum to 11.
    EXPECT_EQ(h.CloseMadePoints(), 6);
    EXPECT_EQ(h.MidRangeMadePoints(), 2);
    EXPECT_EQ(h.ThreeMadePoints(), 3);
    EXPECT_EQ(h.FreeThrowPoints(), 4);
    EXPECT_EQ(h.FieldGoalPoints(), 11);

    // Points of the made counts are overflow-checked like the counters.
    t.CloseMade = 1 << 30;
    // 2^30 doubled is 2^31, past the 32-bit maximum.
    EXPECT_THROW(h.CloseMadePoints(), CounterOverflow);
    t.MidRangeMade = 1 << 30;
    EXPECT_THROW(h.MidRangeMadePoints(), CounterOverflow);
    // max / 3 + 1 threes times 3 also overflows, and FieldGoalPoints fails on the same products.
    t.ThreeMade = std::numeric_limits<int32_t>::max() / 3 + 1;
    EXPECT_THROW(h.ThreeMadePoints(), CounterOverflow);
    EXPECT_THROW(h.FieldGoalPoints(), CounterOverflow);
}

TEST_F(RecordingTest, BallPossessionAndDefenseModeMessagesAreLogged) {
    game->Home().Input(evBallPossession);
    // Ball possession shows on the console as 1 for home and 2 for away.
    EXPECT_EQ(console->BallPossession, 1);
    game->Away().Input(evBallPossession);
    EXPECT_EQ(console->BallPossession, 2);
    // Defense mode 0 is logged with an empty caption.
    game->Away().Input(evDefenseMode, 0);
    EXPECT_EQ(LastLogged().Kind, evDefenseMode);
    EXPECT_EQ(LastLogged().Caption, "");
}

} // namespace
} // namespace th::test
