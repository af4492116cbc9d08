/*
 * Adds to 32-bit statistic counters with range checks, and turns made/attempt pairs into whole
 * percentages with half-to-even rounding. RoundedPercent computes the percent as a double and
 * hands it to RoundHalfEven.
 */
#include "model/Counters.h"

#include <cmath>
#include <limits>

namespace th {

CounterOverflow::CounterOverflow() : std::overflow_error("Statistic counter overflow") {}

void CheckedAdd(int32_t& counter, int64_t delta) {
    // The sum is formed in 64 bits so it cannot wrap before the check, and the counter is written
    // only when the sum fits.
    const int64_t result = static_cast<int64_t>(counter) + delta;
    if (result > std::numeric_limits<int32_t>::max() ||
        result < std::numeric_limits<int32_t>::min())
        throw CounterOverflow();
    counter = static_cast<int32_t>(result);
}

int32_t RoundedPercent(int64_t made, int64_t attempts) {
    if (attempts == 0)
        return 0;
    return static_cast<int32_t>(
        RoundHalfEven(static_cast<double>(made) * 100.0 / static_cast<double>(attempts)));
}

int64_t RoundHalfEven(double value) {
    const double fl = std::floor(value);
    const double diff = value - fl;
    int64_t r = static_cast<int64_t>(fl);
    // Example: 2.5 gives r = 2 (even) and stays 2, while 3.5 gives r = 3 (odd) and becomes 4. For
    // -2.5, the floor is -3 and r % 2 is -1, so the result is -2.
    if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0)))
        ++r;
    return r;
}

} // namespace th
