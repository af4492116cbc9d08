/*
 * Drives the console the way its two operators do and checks the game's event log, player
 * statistics, send queue and the console's View. The home operator uses a second pointer (Click,
 * RightClick, MiddleClick, SecondPointer) and the away operator uses the system mouse (Mouse).
 * Most tests tick the home "+15 sec" button first, because entries before the first tick record
 * nothing, then select a row to make a player active and press buttons or court points at fixed
 * screen positions. Court points are named by their vertical mask point, where screen = mask +
 * (380, 107). Further tests cover period ends and the intermission lock, the turnover and
 * foul-type panels, turning the court, substitutions, saving, closing and timers.
 */
#include "ConsoleFixture.h"

using namespace th;
using namespace th::console;
using th::console::testing::ConsoleTest;

namespace {

// Centres of the home buttons and court points the home operator clicks.
constexpr int kDefReb[2] = {34, 200}, kOffReb[2] = {34, 250}, kSteal[2] = {72, 200},
              kTurnover[2] = {72, 250}, kDrawnFoul[2] = {110, 200}, kFoul[2] = {110, 250},
              kAssist[2] = {148, 200}, kTech[2] = {148, 250}, kError[2] = {186, 200},
              kBlock[2] = {186, 250}, kNextMinute[2] = {225, 250};
// 380 + 10 and 107 + 338 is the table's home-half three-point spot.
constexpr int kHomeThree[2] = {390, 445}; // mask point (10, 338)
constexpr int kHomeClose[2] = {480, 425}; // mask point (100, 318)
constexpr int kHomeDunk[2] = {501, 443};  // mask point (121, 336)

// Opens the console before each test and wraps the button and clock helpers used below.
class EntryFlow : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Open();
    }
    // p holds {x, y}. The left button is the default.
    void At(const int p[2], uint32_t b = pbLeft) { Click(p[0], p[1], b); }
    // Ticks through the home "+15 sec" button until `units` have elapsed.
    void TicksTo(int units) {
        // Each HomeTick adds one 15-second unit. TicksTo(40) reaches ten minutes, where the clock
        // reads "0000".
        while (game.ElapsedUnits < units)
            HomeTick();
    }
    void EndPeriod() {
        // The period-end button only appears once the clock has run out, so ending a period any
        // earlier fails here.
        ASSERT_TRUE(console->View().periodEndButtons);
        HomeTick(); // the period-end button covers "+15 sec"
    }
};

} // namespace

TEST_F(EntryFlow, NothingIsRecordedBeforeTheFirstTick) {
    SelectHomeRow(4);
    At(kDefReb);
    EXPECT_EQ(HomeCourt(7).DefensiveRebounds, 0);
    EXPECT_TRUE(game.EventLog.empty());
    HomeTick();
    // A single tick is one unit, and after it the same click is recorded.
    EXPECT_EQ(game.ElapsedUnits, 1);
    At(kDefReb);
    EXPECT_EQ(HomeCourt(7).DefensiveRebounds, 1);
}

TEST_F(EntryFlow, LeftButtonsCreditTheSelectedPlayer) {
    HomeTick();
    // Row 4 holds the player whose PlayerID is 103 below.
    SelectHomeRow(4); // jersey 7
    EXPECT_EQ(console->View().home.highlightedRow, 4);
    struct Case {
        const int* point;
        int kind;
        int sub;
    };
    // Each left-button press adds exactly one event of its kind, always with subkind 0.
    const Case cases[] = {{kDefReb, 1001, 0},   {kOffReb, 1006, 0},    {kSteal, 1002, 0},
                          {kTurnover, 1007, 0}, {kDrawnFoul, 1003, 0}, {kFoul, 1008, 0},
                          {kAssist, 1004, 0},   {kTech, 1019, 0},      {kError, 1005, 0},
                          {kBlock, 1009, 0}};
    for (const auto& c : cases) {
        const size_t before = game.EventLog.size();
        At(c.point);
        ASSERT_EQ(game.EventLog.size(), before + 1) << c.kind;
        EXPECT_EQ(LastLogged().Kind, c.kind);
        EXPECT_EQ(LastLogged().SubKind, c.sub);
        EXPECT_EQ(LastLogged().PlayerID, 103);
    }
    const TPlayer& p = HomeCourt(7);
    EXPECT_EQ(p.DefensiveRebounds, 1);
    EXPECT_EQ(p.OffensiveRebounds, 1);
    EXPECT_EQ(p.Steals, 1);
    EXPECT_EQ(p.Turnovers, 1);
    EXPECT_EQ(p.DrawnFouls, 1);
    EXPECT_EQ(p.PersonalFouls, 2); // the foul and the technical foul
    EXPECT_EQ(p.Assists, 1);
    EXPECT_EQ(p.Errors, 1);
    EXPECT_EQ(p.Blocks, 1);
    // The fouls column of the row shows the new count as text.
    EXPECT_EQ(console->View().home.rows[4].fouls, "2");
}

