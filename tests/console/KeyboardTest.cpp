#include "ConsoleFixture.h"

using namespace th;
using namespace th::console;
using th::console::testing::ConsoleTest;

namespace {

constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kAlt{false, true, false};

class Keyboard : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        settings.INPUT = "INPUT_KEYBOARD";
        Open();
    }
};

} // namespace

TEST_F(Keyboard, SlotKeysSelectPlayersOfBothTeams) {
    Key(keys::F(4));
    ASSERT_EQ(game.ElapsedUnits, 1);
    Key(keys::Tab); // slot 1: jersey 4
    EXPECT_EQ(console->CurrentTeam, 1);
    EXPECT_EQ(game.Home().ActivePlayer, 0);
    EXPECT_EQ(console->View().home.highlightedRow, 1);
    Key('R'); // slot 5: jersey 8, row 5
    EXPECT_EQ(game.Home().ActivePlayer, 4);
    Key(keys::BracketLeft); // away slot 3: jersey 6
    EXPECT_EQ(console->CurrentTeam, 2);
    EXPECT_EQ(game.Away().ActivePlayer, 2);
    EXPECT_EQ(game.Home().ActivePlayer, -1); // the other team's selection is cleared
    EXPECT_EQ(console->View().home.highlightedRow, -1);
    // 23 has slot 15, which no key reaches.
    EXPECT_EQ(console->Slots(1)[14], 23);
    EXPECT_EQ(console->RowOfSlot(1, 15), 13);
}

TEST_F(Keyboard, ShotKeysMakeAndMiss) {
    Key(keys::F(4));
    Key(keys::Tab);
    Key('B', kShift); // (590, 360) with no offset: a three
    EXPECT_EQ(HomeCourt(4).ThreeMade, 1);
    EXPECT_EQ(console->View().home.highlightedRow, -1);
    EXPECT_EQ(game.Home().ActivePlayer, 0); // still selected
    randomDraws = {0, 19};                  // x + 10, y - 9
    Key('B');
    EXPECT_EQ(HomeCourt(4).ThreeMissed, 1);
    EXPECT_EQ(console->View().home.missed.topLeft, (ScreenPoint{595, 346}));
    Key('T', kShift); // near the basket, inside the key
    EXPECT_EQ(HomeCourt(4).CloseMade, 1);
    Key('U', kShift); // the free-throw strip
    EXPECT_EQ(HomeCourt(4).FreeThrowsMade, 1);
    Key('U');
    EXPECT_EQ(HomeCourt(4).FreeThrowsMissed, 1);
    Key(keys::Backslash); // away jersey 4
    Key('H', kShift);     // (500, 190): mid-range for the away team
    EXPECT_EQ(AwayCourt(4).MidRangeMade, 1);
}

TEST_F(Keyboard, EventKeysForTheCurrentTeam) {
    Key(keys::F(4));
    Key('E'); // slot 4: jersey 7
    struct Case {
        int key;
        int kind;
    };
    const Case cases[] = {{'1', 1002}, {'2', 1007}, {'3', 1004}, {'5', 1008}, {'6', 1003},
                          {'7', 1019}, {'8', 1009}, {'9', 1005}, {'0', 1001}, {keys::Minus, 1006}};
    for (const auto& c : cases) {
        const size_t n = game.EventLog.size();
        Key(c.key);
        ASSERT_EQ(game.EventLog.size(), n + 1) << KeyName(c.key);
        EXPECT_EQ(LastLogged().Kind, c.kind) << KeyName(c.key);
        EXPECT_EQ(LastLogged().PlayerID, 103);
    }
    Key('4');
    EXPECT_TRUE(game.Home().FastBreakArmed);
    Key('4');
    EXPECT_FALSE(game.Home().FastBreakArmed);
    // Team events through F9 and F6.
    Key(keys::F(9));
    EXPECT_EQ(console->CurrentTeam, 2);
    Key('0');
    EXPECT_EQ(LastLogged().Side, 4);
    EXPECT_EQ(game.Away().TeamPlayer.DefensiveRebounds, 1);
    Key(keys::F(6));
    Key('2');
    EXPECT_EQ(LastLogged().Side, 3);
}

TEST_F(Keyboard, SubstitutionModeAndNotOnCourt) {
    Key(keys::F(4));
    Key('A'); // slot 6: jersey 9 on the bench, nobody selected
    EXPECT_TRUE(console->View().notOnCourt);
    Click(10, 10); // any pointer action hides it
    EXPECT_FALSE(console->View().notOnCourt);
    Key(keys::Tab);
    Key('A'); // not in substitution mode: nothing
    EXPECT_EQ(game.Home().Court.IndexOfId(110), -1);
    Key(keys::F(2));
    EXPECT_TRUE(console->View().substitution);
    const size_t n = game.EventLog.size();
    Key('A');
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1017}));
    EXPECT_NE(game.Home().Court.IndexOfId(110), -1);
    EXPECT_NE(game.Home().Bench.IndexOfId(100), -1);
    EXPECT_FALSE(console->SubstitutionMode);
    EXPECT_FALSE(console->View().substitution);
    // While substitution mode is on, the other keys wait.
    Key(keys::F(2));
    Key(keys::F(4));
    EXPECT_EQ(game.ElapsedUnits, 1);
}

