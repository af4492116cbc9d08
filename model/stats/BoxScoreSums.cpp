/*
 * Adds up box-score groups from player records and rebound shares from two teams' totals, with
 * every sum kept in 64 bits.
 */
#include "model/stats/BoxScoreSums.h"

namespace th {

TPlayerGroupSums SumPlayerGroup(std::span<const TPlayer* const> players, bool starters) {
    TPlayerGroupSums sum;
    for (const TPlayer* p : players) {
        // A nonzero starter flag counts as a starter. The list must hold no null pointers.
        if ((p->Starter != 0) != starters)
            continue;
        const TMadeAttempts field = ShootingFigures<TPlayer>::FieldGoals(*p);
        const TMadeAttempts free = ShootingFigures<TPlayer>::FreeThrows(*p);
        sum.Points += p->Points;
        sum.Shots.Made += field.Made + free.Made;
        sum.Shots.Attempts += field.Attempts + free.Attempts;
        sum.Rebounds += ShootingFigures<TPlayer>::Rebounds(*p);
        sum.PlayedTime += p->PlayedTime;
    }
    return sum;
}

int64_t SumPlayedTime(std::span<const TPlayer* const> players) {
    int64_t units = 0;
    for (const TPlayer* p : players)
        units += p->PlayedTime;
    return units;
}

TReboundShares ReboundShares(const TTeamTotals& team, const TTeamTotals& opponent) {
    const int64_t own = ShootingFigures<TTeamTotals>::Rebounds(team);
    // Each whole is widened before the add. For example, 10 own offensive and 30 opponent
    // defensive rebounds give an offensive share of 10 of 40.
    return {{team.OffensiveRebounds, int64_t(team.OffensiveRebounds) + opponent.DefensiveRebounds},
            {team.DefensiveRebounds, int64_t(team.DefensiveRebounds) + opponent.OffensiveRebounds},
            {own, own + ShootingFigures<TTeamTotals>::Rebounds(opponent)}};
}

} // namespace th