TEST_F(EntryFlow, RightButtonActions) {
    HomeTick();
    SelectHomeRow(4);
    size_t n = game.EventLog.size();
    // A right click on the drawn-foul button logs two events, the drawn foul followed by a steal,
    // and credits both.
    RightClick(kDrawnFoul[0], kDrawnFoul[1]);
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1003, 1002}));
    EXPECT_EQ(HomeCourt(7).DrawnFouls, 1);
    EXPECT_EQ(HomeCourt(7).Steals, 1);
    n = game.EventLog.size();
    RightClick(kFoul[0], kFoul[1]);
    // A right click on the foul button logs a single foul, with subkind 1 instead of 0.
    ASSERT_EQ(KindsSince(n), (std::vector<int>{1008}));
    EXPECT_EQ(LastLogged().SubKind, 1);
    n = game.EventLog.size();
    for (const int* p : {kDefReb, kSteal, kAssist, kBlock})
        RightClick(p[0], p[1]);
    EXPECT_EQ(game.EventLog.size(), n); // nothing on the right button
}

TEST_F(EntryFlow, ShotsOnTheCourt) {
    HomeTick();
    At(kHomeThree);
    EXPECT_FALSE(console->View().home.made.visible); // no active player: marker hidden
    EXPECT_EQ(game.Home().Record.Totals.Points, 0);

    SelectHomeRow(4);
    At(kHomeThree);
    EXPECT_EQ(HomeCourt(7).ThreeMade, 1);
    EXPECT_EQ(LastLogged().Kind, 1012);
    EXPECT_EQ(LastLogged().SubKind, 1103);
    // The message carries the mask point of the click, here across 10 and along 338.
    EXPECT_NE(LastLogged().Message.find("&x=10&y=338"), std::string::npos) << LastLogged().Message;
    EXPECT_TRUE(console->View().home.made.visible);
    // The made-shot marker's top-left corner sits 4 px up and left of the click at (390, 445).
    EXPECT_EQ(console->View().home.made.topLeft, (ScreenPoint{386, 441}));
    EXPECT_EQ(console->View().home.score, "3");

    // The right button on the court records a miss in the zone clicked, and the close zone gives
    // subkind 1101.
    RightClick(kHomeClose[0], kHomeClose[1]);
    EXPECT_EQ(HomeCourt(7).CloseMissed, 1);
    EXPECT_EQ(LastLogged().SubKind, 1101);
    // The missed marker sits 5 px up and left of (480, 425).
    EXPECT_EQ(console->View().home.missed.topLeft, (ScreenPoint{475, 420}));

    size_t n = game.EventLog.size();
    // The middle button records a made shot followed by a steal.
    MiddleClick(kHomeDunk[0], kHomeDunk[1]);
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1012, 1002}));
    EXPECT_EQ(HomeCourt(7).DunksMade, 1);
    // A point of the court that no zone covers records only the steal.
    n = game.EventLog.size();
    // (620, 400) is mask x = 240, which no zone covers, so only the steal is recorded.
    MiddleClick(620, 400);
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1002}));
    // Clicks in the away half are not the home operator's.
    n = game.EventLog.size();
    // (450, 200) has y below 287, which is the away half in the vertical orientation.
    Click(450, 200);
    EXPECT_EQ(game.EventLog.size(), n);
}

TEST_F(EntryFlow, SecondChanceHeldAddsAnOffensiveRebound) {
    HomeTick();
    SelectHomeRow(4);
    const size_t n = game.EventLog.size();
    // While Control is down SecondChanceHeld is set, so the shot is preceded by an offensive
    // rebound and its 3 points count as second-chance points. Releasing the key clears the flag.
    console->KeyPress(keys::Control, {false, false, true});
    At(kHomeThree);
    console->KeyRelease(keys::Control, {});
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1006, 1012}));
    EXPECT_EQ(HomeCourt(7).OffensiveRebounds, 1);
    EXPECT_EQ(game.Home().Record.Totals.SecondChancePoints, 3);
    EXPECT_FALSE(console->SecondChanceHeld);
}

