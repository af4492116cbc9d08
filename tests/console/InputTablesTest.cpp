/*
 * Checks the console's fixed input tables against screen points and keys; each test builds its
 * table or object directly, with no console fixture. HomeEntryAt scans a region table the way a
 * hit test would, so the region tests check which entry a point lands in and that entry's kind,
 * action code or label name. The key tests cover name parsing, per-team slot lookup and the
 * assignment of jerseys to slots. The last two tests drive SecondPointerButtons with button
 * bitmasks and ConsoleTimer with a ManualConsoleClock, so every timing step is explicit.
 */
#include "console/ConsoleKeys.h"
#include "console/ConsoleTimer.h"
#include "console/HitRegions.h"
#include "console/PointerInput.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace th::console;

namespace {

// Entry number of the first home region containing the point; 0 when none.
int HomeEntryAt(const RegionTable& t, int x, int y) {
    // Starts at 1, so entry 0 is never a result and returning 0 can mean "no hit". Empty entries
    // are skipped whatever their bounds, and where regions overlap the lowest-numbered match wins.
    for (int i = 1; i < kHomeRegionCount; ++i)
        if (t[i].kind != rkEmpty && t[i].bounds.Contains(x, y))
            return i;
    return 0;
}

} // namespace

TEST(HomeRegions, EveryFixedEntryAtItsPlace) {
    struct Case {
        int entry, x, y, action;
    };
    // Corners of the entries of the home hit table, with their action codes.
    const Case cases[] = {
        {1, 19, 177, 1001},
        {1, 50, 222, 1001},
        {2, 19, 228, 1006},
        {2, 50, 273, 1006},
        {3, 57, 177, 1002},
        {4, 88, 273, 1007},
        {5, 95, 177, 1003},
        {6, 126, 273, 1008},
        {7, 133, 177, 1004},
        {8, 164, 273, 1019},
        {9, 171, 177, 1005},
        {10, 202, 273, 1009},
        {11, 210, 177, 1014},
        {12, 241, 273, acNextMinute},
        {13, 247, 177, 1020},
        {14, 278, 273, acSave},
        {15, 558, 501, acPrint},
        {15, 590, 553, acPrint},
        {17, 572, 476, 1021},
        {17, 611, 485, 1021},
        {18, 264, 4, 1024},
        {19, 279, 164, 1025},
        {20, 213, 151, 1016},
        {21, 264, 19, 1010},
        {22, 279, 149, 1011},
        {23, 18, 151, acPlayerFilter},
        {24, 170, 164, acEventFilter},
        {25, 261, 288, acNextVariableColumn},
        {26, 286, 408, acNextVariableColumn},
        {27, 492, 468, acTurnCourt},
        {28, 317, 292, acTurnCourt},
        {29, 172, 151, acSelectEventId},
        {30, 320, 109, acExit},
        {30, 343, 132, acExit},
        {31, 335, 500, 1036},
        {40, 319, 432, 1050},
        {40, 349, 464, 1050},
    };
    // Each case checks the hit entry first, then that entry's kind and action; the point is
    // printed on failure to tell the cases apart.
    const RegionTable t = BuildFixedHomeRegions();
    for (const auto& c : cases) {
        EXPECT_EQ(HomeEntryAt(t, c.x, c.y), c.entry) << c.x << "," << c.y;
        EXPECT_EQ(t[c.entry].kind, rkAction) << c.entry;
        EXPECT_EQ(t[c.entry].action, c.action) << c.entry;
    }
    // Just outside some of them.
    EXPECT_EQ(HomeEntryAt(t, 51, 200), 0);
    // Entry 1 holds 19,177 and 50,222: x 51 is one past its right edge and y 176 one above its
    // top, so the listed far corners count as inside.
    EXPECT_EQ(HomeEntryAt(t, 30, 176), 0);
    // Entry 15 holds 558,501 and 590,553, so x 591 at y 520 falls just past its right edge.
    EXPECT_EQ(HomeEntryAt(t, 591, 520), 0);
    // The fixed builder leaves entries 16 and 38 unset, so HomeEntryAt skips them.
    EXPECT_EQ(t[16].kind, rkEmpty);
    EXPECT_EQ(t[38].kind, rkEmpty);
}

