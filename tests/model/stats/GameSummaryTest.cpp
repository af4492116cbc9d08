/*
 * Checks the pipe-separated game summary built by BuildGameSummaryLines and joined by
 * BuildGameSummaryText against lines worked out by hand. A summary holds header lines, then for
 * each side a team-player row, one row per player, a row for each quarter and for overtime, and a
 * total row. Player and total rows read the counters stored on the records, while quarter scores
 * and period rows are counted from the event log. The edition in Settings.VERSION chooses how the
 * IBM column is filled, and the Italian edition adds a plus/minus column to player rows.
 */
#include "model/stats/GameSummary.h"

#include "StatsGame.h"
#include "common/Cp1250.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace th::stats_test {
namespace {

// A finished game set up field by field, so that every expected column below is worked out by
// hand from the layout rather than by the writer.
class SummaryGame {
public:
    // The version string picks the edition. SetGameLength(10) makes 40-unit quarters, so a unit is
    // 15 seconds and 163 elapsed units print as 40:45.
    explicit SummaryGame(const std::string& version) {
        game.Settings.VERSION = version;
        game.SetGameLength(10);
        game.Home().Record.EgyesuletNev = "Alfa SE";
        game.Away().Record.EgyesuletNev = "Béta KK";
        game.Stadium = "Sportcsarnok";
        game.Referee1 = "Kiss";
        // A whitespace-only name counts as blank and is dropped from the referee line.
        game.Referee2 = "  ";
        game.Referee3 = "Nagy";
        game.Date = "2026.12.13";
        game.Time = "18:00";
        game.Income = 1500;
        game.Crowd = 800;
        game.ElapsedUnits = 163;

        // The team player carries team-credited counts; its row prints jersey 0 and no played
        // time.
        TPlayer& homeTeam = game.Home().TeamPlayer;
        homeTeam.JatekosNev = "Csapat";
        homeTeam.DefensiveRebounds = 1;
        homeTeam.IBM = 1;
        game.Away().TeamPlayer.JatekosNev = "Csapat";

        // The final argument gives the row its starter mark "S". Court players and bench players
        // both get rows.
        TPlayer kovacs = MakePlayer(100, "H100", "Kovács Péter", 4, true);
        kovacs.Points = 3;
        kovacs.ThreeMade = 1;
        kovacs.MidRangeMissed = 1;
        kovacs.CloseMissed = 1; // the missed dunk
        kovacs.DunksMissed = 1;
        kovacs.PointsMissed = 4;
        kovacs.PersonalFouls = 2;
        kovacs.Assists = 3;
        kovacs.IBM = 7; // stored value, deliberately not the formula's
        // 150 units of 15 seconds print as 37:30.
        kovacs.PlayedTime = 150;
        game.Home().AddCourtPlayer(kovacs);

        TPlayer szabo = MakePlayer(101, "H101", "Szabó Ádám", 12, false);
        szabo.Points = 1;
        szabo.FreeThrowsMade = 1;
        szabo.FreeThrowsMissed = 2;
        szabo.TechnicalFouls = 1;
        szabo.PersonalFouls = 1;
        szabo.IBM = -1;
        szabo.PlayedTime = 13;
        game.Home().AddBenchPlayer(szabo);

        // The total row prints these stored totals, not a sum of the rows, so they are set by hand
        // to match the two players plus the team player: 4 points, 3 fouls, 1 rebound. IBM 9 is
        // printed as stored.
        TTeamTotals& h = game.Home().Record.Totals;
        h.Points = 4;
        h.ThreeMade = 1;
        h.MidRangeMissed = 1;
        h.CloseMissed = 1;
        h.DunksMissed = 1;
        h.FreeThrowsMade = 1;
        h.FreeThrowsMissed = 2;
        h.DefensiveRebounds = 1;
        h.PersonalFouls = 3;
        h.TechnicalFouls = 1;
        h.Assists = 3;
        h.IBM = 9;

        TPlayer horvath = MakePlayer(200, "A200", "Horváth Ö", 100, true);
        horvath.Points = 4;
        horvath.CloseMade = 2;
        horvath.DunksMade = 1;
        horvath.ThreeMissed = 1;
        horvath.OffensiveRebounds = 1;
        horvath.Steals = 2;
        horvath.Turnovers = 1;
        horvath.DrawnFouls = 2;
        horvath.Blocks = 1;
        horvath.Errors = 1;
        horvath.IBM = 3;
        horvath.PlayedTime = 163;
        game.Away().AddCourtPlayer(horvath);

        TTeamTotals& a = game.Away().Record.Totals;
        a.Points = 4;
        a.CloseMade = 2;
        a.DunksMade = 1;
        a.ThreeMissed = 1;
        a.OffensiveRebounds = 1;
        a.Steals = 2;
        a.Turnovers = 1;
        a.DrawnFouls = 2;
        a.Blocks = 1;
        a.Errors = 1;
        // The stored away IBM differs from the player's 3; the Hungarian total row prints 5.
        a.IBM = 5;

        // The log the period lines and quarter scores come from.
        Log(MakeEvent(1, evShotMade, skThree, sideHome, 100, 5));
        Log(MakeEvent(2, evShotMade, skClose, sideAway, 200, 40)); // last unit of quarter 1
        Log(MakeEvent(3, evShotMissed, skMidRange, sideHome, 100, 41));
        Log(MakeEvent(4, evDefensiveRebound, 0, sideHomeTeam, -1, 50));
        Log(MakeSubstitution(5, sideHome, "H100", "H101", 60));
        Log(MakeEvent(6, evShotMade, skFreeThrow, sideHome, 101, 90));
        Log(MakeEvent(7, evTechnicalFoul, 0, sideHome, 101, 90));
        Log(MakeEvent(8, evShotMissed, skDunk, sideHome, 101, 130));
        Log(MakeEvent(9, evShotMade, skDunk, sideAway, 200, 161));     // first overtime window
        Log(MakeEvent(10, evShotMissed, skThree, sideAway, 200, 201)); // beyond period 5
    }

