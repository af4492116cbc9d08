#pragma once

#include "model/Counters.h"
#include "model/GameEvent.h"
#include "model/Team.h"

#include <cstdint>
#include <vector>

namespace th {

class TGame;

// Team totals recomputed from the event log for a part of the game. They fill the counters a
// report shows: points, shots made and missed by kind (a dunk also as a close-range shot),
// rebounds, steals, turnovers, fouls (a technical foul as one personal foul), drawn fouls,
// assists, blocks and errors. Points missed, technical fouls, indirect steals, IBM and the
// fast-break and second-chance points stay 0.

// Period n covers the game times t with q(n-1) < t <= qn, q units per quarter; period 5 is the
// first q units after regulation.
bool InPeriodWindow(int32_t gameTime, int32_t period, int32_t unitsPerQuarter);

// Applies one event to recomputed totals (nothing for kinds that carry no team statistic).
// Overflow-checked.
void AddEventToTotals(TTeamTotals& totals, const TGameEvent& event);

// Totals of side s (1 home, 2 away) in period n: every event of side s or s + 2 in the period
// window. With `clear` the totals start from 0, otherwise the period is added to them.
void PeriodTeamTotals(const TGame& game, int32_t side, int32_t period, TTeamTotals& totals,
                      bool clear = true);
TTeamTotals PeriodTeamTotals(const TGame& game, int32_t side, int32_t period);

enum class TPlayerGroup { Starters, Bench };

// Totals of the events of side s credited to the players of a group (by the starter flag of the
// roster). Team-credited events belong to no group.
void GroupTeamTotals(const TGame& game, int32_t side, TPlayerGroup group, TTeamTotals& totals,
                     bool clear = true);
TTeamTotals GroupTeamTotals(const TGame& game, int32_t side, TPlayerGroup group);

// The event log in id order, the order every walk uses (entry order unless ids went backwards).
std::vector<const TGameEvent*> EventsInIdOrder(const TGame& game);

} // namespace th
