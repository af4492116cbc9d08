#pragma once

#include "model/Counters.h"

#include <cstdint>

namespace th {

// The shooting percentages and points per attempt of a player or of a team's totals: both hold
// the same made and missed counters under the same names.
template <class Counters> struct ShootingFigures {
    static int32_t Close(const Counters& c) {
        return RoundedPercent(c.CloseMade, int64_t(c.CloseMade) + c.CloseMissed);
    }
    static int32_t MidRange(const Counters& c) {
        return RoundedPercent(c.MidRangeMade, int64_t(c.MidRangeMade) + c.MidRangeMissed);
    }
    static int32_t Three(const Counters& c) {
        return RoundedPercent(c.ThreeMade, int64_t(c.ThreeMade) + c.ThreeMissed);
    }
    static int32_t FreeThrow(const Counters& c) {
        return RoundedPercent(c.FreeThrowsMade, int64_t(c.FreeThrowsMade) + c.FreeThrowsMissed);
    }
    static int32_t TwoPoint(const Counters& c) {
        const int64_t made = int64_t(c.CloseMade) + c.MidRangeMade;
        return RoundedPercent(made, made + c.CloseMissed + c.MidRangeMissed);
    }
    static int32_t FieldGoal(const Counters& c) {
        const int64_t made = int64_t(c.CloseMade) + c.MidRangeMade + c.ThreeMade;
        return RoundedPercent(made, made + c.CloseMissed + c.MidRangeMissed + c.ThreeMissed);
    }
    // Points over attempts, a free throw counting half and a turnover one.
    static double PointsPerAttempt(const Counters& c) {
        const double divisor = double(c.CloseMade) + c.CloseMissed + c.MidRangeMade +
                               c.MidRangeMissed + c.ThreeMade + c.ThreeMissed + c.DunksMade +
                               c.DunksMissed +
                               (double(c.FreeThrowsMade) + c.FreeThrowsMissed) / 2.0 + c.Turnovers;
        return divisor == 0 ? 0.0 : c.Points / divisor;
    }
};

} // namespace th