TEST_F(EntryFlow, TurnedCourt) {
    HomeTick();
    SelectHomeRow(4);
    At(kHomeThree);
    ASSERT_TRUE(console->View().home.made.visible);
    Click(497, 475); // turn the court
    EXPECT_EQ(console->View().orientation, coHorizontal);
    // Turning the court hides the markers of the previous orientation.
    EXPECT_FALSE(console->View().home.made.visible);
    // The home half is now on the left; the coordinates stay in the vertical frame.
    Click(330, 300);
    EXPECT_EQ(LastLogged().Kind, 1012);
    // The message uses ToCourtCoordinates: across = 300 - 167 = 133 and along = 679 - 330 = 349,
    // the same axes as x=10&y=338 in the vertical frame.
    EXPECT_NE(LastLogged().Message.find("&x=133&y=349"), std::string::npos) << LastLogged().Message;
    EXPECT_EQ(console->View().home.made.topLeft, (ScreenPoint{326, 296}));
    const size_t n = game.EventLog.size();
    Click(600, 300); // the away half
    EXPECT_EQ(game.EventLog.size(), n);
    // The label place is checked for side 1 in the horizontal orientation: x 440, right-aligned.
    const LabelPlace p = ShotValueLabelPlace(1, console->View().orientation);
    EXPECT_EQ(p.x, 440);
    EXPECT_TRUE(p.rightAligned);
    Mouse(690, 285); // the away operator turns it back
    EXPECT_EQ(console->View().orientation, coVertical);
}

TEST_F(EntryFlow, IntermissionBlocksEntriesUnlessAltIsHeld) {
    TicksTo(40);
    EXPECT_EQ(game.ClockText, "0000");
    EndPeriod();
    // Ending the period asks the host to confirm, then enters the intermission with input locked.
    EXPECT_TRUE(host.Called("ConfirmPeriodEnd"));
    EXPECT_TRUE(console->View().intermission);
    EXPECT_TRUE(console->InputLocked);
    SelectHomeRow(4);
    const size_t n = game.EventLog.size();
    At(kHomeThree);
    At(kDefReb);
    At(kFoul);
    EXPECT_EQ(game.EventLog.size(), n);
    // Holding Alt sets LockOverride and lets entries through the lock. Releasing Alt clears it, so
    // the later rebound is refused again.
    console->KeyPress(keys::Alt, {false, true, false});
    At(kHomeThree);
    console->KeyRelease(keys::Alt, {});
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1012}));
    EXPECT_FALSE(console->LockOverride);
    At(kDefReb);
    EXPECT_EQ(game.EventLog.size(), n + 1);
    // The next tick ends the intermission.
    HomeTick();
    EXPECT_FALSE(console->View().intermission);
    EXPECT_EQ(game.CurrentPeriod, 2);
    At(kDefReb);
    EXPECT_EQ(LastLogged().Kind, 1001);
}

// In the intermission the home operator's time-out and defense-mode event wait for the next
// period; the away operator's go through, and so does saving from either side.
TEST_F(EntryFlow, IntermissionBlocksOnlyTheHomeTimeoutAndDefenseEvent) {
    TicksTo(40);
    EndPeriod();
    ASSERT_TRUE(console->EntriesBlocked());
    struct Case {
        const char* what;
        bool home;
        int x, y;
        int kind; // logged kind, 0 for none
    };
    const Case cases[] = {
        {"home time-out", true, 590, 480, 0},
        {"home defense event", true, 350, 510, 0},
        {"away time-out", false, 395, 86, 1021},
        {"away defense event", false, 645, 510, 1036},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t n = game.EventLog.size();
        if (c.home)
            Click(c.x, c.y);
        else
            Mouse(c.x, c.y);
        // A kind of 0 expects no new events at all.
        EXPECT_EQ(KindsSince(n), c.kind ? std::vector<int>{c.kind} : std::vector<int>{});
    }
    const int before = saves;
    // Saving still works from the away side during the intermission.
    Mouse(964, 419); // away save picture
    EXPECT_GT(saves, before);
}

