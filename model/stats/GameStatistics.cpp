/*
 * Derives lead, tie, run and lead-change figures by walking the made shots once while keeping the
 * running score.
 */
#include "model/stats/GameStatistics.h"

#include "model/Counters.h"
#include "model/Game.h"

#include <algorithm>

namespace th {

TGameStatistics ComputeGameStatistics(const TGame& game) {
    TGameStatistics s;
    int32_t home = 0;
    int32_t away = 0;
    int32_t homeRun = 0;
    int32_t awayRun = 0;
    int leader = 0; // none before the first basket, then 1 home or 2 away
    for (const TGameEvent& ev : game.HistoryList) {
        if (ev.Kind != evShotMade)
            continue;
        const int32_t points = ShotPoints(ev.SubKind);
        if (ev.Side == sideHome) {
            CheckedAdd(home, points);
            CheckedAdd(homeRun, points);
            // A basket resets the other side's run.
            awayRun = 0;
        } else {
            CheckedAdd(away, points);
            CheckedAdd(awayRun, points);
            homeRun = 0;
        }
        // The difference is taken in 64 bits before being narrowed back into the 32-bit fields.
        const int64_t d = int64_t(home) - away;
        s.BiggestHomeLead = static_cast<int32_t>(std::max<int64_t>(s.BiggestHomeLead, d));
        s.BiggestAwayLead = static_cast<int32_t>(std::min<int64_t>(s.BiggestAwayLead, d));
        if (d == 0)
            Inc(s.Ties);
        s.LongestHomeRun = std::max(s.LongestHomeRun, homeRun);
        s.LongestAwayRun = std::max(s.LongestAwayRun, awayRun);
        // For example, home 2, then away 2, then away 3: d is 2, 0 and -3, so the leader goes 1,
        // 2, 2, giving two lead changes and one tie.
        const int now = d > 0 ? 1 : 2;
        if (now != leader)
            Inc(s.LeadChanges);
        leader = now;
    }
    return s;
}

} // namespace th
