/*
 * Describes the shot zones of the vertical court as discs and rectangles and rasterises them into
 * one colour mask per orientation; shot kinds are then read back from the mask colours, not from
 * the geometry, so the mask and any picture drawn from it agree. Also converts screen points to
 * court coordinates, tests court halves, clamps markers and places the shot value label, each with
 * fixed screen rectangles per orientation. CourtGeometry renders both masks once and picks one by
 * orientation_.
 */
#include "console/CourtGeometry.h"

#include <algorithm>

namespace th::console {

namespace {

bool InDisc(double x, double y, double cx, double cy, double r) {
    const double dx = x - cx, dy = y - cy;
    // Squared distances avoid a square root, and the boundary itself counts as inside.
    return dx * dx + dy * dy <= r * r;
}

// Zone of a point of the top half (away basket at the top).
ShotZone TopHalfZone(int x, int y) {
    // The tests run in priority order: the dunk disc lies inside the key, so checking it first
    // keeps dunks from being taken as close shots.
    if (InDisc(x, y, 121, 22, 5))
        return szDunk;
    const bool inKey = x >= 81 && x <= 161 && y >= 0 && y <= 81;
    // Key points inside the 27-radius disc centred at (121, 87) are not close shots; they fall
    // through to mid-range below.
    if (inKey && !InDisc(x, y, 121, 87, 27))
        return szClose;
    // Straight lines to y 44, then the arc; the part of the 27-disc inside the key is mid-range.
    const bool inArc = y <= 44 ? (x >= 19 && x <= 220) : InDisc(x, y, 119.5, 35.5, 99.3);
    if (inArc || inKey)
        return szMidRange;
    return szThree;
}

uint32_t ColourOf(ShotZone z) {
    switch (z) {
    case szDunk:
        return kDunkColour;
    case szClose:
        return kCloseColour;
    case szMidRange:
        return kMidRangeColour;
    // The default covers szNone and any other value with the three-point colour.
    default:
        return kThreeColour;
    }
}

} // namespace

ShotZone VerticalZoneAt(int x, int y) {
    // Points outside the mask have no zone.
    if (x < 0 || y < 0 || x >= kMaskWidth || y >= kMaskHeight)
        return szNone;
    // The home half mirrors the away half.
    return TopHalfZone(x, y <= (kMaskHeight - 1) / 2 ? y : kMaskHeight - 1 - y);
}

ZoneMask RenderZoneMask(CourtOrientation orientation) {
    ZoneMask m;
    if (orientation == coVertical) {
        m.width = kMaskWidth;
        m.height = kMaskHeight;
    } else {
        // The horizontal mask swaps the sizes, giving 359 wide and 240 high.
        m.width = kMaskHeight;
        m.height = kMaskWidth;
    }
    m.pixels.resize(static_cast<size_t>(m.width) * m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // The horizontal mask point (xh, yh) holds the vertical point (239 - yh, xh).
            const ShotZone z = orientation == coVertical ? VerticalZoneAt(x, y)
                                                         : VerticalZoneAt(kMaskWidth - 1 - y, x);
            // Pixels are stored row by row, the same order ZoneMask::At reads.
            m.pixels[static_cast<size_t>(y) * m.width + x] = ColourOf(z);
        }
    return m;
}

ShotZone ZoneOfColour(uint32_t rgb) {
    // Only the low 24 bits are compared, so anything in the top byte is ignored.
    switch (rgb & 0xFFFFFF) {
    case kDunkColour:
        return szDunk;
    case kCloseColour:
        return szClose;
    case kMidRangeColour:
        return szMidRange;
    case kThreeColour:
        return szThree;
    default:
        return szNone;
    }
}

int ShotSubKind(ShotZone zone) {
    switch (zone) {
    case szClose:
        return 1101;
    case szMidRange:
        return 1102;
    case szThree:
        return 1103;
    case szDunk:
        return 1105;
    default:
        return 0;
    }
}

LabelPlace ShotValueLabelPlace(int side, CourtOrientation orientation) {
    // Any side other than 1 gets the away place.
    const bool home = side == 1;
    if (orientation == coVertical)
        return home ? LabelPlace{384, 290, false} : LabelPlace{559, 270, true};
    return home ? LabelPlace{440, 390, true} : LabelPlace{505, 172, false};
}

CourtGeometry::CourtGeometry()
    : vertical_(RenderZoneMask(coVertical)), horizontal_(RenderZoneMask(coHorizontal)) {}

bool CourtGeometry::InCourtHalf(CourtHalf which, int x, int y) const {
    if (orientation_ == coVertical) {
        if (x < 380 || x > 620)
            return false;
        switch (which) {
        case chHome:
            // The vertical court spans x 380..620 and y 107..466; its halfway line is y 286.5,
            // doubled to 573 so integers can test it: y 286 is away, y 287 is home.
            return y * 2 >= 573 && y <= 466;
        case chAway:
            return y >= 107 && y * 2 <= 573;
        default:
            return y >= 107 && y <= 466;
        }
    }
    if (y < 167 || y > 407)
        return false;
    switch (which) {
    case chHome:
        // Horizontally the line is x 499.5: x 499 is home (998 <= 999), x 500 is away.
        return x >= 320 && x * 2 <= 999;
    case chAway:
        return x * 2 >= 999 && x < 680;
    default:
        return x >= 320 && x < 680;
    }
}

ShotZone CourtGeometry::ShotKindAt(int x, int y) const {
    const ZoneMask& m = Mask(orientation_);
    // The screen point is moved to the mask's origin for the current orientation; outside the mask
    // gives szNone.
    const int mx = x - (orientation_ == coVertical ? kVerticalMaskLeft : kHorizontalMaskLeft);
    const int my = y - (orientation_ == coVertical ? kVerticalMaskTop : kHorizontalMaskTop);
    if (!m.Contains(mx, my))
        return szNone;
    return ZoneOfColour(m.At(mx, my));
}

CourtPoint CourtGeometry::ToCourtCoordinates(int x, int y) const {
    if (orientation_ == coVertical)
        return {y - 107, x - 380};
    // Horizontal: along runs right to left from x 679, so (679, 167) becomes (0, 0).
    return {679 - x, y - 167};
}

ScreenPoint CourtGeometry::ClampMarker(int x, int y) const {
    // Markers stay 5 pixels inside the court rectangle of each orientation.
    if (orientation_ == coVertical)
        return {std::clamp(x, 385, 615), std::clamp(y, 112, 461)};
    return {std::clamp(x, 325, 674), std::clamp(y, 172, 402)};
}

} // namespace th::console