TEST_F(EntryFlow, PeriodEndAnsweredNoRecordsNothing) {
    TicksTo(40);
    // A "no" answer leaves the period running and logs nothing. A "yes" ends it, and the last
    // input is kind 1015.
    host.PeriodEndAnswer = false;
    const size_t n = game.EventLog.size();
    At(kNextMinute); // covered by a period-end button
    EXPECT_EQ(game.EventLog.size(), n);
    EXPECT_EQ(game.PeriodsEnded, 0);
    host.PeriodEndAnswer = true;
    At(kNextMinute);
    EXPECT_EQ(game.PeriodsEnded, 1);
    EXPECT_EQ(LastInput().Kind, 1015);
}

TEST_F(EntryFlow, NextMinuteStepsToTheNextWholeMinute) {
    HomeTick();
    // From unit 1 the button jumps to unit 4, the next whole minute (4 × 15 s), so the clock reads
    // 0900. The next press goes to unit 8 and 0800.
    At(kNextMinute);
    EXPECT_EQ(game.ElapsedUnits, 4);
    EXPECT_EQ(game.ClockText, "0900");
    EXPECT_TRUE(console->View().clockPictures.count("imgPerc09"));
    At(kNextMinute);
    EXPECT_EQ(game.ElapsedUnits, 8);
    EXPECT_EQ(game.ClockText, "0800");
}

TEST_F(EntryFlow, ActiveAIFramesClearAfterTheSignalTimeout) {
    HomeTick();
    SelectHomeRow(4);
    At(kTurnover);
    // A turnover lights one frame. Frames stay lit until 3000 ms have passed and are cleared
    // exactly then.
    EXPECT_EQ(console->View().activeAIFrames, (std::set<std::string>{"shActiveAISzerzettCsapat2"}));
    Wait(2999);
    EXPECT_FALSE(console->View().activeAIFrames.empty());
    Wait(1);
    EXPECT_TRUE(console->View().activeAIFrames.empty());
    RightClick(kHomeClose[0], kHomeClose[1]); // missed shot: both rebound buttons
    EXPECT_EQ(console->View().activeAIFrames,
              (std::set<std::string>{"shActiveAIVedoCsapat2", "shActiveAITamadoCsapat1"}));
}

TEST_F(EntryFlow, TurnoverPanel) {
    HomeTick();
    RightClick(kTurnover[0], kTurnover[1]);
    EXPECT_FALSE(console->HomeTurnoverPanelOpen); // needs an active player
    SelectHomeRow(4);
    // The panel opens only with an active player, and while it is open input is locked.
    RightClick(kTurnover[0], kTurnover[1]);
    EXPECT_TRUE(console->HomeTurnoverPanelOpen);
    EXPECT_TRUE(console->View().home.turnoverPanelOpen);
    EXPECT_TRUE(console->InputLocked);
    const size_t n = game.EventLog.size();
    // Picking a type logs the turnover with that type as its subkind, then closes the panel and
    // unlocks input.
    Click(250, 330); // fifth type button: bad pass
    ASSERT_EQ(KindsSince(n), (std::vector<int>{1007}));
    EXPECT_EQ(LastLogged().SubKind, 5);
    EXPECT_FALSE(console->HomeTurnoverPanelOpen);
    EXPECT_FALSE(console->InputLocked);
    RightClick(kTurnover[0], kTurnover[1]);
    Click(227, 411); // twenty-four seconds
    EXPECT_EQ(LastLogged().SubKind, 24);
    // Elsewhere on the panel: closes without recording.
    RightClick(kTurnover[0], kTurnover[1]);
    const size_t m = game.EventLog.size();
    Click(270, 290);
    EXPECT_FALSE(console->HomeTurnoverPanelOpen);
    EXPECT_EQ(game.EventLog.size(), m);
}

