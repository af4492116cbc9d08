#pragma once

#include <array>
#include <string>
#include <vector>

namespace th::console {

// Kinds of a hit region.
enum RegionKind : int {
    rkEmpty = 1100,
    rkAction = 1101,       // runs its action code
    rkNamedLabel = 1102,   // left and right button act on the named element
    rkNamedPicture = 1103, // only the left button acts on the named element
};

// Console action codes of the regions that are not event kinds.
enum : int {
    acNextMinute = 0, // region 12: next minute or period end
    acSave = 1026,
    acPrint = 1027,
    acPlayerFilter = 1029,
    acEventFilter = 1030,
    acNextVariableColumn = 1031,
    acTurnCourt = 1032,
    acSelectEventId = 1033,
    acPrintAll = 1028, // the print-all picture (system mouse only)
    acExit = 1035,
};

// Inclusive bounds in client pixels.
struct Rect {
    int left = 0, right = -1, top = 0, bottom = -1;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool Empty() const { return right < left || bottom < top; }
};

// A rectangle given by position and size, as the element tables give them.
constexpr Rect RectAt(int x, int y, int w, int h) {
    return {x, x + w - 1, y, y + h - 1};
}

struct HitRegion {
    Rect bounds;
    RegionKind kind = rkEmpty;
    int action = 0;
    int parameter = 0;
    std::string name;
};

inline constexpr int kHomeRegionCount = 100;
using RegionTable = std::array<HitRegion, kHomeRegionCount>;

// Entry numbers of the home table that are not fixed by a single row.
inline constexpr int kTeamRowRegion = 16;
inline constexpr int kFirstPlayerRegion = 50;  // row n is entry 49 + n
inline constexpr int kFirstMarkerRegion = 81;  // history line k marker is entry 80 + k
inline constexpr int kFirstHistoryRegion = 91; // history line k is entry 90 + k

// Height of a created table or history label.
inline constexpr int kLabelHeight = 13;

// Top of a table row of a team (1 home, 2 away); row 1..15, 0 for the team row.
int RowTop(int team, int row);
// Left of a name label (home 36, away 739).
int NameLabelLeft(int team);

// The fixed part of the home hit table (everything but the player rows and the team row).
RegionTable BuildFixedHomeRegions();
// Adds the name-label regions of the created home rows and the team row.
void AddHomeRowRegions(RegionTable& table, const std::vector<int>& createdRows);

// Home turnover panel: nine type buttons (sub-code attached) and the whole panel.
struct TurnoverButton {
    Rect bounds;
    int subCode = 0;
};
const std::vector<TurnoverButton>& HomeTurnoverButtons();
inline constexpr Rect kHomeTurnoverPanel{50, 282, 278, 420};
const std::vector<TurnoverButton>& AwayTurnoverButtons();
inline constexpr Rect kAwayTurnoverPanel = RectAt(715, 240, 233, 145);
// Resource names of the nine turnover pictures, in sub-code order 1..8, 24.
const std::vector<std::string>& TurnoverPictureNames();

// Areas tested directly on every press of a side's pointer.
struct SideAreas {
    Rect freeThrow;
    Rect fastBreak;    // home only (the away label is a clickable label)
    Rect secondChance; // home only
    Rect defensePrevious;
    Rect defenseEvent; // away only (home: region 31)
    Rect defenseNext;
    Rect deleteLast; // right button
    // Away only (home: regions 18 to 29)
    Rect historyPageUp, historyUp, historyDown, historyPageDown;
    Rect deleteSelected, playerFilter, eventFilter, selectEventId;
    Rect turnCourt1, turnCourt2;
};
const SideAreas& HomeAreas();
const SideAreas& AwayAreas();

// The clickable pictures and labels of the away side (system mouse). Entries of kind rkAction
// run their action code, named entries act on the named element. Named elements that are only
// clickable while shown (team-foul pictures, foul types) are checked by the console.
std::vector<HitRegion> BuildAwayButtons(const std::vector<int>& createdRows);

// Bounds of the named table and history elements.
Rect NameLabelBounds(int team, int row);
Rect HistoryLineBounds(int team, int line);
Rect HistoryMarkerBounds(int team, int line);

// Top-left corners of the statistic and time buttons of a team, by action code (1001..1009,
// 1019, 1020, 1014 "+15 sec", acNextMinute, acSave).
struct ButtonPlace {
    int action = 0;
    int x = 0, y = 0;
};
const std::vector<ButtonPlace>& TeamButtons(int team);

// The action code of the button an active AI frame surrounds ("shActiveAIVedoCsapat2": the away
// defensive rebound, 1001); 0 for another name.
int ActiveAIFrameAction(const std::string& frameName);
// The frame's bounds: 36 x 51 around the button; empty for another name.
Rect ActiveAIFrameBounds(const std::string& frameName);

} // namespace th::console
