#pragma once

#include "console/HitRegions.h"

#include <string>
#include <vector>

namespace th::console {

// The buttons painted on the console's pictures. The picture generator draws them and the
// window places the pictures; both take the places from here, and a test holds every painted
// button inside the hit region that acts on it.

// A painted button, relative to its picture's top-left corner.
struct PaintedButton {
    Rect bounds;
    const char* caption; // translator key ("FORM"), or a symbol
};

// Where a picture stands on the console; side 1 home, 2 away (its hit regions).
struct PicturePlacement {
    int side = 1;
    int x = 0, y = 0;
};

struct PaintedPicture {
    const char* name;
    std::vector<PicturePlacement> places;
    std::vector<PaintedButton> buttons;
};

// "SCREEN", "HISTORY", "COURT_VE", "COURT_HO": the pictures that carry painted buttons.
const std::vector<PaintedPicture>& PaintedPictures();

// Every rectangle of a side the console acts on: its hit table or button list and its areas.
std::vector<Rect> SideHitRects(int side);

// A clock digit element ("imgPerc05"): its digit and left edge; digit -1 for another name.
struct DigitPlace {
    int digit = -1;
    int x = 0;
};
DigitPlace ClockDigitPlace(const std::string& element);
inline constexpr int kClockDigitTop = 515;

// The period picture of a period element ("imgQuarter2" -> "NEGYED2"); empty for another name.
std::string PeriodPictureOf(const std::string& element);

} // namespace th::console