TEST_F(EntryFlow, FoulTypeRightAfterTheFoul) {
    HomeTick();
    SelectHomeRow(4);
    At(kFoul);
    const int32_t foulId = LastLogged().EventID;
    // types refers into the view, so the later checks see the labels change after each click.
    const auto& types = console->View().home.additionalTypes;
    ASSERT_TRUE(types[1].visible);
    EXPECT_EQ(types[1].text, "Offensive");
    EXPECT_TRUE(types[2].visible);
    EXPECT_FALSE(types[3].visible);
    Click(200, 637); // label 2
    // Picking a label hides the labels, writes the type into the logged foul's message, and leaves
    // the foul's EventID on the last queued message.
    EXPECT_FALSE(types[1].visible);
    const TGameEvent* logged = game.EventLog.Find(foulId);
    ASSERT_NE(logged, nullptr);
    EXPECT_NE(logged->Message.find("&tipus=2"), std::string::npos) << logged->Message;
    EXPECT_EQ(game.SendQueue.back().EventID, foulId);
    // Another input first drops the pending foul and hides the labels.
    At(kFoul);
    At(kDefReb);
    EXPECT_FALSE(types[0].visible);
    EXPECT_EQ(game.Home().PendingFoul, -1);
    // A team foul gets no type.
    Click(200, 605); // team row
    At(kFoul);
    EXPECT_EQ(LastLogged().Side, 3);
    EXPECT_FALSE(types[0].visible);
}

TEST_F(EntryFlow, PressingLeftAndRightTogetherRunsOnlyTheLeftAction) {
    HomeTick();
    SelectHomeRow(4);
    const size_t n = game.EventLog.size();
    // The right button is added while the left is still down. The left release, 3 px to the right,
    // still runs the left action, and only that one.
    console->SecondPointer(kDrawnFoul[0], kDrawnFoul[1], pbLeft);
    console->SecondPointer(kDrawnFoul[0], kDrawnFoul[1], pbLeft | pbRight);
    console->SecondPointer(kDrawnFoul[0] + 3, kDrawnFoul[1], 0); // released a bit further on
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1003}));
    // The driver's message form.
    console->PointerDriverMessage(kSteal[0] + 65536u * kSteal[1], pbLeft);
    console->PointerDriverMessage(kSteal[0] + 65536u * kSteal[1], 0);
    EXPECT_EQ(LastLogged().Kind, 1002);
    EXPECT_EQ(console->View().pointer, (ScreenPoint{kSteal[0], kSteal[1]}));
}

TEST_F(EntryFlow, HoverShowsTheShotValue) {
    // Moving without a button updates the shot value shown for the zone under the pointer. A point
    // off the court clears it.
    console->SecondPointer(kHomeThree[0], kHomeThree[1], 0);
    EXPECT_EQ(console->View().home.shotValue, "3 pointer");
    console->SecondPointer(kHomeDunk[0], kHomeDunk[1], 0);
    EXPECT_EQ(console->View().home.shotValue, "dunk");
    console->SecondPointer(10, 10, 0);
    EXPECT_EQ(console->View().home.shotValue, "");
    // (390, 127) is mask (10, 20), a three in the away half, so the away label changes.
    console->SystemMouseMove(390, 127);
    EXPECT_EQ(console->View().away.shotValue, "3 pointer");
}

TEST_F(EntryFlow, AwayOperatorWithTheSystemMouse) {
    HomeTick();
    SelectAwayRow(1); // jersey 4
    Mouse(736, 368);  // defensive rebound
    EXPECT_EQ(AwayCourt(4).DefensiveRebounds, 1);
    size_t n = game.EventLog.size();
    Mouse(812, 368, MouseButton::Right); // drawn foul, then steal
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1003, 1002}));
    Mouse(390, 127); // a three in the away half
    EXPECT_EQ(AwayCourt(4).ThreeMade, 1);
    // On the free-throw strip the left button records a made free throw and the right button a
    // miss.
    Mouse(600, 86); // free-throw strip
    EXPECT_EQ(AwayCourt(4).FreeThrowsMade, 1);
    Mouse(600, 86, MouseButton::Right);
    EXPECT_EQ(AwayCourt(4).FreeThrowsMissed, 1);
    // The away turnover panel.
    Mouse(774, 419, MouseButton::Right);
    ASSERT_TRUE(console->AwayTurnoverPanelOpen);
    n = game.EventLog.size();
    Mouse(730, 280); // first type button: traveling
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1007}));
    EXPECT_EQ(LastLogged().SubKind, 1);
    EXPECT_FALSE(console->AwayTurnoverPanelOpen);
    // Without SYSTEM_MOUSE the home buttons are not the system mouse's.
    SelectHomeRow(1);
    n = game.EventLog.size();
    Mouse(kDefReb[0], kDefReb[1]);
    EXPECT_EQ(game.EventLog.size(), n);
}

