#pragma once

// The one mapping from an event's kind and sub-kind to the statistic counters it changes. The
// live recording (and its undo), the reports' recount and the period and line-up totals all
// count through it, so a figure cannot differ between them.

#include "model/Player.h"
#include "model/Team.h"

#include <cstdint>
#include <span>

namespace th {

// Which recounts leave a change out.
enum class TCounterClass {
    Figure,        // every count
    PointsMissed,  // the recorded records and the report recount only
    TechnicalFoul, // every count but the period totals (there a technical is one personal foul)
};

// One counter an event changes: the same field in the team totals and in a player's record.
struct TCounterChange {
    int32_t TTeamTotals::*Total;
    int32_t TPlayer::*Player;
    int32_t Amount;
    TCounterClass Class;
};

// The counters of an event in the order they change (empty for a kind that carries no
// statistic, or a shot of an unknown kind). Indirect steals, fast-break and second-chance
// points have their own rules and are counted by the callers.
std::span<const TCounterChange> EventCounterChanges(int32_t kind, int32_t subKind);

} // namespace th
