#include "model/stats/PlusMinus.h"

#include "model/Counters.h"
#include "model/Game.h"
#include "model/stats/CourtFive.h"
#include "model/stats/TeamTotals.h"

namespace th {

std::unordered_map<std::string, int32_t> PlusMinusByWebID(const TGame& game) {
    std::unordered_map<std::string, int32_t> result;
    const TRosterIndex roster(game);
    std::vector<const TPlayer*> five[2] = {roster.Starters(sideHome), roster.Starters(sideAway)};
    for (const TGameEvent* ev : EventsInIdOrder(game)) {
        const int32_t side = TeamSideOf(ev->Side);
        if (side == 0)
            continue;
        if (ev->Kind == evShotMade) {
            const int32_t points = ShotPoints(ev->SubKind);
            for (int t = 0; t < 2; ++t)
                for (const TPlayer* p : five[t])
                    CheckedAdd(result[p->WebID], t + 1 == side ? points : -points);
        } else if (ev->Kind == evSubstitution) {
            ApplySubstitution(five[side - 1], *ev, roster);
        }
    }
    return result;
}

} // namespace th