TEST_F(EntryFlow, TimeoutsCarryThePeriod) {
    TicksTo(40);
    EndPeriod();
    HomeTick();
    TicksTo(80);
    EndPeriod();
    HomeTick();
    // Two period ends, each followed by a tick, bring the game to period 3. Each time-out carries
    // that period as its subkind, with Side 3 for home and Side 4 for away.
    ASSERT_EQ(game.CurrentPeriod, 3);
    Click(590, 480); // home time-out strip
    EXPECT_EQ(LastLogged().Kind, 1021);
    EXPECT_EQ(LastLogged().SubKind, 3);
    EXPECT_EQ(LastLogged().Side, 3);
    Mouse(395, 86); // away time-out strip
    EXPECT_EQ(LastLogged().SubKind, 3);
    EXPECT_EQ(LastLogged().Side, 4);
    EXPECT_EQ(game.Away().Timeouts.size(), 1u);
}

TEST_F(EntryFlow, PossessionDefenseAndMarks) {
    HomeTick();
    // (330, 440) logs a possession event and colours only the home possession marker.
    Click(330, 440);
    EXPECT_EQ(LastLogged().Kind, 1050);
    EXPECT_TRUE(console->View().home.ballPossessionColoured);
    EXPECT_FALSE(console->View().away.ballPossessionColoured);
    Click(390, 510); // defense mode: next
    EXPECT_EQ(console->View().home.defenseMode, "Man");
    Click(320, 510); // previous wraps to the last
    Click(320, 510);
    EXPECT_EQ(console->View().home.defenseMode, "Man");
    Click(350, 510); // the defense-mode event
    EXPECT_EQ(LastLogged().Kind, 1036);
    EXPECT_EQ(LastLogged().SubKind, 0);
    // Arming fast break and second chance turns both labels red. The next shot counts its 3 points
    // as fast-break points and clears both marks.
    Click(430, 480); // "F.B."
    EXPECT_TRUE(game.Home().FastBreakArmed);
    EXPECT_TRUE(console->View().home.fastBreakRed);
    Click(460, 480); // "2ndC"
    EXPECT_TRUE(console->View().home.secondChanceRed);
    SelectHomeRow(1);
    At(kHomeThree);
    EXPECT_EQ(game.Home().Record.Totals.FastBreakPoints, 3);
    EXPECT_FALSE(console->View().home.fastBreakRed);
    EXPECT_FALSE(console->View().home.secondChanceRed);
    Mouse(560, 85); // away "F.B." label
    EXPECT_TRUE(console->View().away.fastBreakRed);
}

TEST_F(EntryFlow, SubstitutionByPointer) {
    HomeTick();
    // Choosing a court player and then a bench player logs a substitution and swaps the two. Rows
    // are ordered by name, so the incoming player takes row 5 and the outgoing one row 6.
    SelectHomeRow(4); // Dani, 7
    SelectHomeRow(6); // Feri, 9, on the bench
    EXPECT_EQ(LastLogged().Kind, 1017);
    EXPECT_EQ(game.Home().Court.IndexOfId(110), 4); // rows follow name order
    EXPECT_EQ(game.Home().Bench.IndexOfId(103), 0);
    EXPECT_EQ(game.Home().ActivePlayer, -1);
    EXPECT_EQ(console->View().home.rows[5].name, "Feri F");
    EXPECT_EQ(console->View().home.rows[6].name, "Dani D");
    // A bench player without an active player changes nothing.
    const size_t n = game.EventLog.size();
    SelectHomeRow(7);
    EXPECT_EQ(game.EventLog.size(), n);
    // Right button on an empty bench row asks for a new player.
    RightClick(50, RowY(15));
    EXPECT_TRUE(host.Called("RunAddPlayer 1"));
}

