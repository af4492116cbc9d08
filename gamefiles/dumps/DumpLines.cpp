/*
 * Turns the dump structures into the pipe-separated text lines of the dump files. Fields are built
 * in UTF-8, and every field, the last one included, is followed by '|'. AddLine converts each
 * finished line to Windows-1250 and ends it with CR LF. The snapshot and period builders write a
 * heading line, then the home block (side 0) and the away block (side 1). Each block is a team
 * line followed by its player lines, and the file closes with a "#" line. The clock helpers turn
 * 15-second units into the minutes and seconds left shown on that line.
 */
#include "gamefiles/dumps/DumpLines.h"

#include "common/Cp1250.h"
#include "common/Texts.h"

#include <cstdio>

namespace th::dumps {

namespace {

constexpr std::string_view kEol = "\r\n";

void Field(std::string& out, std::string_view text) {
    out += text;
    out += '|';
}

void Field(std::string& out, int64_t n) {
    Field(out, std::to_string(n));
}

void AddLine(std::string& out, std::string_view line) {
    out += Utf8ToCp1250(line);
    out += kEol;
}

void AddTeamBlock(std::string& out, int side, const DumpTeam& team, bool withPlusMinus) {
    AddLine(out, TeamLine(side, team));
    for (const auto& p : team.players)
        AddLine(out, PlayerLine(side, p, withPlusMinus));
}

} // namespace

std::string CountersFields(const DumpCounters& c) {
    std::string out;
    for (int32_t v :
         {c.closeMade, c.closeMissed, c.midMade, c.midMissed, c.threeMade, c.threeMissed,
          c.freeThrowsMade, c.freeThrowsMissed, c.defensiveRebounds, c.offensiveRebounds,
          c.personalFouls, c.drawnFouls, c.steals, c.turnovers, c.assists, c.blocks, c.errors})
        Field(out, v);
    return out;
}

std::string TeamLine(int side, const DumpTeam& team) {
    std::string out;
    Field(out, side);
    Field(out, team.webId);
    Field(out, team.jersey);
    // A fixed side label fills the name column, and two "0" fields fill the starter and
    // played-time columns, so the counters line up with those of player lines.
    Field(out, side == 0 ? "HOMETEAM" : "AWAYTEAM");
    Field(out, "0");
    Field(out, "0");
    out += CountersFields(team.counters);
    Field(out, team.fastBreakPoints);
    Field(out, team.secondChancePoints);
    return out;
}

std::string PlayerLine(int side, const DumpPlayer& player, bool withPlusMinus) {
    std::string out;
    Field(out, side);
    Field(out, player.webId);
    Field(out, player.jersey);
    Field(out, player.name);
    Field(out, player.starter ? "1" : "0");
    Field(out, QuarterMinutesToText(player.playedTime));
    out += CountersFields(player.counters);
    if (withPlusMinus)
        Field(out, player.plusMinus);
    return out;
}

int32_t MinutesLeft(const DumpClock& clock) {
    const int64_t e = clock.elapsed;
    const int64_t l = clock.gameLength;
    // Past four periods of l minutes (16*l units), the clock counts overtimes of 20 units. With l
    // = 10, elapsed 161 gives r = 1 and 4 minutes; elapsed 165 gives 3.
    if (e > 16 * l) {
        const int64_t r = (e - 16 * l) % 20;
        if (r != 0)
            return static_cast<int32_t>(4 - (r - 1) / 4);
        return clock.periodEndShown ? 0 : 5;
    }
    // This guards the modulo by 4*l below.
    if (l <= 0)
        return 0;
    const int64_t r = e % (4 * l);
    // Example with l = 10: elapsed 1 gives 9 minutes and, with 45 seconds, 9:45. Elapsed 40 sits
    // on the period end and shows 10 until the end is shown, then 0.
    if (r != 0)
        return static_cast<int32_t>(l - (r - 1) / 4 - 1);
    return clock.periodEndShown ? 0 : static_cast<int32_t>(l);
}

int32_t SecondsLeft(int32_t elapsed) {
    static constexpr int32_t kSeconds[4] = {0, 45, 30, 15};
    // The quarter-minute index 0..3 picks 0, 45, 30 or 15 seconds; the double modulo keeps
    // negative counts in range.
    return kSeconds[((elapsed % 4) + 4) % 4];
}

std::string ClockLine(const DumpClock& clock) {
    // Period 0, before the first tick, prints as period 1.
    const int32_t period = clock.period == 0 ? 1 : clock.period;
    return Concat("#", std::to_string(period), "|", std::to_string(MinutesLeft(clock)), "|",
                  std::to_string(SecondsLeft(clock.elapsed)));
}

std::string FileNumber(int64_t n) {
    char buf[32];
    // The number is zero-padded to at least six digits: 42 gives "000042", and larger numbers keep
    // all their digits.
    std::snprintf(buf, sizeof buf, "%06lld", static_cast<long long>(n));
    return buf;
}

std::string EventListLine(const EventListItem& item, size_t serverNameLength) {
    if (item.message.empty())
        return {};
    // Every character is one Windows-1250 byte, so the prefix is cut by characters.
    size_t pos = 0;
    // The loop steps past UTF-8 continuation bytes, so the cut counts characters. With length 2
    // and a message starting "ÁB", the first three bytes go.
    for (size_t chars = 0; pos < item.message.size() && chars < serverNameLength; ++chars) {
        ++pos;
        while (pos < item.message.size() &&
               (static_cast<unsigned char>(item.message[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    // Sub-events outside 0..8 are written as 0.
    const int32_t sub = item.subEvent >= 0 && item.subEvent <= 8 ? item.subEvent : 0;
    return item.message.substr(pos) + "&subevent=" + std::to_string(sub);
}

std::string EventListFileText(const std::vector<EventListItem>& items, size_t serverNameLength) {
    std::string out;
    for (const auto& item : items) {
        // An empty message gives no line at all, not a blank one.
        if (item.message.empty())
            continue;
        AddLine(out, EventListLine(item, serverNameLength));
    }
    return out;
}

std::string HeaderFileText(const DumpHeader& h) {
    std::string out, line;
    Field(line, h.homeName);
    Field(line, h.awayName);
    AddLine(out, line);
    line.clear();
    Field(line, h.homeCoach);
    Field(line, h.awayCoach);
    AddLine(out, line);
    line.clear();
    Field(line, h.referee1);
    Field(line, h.referee2);
    Field(line, h.referee3);
    AddLine(out, line);
    line.clear();
    Field(line, h.date);
    Field(line, h.time);
    Field(line, h.venue);
    Field(line, h.crowd);
    Field(line, h.income);
    AddLine(out, line);
    return out;
}

std::string SnapshotFileText(const DumpSnapshot& s, bool withPlusMinus) {
    std::string out, line;
    Field(line, s.home.name);
    Field(line, s.away.name);
    Field(line, s.homePoints);
    Field(line, s.awayPoints);
    Field(line, s.gameCode);
    // The five period score pairs follow on the heading line, home before away.
    for (const auto& ps : s.periodScores) {
        Field(line, ps[0]);
        Field(line, ps[1]);
    }
    AddLine(out, line);
    AddTeamBlock(out, 0, s.home, withPlusMinus);
    AddTeamBlock(out, 1, s.away, withPlusMinus);
    AddLine(out, ClockLine(s.clock));
    return out;
}

std::string PeriodFileText(const DumpPeriod& p, bool withPlusMinus) {
    std::string out, line;
    Field(line, p.home.name);
    Field(line, p.away.name);
    Field(line, p.homePoints);
    Field(line, p.awayPoints);
    Field(line, p.gameCode);
    AddLine(out, line);
    AddTeamBlock(out, 0, p.home, withPlusMinus);
    AddTeamBlock(out, 1, p.away, withPlusMinus);
    // A period file ends with just its period number, where a snapshot has the clock line.
    AddLine(out, Concat("#", std::to_string(p.period)));
    return out;
}

} // namespace th::dumps
