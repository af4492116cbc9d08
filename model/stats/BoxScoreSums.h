#pragma once

#include "model/Player.h"
#include "model/ShootingFigures.h"
#include "model/Team.h"

#include <cstdint>
#include <span>

namespace th {

// The figures a box score adds up beyond a single record: a group of a team's players, the
// played time of a list, the teams' rebound shares.

// A part of a whole, printed as a share.
struct TShare {
    int64_t Part = 0;
    int64_t Whole = 0;
    bool operator==(const TShare&) const = default;
};

// The starters (starter flag set) or the other players of a list, added up.
struct TPlayerGroupSums {
    int64_t Points = 0;
    TMadeAttempts Shots; // field goals and free throws together
    int64_t Rebounds = 0;
    int64_t PlayedTime = 0; // units of 15 seconds
    bool operator==(const TPlayerGroupSums&) const = default;
};
TPlayerGroupSums SumPlayerGroup(std::span<const TPlayer* const> players, bool starters);

// Played time of every record of the list, in units of 15 seconds.
int64_t SumPlayedTime(std::span<const TPlayer* const> players);

// A team's rebounds against the opponent's: offensive rebounds of all offensive chances (own
// offensive and the opponent's defensive rebounds), defensive likewise, and all own rebounds
// of both teams' rebounds.
struct TReboundShares {
    TShare Offensive;
    TShare Defensive;
    TShare Total;
};
TReboundShares ReboundShares(const TTeamTotals& team, const TTeamTotals& opponent);

} // namespace th
