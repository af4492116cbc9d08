/*
 * Tests the functions that turn dump data into text: the clock line, file numbers, event-list
 * lines and files, the header, team and player lines, and whole snapshot and period files. Each
 * result is compared with a hand-written string. Fields are separated and ended by "|" and lines
 * by CRLF. Non-ASCII letters in the output become single bytes, for example é as 0xE9 and ő as
 * 0xF5.
 */
#include "gamefiles/dumps/DumpLines.h"

#include <gtest/gtest.h>

namespace th::dumps {
namespace {

TEST(DumpClock, LineFollowsTheCountdownOfThePeriod) {
    struct Case {
        int32_t elapsed, period, length;
        bool endShown;
        const char* line;
    };
    // The line is #period|minutes|seconds. Each tick of elapsed time is 15 seconds, and a
    // regulation period has 4 * length ticks. For example, elapsed 39 with length 10 leaves 40 -
    // 39 = 1 tick, so 0|15. From period 5 on, a period lasts 5 minutes, or 20 ticks: elapsed 161
    // is the first of them, giving 4|45. When a period's time is used up, endShown picks 0|0;
    // otherwise the next period's full length shows under the old period number.
    const Case cases[] = {
        {0, 0, 10, false, "#1|10|0"}, // before the first tick
        {1, 1, 10, false, "#1|9|45"},
        {2, 1, 10, false, "#1|9|30"},
        {3, 1, 10, false, "#1|9|15"},
        {4, 1, 10, false, "#1|9|0"},
        {39, 1, 10, false, "#1|0|15"},
        {40, 1, 10, true, "#1|0|0"},   // period used up, not yet ended
        {40, 1, 10, false, "#1|10|0"}, // ended: the next period's start
        {41, 2, 10, false, "#2|9|45"},
        {1, 1, 12, false, "#1|11|45"},
        {48, 1, 12, true, "#1|0|0"},
        {160, 4, 10, true, "#4|0|0"},
        {160, 4, 10, false, "#4|10|0"}, // regulation rule still applies at exactly 16 x L
        {161, 5, 10, false, "#5|4|45"}, // first overtime tick
        {164, 5, 10, false, "#5|4|0"},
        {179, 5, 10, false, "#5|0|15"},
        {180, 5, 10, true, "#5|0|0"},
        {180, 5, 10, false, "#5|5|0"},
        {181, 6, 10, false, "#6|4|45"},
    };
    for (const auto& c : cases) {
        // Fields in aggregate order: elapsed ticks, period, length in minutes, endShown.
        DumpClock clock{c.elapsed, c.period, c.length, c.endShown};
        EXPECT_EQ(ClockLine(clock), c.line) << "E=" << c.elapsed << " L=" << c.length;
    }
}

// Numbers are zero-padded to six digits, and longer numbers keep all their digits.
TEST(DumpNumbers, FileNumbersHaveAtLeastSixDigits) {
    EXPECT_EQ(FileNumber(0), "000000");
    EXPECT_EQ(FileNumber(42), "000042");
    EXPECT_EQ(FileNumber(1234567), "1234567");
}

// The first n characters are dropped, where n is the server name's length, and &subevent=digit is
// appended. Digits 3 and 8 pass through, while 9 and -1 become 0.
TEST(DumpEventList, LineIsTheQueryWithTheSubEvent) {
    const std::string server = "http://example.org/income/index.phtml?";
    EXPECT_EQ(EventListLine({server + "kod=1012&szkod=AB", 3}, server.size()),
              "kod=1012&szkod=AB&subevent=3");
    // Out of range digits are written as 0.
    EXPECT_EQ(EventListLine({server + "kod=1", 9}, server.size()), "kod=1&subevent=0");
    EXPECT_EQ(EventListLine({server + "kod=1", -1}, server.size()), "kod=1&subevent=0");
    // The cut counts characters: a server name with a non-ASCII letter.
    EXPECT_EQ(EventListLine({"http://é.hu/?kod=2", 0}, 13), "kod=2&subevent=0");
    // Empty messages give no line.
    EXPECT_EQ(EventListLine({"", 4}, server.size()), "");

    // The empty message is skipped and each other line gets CRLF. The Á in the message comes out
    // as the single byte 0xC1.
    const std::string file = EventListFileText(
        {{server + "kod=1", 0}, {"", 2}, {server + "kod=2&n=Á", 8}}, server.size());
    EXPECT_EQ(file, "kod=1&subevent=0\r\nkod=2&n=\xC1&subevent=8\r\n");
}

// Four lines: team names, coaches, referees, then date, time, venue, crowd and income. Each field
// is followed by "|", so the empty away coach gives "Kiss||". An income of 0 is still written.
TEST(DumpHeader, FourLinesEndedByBars) {
    DumpHeader h;
    h.homeName = "Győr";
    h.awayName = "Szolnok";
    h.homeCoach = "Kiss";
    h.awayCoach = "";
    h.referee1 = "R1";
    h.referee2 = "R2";
    h.referee3 = "R3";
    h.date = "2026.12.13";
    h.time = "18:00";
    h.venue = "Aréna";
    h.crowd = 1500;
    h.income = 0;
    EXPECT_EQ(HeaderFileText(h), "Gy\xF5r|Szolnok|\r\n"
                                 "Kiss||\r\n"
                                 "R1|R2|R3|\r\n"
                                 "2026.12.13|18:00|Ar\xE9na|1500|0|\r\n");
}

// Each counter holds its own position number, so any swapped field in a line shows up as an
// out-of-order number.
DumpCounters CountersOneToSeventeen() {
    DumpCounters c;
    c.closeMade = 1;
    c.closeMissed = 2;
    c.midMade = 3;
    c.midMissed = 4;
    c.threeMade = 5;
    c.threeMissed = 6;
    c.freeThrowsMade = 7;
    c.freeThrowsMissed = 8;
    c.defensiveRebounds = 9;
    c.offensiveRebounds = 10;
    c.personalFouls = 11;
    c.drawnFouls = 12;
    c.steals = 13;
    c.turnovers = 14;
    c.assists = 15;
    c.blocks = 16;
    c.errors = 17;
    return c;
}

// A team line is side index (0 home, 1 away), web id, 0, a HOMETEAM or AWAYTEAM label chosen by
// side, two zeros, the 17 counters, fast-break points and second-chance points. A default team
// gives an empty web id and all zeros.
TEST(DumpLinesTeamAndPlayer, FieldsInReaderOrder) {
    DumpTeam home;
    home.webId = "T12";
    home.counters = CountersOneToSeventeen();
    home.fastBreakPoints = 6;
    home.secondChancePoints = 4;
    EXPECT_EQ(TeamLine(0, home),
              "0|T12|0|HOMETEAM|0|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|6|4|");
    EXPECT_EQ(TeamLine(1, DumpTeam{}), "1||0|AWAYTEAM|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|");

    DumpPlayer p;
    p.webId = "P7";
    p.jersey = '7';
    p.name = "Kovács Péter";
    p.starter = true;
    // 7 ticks of 15 seconds are 105 seconds, written as 01:45.
    p.playedTime = 7; // 01:45
    p.counters = CountersOneToSeventeen();
    p.plusMinus = -3;
    EXPECT_EQ(PlayerLine(0, p, false),
              "0|P7|7|Kovács Péter|1|01:45|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|");
    // With the third argument true, plus-minus is appended as one more field; false leaves it out.
    EXPECT_EQ(PlayerLine(1, p, true),
              "1|P7|7|Kovács Péter|1|01:45|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|-3|");
    p.starter = false;
    p.playedTime = 0;
    p.counters = {};
    EXPECT_EQ(PlayerLine(0, p, false),
              "0|P7|7|Kovács Péter|0|00:00|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
}

// One player per side. The home player is a starter with one tick played, one close shot and one
// three. The away player has one mid-range shot and plus-minus -5. The first period score is 5-2.
DumpSnapshot SmallSnapshot() {
    DumpSnapshot s;
    s.home.name = "Pécs";
    s.home.webId = "";
    s.away.name = "Alba";
    s.homePoints = 5;
    s.awayPoints = 2;
    s.gameCode = "ABC1DEF2";
    s.periodScores[0] = {5, 2};
    DumpPlayer a;
    a.webId = "H1";
    a.jersey = "4";
    a.name = "Éva Nagy";
    a.starter = true;
    a.playedTime = 1;
    a.counters.closeMade = 1;
    a.counters.threeMade = 1;
    s.home.players = {a};
    s.home.counters.steals = 1;
    DumpPlayer b;
    b.webId = "A9";
    b.jersey = "00";
    b.name = "Tóth";
    b.starter = false;
    b.counters.midMade = 1;
    b.plusMinus = -5;
    s.away.players = {b};
    s.clock = {1, 1, 10, false};
    return s;
}

// The first line holds names, points, the code and ten period-score fields, the first pair being
// 5|2. Then come each team's line followed by its players, and finally the clock line: one tick of
// length 10 gives #1|9|45. With the flag true, each player line gains a plus-minus field: 0 for
// the home player, -5 for the away one.
TEST(DumpSnapshotFile, WholeFileByHand) {
    const std::string expected = "P\xE9"
                                 "cs|Alba|5|2|ABC1DEF2|5|2|0|0|0|0|0|0|0|0|\r\n"
                                 "0||0|HOMETEAM|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|0|0|\r\n"
                                 "0|H1|4|\xC9va Nagy|1|00:15|1|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"
                                 "1||0|AWAYTEAM|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"
                                 "1|A9|00|T\xF3th|0|00:00|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"
                                 "#1|9|45\r\n";
    EXPECT_EQ(SnapshotFileText(SmallSnapshot(), false), expected);

    const std::string italian = SnapshotFileText(SmallSnapshot(), true);
    EXPECT_NE(italian.find("\xC9va Nagy|1|00:15|1|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"),
              std::string::npos);
    EXPECT_NE(italian.find("T\xF3th|0|00:00|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-5|\r\n"),
              std::string::npos);
}

// Unlike the snapshot, the first line has no period scores and the file ends with #2 instead of a
// clock line. The away fast-break points of 2 appear as the away team line's second-to-last field.
TEST(DumpPeriodFile, WholeFileByHand) {
    DumpPeriod p;
    p.period = 2;
    const DumpSnapshot s = SmallSnapshot();
    p.home = s.home;
    p.away = s.away;
    p.away.fastBreakPoints = 2;
    p.homePoints = 5;
    p.awayPoints = 2;
    p.gameCode = "ABC1DEF2";
    const std::string expected = "P\xE9"
                                 "cs|Alba|5|2|ABC1DEF2|\r\n"
                                 "0||0|HOMETEAM|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|0|0|\r\n"
                                 "0|H1|4|\xC9va Nagy|1|00:15|1|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"
                                 "1||0|AWAYTEAM|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2|0|\r\n"
                                 "1|A9|00|T\xF3th|0|00:00|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"
                                 "#2\r\n";
    EXPECT_EQ(PeriodFileText(p, false), expected);
}

} // namespace
} // namespace th::dumps
