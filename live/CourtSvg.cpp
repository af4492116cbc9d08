/*
 * Draws the console's court once as an SVG string and keeps it for every later call. Build samples
 * the console geometry's zone at every mask pixel and turns each zone other than the three-point
 * area into one-pixel-high rectangles merged along rows. It then traces zone changes between
 * neighbouring pixels as border segments and layers the background, the zone paths, the borders,
 * the centre line and the outline in that order.
 */
#include "live/CourtSvg.h"

#include "common/Texts.h"
#include "console/CourtGeometry.h"

#include <array>
#include <vector>

namespace th::live {

namespace {

using console::ShotZone;

// The printed shot chart's shades.
const char* Shade(ShotZone z) {
    // The three-point zone and any other zone fall to the lightest shade, which is also the
    // background colour.
    switch (z) {
    case console::szDunk:
        return "#d6bea0";
    case console::szClose:
        return "#e2ceb2";
    case console::szMidRange:
        return "#eee0c8";
    default:
        return "#f8f0e2";
    }
}

std::string Build() {
    const int w = console::kMaskWidth, h = console::kMaskHeight;
    // Row-major: pixel (x, y) sits at y * w + x; the size_t cast keeps the product from being
    // computed in int.
    std::vector<ShotZone> zones(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            zones[static_cast<size_t>(y) * w + x] = console::VerticalZoneAt(x, y);
    auto at = [&](int x, int y) { return zones[static_cast<size_t>(y) * w + x]; };

    // Each zone other than the three-point area (the background) as runs of whole pixels.
    std::array<std::string, 5> fills;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const ShotZone z = at(x, y);
            int end = x + 1;
            while (end < w && at(end, y) == z)
                ++end;
            // A run of equal zones becomes one path piece; zone pixels x=3..6 on row 10 give "M3
            // 10h4v1h-4z", a 4 by 1 rectangle.
            if (z != console::szThree && z != console::szNone)
                fills[z] += Concat("M", std::to_string(x), " ", std::to_string(y), "h",
                                   std::to_string(end - x), "v1h-", std::to_string(end - x), "z");
            x = end;
        }
    // Borders: where two neighbouring pixels lie in different zones.
    std::string borders;
    for (int y = 1; y < h; ++y)
        for (int x = 0; x < w;) {
            // Horizontal borders compare each pixel with the one above; a run of differing pixels
            // becomes one segment along the line y.
            if (at(x, y) == at(x, y - 1)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < w && at(end, y) != at(end, y - 1))
                ++end;
            borders += Concat("M", std::to_string(x), " ", std::to_string(y), "h",
                              std::to_string(end - x));
            x = end;
        }
    // Vertical borders do the same column by column, against the left neighbour.
    for (int x = 1; x < w; ++x)
        for (int y = 0; y < h;) {
            if (at(x, y) == at(x - 1, y)) {
                ++y;
                continue;
            }
            int end = y + 1;
            while (end < h && at(x, end) != at(x - 1, end))
                ++end;
            borders += Concat("M", std::to_string(x), " ", std::to_string(y), "v",
                              std::to_string(end - y));
            y = end;
        }

    const std::string W = std::to_string(w), H = std::to_string(h);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + W + " " + H +
                      "\" width=\"" + W + "\" height=\"" + H + "\">";
    svg +=
        "<rect width=\"" + W + "\" height=\"" + H + "\" fill=\"" + Shade(console::szThree) + "\"/>";
    // Painted from the widest zone inward, so close lies on mid-range and dunk on close.
    for (ShotZone z : {console::szMidRange, console::szClose, console::szDunk})
        svg += "<path fill=\"" + std::string(Shade(z)) + "\" d=\"" + fills[z] + "\"/>";
    svg += "<path fill=\"none\" stroke=\"#464646\" stroke-width=\"0.8\" d=\"" + borders + "\"/>";
    // Through the middle row of pixels.
    const std::string mid = std::to_string(h / 2) + ".5";
    // With h = 359, h/2 is 179 and the line runs at y 179.5, the centre of row 179.
    svg += "<path fill=\"none\" stroke=\"#464646\" stroke-width=\"1\" d=\"M0 " + mid + "H" + W +
           "\"/>";
    // Inset by half a pixel so the 1-wide stroke falls on the centres of the outermost rows and
    // columns.
    svg += "<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(w - 1) + "\" height=\"" +
           std::to_string(h - 1) + "\" fill=\"none\" stroke=\"#464646\" stroke-width=\"1\"/>";
    svg += "</svg>\n";
    return svg;
}

} // namespace

const std::string& CourtSvg() {
    // Built on the first call only; later calls return the same string.
    static const std::string svg = Build();
    return svg;
}

} // namespace th::live
