/*
 * Holds where the buttons painted on the console pictures stand and which rectangles each side
 * acts on, and maps clock and period element names to pictures and positions. The painted-picture
 * list is built once and shared by every caller. The court buttons are derived from the home
 * region table and the away areas, shrunk and shifted into picture coordinates, so painted court
 * buttons follow their hit regions. SideHitRects gathers a side's rectangles from its region table
 * or button list plus its non-empty fixed areas.
 */
#include "console/ScreenLayout.h"

namespace th::console {

namespace {

// Inclusive bounds shrunk by one pixel on every side, so an edge pixel never leaves the region.
Rect Inset(Rect r) {
    return {r.left + 1, r.right - 1, r.top + 1, r.bottom - 1};
}
// Shifts all four inclusive bounds by the same offset, so width and height stay unchanged.
Rect Moved(Rect r, int dx, int dy) {
    return {r.left + dx, r.right + dx, r.top + dy, r.bottom + dy};
}

// The court pictures' placement; CourtButtons subtracts the same values, so court buttons end up
// relative to the picture's corner.
constexpr int kCourtLeft = 287, kCourtTop = 74;

std::vector<PaintedButton> CourtButtons() {
    const SideAreas& away = AwayAreas();
    const RegionTable home = BuildFixedHomeRegions();
    // A region whose left edge is 300 becomes 301 after Inset and 14 after the move by -287.
    auto rel = [](Rect r) { return Moved(Inset(r), -kCourtLeft, -kCourtTop); };
    return {
        {rel(home[27].bounds), "turn"}, {rel(home[28].bounds), "turn"},
        {rel(away.turnCourt1), "turn"}, {rel(away.turnCourt2), "turn"},
        {rel(home[30].bounds), "exit"}, {rel(RectAt(657, 109, 23, 23)), "exit"},
    };
}

} // namespace

const std::vector<PaintedPicture>& PaintedPictures() {
    // Built by the immediately run lambda on the first call only; later calls return the same
    // vector.
    static const std::vector<PaintedPicture> pictures = [] {
        std::vector<PaintedPicture> v;
        // The history frame stands at slightly different offsets from its regions on the two
        // sides; the buttons are painted where both sides' regions overlap.
        v.push_back({"HISTORY",
                     {{1, 18, 2}, {2, 719, 453}},
                     {{{248, 260, 3, 13}, "pageup"},
                      {{248, 260, 17, 29}, "up"},
                      {{248, 260, 134, 146}, "down"},
                      {{248, 260, 150, 161}, "pagedown"},
                      {{2, 75, 150, 161}, "Player"},
                      {{80, 151, 150, 161}, "Event"},
                      {{156, 192, 150, 161}, "ID"},
                      {{196, 243, 150, 161}, "Del"}}});
        // Placed at the origin with side 0, which is neither the home nor the away side.
        v.push_back({"SCREEN",
                     {{0, 0, 0}},
                     {{{310, 330, 501, 521}, "previous"},
                      {{382, 401, 501, 521}, "next"},
                      {{601, 621, 501, 521}, "previous"},
                      {{672, 692, 501, 521}, "next"},
                      {{559, 588, 502, 546}, "print"},
                      {{414, 443, 503, 547}, "printall"}}});
        // Both court pictures share one placement and the same buttons, each list built by its own
        // CourtButtons call.
        v.push_back({"COURT_VE", {{0, kCourtLeft, kCourtTop}}, CourtButtons()});
        v.push_back({"COURT_HO", {{0, kCourtLeft, kCourtTop}}, CourtButtons()});
        // The statistic and time buttons: one face for every 32 x 47 button picture.
        PaintedPicture buttons{"GOMB", {}, {{{1, 30, 2, 44}, "face"}}};
        // One placement per team button of each side, at that button's x and y, so the single face
        // is painted on every button.
        for (int side = 1; side <= 2; ++side)
            for (const ButtonPlace& b : TeamButtons(side))
                buttons.places.push_back({side, b.x, b.y});
        v.push_back(std::move(buttons));
        return v;
    }();
    return pictures;
}

std::vector<Rect> SideHitRects(int side) {
    std::vector<Rect> v;
    // Home takes the fixed region table minus its empty entries; away takes the list that
    // BuildAwayButtons returns for an empty argument.
    if (side == 1) {
        const RegionTable t = BuildFixedHomeRegions();
        for (const HitRegion& r : t)
            if (r.kind != rkEmpty)
                v.push_back(r.bounds);
    } else {
        for (const HitRegion& r : BuildAwayButtons({}))
            v.push_back(r.bounds);
    }
    const SideAreas& a = side == 1 ? HomeAreas() : AwayAreas();
    // Areas a side lacks are empty rectangles and are left out.
    for (const Rect& r : {a.freeThrow, a.fastBreak, a.secondChance, a.defensePrevious,
                          a.defenseEvent, a.defenseNext, a.deleteLast, a.historyPageUp, a.historyUp,
                          a.historyDown, a.historyPageDown, a.deleteSelected, a.playerFilter,
                          a.eventFilter, a.selectEventId, a.turnCourt1, a.turnCourt2})
        if (!r.Empty())
            v.push_back(r);
    return v;
}

// Tries each stem in turn and returns on the first that fits. For "imgPerc05", the stem
// "imgTizesPerc" does not match, "imgPerc0" does, and the rest "5" gives {5, 483}.
DigitPlace ClockDigitPlace(const std::string& element) {
    struct Stem {
        const char* stem;
        int x;
    };
    static const Stem stems[] = {
        {"imgTizesPerc", 466}, {"imgPerc0", 483}, {"imgMPercTizes", 505}, {"imgMPerc0", 522}};
    for (const Stem& s : stems) {
        const std::string stem = s.stem;
        // The element must be longer than the stem, so the bare stem "imgPerc0" yields no digit.
        if (element.size() > stem.size() && element.compare(0, stem.size(), stem) == 0) {
            const std::string rest = element.substr(stem.size());
            // A rest of "10" gives digit 1; for example, "imgPerc010" gives {1, 483}.
            if (rest == "10")
                return {1, s.x};
            if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
                return {rest[0] - '0', s.x};
        }
    }
    // Any other name keeps the default digit -1.
    return {};
}

// For "imgQuarter3", the length is stem plus one and the last character is within '1' to '4', so
// the result is "NEGYED3". Both "imgQuarter5" and "imgQuarter12" give an empty string.
std::string PeriodPictureOf(const std::string& element) {
    if (element == "imgQuarterOverTime")
        return "NEGYEDH";
    const std::string stem = "imgQuarter";
    if (element.size() == stem.size() + 1 && element.compare(0, stem.size(), stem) == 0 &&
        element.back() >= '1' && element.back() <= '4')
        return "NEGYED" + element.substr(stem.size());
    return {};
}

} // namespace th::console
