/*
 * Checks the court's shot-zone geometry. A table of mask points in the vertical frame is tested
 * two ways: against the computed VerticalZoneAt and against the colours of the rendered mask. The
 * horizontal mask is checked as a quarter turn of the vertical one. CourtGeometry is then driven
 * with screen points. In the vertical orientation the mask origin sits at screen (380, 107) and in
 * the horizontal one at (320, 167), and SetOrientation changes how ShotKindAt, InCourtHalf,
 * ToCourtCoordinates and ClampMarker read a point. Each test builds its own geometry, so no state
 * is shared.
 */
#include "console/CourtGeometry.h"

#include <gtest/gtest.h>
#include <set>

using namespace th::console;

namespace {

// One point of the vertical mask (mx across 0..239, my along 0..358) and the zone expected there.
// The same table feeds both the computed and the rendered checks, so the two must agree point for
// point.
struct ZoneCase {
    int mx, my;
    ShotZone zone;
};

// Points of the vertical mask, written from the court's geometry.
const ZoneCase kZones[] = {
    {121, 22, szDunk},
    {121, 17, szDunk},
    {126, 22, szDunk},
    {127, 22, szClose},
    {100, 40, szClose},
    {81, 0, szClose},
    {161, 81, szClose},
    {162, 40, szMidRange},
    {121, 75, szMidRange},
    {121, 60, szMidRange},
    {121, 59, szClose},
    {19, 44, szMidRange},
    {18, 44, szThree},
    {220, 10, szMidRange},
    {221, 10, szThree},
    {10, 20, szThree},
    {119, 134, szMidRange},
    {119, 136, szThree},
    {0, 179, szThree},
    // The home half mirrors the away half (y' = 358 - y).
    {121, 336, szDunk},
    {100, 318, szClose},
    {121, 283, szMidRange},
    {10, 338, szThree},
};

} // namespace

TEST(CourtGeometry, VerticalZonesFollowTheGeometry) {
    for (const auto& c : kZones)
        EXPECT_EQ(VerticalZoneAt(c.mx, c.my), c.zone) << c.mx << "," << c.my;
    // Both points lie one step past the mask: x = 240 is one column past a 240-wide mask, and y =
    // 359 is one row past a 359-high one.
    EXPECT_EQ(VerticalZoneAt(240, 10), szNone);
    EXPECT_EQ(VerticalZoneAt(10, 359), szNone);
}

TEST(CourtGeometry, RenderedMasksHoldFourColoursAndTheQuarterTurn) {
    const ZoneMask v = RenderZoneMask(coVertical);
    const ZoneMask h = RenderZoneMask(coHorizontal);
    // Turning the court swaps the dimensions: the vertical mask is 240 by 359 and the horizontal
    // one is 359 by 240.
    ASSERT_EQ(v.width, 240);
    ASSERT_EQ(v.height, 359);
    ASSERT_EQ(h.width, 359);
    ASSERT_EQ(h.height, 240);
    // Every pixel of the vertical mask must be one of exactly four colours, one per zone.
    // ZoneOfColour below maps each colour back to its zone.
    const std::set<uint32_t> colours(v.pixels.begin(), v.pixels.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{0xF6FF00, 0xFE0001, 0x0D01FD, 0x06FE01}));
    // The sampling uses every seventh row and every fifth column. Horizontal (xh, yh) reads
    // vertical (239 - yh, xh), so horizontal (5, 7) must equal vertical (232, 5).
    for (int yh = 0; yh < h.height; yh += 7)
        for (int xh = 0; xh < h.width; xh += 5)
            ASSERT_EQ(h.At(xh, yh), v.At(239 - yh, xh)) << xh << "," << yh;
    for (const auto& c : kZones)
        EXPECT_EQ(ZoneOfColour(v.At(c.mx, c.my)), c.zone);
}

