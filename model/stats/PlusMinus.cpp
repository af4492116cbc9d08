/*
 * Recomputes plus/minus per WebID. WalkPlusMinus gets a roster lookup by WebID and an accumulator
 * callback.
 */
#include "model/stats/PlusMinus.h"

#include "model/Counters.h"
#include "model/Game.h"
#include "model/PlusMinusWalk.h"
#include "model/stats/CourtFive.h"
#include "model/stats/TeamTotals.h"

namespace th {

std::unordered_map<std::string, int32_t> PlusMinusByWebID(const TGame& game) {
    std::unordered_map<std::string, int32_t> result;
    const TRosterIndex roster(game);
    WalkPlusMinus(
        game, UnknownIncoming::KeepsTheOutgoing,
        [&](const std::string& web) { return roster.ByWebID(web) != nullptr; },
        [&](const std::string& web, bool scored, int32_t points) {
            // result[web] starts at 0 on first use; points scored are added, points conceded
            // subtracted, overflow-checked.
            CheckedAdd(result[web], scored ? points : -points);
        });
    return result;
}

} // namespace th
