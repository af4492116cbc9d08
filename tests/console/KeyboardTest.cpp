#include "ConsoleFixture.h"

#include <algorithm>
#include <ostream>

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
    // 23 (bench row 13) gets slot 13, the last with a key: V.
    EXPECT_EQ(console->Slots(1)[12], 23);
    EXPECT_EQ(console->RowOfSlot(1, 13), 13);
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

namespace {

// A home history line's middle, for the system mouse.
int HomeLineY(int line) {
    return 6 + 16 * (line - 1) + 5;
}

} // namespace

// Who the system mouse works for, by input mode and "Use system mouse as serial mouse": without
// a second pointer (keyboard mode) it reaches the home history too, so a home event can be
// selected, corrected and deleted.
struct MouseRoutingCase {
    const char* input;
    bool systemMouse;
    bool reachesHome;
};

// Readable test names in ctest (the default prints the case's raw bytes, a pointer among them).
void PrintTo(const MouseRoutingCase& c, std::ostream* os) {
    *os << c.input << (c.systemMouse ? " with the system mouse" : " without the system mouse");
}

class SystemMouseRouting : public ConsoleTest,
                           public ::testing::WithParamInterface<MouseRoutingCase> {};

TEST_P(SystemMouseRouting, HomeHistoryLinesAndDeleteStrip) {
    settings.INPUT = GetParam().input;
    settings.SYSTEM_MOUSE = GetParam().systemMouse;
    const bool reaches = GetParam().reachesHome;
    Open();
    EXPECT_EQ(console->SystemMouseWorksHome(), reaches);
    HomeTick();
    SelectHomeRow(1);
    Click(60, 200); // home steal, jersey 4
    const int32_t steal = LastLogged().EventID;
    ASSERT_EQ(LastLogged().Kind, 1002);
    console->History(1).SelectedEvent = -1;
    Mouse(100, HomeLineY(2)); // the steal's line
    EXPECT_EQ(console->History(1).SelectedEvent, reaches ? steal : -1);
    Mouse(230, 157); // the home delete strip
    EXPECT_EQ(game.EventLog.Find(steal) == nullptr, reaches);
    EXPECT_EQ(HomeCourt(4).Steals, reaches ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SystemMouseRouting,
                         ::testing::Values(MouseRoutingCase{"INPUT_KEYBOARD", false, true},
                                           MouseRoutingCase{"INPUT_KEYBOARD", true, true},
                                           MouseRoutingCase{"INPUT_SERIALMOUSE", false, false},
                                           MouseRoutingCase{"INPUT_SERIALMOUSE", true, true}));

TEST_F(Keyboard, HomeEventCorrectedThroughTheSystemMouse) {
    Key(keys::F(4));
    Key(keys::Tab); // jersey 4
    Key('1');       // steal
    const int32_t steal = LastLogged().EventID;
    int changedSide = 0, changedId = 0;
    host.ChangeEvent = [&](int side, int id) {
        changedSide = side;
        changedId = id;
        return true;
    };
    Mouse(100, HomeLineY(2), MouseButton::Right);
    EXPECT_EQ(changedSide, 1);
    EXPECT_EQ(changedId, steal);
    EXPECT_EQ(console->History(1).SelectedEvent, steal);
    Key(keys::F(8)); // and the keys delete what the mouse selected
    EXPECT_EQ(game.EventLog.Find(steal), nullptr);
}

TEST_F(Keyboard, KeyWithoutPlayerShowsAMarkAndKeepsTheSelection) {
    // Home: 4..15 and 23 take slots 1..13; the away team (4..12) leaves 13 (comma) free.
    Key(keys::F(4));
    Key(keys::Backslash); // away jersey 4
    Key('2');             // turnover: the row highlight goes, the player stays selected
    EXPECT_EQ(console->View().away.highlightedRow, -1);
    Key(keys::Comma); // nobody behind it
    EXPECT_TRUE(console->View().keyWithoutPlayer);
    EXPECT_EQ(game.Away().ActivePlayer, 0);
    EXPECT_EQ(console->View().away.highlightedRow, 1); // the player still selected is lit
    Wait(settings.LIGHT_SIGNAL_TIMEOUT * 1000);
    EXPECT_FALSE(console->View().keyWithoutPlayer);
    // A key with a player takes the mark away at once.
    Key(keys::Comma);
    ASSERT_TRUE(console->View().keyWithoutPlayer);
    Key(keys::BracketRight); // away jersey 5
    EXPECT_FALSE(console->View().keyWithoutPlayer);
    EXPECT_EQ(game.Away().ActivePlayer, 1);
}

TEST_F(Keyboard, EachRowShowsItsKey) {
    const auto& home = console->View().home.rowKeys;
    const auto& away = console->View().away.rowKeys;
    EXPECT_EQ(home[1], "Tab"); // jersey 4
    EXPECT_EQ(home[5], "R");   // jersey 8
    EXPECT_EQ(home[6], "A");   // bench: jersey 9
    EXPECT_EQ(home[13], "V");  // jersey 23
    EXPECT_EQ(home[14], "");   // empty bench rows
    EXPECT_EQ(away[1], "\\");
    EXPECT_EQ(away[9], "L"); // jersey 12
    EXPECT_EQ(away[10], "");
    // A substitution moves the key with the player.
    Key(keys::F(4));
    Key(keys::Tab);
    Key(keys::F(2));
    Key('A'); // jersey 9 comes on for 4
    const int row9 = console->RowOfSlot(1, 6);
    ASSERT_GE(row9, 1);
    ASSERT_LE(row9, 5);
    EXPECT_EQ(home[static_cast<size_t>(row9)], "A");
    EXPECT_EQ(home[static_cast<size_t>(console->RowOfSlot(1, 1))], "Tab");
}

TEST_F(ConsoleTest, RowsShowNoKeysWithTheSecondPointer) {
    Open();
    for (const std::string& k : console->View().home.rowKeys)
        EXPECT_EQ(k, "");
}

TEST_F(ConsoleTest, AHomeFiveWearing21HasAKeyForEveryone) {
    settings.INPUT = "INPUT_KEYBOARD";
    game.Home().Court.Clear();
    game.Home().Bench.Clear();
    const int five[] = {9, 21, 15, 14, 11};
    const char* names[] = {"Ant", "Bob", "Cid", "Dan", "Eli"};
    for (int i = 0; i < 5; ++i)
        game.Home().AddCourtPlayer(MakePlayer(300 + i, five[i], names[i]));
    Open();
    Key(keys::F(4));
    for (int i = 0; i < 5; ++i) {
        const int slot = static_cast<int>(std::find(console->Slots(1).begin(),
                                                    console->Slots(1).end(), five[i]) -
                                          console->Slots(1).begin()) +
                         1;
        const int key = KeyOfSlot(1, slot);
        ASSERT_NE(key, 0) << "jersey " << five[i] << " has no key";
        Key(key);
        ASSERT_GE(game.Home().ActivePlayer, 0);
        EXPECT_EQ(game.Home().Court[static_cast<size_t>(game.Home().ActivePlayer)].JatekosMezSzam,
                  five[i]);
    }
    Key('V'); // 21's key
    Key('3');
    EXPECT_EQ(LastLogged().PlayerID, 301);
}

TEST_F(Keyboard, F1ShowsTheKeysFromTheInputTables) {
    Key(keys::F(1));
    ASSERT_TRUE(host.Called("ShowKeyReference"));
    const KeyReference& ref = host.LastKeyReference;
    ASSERT_EQ(ref.size(), 5u); // home and away players, function keys, events, shots
    EXPECT_EQ(ref[0].rows.size(), 13u);
    EXPECT_EQ(ref[0].rows[0].keys, "Tab");
    EXPECT_EQ(ref[0].rows[0].text, "4 Anna A");
    EXPECT_EQ(ref[0].rows[12].keys, "V");
    EXPECT_EQ(ref[0].rows[12].text, "23 Mate M");
    EXPECT_EQ(ref[1].rows.size(), 9u); // away 4..12
    auto textOf = [&](size_t section, const std::string& keys) {
        for (const auto& r : ref[section].rows)
            if (r.keys == keys)
                return r.text;
        return std::string("(none)");
    };
    EXPECT_EQ(textOf(2, "F7"), "Home time-out");
    EXPECT_EQ(textOf(2, "F10"), "Away time-out");
    EXPECT_EQ(textOf(3, "5"), "személyi hiba");
    EXPECT_EQ(textOf(4, "B N M G H J"), "Shot from the court (Shift: made)");
    // Every key the input acts on is listed.
    size_t listed = 0;
    for (const auto& r : ref[2].rows)
        listed += static_cast<size_t>(std::count(r.keys.begin(), r.keys.end(), ' ') + 1);
    EXPECT_EQ(listed, CommandKeys().size() + 2); // and Alt, Ctrl
    EXPECT_EQ(ref[3].rows.size(), EventKeys().size());
}

TEST_F(ConsoleTest, F1WithTheSecondPointerListsOnlyTheKeysOfEveryMode) {
    Open();
    Key(keys::F(1));
    const KeyReference& ref = host.LastKeyReference;
    ASSERT_EQ(ref.size(), 1u);
    std::vector<std::string> keysListed;
    for (const auto& r : ref[0].rows)
        keysListed.push_back(r.keys);
    EXPECT_EQ(keysListed, (std::vector<std::string>{"F1", "F12", "Delete", "Space"}));
}

TEST_F(Keyboard, ADeletedShotLeavesTheCourt) {
    Key(keys::F(4));
    Key(keys::Tab);
    Key('B', kShift); // a made three
    const int32_t shot = LastLogged().EventID;
    ASSERT_TRUE(console->View().home.made.visible);
    Key('1'); // a steal after it
    console->History(1).SelectedEvent = LastLogged().EventID;
    Key(keys::F(8)); // deleting the steal keeps the dot
    EXPECT_TRUE(console->View().home.made.visible);
    console->History(1).SelectedEvent = shot;
    Key(keys::F(8));
    EXPECT_EQ(game.EventLog.Find(shot), nullptr);
    EXPECT_FALSE(console->View().home.made.visible);
    // Deleting the last event takes a missed shot's dot too.
    Key('B');
    ASSERT_TRUE(console->View().home.missed.visible);
    game.Home().DeleteLastEvent();
    EXPECT_FALSE(console->View().home.missed.visible);
}
