#pragma once

#include <cstdint>
#include <stdexcept>

namespace th {

// A statistic counter left the signed 32-bit range. Changes made before it stay.
class CounterOverflow : public std::overflow_error {
public:
    CounterOverflow();
};

// counter += delta, checked.
void CheckedAdd(int32_t& counter, int64_t delta);
inline void Inc(int32_t& counter) {
    CheckedAdd(counter, 1);
}
inline void Dec(int32_t& counter) {
    CheckedAdd(counter, -1);
}

// made * 100 / attempts, rounded to the nearest integer with halves to the even neighbour; 0
// without attempts.
int32_t RoundedPercent(int64_t made, int64_t attempts);

// Nearest integer, halves to the even neighbour.
int64_t RoundHalfEven(double value);

} // namespace th
