#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace th {

// Number texts shared by the statistics datasets and the game summary. They never depend on the
// process locale: the summary goes to a server that must read them the same everywhere.

// numerator / denominator with two decimals and "." as the separator, halves away from zero
// (the "0.00" pattern); "0.00" for a zero denominator.
std::string RatioText(int64_t numerator, int64_t denominator);

// "made/attempts".
std::string MadeAttemptsText(int64_t made, int64_t attempts);

// Value of `name` in a URL query text ("...?a=1&name=value&..."), percent-decoded; empty when
// absent. The name must start the text, or follow "?" or "&".
std::string QueryValue(std::string_view message, std::string_view name);

} // namespace th
