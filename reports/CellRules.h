#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace th::reports {

// A text made only of "0" and "/" (0, 0/, 0/0) gets every 0 replaced by `dot`; any other text
// is returned as it is.
std::string ZeroDot(const std::string& text, const std::string& dot);

// The made/attempted pair of the M and A columns: "made/" and "attempted". The zero-dot rule is
// decided on "made/attempted" and applied to both cells or to neither.
std::pair<std::string, std::string> PairCells(int64_t made, int64_t attempted,
                                              const std::string& dot);

// The made/attempted pair in one cell: "made/attempted", zero-dot rule applied.
std::string PairCell(int64_t made, int64_t attempted, const std::string& dot);

// A number, zero-dot rule applied.
std::string NumberCell(int64_t value, const std::string& dot);

// "mm:ss" of a count of 15-second units.
std::string MinutesCell(int64_t units);

// numerator / denominator with two decimals; empty for a zero denominator.
std::string RatioCell(int64_t numerator, int64_t denominator);

// numerator * 100 / denominator as a rounded whole percentage with "%"; empty for a zero
// denominator.
std::string SharePercentCell(int64_t numerator, int64_t denominator);

// numerator * 100 / denominator with one decimal; empty for a zero denominator.
std::string ShareCell(int64_t numerator, int64_t denominator);

// A double with two decimals (halves away from zero).
std::string TwoDecimals(double value);

} // namespace th::reports
