#pragma once

#include "model/Counters.h"

#include <cstdint>

namespace th {

// A shot group's made count and its attempts (made plus missed).
struct TMadeAttempts {
    int64_t Made = 0;
    int64_t Attempts = 0;
    bool operator==(const TMadeAttempts&) const = default;
};

// The shot groups, percentages and points per attempt of a player or of a team's totals: both
// hold the same made and missed counters under the same names.
template <class Counters> struct ShootingFigures {
    static TMadeAttempts CloseShots(const Counters& c) {
        return {c.CloseMade, int64_t(c.CloseMade) + c.CloseMissed};
    }
    static TMadeAttempts MidRangeShots(const Counters& c) {
        return {c.MidRangeMade, int64_t(c.MidRangeMade) + c.MidRangeMissed};
    }
    // Both kinds of two-pointers.
    static TMadeAttempts TwoPointers(const Counters& c) {
        const int64_t made = int64_t(c.CloseMade) + c.MidRangeMade;
        return {made, made + c.CloseMissed + c.MidRangeMissed};
    }
    static TMadeAttempts Threes(const Counters& c) {
        return {c.ThreeMade, int64_t(c.ThreeMade) + c.ThreeMissed};
    }
    // Every two- and three-pointer.
    static TMadeAttempts FieldGoals(const Counters& c) {
        const TMadeAttempts two = TwoPointers(c);
        return {two.Made + c.ThreeMade, two.Attempts + c.ThreeMade + c.ThreeMissed};
    }
    static TMadeAttempts FreeThrows(const Counters& c) {
        return {c.FreeThrowsMade, int64_t(c.FreeThrowsMade) + c.FreeThrowsMissed};
    }
    static TMadeAttempts Dunks(const Counters& c) {
        return {c.DunksMade, int64_t(c.DunksMade) + c.DunksMissed};
    }
    static int64_t Rebounds(const Counters& c) {
        return int64_t(c.DefensiveRebounds) + c.OffensiveRebounds;
    }

    static int32_t Close(const Counters& c) { return Percent(CloseShots(c)); }
    static int32_t MidRange(const Counters& c) { return Percent(MidRangeShots(c)); }
    static int32_t Three(const Counters& c) { return Percent(Threes(c)); }
    static int32_t FreeThrow(const Counters& c) { return Percent(FreeThrows(c)); }
    static int32_t TwoPoint(const Counters& c) { return Percent(TwoPointers(c)); }
    static int32_t FieldGoal(const Counters& c) { return Percent(FieldGoals(c)); }
    // Points over attempts, a free throw counting half and a turnover one.
    static double PointsPerAttempt(const Counters& c) {
        const double divisor = double(c.CloseMade) + c.CloseMissed + c.MidRangeMade +
                               c.MidRangeMissed + c.ThreeMade + c.ThreeMissed + c.DunksMade +
                               c.DunksMissed +
                               (double(c.FreeThrowsMade) + c.FreeThrowsMissed) / 2.0 + c.Turnovers;
        return divisor == 0 ? 0.0 : c.Points / divisor;
    }

private:
    static int32_t Percent(const TMadeAttempts& s) { return RoundedPercent(s.Made, s.Attempts); }
};

} // namespace th