TEST(HomeRegions, NamedEntries) {
    RegionTable t = BuildFixedHomeRegions();
    // All fifteen row labels exist here, so rows 1 to 15 land in entries 50 to 64, that is 49 +
    // row, and the team row in kTeamRowRegion.
    AddHomeRowRegions(t, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    struct Case {
        int entry, x, y;
        RegionKind kind;
        const char* name;
    };
    const Case cases[] = {
        {32, 32, 631, rkNamedLabel, "lblHomeTeamAdditionalType1"},
        {33, 251, 644, rkNamedLabel, "lblHomeTeamAdditionalType2"},
        {36, 132, 676, rkNamedLabel, "lblHomeTeamAdditionalType5"},
        {37, 151, 663, rkNamedLabel, "lblHomeTeamAdditionalType6"},
        {81, 22, 6, rkNamedPicture, "imgHistoryViewCsapat1Image_1"},
        {89, 30, 144, rkNamedPicture, "imgHistoryViewCsapat1Image_9"},
        {91, 35, 6, rkNamedLabel, "lblHistoryViewCsapat1Label_1"},
        {99, 236, 147, rkNamedLabel, "lblHistoryViewCsapat1Label_9"},
        // Row 1 at y 306, court rows reach x 302; bench rows start at 15 and end at 244.
        {50, 16, 306, rkNamedLabel, "lblCsapat1JatekosNev_1"},
        {50, 302, 319, rkNamedLabel, "lblCsapat1JatekosNev_1"},
        {54, 100, 378, rkNamedLabel, "lblCsapat1JatekosNev_5"},
        {55, 15, 415, rkNamedLabel, "lblCsapat1JatekosNev_6"},
        {64, 244, 577, rkNamedLabel, "lblCsapat1JatekosNev_15"},
        {kTeamRowRegion, 135, 600, rkNamedLabel, "lblCsapat1CsapatP"},
        {kTeamRowRegion, 340, 613, rkNamedLabel, "lblCsapat1CsapatP"},
    };
    // Each case checks the hit entry, its kind and its name, reporting the expected name on
    // failure.
    for (const auto& c : cases) {
        EXPECT_EQ(HomeEntryAt(t, c.x, c.y), c.entry) << c.name;
        EXPECT_EQ(t[c.entry].kind, c.kind) << c.name;
        EXPECT_EQ(t[c.entry].name, c.name);
    }
    // Bench rows end at x 244 and court rows at x 302, so one pixel further on each row's y hits
    // nothing.
    EXPECT_EQ(HomeEntryAt(t, 245, 415), 0); // past a bench row
    EXPECT_EQ(HomeEntryAt(t, 303, 306), 0); // past a court row
}

TEST(HomeRegions, RowsOnlyForCreatedLabels) {
    RegionTable t = BuildFixedHomeRegions();
    // Rows 4 and 5 are missing: their entries 53 and 54 stay empty while row 3's entry 52 and row
    // 6's entry 55 are filled, so an entry never shifts when earlier rows are absent.
    AddHomeRowRegions(t, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    EXPECT_EQ(t[52].kind, rkNamedLabel);
    EXPECT_EQ(t[53].kind, rkEmpty);
    EXPECT_EQ(t[54].kind, rkEmpty);
    EXPECT_EQ(t[55].name, "lblCsapat1JatekosNev_6");
}

TEST(TurnoverPanels, TypeButtonsAndSubCodes) {
    struct Case {
        int x, y, subCode;
    };
    // The pairs (89,356) and (58,357) sit on the first button's bottom edge: 356 still gives
    // sub-code 1, 357 gives 0.
    const Case home[] = {{58, 309, 1},  {89, 356, 1},  {58, 357, 0},  {104, 309, 2},
                         {150, 309, 3}, {196, 309, 4}, {242, 309, 5}, {58, 365, 6},
                         {104, 365, 7}, {150, 365, 8}, {227, 411, 24}};
    for (const auto& c : home) {
        int found = 0;
        // found is overwritten on each match, so if buttons overlapped the last one listed would
        // win; 0 means no button.
        for (const auto& b : HomeTurnoverButtons())
            if (b.bounds.Contains(c.x, c.y))
                found = b.subCode;
        EXPECT_EQ(found, c.subCode) << c.x << "," << c.y;
    }
    // The panel includes x 282 but not 283.
    EXPECT_TRUE(kHomeTurnoverPanel.Contains(50, 278));
    EXPECT_TRUE(kHomeTurnoverPanel.Contains(282, 420));
    EXPECT_FALSE(kHomeTurnoverPanel.Contains(283, 300));
    EXPECT_EQ(AwayTurnoverButtons().front().bounds.left, 723);
    EXPECT_EQ(AwayTurnoverButtons().back().subCode, 24);
}

TEST(ActiveAIFrames, SurroundTheirButtons) {
    // A frame name maps to its button's action code; the same name with team number 3 gives 0.
    EXPECT_EQ(ActiveAIFrameAction("shActiveAIVedoCsapat2"), 1001);
    EXPECT_EQ(ActiveAIFrameAction("shActiveAIKiharcoltCsapat1"), 1003);
    EXPECT_EQ(ActiveAIFrameAction("shActiveAIVedoCsapat3"), 0);
    const Rect home = ActiveAIFrameBounds("shActiveAISzerzettCsapat1"); // home steal at 57,176
    // The frame reaches 2 pixels left of and above the home steal button's corner at 57,176.
    EXPECT_EQ(home.left, 55);
    EXPECT_EQ(home.top, 174);
    EXPECT_EQ(home.right, 90);
    EXPECT_EQ(home.bottom, 224);
    const Rect away = ActiveAIFrameBounds("shActiveAIBlokkCsapat2"); // away block at 872,396
    EXPECT_EQ(away.left, 870);
    EXPECT_EQ(away.top, 394);
    // A name matching no frame gives empty bounds rather than a default rectangle.
    EXPECT_TRUE(ActiveAIFrameBounds("shActiveAIOther1").Empty());
}

TEST(Keys, NamesAndSlots) {
    struct Case {
        const char* name;
        int key;
    };
    // Letter names match either case ("q" gives 'Q'), a "Key_" prefix is accepted, and F0 is
    // rejected.
    const Case cases[] = {{"F4", keys::F(4)},
                          {"Tab", keys::Tab},
                          {"Q", 'Q'},
                          {"q", 'Q'},
                          {"1", '1'},
                          {"Minus", keys::Minus},
                          {"Key_F12", keys::F(12)},
                          {"Delete", keys::Delete},
                          {"Space", keys::Space},
                          {"Equal", keys::Equal},
                          {"Backslash", keys::Backslash}};
    for (const auto& c : cases) {
        ASSERT_TRUE(KeyFromName(c.name).has_value()) << c.name;
        EXPECT_EQ(*KeyFromName(c.name), c.key) << c.name;
    }
    EXPECT_FALSE(KeyFromName("Nope").has_value());
    EXPECT_FALSE(KeyFromName("F0").has_value());
    EXPECT_EQ(KeyName(keys::F(4)), "F4");
    EXPECT_EQ(KeyName(keys::Tab), "Tab");

    // SlotOfKey is per team: team 1 maps both Tab and Backtab to slot 1 and V to 13, team 2 uses
    // Backslash and Comma for those slots; a key the team does not use gives 0.
    EXPECT_EQ(SlotOfKey(1, keys::Tab), 1);
    EXPECT_EQ(SlotOfKey(1, keys::Backtab), 1);
    EXPECT_EQ(SlotOfKey(1, 'V'), 13);
    EXPECT_EQ(SlotOfKey(2, keys::Backslash), 1); // virtual key 220
    EXPECT_EQ(SlotOfKey(2, keys::Comma), 13);    // virtual key 188
    EXPECT_EQ(SlotOfKey(2, 'Q'), 0);
    EXPECT_EQ(SlotOfKey(1, 'P'), 0);
}

TEST(Keys, SlotAssignment) {
    // Each roster with the slot (1-based) every player gets; 0 stands for "no slot". Numbers 4
    // to 15 take slot number - 3; the others, in descending order of their two-digit texts, the
    // highest free slot with a key (1 to 13), the keyless 14 and 15 only when none is left.
    struct Case {
        std::vector<int> roster;
        std::vector<int> slots; // per roster entry
    };
    // Worked case {1, 33, 20, 3, 15, 8}: 15 and 8 take 12 and 5; the rest in descending text order
    // "33", "20", "03", "01" take the highest free keyed slots 13, 11, 10 and 9.
    const Case cases[] = {
        // The home five 9, 21, 15, 14, 11: 21 gets slot 13 (a key), not 15.
        {{9, 21, 15, 14, 11}, {6, 13, 12, 11, 8}},
        {{4, 5, 23}, {1, 2, 13}},
        // 33 takes 13; 20, 03 and 01 the next free keyed slots below 12 (15's).
        {{1, 33, 20, 3, 15, 8}, {9, 13, 11, 10, 12, 5}},
        // Texts compare as text: "100" sorts below "20".
        {{100, 20}, {12, 13}},
        // Twelve players on 4..15 fill slots 1-12; of three others only the first gets a key.
        {{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 99, 50},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15}},
        // Free keyed slots left by missing numbers are used before the keyless ones.
        {{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 99, 50, 1},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 13, 12, 11}},
    };
    for (const auto& c : cases) {
        // The result lists the jersey held by each slot, so a jersey's slot is its index plus 1,
        // or 0 when it is absent.
        const KeySlots s = AssignKeySlots(c.roster);
        std::string roster;
        for (int n : c.roster)
            roster += std::to_string(n) + " ";
        for (size_t i = 0; i < c.roster.size(); ++i) {
            const auto at = std::find(s.begin(), s.end(), c.roster[i]);
            const int slot = at == s.end() ? 0 : static_cast<int>(at - s.begin()) + 1;
            EXPECT_EQ(slot, c.slots[i]) << "roster " << roster << "jersey " << c.roster[i];
        }
    }
    EXPECT_EQ(KeyOfSlot(1, 13), 'V');
    EXPECT_EQ(KeyOfSlot(2, 13), keys::Comma);
    // Slot 14 is keyless, so KeyOfSlot returns 0.
    EXPECT_EQ(KeyOfSlot(1, 14), 0);
}

