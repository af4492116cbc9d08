#pragma once

#include <cstdint>
#include <string_view>

namespace th {

// x and y of a shot message: x between "&x=" and "&y=", y from "&y=" up to `yEnd` (or the
// message's end); 0 for a missing or unreadable value.
void ShotPositionIn(std::string_view message, int32_t& x, int32_t& y, std::string_view yEnd);

} // namespace th