TEST_F(EntryFlow, SaveExitPrintAndPackets) {
    HomeTick();
    const int before = saves;
    Click(262, 250); // save
    EXPECT_EQ(saves, before + 1);
    // While a periodic save is running, the home save button does nothing.
    console->AutoSaving = true;
    Click(262, 250); // the home save waits for the periodic save
    EXPECT_EQ(saves, before + 1);
    console->AutoSaving = false;

    game.Online = 1;
    const size_t queued = game.SendQueue.size();
    // With Online set, printing opens the host dialog, stops sending and queues two messages.
    Click(570, 520); // print
    EXPECT_TRUE(host.Called("RunPrintDialog"));
    EXPECT_TRUE(host.Called("SetSendingEnabled 0"));
    ASSERT_EQ(game.SendQueue.size(), queued + 2);
    EXPECT_NE(game.SendQueue.back().Message.find("kod=8001"), std::string::npos);

    host.Sending = false;
    console->SetPacketLabel("Restart data sending!", true);
    // Clicking the packets label restarts sending and resets the red text to the counter form.
    Mouse(300, 60);
    EXPECT_TRUE(host.Sending);
    EXPECT_FALSE(console->View().packets.red);
    EXPECT_EQ(console->View().packets.text.find("All/To send : "), 0u);

    Click(330, 120); // exit
    EXPECT_TRUE(host.ExitRequested);
    // Exiting saves once more, which makes two saves in this test.
    EXPECT_EQ(saves, before + 2);
}

TEST_F(EntryFlow, ClosingAsksWhileMessagesWait) {
    HomeTick();
    game.Online = 1;
    ASSERT_FALSE(game.SendQueue.empty());
    // With queued messages and Online set, closing asks the host. A "no" keeps the console open,
    // and a "yes" stops the pointer driver and deletes the data dumps.
    host.CloseAnswer = false;
    EXPECT_FALSE(console->RequestClose());
    EXPECT_FALSE(console->Closed);
    host.CloseAnswer = true;
    EXPECT_TRUE(console->RequestClose());
    EXPECT_TRUE(host.Called("StopPointerDriver"));
    EXPECT_TRUE(host.Called("DeleteDataDumps"));
}

TEST_F(EntryFlow, AutoSaveRunsOnItsTimer) {
    const int before = saves;
    // The auto-save fires exactly at 60000 ms and resets AutoSaving when it finishes.
    Wait(59999);
    EXPECT_EQ(saves, before);
    Wait(1);
    EXPECT_EQ(saves, before + 1);
    EXPECT_FALSE(console->AutoSaving);
    EXPECT_TRUE(console->View().home.savePictureEnabled);
}

TEST_F(EntryFlow, PassiveAIComparesTheTeams) {
    HomeTick();
    SelectHomeRow(1);
    for (int i = 0; i < 3; ++i)
        At(kSteal);
    SelectAwayRow(1);
    // A left click on the away turnover button records a turnover, so the away team now has 2
    // turnovers against the home team's 3 steals.
    Mouse(774, 419);
    Mouse(774, 419);
    const auto& v = console->View();
    // Home shows home steals minus away turnovers, 3 - 2 = 1. Away shows away turnovers minus home
    // steals, 2 - 3 = -1.
    EXPECT_EQ(v.home.passiveAI[0].text, "1 ST");
    EXPECT_EQ(v.away.passiveAI[0].text, "-1 TO");
    EXPECT_TRUE(v.home.passiveAI[0].visible);
    Mouse(774, 368); // an away steal: home turnovers - away steals = -1
    EXPECT_EQ(v.home.passiveAI[0].text, "1 ST/-1 TO");
    EXPECT_EQ(v.away.passiveAI[0].text, "-1 TO/1 ST");
    EXPECT_FALSE(v.home.passiveAI[1].visible);
}

TEST_F(ConsoleTest, HiddenPassiveLabelKeepsItsText) {
    // With the second passive label turned off, the foul still updates its text, but the label and
    // its caption stay hidden.
    settings.PASSIVE_AI_2_VISIBLE = false;
    Open();
    HomeTick();
    SelectHomeRow(1);
    Click(110, 250);
    EXPECT_EQ(console->View().home.passiveAI[1].text, "1 PF");
    EXPECT_FALSE(console->View().home.passiveAI[1].visible);
    EXPECT_FALSE(console->View().passiveCaptions[1]);
    EXPECT_TRUE(console->View().passiveCaptions[0]);
}

TEST_F(ConsoleTest, SystemMouseAlsoWorksTheHomeRegions) {
    // With SYSTEM_MOUSE on, the system mouse also works the home regions: the tick, selecting row
    // 4 and the defensive rebound.
    settings.SYSTEM_MOUSE = true;
    Open();
    Mouse(225, 200); // home "+15 sec"
    EXPECT_EQ(game.ElapsedUnits, 1);
    Mouse(50, RowY(4));
    Mouse(34, 200);
    EXPECT_EQ(HomeCourt(7).DefensiveRebounds, 1);
}
