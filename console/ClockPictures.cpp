/*
 * Turns a clock value or a period number into the names of the console pictures that show it, and
 * keeps a set of shown picture names up to date. Each Show function first erases every name of its
 * fixed list from the set and then inserts the new value's names, so pictures of the previous
 * value do not stay visible.
 */
#include "console/ClockPictures.h"

namespace th {

const std::vector<std::string>& ClockPictureNames() {
    static const std::vector<std::string> names = {
        "imgTizesPerc10", "imgPerc00",      "imgPerc01",      "imgPerc02",      "imgPerc03",
        "imgPerc04",      "imgPerc05",      "imgPerc06",      "imgPerc07",      "imgPerc08",
        "imgPerc09",      "imgMPercTizes0", "imgMPercTizes1", "imgMPercTizes3", "imgMPercTizes4",
        "imgMPerc00",     "imgMPerc05"};
    return names;
}

// Minutes of 10 or more add the tens picture and keep only the units digit; seconds are split into
// tens and units. For example, 12:34 gives imgTizesPerc10, imgPerc02, imgMPercTizes3 and
// imgMPerc04.
std::vector<std::string> ClockPictures(int32_t minutes, int32_t seconds) {
    std::vector<std::string> pictures;
    if (minutes >= 10) {
        pictures.push_back("imgTizesPerc10");
        minutes -= 10;
    }
    pictures.push_back("imgPerc0" + std::to_string(minutes));
    pictures.push_back("imgMPercTizes" + std::to_string(seconds / 10));
    pictures.push_back("imgMPerc0" + std::to_string(seconds % 10));
    return pictures;
}

const std::vector<std::string>& PeriodPictureNames() {
    static const std::vector<std::string> names = {"imgQuarter1", "imgQuarter2", "imgQuarter3",
                                                   "imgQuarter4", "imgQuarterOverTime"};
    return names;
}

void ShowClockPictures(std::set<std::string>& shown, int32_t minutes, int32_t seconds) {
    for (const std::string& name : ClockPictureNames())
        shown.erase(name);
    for (std::string& name : ClockPictures(minutes, seconds))
        shown.insert(std::move(name));
}

void ShowPeriodPicture(std::set<std::string>& shown, int32_t period) {
    const auto& names = PeriodPictureNames();
    for (const std::string& name : names)
        shown.erase(name);
    // Period 1 shows imgQuarter1 and period 5 shows imgQuarterOverTime; a period outside 1..5
    // leaves no period picture shown.
    if (period >= 1 && period <= static_cast<int32_t>(names.size()))
        shown.insert(names[static_cast<size_t>(period - 1)]);
}

} // namespace th