TEST_F(Keyboard, ClockKeysAndTimeouts) {
    Key(keys::F(4));
    Key(keys::F(3));
    EXPECT_EQ(game.ElapsedUnits, 4);
    while (game.ElapsedUnits < 40)
        Key(keys::F(4));
    ASSERT_TRUE(console->View().periodEndButtons);
    Key(keys::F(3)); // nothing while the period-end buttons show
    EXPECT_EQ(game.ElapsedUnits, 40);
    Key(keys::F(4));
    EXPECT_TRUE(host.Called("ConfirmPeriodEnd"));
    EXPECT_EQ(LastInput().Kind, 1015);
    EXPECT_TRUE(console->View().intermission);
    // Blocked in the intermission, unless Alt is held.
    Key(keys::F(7));
    EXPECT_EQ(LastInput().Kind, 1015);
    Key(keys::F(7), kAlt);
    EXPECT_EQ(LastLogged().Kind, 1021);
    EXPECT_EQ(LastLogged().SubKind, 1);
    EXPECT_FALSE(console->LockOverride);
    Key(keys::F(4));
    Key(keys::F(10));
    EXPECT_EQ(LastLogged().Kind, 1021);
    EXPECT_EQ(LastLogged().SubKind, 2);
    EXPECT_EQ(LastLogged().Side, 4);
}

TEST_F(Keyboard, KeysOfEveryMode) {
    Key(keys::F(12));
    EXPECT_TRUE(host.Called("PrintStatistics"));
    host.SetTimeInputs.push_back("7");
    Key(keys::Delete);
    ASSERT_FALSE(game.SendQueue.empty());
    EXPECT_NE(game.SendQueue.back().Message.find("kod=6001"), std::string::npos);
    EXPECT_NE(game.SendQueue.back().Message.find("&mtime=0007"), std::string::npos)
        << game.SendQueue.back().Message;
    EXPECT_EQ(game.ClockText, "1000"); // the clock itself does not change
    Key(keys::Space);
    EXPECT_TRUE(host.Called("RunSubstitutions"));
}

TEST_F(Keyboard, DeleteKeysRemoveTheSelectedEvent) {
    Key(keys::F(4));
    Key(keys::Tab);
    Key('1'); // steal
    const int32_t steal = LastLogged().EventID;
    console->History(1).SelectedEvent = steal;
    Key(keys::F(8));
    EXPECT_EQ(HomeCourt(4).Steals, 0);
    EXPECT_EQ(game.EventLog.Find(steal), nullptr);
    EXPECT_NE(LastLogged().Message.find("kod=5000"), std::string::npos);
    EXPECT_EQ(console->History(1).SelectedEvent, -1);
}

TEST_F(Keyboard, ParameterFrameTakesTheNextDigit) {
    int rewrites = 0;
    game.Services.EventLogChanged = [&](TGame&) { ++rewrites; };
    Key(keys::F(4));
    Key(keys::Tab);
    Key('1');
    const int32_t steal = LastLogged().EventID;
    console->ShowParameterFrame(1, steal);
    EXPECT_TRUE(console->View().home.parameterFrameVisible);
    const size_t n = game.EventLog.size();
    const int before = rewrites;
    Key('3'); // a home digit: the sub-event, not an assist
    EXPECT_EQ(game.EventLog.size(), n);
    EXPECT_EQ(game.EventLog.Find(steal)->SubEvent, 3);
    EXPECT_EQ(rewrites, before + 1);
    EXPECT_FALSE(console->View().home.parameterFrameVisible);
    // The away frame takes 5 to 8 only, and its timer hides it.
    console->ShowParameterFrame(2, steal);
    Key('3');
    EXPECT_EQ(LastLogged().Kind, 1004);
    Wait(3000);
    EXPECT_FALSE(console->View().away.parameterFrameVisible);
}

TEST_F(Keyboard, ClockTicksShowBothTeamsPlayedTime) {
    // The tick keys enter through one team; the played time of both teams' court players moves.
    for (int i = 0; i < 5; ++i)
        Key(keys::F(4));
    ASSERT_EQ(game.ElapsedUnits, 5);
    EXPECT_EQ(console->View().home.rows[1].variable, "01:15");
    EXPECT_EQ(console->View().away.rows[1].variable, "01:15");
}
