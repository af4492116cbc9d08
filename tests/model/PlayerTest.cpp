/*
 * Unit tests for player figures and the helpers beneath them: shot percentages with half-to-even
 * rounding, jersey and played-time texts, clearing of statistics, the key=value# store kept in
 * ValueStore, display names, efficiency per edition, overflow-checked counters, player list
 * ordering and settings applied by ini key.
 */
#include "model/Player.h"

#include "model/Counters.h"
#include "model/GameSettings.h"
#include "model/Team.h"
#include "model/ValueStore.h"

#include <gtest/gtest.h>
#include <limits>

namespace th {
namespace {

TEST(PlayerTest, PercentagesRoundHalfToEven) {
    struct Case {
        int32_t made, missed, percent;
    };
    // Each pair is a close shot, so close, field-goal and two-point percentages agree: 3 of 8 is
    // 37.5 and rounds to 38, 1 of 8 is 12.5 and rounds to 12, 5 of 8 is 62.5 and rounds to 62, 7
    // of 8 is 87.5 and rounds to 88.
    for (const Case c : {Case{3, 5, 38}, Case{1, 7, 12}, Case{1, 2, 33}, Case{2, 1, 67},
                         Case{0, 0, 0}, Case{1, 1, 50}, Case{7, 1, 88}, Case{5, 3, 62}}) {
        TPlayer p;
        p.CloseMade = c.made;
        p.CloseMissed = c.missed;
        EXPECT_EQ(p.ClosePercent(), c.percent) << c.made << "/" << c.missed;
        EXPECT_EQ(p.FieldGoalPercent(), c.percent);
        EXPECT_EQ(p.TwoPointPercent(), c.percent);
    }
    TPlayer none;
    // With no attempts, every percentage and PointsPerAttempt return 0.
    EXPECT_EQ(none.FreeThrowPercent(), 0);
    EXPECT_EQ(none.ThreePercent(), 0);
    EXPECT_EQ(none.MidRangePercent(), 0);
    EXPECT_EQ(none.PointsPerAttempt(), 0.0);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST(PlayerTest, DunkAttemptCountsOnceInFieldGoalsAndTwiceInPointsPerAttempt) {
    TPlayer p;
    p.CloseMade = 1; // the dunk
    p.DunksMade = 1;
    p.ThreeMissed = 1;
    p.FreeThrowsMade = 2;
    p.Points = 4;
    // The dunk is already one close make, so field goals are 1 of 2.
    EXPECT_EQ(p.FieldGoalPercent(), 50);
    // 4 / (1 close + 1 three + 1 dunk + 2/2 free throws)
    EXPECT_DOUBLE_EQ(p.PointsPerAttempt(), 1.0);
}

TEST(PlayerTest, TextsOfJerseyAndTime) {
    TPlayer p;
    p.JatekosMezSzam = 7;
    EXPECT_EQ(p.JerseyText(), "7");
    p.JatekosMezSzam = 100;
    EXPECT_EQ(p.JerseyText(), "00");
    EXPECT_EQ(p.SortKey(false), "00");
    p.JatekosMezSzam = 0;
    EXPECT_EQ(p.JerseyText(), "0");
    EXPECT_EQ(p.PlayedTimeText(), "00:00");
    EXPECT_EQ(p.PointsPerMinuteText(','), "0,00");
    p.PlayedTime = 7;
    // PlayedTime counts 15-second units: 7 units are 1:45, and 403 units show as 100:45 with no
    // cap on the minutes.
    EXPECT_EQ(p.PlayedTimeText(), "01:45");
    p.Points = 7;
    // 7 points over 1.75 minutes give 4.00.
    EXPECT_EQ(p.PointsPerMinuteText(), "4.00");
    p.Points = 1;
    p.PlayedTime = 32; // 1 point in 8 minutes: 0.125 rounds up
    EXPECT_EQ(p.PointsPerMinuteText(), "0.13");
    p.PlayedTime = 12;
    // 12 units are 3 minutes, so 1 point gives 0.33, written with the given separator.
    EXPECT_EQ(p.PointsPerMinuteText(','), "0,33");
    p.PlayedTime = 403;
    EXPECT_EQ(p.PlayedTimeText(), "100:45");
    p.Errors = 3;
    p.DefensiveRebounds = 9;
    // Column 0 shows played time, 1 errors and 9 defensive rebounds.
    EXPECT_EQ(p.VariableColumnValue(0), "100:45");
    EXPECT_EQ(p.VariableColumnValue(1), "3");
    EXPECT_EQ(p.VariableColumnValue(9), "9");
}

TEST(PlayerTest, ClearStatisticsKeepsIdentityBenchFlagAndValueStore) {
    TPlayer p;
    p.JatekosID = 5;
    p.JatekosNev = "A B";
    p.Points = 9;
    p.PlayedTime = 4;
    p.SpareFlag = 1;
    p.OnBench = 1;
    p.Starter = 1;
    p.DunksMissed = 2;
    p.TechnicalFouls = 1;
    p.ValueStore = "INDEX=3#";
    // Points, played time, SpareFlag, Starter and the shot and foul counts return to defaults;
    // identity, OnBench and ValueStore survive.
    p.ClearStatistics();
    TPlayer expected;
    expected.JatekosID = 5;
    expected.JatekosNev = "A B";
    expected.OnBench = 1;
    expected.ValueStore = "INDEX=3#";
    EXPECT_EQ(p, expected);
}

TEST(PlayerTest, ValueStoreEntries) {
    TPlayer p;
    EXPECT_EQ(p.Indirect(), 0);
    EXPECT_EQ(p.GameLength(), 10);
    p.IncIndirect();
    p.IncIndirect();
    p.AddToIndex(5);
    p.SubtractFromIndex(7);
    // Entries keep insertion order, and AddToIndex(5) then SubtractFromIndex(7) store -2.
    EXPECT_EQ(p.ValueStore, "INDIRECT=2#INDEX=-2#");
    p.DecIndirect();
    EXPECT_EQ(p.Indirect(), 1);
    p.ValueStore = "GAMELENGTH=x#";
    // An unparsable GAMELENGTH falls back to the default 10.
    EXPECT_EQ(p.GameLength(), 10);
    p.SetGameLength(12);
    EXPECT_EQ(p.GameLength(), 12);
}

TEST(ValueStoreTest, LoadSaveAndCase) {
    TValueStore empty("");
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.Save(), "");
    TValueStore s("INDEX=1#INDEX=2#");
    // A repeated key keeps one entry, holding the last value read.
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.Get("index"), "2");
    s.Set("Indirect", "4");
    // Keys match case-insensitively; a new key keeps the spelling Set was given and is appended.
    EXPECT_EQ(s.Save(), "INDEX=2#Indirect=4#");
    s.Set("INDEX", "");
    // Setting an empty value removes the entry.
    EXPECT_EQ(s.Save(), "Indirect=4#");
    TValueStore unterminated("A=1#B=2");
    // A last entry without # is still read, and a value splits only at the first =.
    EXPECT_EQ(unterminated.Get("B"), "2");
    TValueStore valueWithEquals("A=x=y#");
    EXPECT_EQ(valueWithEquals.Get("A"), "x=y");
}

TEST(PlayerTest, DisplayNameOfCaptions) {
    EXPECT_EQ(DisplayName("PELE"), "Pele");
    EXPECT_EQ(DisplayName("KOVACS Janos"), "Kovacs");
    EXPECT_EQ(DisplayName("ÁRON Kis"), "Áron"); // non-ASCII first letter stays
    EXPECT_EQ(DisplayName("mcDONALD"), "Mcdonald");
    EXPECT_EQ(DisplayName(""), "");
}

TEST(PlayerTest, EfficiencyByEdition) {
    TPlayer p;
    p.Points = 10; // 2 threes, 2 closes
    p.ThreeMade = 2;
    p.CloseMade = 2;
    p.ThreeMissed = 1;
    p.FreeThrowsMissed = 2;
    p.DefensiveRebounds = 3;
    p.Assists = 1;
    p.DrawnFouls = 2;
    p.Errors = 1;
    p.Turnovers = 1;
    p.PersonalFouls = 4;
    // 10 + 3 + 1 + 2 - 1 - 2 - 1 - 1
    EXPECT_EQ(PlayerIndexValue(p, TEdition::English), 11);
    EXPECT_EQ(PlayerIndexValue(p, TEdition::Hungarian), 11);
    // 4*2 + 3*2 + 0 + 3 + 1 - 3 - 2 - 2 - 1
    EXPECT_EQ(PlayerIndexValue(p, TEdition::French), 10);
}

TEST(CountersTest, OverflowThrowsAndLeavesTheCounter) {
    int32_t c = std::numeric_limits<int32_t>::max();
    EXPECT_THROW(Inc(c), CounterOverflow);
    EXPECT_EQ(c, std::numeric_limits<int32_t>::max());
    int32_t d = std::numeric_limits<int32_t>::min();
    EXPECT_THROW(Dec(d), CounterOverflow);
}

TEST(PlayerListTest, TextualCaseInsensitiveOrderNewEqualKeysFirst) {
    TPlayerList list;
    TPlayer p;
    for (const char* key : {"4", "10", "9", "00"}) {
        p.JatekosNev = key;
        list.Add(key, p);
    }
    // Keys sort as text, not as numbers.
    EXPECT_EQ(list.Key(0), "00");
    EXPECT_EQ(list.Key(1), "10");
    EXPECT_EQ(list.Key(2), "4");
    EXPECT_EQ(list.Key(3), "9");
    p.JatekosNev = "second 00";
    list.Add("00", p);
    // A new player with an existing key goes before the older one.
    EXPECT_EQ(list[0].JatekosNev, "second 00");
    EXPECT_EQ(list.IndexOf("00"), 0);
    TPlayerList names;
    names.Add("kovacs", p);
    names.Add("Bartos", p);
    names.Add("ÁDÁM", p);
    names.Add("ádám B", p);
    // Comparison ignores case, accented letters included, and accented keys sort after plain ASCII
    // ones.
    EXPECT_EQ(names.Key(0), "Bartos");
    EXPECT_EQ(names.IndexOf("KOVACS"), 1);
    EXPECT_EQ(names.IndexOf("ádám"), 2);
}

TEST(SettingsTest, ApplyByIniKey) {
    TGameSettings s;
    // Defaults: Hebrew edition, the first active prompt on and ordering by name.
    EXPECT_EQ(s.Edition(), TEdition::Hebrew);
    EXPECT_TRUE(s.USE_ACTIVE_AI_1);
    EXPECT_TRUE(s.OrderByName());
    EXPECT_TRUE(s.Apply("USE_ACTIVE_AI_2", "yes"));
    // "yes" is read as false.
    EXPECT_FALSE(s.USE_ACTIVE_AI_2);
    // An unparsable number is accepted but leaves GAMELENGTH at 10.
    EXPECT_TRUE(s.Apply("GAMELENGTH", "abc"));
    EXPECT_EQ(s.GAMELENGTH, 10);
    EXPECT_TRUE(s.Apply("GAMELENGTH", "12"));
    EXPECT_EQ(s.GAMELENGTH, 12);
    EXPECT_TRUE(s.Apply("VERSION", std::string(kVersionFrench)));
    EXPECT_EQ(s.Edition(), TEdition::French);
    EXPECT_TRUE(s.Apply("RENDEZES", "RENDEZES_MEZSZAM"));
    EXPECT_FALSE(s.OrderByName());
    EXPECT_FALSE(s.Apply("COMPORT", "COM1"));
    EXPECT_EQ(EditionOf("{nonsense}"), TEdition::Unknown);
    EXPECT_EQ(EditionName(TEdition::Hungarian), "Magyar");
}

} // namespace
} // namespace th