    void Log(const TGameEvent& ev) { game.EventLog.Add(ev); }

    TGame game;
};

// Header lines come first, then for each side: a title, the team-player row, the player rows,
// QUARTERS with four quarters and overtime, and TOTAL with its row, 31 lines in all. Percentages
// are rounded whole numbers (2 of 3 is 67). Every period row shows the game's 40:45 rather than
// the period's own time.
const std::vector<std::string> kHungarian = {
    "GENERAL:Alfa SE - Béta KK 4-4|(3-2, 0-0, 1-0, 0-0)",
    "STADIUM:Sportcsarnok",
    "REFEREES:Kiss, Nagy",
    "DATE:2026.12.13",
    "TIME:18:00",
    "INCOME:1500",
    "CROUD:800",
    "PLAYED TIME:40:45",
    "HOME TEAM",
    "0|Csapat| |0|0/0|0|0|0/0|0|0/0|0|0/0|0|1|0|1|0|0|0|0|0|0|0|1|00:00|0.00|0.00|",
    "4|Kovács Péter|S|3|0/2|0|0|1/1|100|1/3|33|0/0|0|0|0|0|0|0|2|0|3|0|0|7|37:30|0.08|0.75|",
    "12|Szabó Ádám| |1|0/0|0|0|0/0|0|0/0|0|1/3|33|0|0|0|0|0|1|0|0|0|0|-1|03:15|0.03|0.67|",
    "QUARTERS",
    "1. Negyed|3|0/0|0|0|1/1|100|1/1|100|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.08|3.00|",
    "2. Negyed|0|0/1|0|0|0/0|0|0/1|0|0/0|0|1|0|1|0|0|0|0|0|0|0|0|40:45|0.00|0.00|",
    "3. Negyed|1|0/0|0|0|0/0|0|0/0|0|1/1|100|0|0|0|0|0|1|0|0|0|0|0|40:45|0.03|2.00|",
    "4. Negyed|0|0/1|0|0|0/0|0|0/1|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.00|0.00|",
    "Hosszabbítás|0|0/0|0|0|0/0|0|0/0|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.00|0.00|",
    "TOTAL",
    "4|0/2|0|0|1/1|100|1/3|33|1/3|33|1|0|1|0|0|3|0|3|0|0|9|40:45|0.10|0.73|",
    "AWAY TEAM",
    "0|Csapat| |0|0/0|0|0|0/0|0|0/0|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|00:00|0.00|0.00|",
    "100|Horváth Ö|S|4|2/2|100|1|0/1|0|2/3|67|0/0|0|0|1|1|2|1|0|2|0|1|1|3|40:45|0.10|0.80|",
    "QUARTERS",
    "1. Negyed|2|1/1|100|0|0/0|0|1/1|100|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.05|2.00|",
    "2. Negyed|0|0/0|0|0|0/0|0|0/0|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.00|0.00|",
    "3. Negyed|0|0/0|0|0|0/0|0|0/0|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.00|0.00|",
    "4. Negyed|0|0/0|0|0|0/0|0|0/0|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.00|0.00|",
    "Hosszabbítás|2|1/1|100|1|0/0|0|1/1|100|0/0|0|0|0|0|0|0|0|0|0|0|0|0|40:45|0.05|1.00|",
    "TOTAL",
    "4|2/2|100|1|0/1|0|2/3|67|0/0|0|0|1|1|2|1|0|2|0|1|1|5|40:45|0.10|0.80|",
};

// Puts CRLF between lines and none after the last.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

TEST(GameSummary, HungarianEditionLayout) {
    SummaryGame g{std::string(kVersionHungarian)};
    // The Hungarian edition prints each stored IBM value unchanged, such as 7 for the home starter
    // and 9 for the home total.
    EXPECT_EQ(BuildGameSummaryLines(g.game), kHungarian);
    const std::string text = BuildGameSummaryText(g.game);
    EXPECT_EQ(text, Joined(kHungarian));
    EXPECT_EQ(text.substr(text.size() - 2), "0|") << "no line break after the last line";
}

// Only the listed lines are checked against their edition's figures. In English, quarter 2's one
// rebound minus one missed two-pointer gives 0.
TEST(GameSummary, OtherEditionsComputeTheIbmColumn) {
    // Player lines: the edition's formula on the record, personal fouls subtracted outside the
    // French edition. Team lines: the edition's formula over the line's totals.
    struct Case {
        std::string_view version;
        std::vector<std::pair<size_t, std::string>> lines; // index into the summary, text
    };
    const Case cases[] = {
        {kVersionEnglish,
         {{9, "0|Csapat| |0|0/0|0|0|0/0|0|0/0|0|0/0|0|1|0|1|0|0|0|0|0|0|0|1|00:00|0.00|0.00|"},
          // 3 + 3 assists - 1 close - 1 mid missed = 4, minus 2 fouls
          {10, "4|Kovács Péter|S|3|0/2|0|0|1/1|100|1/3|33|0/0|0|0|0|0|0|0|2|0|3|0|0|2|37:30|0.08|"
               "0.75|"},
          // 1 - 2 free throws missed = -1, minus 1 foul
          {11, "12|Szabó Ádám| |1|0/0|0|0|0/0|0|0/0|0|1/3|33|0|0|0|0|0|1|0|0|0|0|-2|03:15|0.03|"
               "0.67|"},
          {13, "1. Negyed|3|0/0|0|0|1/1|100|1/1|100|0/0|0|0|0|0|0|0|0|0|0|0|0|3|40:45|0.08|3.00|"},
          {14, "2. Negyed|0|0/1|0|0|0/0|0|0/1|0|0/0|0|1|0|1|0|0|0|0|0|0|0|0|40:45|0.00|0.00|"},
          // 4 + 1 + 3 - 1 - 1 - 2 = 4; fouls do not enter the team line
          {19, "4|0/2|0|0|1/1|100|1/3|33|1/3|33|1|0|1|0|0|3|0|3|0|0|4|40:45|0.10|0.73|"},
          // 4 + 1 + 2 + 1 + 2 - 1 three missed - 1 turnover - 1 error = 7
          {22, "100|Horváth Ö|S|4|2/2|100|1|0/1|0|2/3|67|0/0|0|0|1|1|2|1|0|2|0|1|1|7|40:45|0.10|"
               "0.80|"},
          {30, "4|2/2|100|1|0/1|0|2/3|67|0/0|0|0|1|1|2|1|0|2|0|1|1|7|40:45|0.10|0.80|"}}},
        {kVersionFrench,
         {// 4 x 1 three + 3 assists - 1 three attempt - 2 two-point attempts = 4; fouls kept
          {10, "4|Kovács Péter|S|3|0/2|0|0|1/1|100|1/3|33|0/0|0|0|0|0|0|0|2|0|3|0|0|4|37:30|0.08|"
               "0.75|"},
          // 2 x 1 free throw - 3 attempts
          {11, "12|Szabó Ádám| |1|0/0|0|0|0/0|0|0/0|0|1/3|33|0|0|0|0|0|1|0|0|0|0|-1|03:15|0.03|"
               "0.67|"},
          // 3 x 2 + 1 + 2 + 1 - 1 - 2 - 1 turnover = 6
          {22, "100|Horváth Ö|S|4|2/2|100|1|0/1|0|2/3|67|0/0|0|0|1|1|2|1|0|2|0|1|1|6|40:45|0.10|"
               "0.80|"},
          {28, "Hosszabbítás|2|1/1|100|1|0/0|0|1/1|100|0/0|0|0|0|0|0|0|0|0|0|0|0|2|40:45|0.05|"
               "1.00|"}}},
    };
    for (const auto& c : cases) {
        SummaryGame g{std::string(c.version)};
        const auto lines = BuildGameSummaryLines(g.game);
        ASSERT_EQ(lines.size(), kHungarian.size());
        for (const auto& [index, text] : c.lines)
            EXPECT_EQ(lines[index], text) << c.version << " line " << index;
        // These are the GENERAL, STADIUM, REFEREES and PLAYED TIME lines and the HOME TEAM,
        // QUARTERS, TOTAL and AWAY TEAM titles, which no edition changes.
        for (size_t i : {0, 1, 2, 7, 8, 12, 18, 20})
            EXPECT_EQ(lines[i], kHungarian[i]) << c.version;
    }
}

// Plus/minus is worked from the log. Before the substitution at 60, home scores 3 and away 2,
// giving +1. Afterwards, the home free throw and the away overtime dunk give -1. The away player
// sees 4 scored for and 4 against. The IBM figures equal the English edition's.
TEST(GameSummary, ItalianEditionAddsOnCourtPlusMinusToPlayerLines) {
    SummaryGame g{std::string(kVersionItalian)};
    // Kovacs on court for +3 and -2, then Szabo for +1 and -2; Horvath throughout: 0. The
    // stored INDEX values are stale and must not be used.
    g.game.Home().Court[0].ValueStore = "INDEX=99#";
    const auto lines = BuildGameSummaryLines(g.game);
    ASSERT_EQ(lines.size(), kHungarian.size());
    EXPECT_EQ(lines[9], "0|Csapat| |0|0/0|0|0|0/0|0|0/0|0|0/0|0|1|0|1|0|0|0|0|0|0|0|1|00:00|0.00|"
                        "0.00|0|");
    EXPECT_EQ(lines[10], "4|Kovács Péter|S|3|0/2|0|0|1/1|100|1/3|33|0/0|0|0|0|0|0|0|2|0|3|0|0|2|"
                         "37:30|0.08|0.75|1|");
    EXPECT_EQ(lines[11], "12|Szabó Ádám| |1|0/0|0|0|0/0|0|0/0|0|1/3|33|0|0|0|0|0|1|0|0|0|0|-2|"
                         "03:15|0.03|0.67|-1|");
    EXPECT_EQ(lines[22], "100|Horváth Ö|S|4|2/2|100|1|0/1|0|2/3|67|0/0|0|0|1|1|2|1|0|2|0|1|1|7|"
                         "40:45|0.10|0.80|0|");
    // Team lines have no plus/minus column.
    EXPECT_EQ(lines[19], "4|0/2|0|0|1/1|100|1/3|33|1/3|33|1|0|1|0|0|3|0|3|0|0|4|40:45|0.10|0.73|");
    EXPECT_EQ(g.game.Home().Court[0].Index(), 99) << "the game is not changed";
}

// The first slot is always written, trimmed, so a blank first name leaves the line starting with a
// comma. The second and third slots are written, each after a comma, only when not blank.
TEST(GameSummary, RefereesSkipBlankNames) {
    struct Case {
        const char *r1, *r2, *r3, *expected;
    };
    const Case cases[] = {
        {"Kiss", "Nagy", "", "REFEREES:Kiss, Nagy"},
        {"", "Nagy", "Tóth", "REFEREES:, Nagy, Tóth"},
        {" ", "", "Tóth", "REFEREES:, Tóth"},
        {"", "", "", "REFEREES:"},
        {"Kiss", "Nagy", "Tóth", "REFEREES:Kiss, Nagy, Tóth"},
    };
    for (const auto& c : cases) {
        SummaryGame g{std::string(kVersionHungarian)};
        g.game.Referee1 = c.r1;
        g.game.Referee2 = c.r2;
        g.game.Referee3 = c.r3;
        EXPECT_EQ(BuildGameSummaryLines(g.game)[2], c.expected);
    }
}

// The limit counts from the start of the line: 8 for "GENERAL:", 60 + 3 + 60 for the names and
// separator with Ő as one character, and 1 for the space, 132 in all.
TEST(GameSummary, TitleBeforeTheScoreHoldsAtMost132Characters) {
    SummaryGame g{std::string(kVersionHungarian)};
    g.game.Home().Record.EgyesuletNev = std::string(60, 'H');
    g.game.Away().Record.EgyesuletNev = std::string(59, 'A') + "Ő"; // one byte in Windows-1250
    const std::string full = "GENERAL:" + std::string(60, 'H') + " - " + std::string(59, 'A') +
                             "Ő 4-4|(3-2, 0-0, 1-0, 0-0)";
    EXPECT_EQ(BuildGameSummaryLines(g.game)[0], full); // exactly 132 before the score
    // Longer names are cut at 132 characters, the space before the score included.
    g.game.Away().Record.EgyesuletNev += "XYZ";
    EXPECT_EQ(BuildGameSummaryLines(g.game)[0],
              full.substr(0, full.find(" 4-4")) + "X4-4|(3-2, 0-0, 1-0, 0-0)");
}

TEST(GameSummary, RecordedGameFiguresAgreeWithTheirCounters) {
    // A game entered through the recorder: the summary reads the same counters the teams keep.
    TRecordedGame r(std::string(kVersionHungarian), 12);
    // Three ticks print as 00:45. The IBM columns are read back from the records, because the
    // Hungarian edition prints stored values.
    r.Tick(3);
    r.Player(1, 4, evShotMade, skThree);
    r.Player(1, 4, evShotMade, skFreeThrow);
    r.Player(2, 5, evShotMissed, skDunk);
    r.Player(2, 5, evOffensiveRebound);
    r.TeamEvent(2, evTurnover, toTraveling);
    const auto lines = BuildGameSummaryLines(r.Game());
    // Home team row, H0..H4 on court (jersey keys "4".."8"), H5, H6 on the bench (keys "10", "9").
    ASSERT_EQ(lines.size(), 8u + 1 + 8 + 6 + 2 + 1 + 8 + 6 + 2);
    EXPECT_EQ(lines[0], "GENERAL:Home Club - Away Club 4-0|(4-0, 0-0, 0-0, 0-0)");
    EXPECT_EQ(lines[7], "PLAYED TIME:00:45");
    const TPlayer& h0 = r.Game().Home().Court[0];
    // The home starter's three and free throw give 4 points, field goals 1 of 1 and free throws 1
    // of 1.
    EXPECT_EQ(lines[10], "4|HOME0 Player|S|4|0/0|0|0|1/1|100|1/1|100|1/1|100|0|0|0|0|0|0|0|0|0|0|" +
                             std::to_string(h0.IBM) + "|00:45|0.08|2.67|");
    // Bench rows follow the five court rows, and the bench key "10" comes before "9", so the
    // unused HOME6 is at index 15.
    EXPECT_EQ(lines[15], "10|HOME6 Player| |0|0/0|0|0|0/0|0|0/0|0|0/0|0|0|0|0|0|0|0|0|0|0|0|0|"
                         "00:00|0.00|0.00|");
    EXPECT_EQ(lines[18], "1. Negyed|4|0/0|0|0|1/1|100|1/1|100|1/1|100|0|0|0|0|0|0|0|0|0|0|0|00:45|"
                         "0.08|2.67|");
    EXPECT_EQ(lines[24], "4|0/0|0|0|1/1|100|1/1|100|1/1|100|0|0|0|0|0|0|0|0|0|0|" +
                             std::to_string(r.Game().Home().Record.Totals.IBM) +
                             "|00:45|0.08|2.67|");
    // The away missed dunk counts as a close attempt and a dunk attempt.
    EXPECT_EQ(lines[28], "5|AWAY1 Player|S|0|0/1|0|0|0/0|0|0/1|0|0/0|0|0|1|1|0|0|0|0|0|0|0|" +
                             std::to_string(r.Game().Away().Court[1].IBM) + "|00:45|0.00|0.00|");
    // The away quarter row includes the team-credited turnover, so it differs from the AWAY1 row
    // by that one count.
    EXPECT_EQ(lines[35], "1. Negyed|0|0/1|0|0|0/0|0|0/1|0|0/0|0|0|1|1|0|1|0|0|0|0|0|0|00:45|0.00|"
                         "0.00|");
}

// The upload form is the CRLF text passed through Utf8ToCp1250. The expected pieces are written as
// escaped bytes, so the checks are on the converted bytes rather than the UTF-8 text.
TEST(GameSummary, Cp1250FormIsWhatTheUploadSends) {
    SummaryGame g{std::string(kVersionHungarian)};
    const std::string bytes = Utf8ToCp1250(BuildGameSummaryText(g.game));
    EXPECT_NE(bytes.find("Hosszabb\xEDt\xE1s|"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n4|Kov\xE1"
                         "cs P\xE9ter|S|"),
              std::string::npos);
}

} // namespace
} // namespace th::stats_test
