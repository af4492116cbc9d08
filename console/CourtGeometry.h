#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace th::console {

// Court orientation of the console.
enum CourtOrientation : int { coVertical = 0, coHorizontal = 1 };

// Shot kinds as the zone mask gives them (0: no zone).
enum ShotZone : int { szNone = 0, szClose = 1, szMidRange = 2, szThree = 3, szDunk = 4 };

// The four colours of the zone mask, 0xRRGGBB.
inline constexpr uint32_t kDunkColour = 0xF6FF00;     // 246, 255, 0
inline constexpr uint32_t kCloseColour = 0xFE0001;    // 254, 0, 1
inline constexpr uint32_t kMidRangeColour = 0x0D01FD; // 13, 1, 253
inline constexpr uint32_t kThreeColour = 0x06FE01;    // 6, 254, 1

// Size and place of the vertical mask (the horizontal one is the same turned a quarter turn).
inline constexpr int kMaskWidth = 240;
inline constexpr int kMaskHeight = 359;
inline constexpr int kVerticalMaskLeft = 380, kVerticalMaskTop = 107;
inline constexpr int kHorizontalMaskLeft = 320, kHorizontalMaskTop = 167;

// A picture of the shot zones, one 0xRRGGBB value per pixel, row by row.
struct ZoneMask {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The zone of a point of the vertical mask, straight from the court geometry.
ShotZone VerticalZoneAt(int x, int y);
// Rasterises the geometry into the mask of an orientation; the console reads shot kinds from it
// and the picture generator draws the same buffer, so the two never disagree.
ZoneMask RenderZoneMask(CourtOrientation orientation);
// The zone of a mask colour; szNone for any other colour.
ShotZone ZoneOfColour(uint32_t rgb);
// The event sub-kind of a zone (1101, 1102, 1103, 1105); 0 for szNone.
int ShotSubKind(ShotZone zone);

struct CourtPoint {
    int along = 0;  // y handed to the model
    int across = 0; // x handed to the model
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Which part of the court a client point is in.
enum CourtHalf : int { chAnywhere = 0, chHome = 1, chAway = 2 };

// Where a shot value label stands: its anchor point and whether the text ends there (right
// aligned) or starts there. Side 1 home, 2 away.
struct LabelPlace {
    int x = 0;
    int y = 0;
    bool rightAligned = false;
};
LabelPlace ShotValueLabelPlace(int side, CourtOrientation orientation);

// The court of the console: orientation and the two masks.
class CourtGeometry {
public:
    CourtGeometry();

    CourtOrientation Orientation() const { return orientation_; }
    void SetOrientation(CourtOrientation o) { orientation_ = o; }

    bool InCourtHalf(CourtHalf which, int x, int y) const;
    ShotZone ShotKindAt(int x, int y) const;
    CourtPoint ToCourtCoordinates(int x, int y) const;
    ScreenPoint ClampMarker(int x, int y) const;
    const ZoneMask& Mask(CourtOrientation o) const {
        return o == coVertical ? vertical_ : horizontal_;
    }

private:
    CourtOrientation orientation_ = coVertical;
    ZoneMask vertical_;
    ZoneMask horizontal_;
};

} // namespace th::console