TEST(SecondPointer, ActsOnReleaseOnceLeftBeforeRightBeforeMiddle) {
    SecondPointerButtons b;
    // Feed takes the current button bitmask; nothing fires while any button is down, and one
    // button is reported on the release to 0, picked as Left, then Right, then Middle among those
    // held since the last release.
    EXPECT_FALSE(b.Feed(0).has_value());
    EXPECT_FALSE(b.Feed(pbLeft).has_value());
    EXPECT_FALSE(b.Feed(pbLeft).has_value()); // still held: movement
    EXPECT_EQ(b.Feed(0), MouseButton::Left);
    EXPECT_FALSE(b.Feed(0).has_value());
    EXPECT_FALSE(b.Feed(pbLeft | pbRight).has_value());
    EXPECT_EQ(b.Feed(0), MouseButton::Left); // one action per release
    EXPECT_FALSE(b.Feed(0).has_value());
    b.Feed(pbRight);
    b.Feed(pbMiddle | pbRight);
    EXPECT_EQ(b.Feed(0), MouseButton::Right);
    b.Feed(pbMiddle);
    EXPECT_EQ(b.Feed(0), MouseButton::Middle);
    // Message parameters: LParam = x + 65536 * y.
    const auto m = PointerMessage::FromParams(34 + 65536 * 200, 16);
    EXPECT_EQ(m.x, 34);
    EXPECT_EQ(m.y, 200);
    EXPECT_EQ(m.buttons, 16u);
    EXPECT_EQ(m.LParam(), 34u + 65536u * 200u);
}

TEST(ConsoleTimer, FiresPerIntervalOnlyWhileActive) {
    ManualConsoleClock clock;
    ConsoleTimer t(clock);
    int fired = 0;
    t.SetHandler([&] { ++fired; });
    t.SetInterval(3000);
    // Before Start, polls fire nothing even after 5000 ms.
    t.Poll();
    clock.Advance(5000);
    t.Poll();
    EXPECT_EQ(fired, 0); // not started
    // Start counts the interval from the current clock time: 2999 ms later is one short, and the
    // 3000th ms fires once.
    t.Start();
    clock.Advance(2999);
    t.Poll();
    EXPECT_EQ(fired, 0);
    clock.Advance(1);
    t.Poll();
    EXPECT_EQ(fired, 1);
    // 6000 ms more is two intervals, so one Poll catches up by firing twice.
    clock.Advance(6000);
    t.Poll();
    EXPECT_EQ(fired, 3);
    // Stopping from the handler ends the catch-up: 9000 ms would be three intervals, but only the
    // first fires.
    t.SetHandler([&] {
        ++fired;
        t.Stop();
    });
    clock.Advance(9000);
    t.Poll();
    EXPECT_EQ(fired, 4); // a handler that stops the timer ends the catch-up
}
