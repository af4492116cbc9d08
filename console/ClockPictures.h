#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace th {

// The console's clock and period pictures: which pictures show a clock value or a period.

// All clock digit pictures, for hiding.
const std::vector<std::string>& ClockPictureNames();
// The pictures that show minutes:seconds.
std::vector<std::string> ClockPictures(int32_t minutes, int32_t seconds);
// All period pictures, for hiding.
const std::vector<std::string>& PeriodPictureNames();

// Keeps a set of shown pictures: the clock's (or the period's) replaced by the new value's.
void ShowClockPictures(std::set<std::string>& shown, int32_t minutes, int32_t seconds);
void ShowPeriodPicture(std::set<std::string>& shown, int32_t period);

} // namespace th