TEST(CourtGeometry, ShotKindAtReadsTheMaskOfTheOrientation) {
    CourtGeometry g;
    // The screen point is the mask point plus the vertical origin (380, 107), so (501, 129) reads
    // mask (121, 22), a dunk point in the table.
    EXPECT_EQ(g.ShotKindAt(380 + 121, 107 + 22), szDunk);
    EXPECT_EQ(g.ShotKindAt(380 + 100, 107 + 40), szClose);
    EXPECT_EQ(g.ShotKindAt(380 + 121, 107 + 75), szMidRange);
    EXPECT_EQ(g.ShotKindAt(380 + 10, 107 + 20), szThree);
    // The mask x is 620 - 380 = 240, which is the first column past the 240-wide mask.
    EXPECT_EQ(g.ShotKindAt(620, 300), szNone); // on the court, beyond the mask
    // This point lies left of and above the origin, so its mask coordinates are negative.
    EXPECT_EQ(g.ShotKindAt(100, 100), szNone);
    g.SetOrientation(coHorizontal);
    // Horizontal point (xh, yh) is the vertical point (239 - yh, xh).
    EXPECT_EQ(g.ShotKindAt(320 + 22, 167 + 239 - 121), szDunk);
    EXPECT_EQ(g.ShotKindAt(320 + 20, 167 + 239 - 10), szThree);
    // Each zone maps to the subkind logged with a shot, and szNone maps to 0.
    EXPECT_EQ(ShotSubKind(szClose), 1101);
    EXPECT_EQ(ShotSubKind(szMidRange), 1102);
    EXPECT_EQ(ShotSubKind(szThree), 1103);
    EXPECT_EQ(ShotSubKind(szDunk), 1105);
    EXPECT_EQ(ShotSubKind(szNone), 0);
}

TEST(CourtGeometry, CourtHalvesInBothOrientations) {
    struct Case {
        CourtOrientation o;
        int x, y;
        bool any, home, away;
    };
    // Boundary pairs lie one pixel apart. The vertical court spans x 380..620 and y 107..466, with
    // the away half at y ≤ 286 and the home half from 287. The horizontal court spans x 320..679
    // and y 167..407, with the home half at x ≤ 499 and the away half from 500.
    const Case cases[] = {
        {coVertical, 380, 107, true, false, true},
        {coVertical, 620, 466, true, true, false},
        {coVertical, 500, 286, true, false, true},
        {coVertical, 500, 287, true, true, false},
        {coVertical, 379, 300, false, false, false},
        {coVertical, 500, 467, false, false, false},
        {coHorizontal, 320, 167, true, true, false},
        {coHorizontal, 499, 407, true, true, false},
        {coHorizontal, 500, 200, true, false, true},
        {coHorizontal, 679, 200, true, false, true},
        {coHorizontal, 680, 200, false, false, false},
        {coHorizontal, 400, 408, false, false, false},
    };
    // One geometry serves every case, and each case sets its own orientation, so the order of the
    // cases does not matter.
    CourtGeometry g;
    for (const auto& c : cases) {
        g.SetOrientation(c.o);
        EXPECT_EQ(g.InCourtHalf(chAnywhere, c.x, c.y), c.any) << c.o << " " << c.x << "," << c.y;
        EXPECT_EQ(g.InCourtHalf(chHome, c.x, c.y), c.home) << c.o << " " << c.x << "," << c.y;
        EXPECT_EQ(g.InCourtHalf(chAway, c.x, c.y), c.away) << c.o << " " << c.x << "," << c.y;
    }
}

TEST(CourtGeometry, CoordinatesAndMarkerClamping) {
    CourtGeometry g;
    // In the vertical frame along = y - 107 = 318 and across = x - 380 = 100, which is the same
    // point as mask (100, 318).
    EXPECT_EQ(g.ToCourtCoordinates(480, 425).along, 318);
    EXPECT_EQ(g.ToCourtCoordinates(480, 425).across, 100);
    // Points outside are pulled 5 px inside the court edges. In the vertical frame that is x
    // 385..615 (380 + 5, 620 - 5) and y 112..461 (107 + 5, 466 - 5), so (700, 470) becomes (615,
    // 461).
    EXPECT_EQ(g.ClampMarker(384, 100), (ScreenPoint{385, 112}));
    EXPECT_EQ(g.ClampMarker(700, 470), (ScreenPoint{615, 461}));
    EXPECT_EQ(g.ClampMarker(500, 300), (ScreenPoint{500, 300}));
    g.SetOrientation(coHorizontal);
    // In the horizontal frame along is measured from the right edge, 679 - 400 = 279, so it still
    // grows toward the home end. Across is y - 167 = 33.
    EXPECT_EQ(g.ToCourtCoordinates(400, 200).along, 279);
    EXPECT_EQ(g.ToCourtCoordinates(400, 200).across, 33);
    // The horizontal clamp range is x 325..674 and y 172..402, again 5 px inside the edges 320,
    // 679, 167 and 407.
    EXPECT_EQ(g.ClampMarker(300, 500), (ScreenPoint{325, 402}));
    EXPECT_EQ(g.ClampMarker(690, 100), (ScreenPoint{674, 172}));
}
