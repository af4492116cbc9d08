// TTeam: efficiency values and the team figures from the totals.

#include "model/Counters.h"
#include "model/Game.h"
#include "model/ShootingFigures.h"
#include "model/Team.h"

#include <limits>

namespace th {

namespace {

// Narrows the 64-bit sums used below. A value outside the int32 range throws CounterOverflow
// instead of wrapping.
int32_t ToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw CounterOverflow();
    return static_cast<int32_t>(v);
}

// Works on both TPlayer and TTeamTotals because both expose the same counter names. The sums run
// in int64, so intermediate results cannot overflow before ToInt32 checks the range.
template <typename T> int32_t IndexValue(const T& r, TEdition edition) {
    // French edition: made threes weigh 4, close and mid-range 3, free throws 2. Rebounds, blocks,
    // assists and steals are added, and every attempt plus turnovers are subtracted. One three
    // made and one missed with 2 assists gives 4 + 2 − 2 = 4.
    if (edition == TEdition::French) {
        const int64_t v =
            4 * int64_t(r.ThreeMade) + 3 * (int64_t(r.CloseMade) + r.MidRangeMade) +
            2 * int64_t(r.FreeThrowsMade) + r.OffensiveRebounds + r.DefensiveRebounds + r.Blocks +
            r.Assists + r.Steals - (int64_t(r.ThreeMade) + r.ThreeMissed) -
            (int64_t(r.CloseMade) + r.CloseMissed + r.MidRangeMade + r.MidRangeMissed) -
            (int64_t(r.FreeThrowsMade) + r.FreeThrowsMissed) - r.Turnovers;
        return ToInt32(v);
    }
    // Every other edition: points plus rebounds, assists, steals, blocks and drawn fouls, minus
    // each kind of miss, turnovers and errors.
    const int64_t v = int64_t(r.Points) + r.DefensiveRebounds + r.OffensiveRebounds + r.Assists +
                      r.Steals + r.Blocks + r.DrawnFouls - r.CloseMissed - r.MidRangeMissed -
                      r.ThreeMissed - r.FreeThrowsMissed - r.Turnovers - r.Errors;
    return ToInt32(v);
}

} // namespace

int32_t PlayerIndexValue(const TPlayer& record, TEdition edition) {
    return IndexValue(record, edition);
}

int32_t TeamIndexValue(const TTeamTotals& totals, TEdition edition) {
    return IndexValue(totals, edition);
}

// Reads the edition from the settings on each call, so changing the edition changes all later
// index values.
int32_t TTeam::PlayerIndexValue(const TPlayer& record) const {
    return th::PlayerIndexValue(record, Game.Settings.Edition());
}

int32_t TTeam::TeamIndexValue() const {
    return th::TeamIndexValue(Record.Totals, Game.Settings.Edition());
}

// ---- team figures -----------------------------------------------------------------------------

int32_t TTeam::ClosePercent() const {
    return ShootingFigures<TTeamTotals>::Close(Record.Totals);
}
int32_t TTeam::MidRangePercent() const {
    return ShootingFigures<TTeamTotals>::MidRange(Record.Totals);
}
int32_t TTeam::ThreePercent() const {
    return ShootingFigures<TTeamTotals>::Three(Record.Totals);
}
int32_t TTeam::FreeThrowPercent() const {
    return ShootingFigures<TTeamTotals>::FreeThrow(Record.Totals);
}
int32_t TTeam::TwoPointPercent() const {
    return ShootingFigures<TTeamTotals>::TwoPoint(Record.Totals);
}
int32_t TTeam::FieldGoalPercent() const {
    return ShootingFigures<TTeamTotals>::FieldGoal(Record.Totals);
}
double TTeam::PointsPerAttempt() const {
    return ShootingFigures<TTeamTotals>::PointsPerAttempt(Record.Totals);
}
// Widens before multiplying, so 3 made at 3 points gives 9, and a product beyond int32 throws.
int32_t TTeam::PointsOf(int32_t made, int32_t points) {
    return ToInt32(int64_t(made) * points);
}
// Free throws are excluded. Close and mid-range makes count 2 and threes count 3, so 4 close, 1
// mid-range and 2 threes give 8 + 2 + 6 = 16.
int32_t TTeam::FieldGoalPoints() const {
    const auto& t = Record.Totals;
    return ToInt32(2 * int64_t(t.CloseMade) + 2 * int64_t(t.MidRangeMade) +
                   3 * int64_t(t.ThreeMade));
}

} // namespace th
