#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace th::dumps {

// The seventeen counters of a team or player line, in the order the readers expect them.
struct DumpCounters {
    int32_t closeMade = 0;
    int32_t closeMissed = 0;
    int32_t midMade = 0;
    int32_t midMissed = 0;
    int32_t threeMade = 0;
    int32_t threeMissed = 0;
    int32_t freeThrowsMade = 0;
    int32_t freeThrowsMissed = 0;
    int32_t defensiveRebounds = 0;
    int32_t offensiveRebounds = 0;
    int32_t personalFouls = 0;
    int32_t drawnFouls = 0;
    int32_t steals = 0;
    int32_t turnovers = 0;
    int32_t assists = 0;
    int32_t blocks = 0;
    int32_t errors = 0;
};

struct DumpPlayer {
    std::string webId;
    std::string jersey; // already the jersey text ("00" from 100 on)
    std::string name;
    bool starter = false;
    int32_t playedTime = 0; // 15-second units
    DumpCounters counters;
    int32_t plusMinus = 0; // written only by the Italian edition
};

struct DumpTeam {
    std::string name;      // club name
    std::string webId;     // of the team-player record
    int32_t jersey = 0;    // of the team-player record
    DumpCounters counters; // of the team-player record
    int32_t fastBreakPoints = 0;
    int32_t secondChancePoints = 0;
    std::vector<DumpPlayer> players; // court list, then bench list
};

struct DumpClock {
    int32_t elapsed = 0;     // 15-second units
    int32_t period = 0;      // 0 before the first tick
    int32_t gameLength = 10; // quarter minutes
    bool periodEndShown = false;
};

// Every text handed in here is UTF-8; the file builders return Windows-1250 bytes with CR LF.

std::string CountersFields(const DumpCounters& c);
std::string TeamLine(int side, const DumpTeam& team);
std::string PlayerLine(int side, const DumpPlayer& player, bool withPlusMinus);

int32_t MinutesLeft(const DumpClock& clock);
int32_t SecondsLeft(int32_t elapsed);
std::string ClockLine(const DumpClock& clock);

// "000000" style number used in file names.
std::string FileNumber(int64_t n);

// One line of an event list file, or empty when the event gives none.
struct EventListItem {
    std::string message; // whole message, server prefix included
    int32_t subEvent = 0;
};
std::string EventListLine(const EventListItem& item, size_t serverNameLength);

struct DumpHeader {
    std::string homeName, awayName;
    std::string homeCoach, awayCoach;
    std::string referee1, referee2, referee3;
    std::string date, time, venue;
    int32_t crowd = 0;
    int32_t income = 0;
};

struct DumpSnapshot {
    DumpTeam home, away;
    int32_t homePoints = 0, awayPoints = 0;
    std::string gameCode;
    std::array<std::array<int32_t, 2>, 5> periodScores{}; // periods 1..5: home, away
    DumpClock clock;
};

struct DumpPeriod {
    int32_t period = 1;
    DumpTeam home, away; // figures of that period only
    int32_t homePoints = 0, awayPoints = 0;
    std::string gameCode;
};

std::string EventListFileText(const std::vector<EventListItem>& items, size_t serverNameLength);
std::string HeaderFileText(const DumpHeader& header);
std::string SnapshotFileText(const DumpSnapshot& snapshot, bool withPlusMinus);
std::string PeriodFileText(const DumpPeriod& period, bool withPlusMinus);

} // namespace th::dumps
