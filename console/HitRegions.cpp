/*
 * Lays out the console's clickable geometry in client pixels: the row and history-line positions
 * of both teams, the fixed home hit table indexed by entry number, the away list of pictures and
 * labels, the turnover panels, the areas tested directly on each press, and the statistic-button
 * corners from which active AI frames are sized. The home table is filled in two steps,
 * BuildFixedHomeRegions first and AddHomeRowRegions once the created rows are known. Lists
 * returned by reference are function-local statics built on the first call and shared by every
 * caller. Any team number other than 1 takes the away geometry.
 */
#include "console/HitRegions.h"

namespace th::console {

namespace {

// Builds an action region whose entry goes into parameter and whose name stays empty; every caller
// here passes 0, and put() in BuildFixedHomeRegions overwrites it with the table index anyway.
HitRegion Action(Rect r, int code, int entry) {
    return {r, rkAction, code, entry, {}};
}
// A named region always has action 0, so it is told apart from an action region by its kind and
// acts through the element name it carries.
HitRegion Named(Rect r, RegionKind kind, std::string name, int entry) {
    return {r, kind, 0, entry, std::move(name)};
}

} // namespace

// Home court rows step 18 pixels from 306 (row 1) to 378 (row 5); bench rows add a 19-pixel gap,
// so row 6 starts at 415 and row 15 at 577. Away rows start at 23 and row 6 jumps to 131, an
// 18-pixel gap. The team row (0) sits apart at 600 home and 318 away.
int RowTop(int team, int row) {
    if (team == 1) {
        if (row == 0)
            return 600;
        return row <= 5 ? 288 + 18 * row : 307 + 18 * row;
    }
    if (row == 0)
        return 318;
    return row <= 5 ? 5 + 18 * row : 23 + 18 * row;
}

int NameLabelLeft(int team) {
    return team == 1 ? 36 : 739;
}

// Away court rows and the away team row are 82 pixels wide, 10 narrower than away bench rows and
// every home row (92).
Rect NameLabelBounds(int team, int row) {
    const int width = team == 1 ? 92 : (row <= 5 ? 82 : 92);
    return RectAt(NameLabelLeft(team), RowTop(team, row), width, kLabelHeight);
}

Rect HistoryLineBounds(int team, int line) {
    return team == 1 ? RectAt(35, 6 + 16 * (line - 1), 236, kLabelHeight)
                     : RectAt(735, 459 + 16 * (line - 1), 236, kLabelHeight);
}

// The 10 x 10 marker sits left of its line and 2 pixels below the line's top, on the same 16-pixel
// pitch.
Rect HistoryMarkerBounds(int team, int line) {
    return team == 1 ? RectAt(22, 8 + 16 * (line - 1), 10, 10)
                     : RectAt(723, 461 + 16 * (line - 1), 10, 10);
}

// Rectangles here are written as inclusive {left, right, top, bottom} edges, not position and
// size. Entries 0, 16, 38, 39, 41..80 and 90 stay default: kind rkEmpty and an empty rectangle
// that contains no point, until AddHomeRowRegions fills 16 and 50..64.
RegionTable BuildFixedHomeRegions() {
    RegionTable t{};
    // put makes each region's parameter equal to its own table index, whatever Action or Named
    // passed in.
    auto put = [&](int entry, HitRegion r) {
        r.parameter = entry;
        t[entry] = std::move(r);
    };
    // The two rows of seven buttons.
    const int cols[7][2] = {{19, 50},   {57, 88},   {95, 126}, {133, 164},
                            {171, 202}, {210, 241}, {247, 278}};
    // Top buttons span y 177..222 and bottom buttons y 228..273; each column is 32 pixels wide,
    // for example x 19..50.
    const int top[2] = {177, 222}, bottom[2] = {228, 273};
    const int topCodes[7] = {1001, 1002, 1003, 1004, 1005, 1014, 1020};
    const int bottomCodes[7] = {1006, 1007, 1008, 1019, 1009, acNextMinute, acSave};
    // Top buttons take the odd entries 1..13 and bottom buttons the even entries 2..14, so a
    // column's pair is adjacent (column 0: entries 1 and 2).
    const int topEntries[7] = {1, 3, 5, 7, 9, 11, 13};
    const int bottomEntries[7] = {2, 4, 6, 8, 10, 12, 14};
    for (int c = 0; c < 7; ++c) {
        put(topEntries[c], Action({cols[c][0], cols[c][1], top[0], top[1]}, topCodes[c], 0));
        put(bottomEntries[c],
            Action({cols[c][0], cols[c][1], bottom[0], bottom[1]}, bottomCodes[c], 0));
    }
    put(15, Action({558, 590, 501, 553}, acPrint, 0));
    put(17, Action({572, 611, 476, 485}, 1021, 0));
    put(18, Action({264, 279, 4, 17}, 1024, 0));
    put(19, Action({264, 279, 151, 164}, 1025, 0));
    put(20, Action({213, 262, 151, 164}, 1016, 0));
    put(21, Action({264, 279, 19, 32}, 1010, 0));
    put(22, Action({264, 279, 136, 149}, 1011, 0));
    put(23, Action({18, 94, 151, 164}, acPlayerFilter, 0));
    put(24, Action({96, 170, 151, 164}, acEventFilter, 0));
    put(25, Action({261, 286, 288, 301}, acNextVariableColumn, 0));
    put(26, Action({261, 286, 395, 408}, acNextVariableColumn, 0));
    put(27, Action({492, 502, 468, 482}, acTurnCourt, 0));
    put(28, Action({307, 317, 278, 292}, acTurnCourt, 0));
    put(29, Action({172, 211, 151, 164}, acSelectEventId, 0));
    put(30, Action({320, 343, 109, 132}, acExit, 0));
    put(31, Action({335, 378, 500, 522}, 1036, 0));
    // Six foul-type labels, two per row at y 631, 647 and 663: entries 32/33, 34/35 and 36/37
    // carry the name suffixes 1/2, 3/4 and 5/6.
    const int typeTops[3] = {631, 647, 663};
    for (int i = 0; i < 3; ++i) {
        put(32 + 2 * i, Named({32, 132, typeTops[i], typeTops[i] + 13}, rkNamedLabel,
                              "lblHomeTeamAdditionalType" + std::to_string(2 * i + 1), 0));
        put(33 + 2 * i, Named({151, 251, typeTops[i], typeTops[i] + 13}, rkNamedLabel,
                              "lblHomeTeamAdditionalType" + std::to_string(2 * i + 2), 0));
    }
    put(40, Action({319, 349, 432, 464}, 1050, 0));
    // The nine home history markers (entries 81..89) and lines (91..99), 16 pixels apart, are
    // given here as literal edges.
    for (int k = 1; k <= 9; ++k) {
        put(80 + k, Named({22, 30, 6 + 16 * (k - 1), 16 + 16 * (k - 1)}, rkNamedPicture,
                          "imgHistoryViewCsapat1Image_" + std::to_string(k), 0));
        put(90 + k, Named({35, 236, 6 + 16 * (k - 1), 19 + 16 * (k - 1)}, rkNamedLabel,
                          "lblHistoryViewCsapat1Label_" + std::to_string(k), 0));
    }
    return t;
}

// Rows outside 1..15 are skipped, so no row can write past entry 64. Row n lands at entry 49 + n
// (row 6 at entry 55) with parameter equal to that entry; court rows span x 16..302, bench rows x
// 15..244, each from RowTop to RowTop + 13.
void AddHomeRowRegions(RegionTable& table, const std::vector<int>& createdRows) {
    for (int row : createdRows) {
        if (row < 1 || row > 15)
            continue;
        const int left = NameLabelLeft(1);
        const int top = RowTop(1, row);
        Rect r = row <= 5 ? Rect{16, left + 266, top, top + kLabelHeight}
                          : Rect{15, left + 208, top, top + kLabelHeight};
        const int entry = kFirstPlayerRegion - 1 + row;
        table[entry] = {r, rkNamedLabel, 0, entry, "lblCsapat1JatekosNev_" + std::to_string(row)};
    }
    // The team row is written on every call, at entry 16, x 135..340 from y 600.
    const int teamTop = RowTop(1, 0);
    table[kTeamRowRegion] = {{135, 131 + 209, teamTop, teamTop + kLabelHeight},
                             rkNamedLabel,
                             0,
                             kTeamRowRegion,
                             "lblCsapat1CsapatP"};
}

namespace {
// Five buttons sit 31 pixels below the panel top and four more 87 below, 46 pixels apart from
// panelLeft + 8, each 32 x 48. For the home panel the seventh button (i = 6, sub-code 7) covers x
// 104..135, y 365..412.
std::vector<TurnoverButton> PanelButtons(int panelLeft, int panelTop) {
    const int subCodes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 24};
    std::vector<TurnoverButton> v;
    for (int i = 0; i < 9; ++i) {
        const int x = panelLeft + 8 + 46 * (i < 5 ? i : i - 5);
        const int y = panelTop + (i < 5 ? 31 : 87);
        v.push_back({{x, x + 31, y, y + 47}, subCodes[i]});
    }
    return v;
}
} // namespace

const std::vector<TurnoverButton>& HomeTurnoverButtons() {
    // Built once on the first call; later calls return the same vector.
    static const std::vector<TurnoverButton> v = PanelButtons(50, 278);
    return v;
}

const std::vector<TurnoverButton>& AwayTurnoverButtons() {
    static const std::vector<TurnoverButton> v = PanelButtons(715, 240);
    return v;
}

// Index i names the picture of sub-code subCodes[i] in PanelButtons, so "24SEC" is index 8.
const std::vector<std::string>& TurnoverPictureNames() {
    static const std::vector<std::string> v = {"TRAVEL", "OUTOFB", "BACKC", "BALLH", "BADP",
                                               "3SEC",   "5SEC",   "8SEC",  "24SEC"};
    return v;
}

// Fields not set keep the default Rect {0, -1, 0, -1}, which Contains rejects for every point, so
// the home history, filter and court-turn areas never match here.
const SideAreas& HomeAreas() {
    static const SideAreas a = [] {
        SideAreas s;
        s.freeThrow = {375, 418, 476, 485};
        s.fastBreak = {422, 446, 474, 487};
        s.secondChance = {447, 479, 474, 487};
        s.defensePrevious = {309, 331, 500, 522};
        s.defenseNext = {381, 402, 500, 522};
        s.deleteLast = {214, 256, 150, 163};
        return s;
    }();
    return a;
}

// The away side tests its history scroll, delete, filter and court-turn areas directly; fastBreak
// and secondChance stay empty and match nothing.
const SideAreas& AwayAreas() {
    static const SideAreas a = [] {
        SideAreas s;
        s.historyPageUp = {966, 980, 454, 467};
        s.historyUp = {966, 980, 469, 482};
        s.historyDown = {966, 980, 586, 599};
        s.historyPageDown = {966, 980, 601, 614};
        s.deleteSelected = {914, 964, 601, 614};
        s.deleteLast = {914, 964, 564, 577};
        s.playerFilter = {720, 796, 601, 614};
        s.eventFilter = {798, 872, 601, 614};
        s.selectEventId = {874, 912, 601, 614};
        s.turnCourt1 = {492, 502, 88, 102};
        s.turnCourt2 = {685, 695, 278, 292};
        s.freeThrow = {578, 621, 82, 91};
        s.defensePrevious = {600, 622, 500, 522};
        s.defenseEvent = {625, 668, 500, 522};
        s.defenseNext = {671, 693, 500, 522};
        return s;
    }();
    return a;
}

// Each list holds 14 entries, top then bottom button for each column; the lambda and the x arrays
// are static, so both lists are built once. Team 1 gets the home list, any other value the away
// list.
const std::vector<ButtonPlace>& TeamButtons(int team) {
    static const auto build = [](int topY, int bottomY, const int* xs) {
        std::vector<ButtonPlace> v;
        const int topCodes[7] = {1001, 1002, 1003, 1004, 1005, 1014, 1020};
        const int bottomCodes[7] = {1006, 1007, 1008, 1019, 1009, acNextMinute, acSave};
        for (int c = 0; c < 7; ++c) {
            v.push_back({topCodes[c], xs[c], topY});
            v.push_back({bottomCodes[c], xs[c], bottomY});
        }
        return v;
    };
    static const int homeXs[7] = {19, 57, 95, 133, 171, 210, 247};
    static const int awayXs[7] = {720, 758, 796, 834, 872, 910, 948};
    static const std::vector<ButtonPlace> home = build(176, 227, homeXs);
    static const std::vector<ButtonPlace> away = build(345, 396, awayXs);
    return team == 1 ? home : away;
}

namespace {
struct FrameStem {
    const char* stem;
    int action;
};
// Each stem, followed by a team digit, names an active AI frame and maps to the statistic action
// of the button it surrounds.
const FrameStem kFrameStems[] = {
    {"shActiveAIVedoCsapat", 1001},    {"shActiveAITamadoCsapat", 1006},
    {"shActiveAIEladottCsapat", 1007}, {"shActiveAISzerzettCsapat", 1002},
    {"shActiveAIFoulCsapat", 1008},    {"shActiveAIKiharcoltCsapat", 1003},
    {"shActiveAIHibaCsapat", 1005},    {"shActiveAIBlokkCsapat", 1009},
};
// Matches only the stem plus exactly one trailing character, which must be '1' or '2', and returns
// that team, else 0. "shActiveAIFoulCsapat2" gives 2, while "shActiveAIFoulCsapat" and
// "shActiveAIFoulCsapat12" fail the length check and give 0.
int FrameTeam(const std::string& name, const char* stem) {
    const std::string s = stem;
    if (name.size() != s.size() + 1 || name.compare(0, s.size(), s) != 0)
        return 0;
    const char t = name.back();
    return t == '1' || t == '2' ? t - '0' : 0;
}
} // namespace

// Returns the action of the first stem the name matches; the exact-length check keeps one stem
// from matching a longer stem's name.
int ActiveAIFrameAction(const std::string& frameName) {
    for (const FrameStem& f : kFrameStems)
        if (FrameTeam(frameName, f.stem))
            return f.action;
    return 0;
}

// The frame starts 2 pixels up and left of the button's corner and is 36 x 51, a 2-pixel border
// round a 32 x 47 button. For "shActiveAIVedoCsapat2": action 1001, away corner (720, 345), frame
// x 718..753, y 343..393.
Rect ActiveAIFrameBounds(const std::string& frameName) {
    for (const FrameStem& f : kFrameStems)
        if (const int team = FrameTeam(frameName, f.stem))
            for (const ButtonPlace& b : TeamButtons(team))
                if (b.action == f.action)
                    return RectAt(b.x - 2, b.y - 2, 36, 51);
    return {};
}

// Every away region carries parameter 0. Buttons are 32 x 47 at the TeamButtons(2) corners; the
// team-foul pictures step 24 pixels rightward from 310 for home and leftward from 678 for away.
std::vector<HitRegion> BuildAwayButtons(const std::vector<int>& createdRows) {
    std::vector<HitRegion> v;
    for (const ButtonPlace& b : TeamButtons(2))
        v.push_back(Action(RectAt(b.x, b.y, 32, 47), b.action, 0));
    v.push_back(Action(RectAt(378, 82, 43, 9), 1021, 0));
    v.push_back(Action(RectAt(646, 432, 32, 32), 1050, 0));
    v.push_back(Action(RectAt(657, 109, 23, 23), acExit, 0));
    v.push_back(Action(RectAt(558, 501, 32, 47), acPrint, 0));
    v.push_back(Action(RectAt(413, 502, 32, 47), acPrintAll, 0));
    v.push_back(Action(RectAt(963, 6, 25, 13), acNextVariableColumn, 0));
    v.push_back(Action(RectAt(963, 113, 25, 13), acNextVariableColumn, 0));
    const int homeFoulX[5] = {310, 334, 358, 382, 406};
    const int awayFoulX[5] = {678, 654, 630, 606, 582};
    for (int n = 1; n <= 5; ++n) {
        v.push_back(Named(RectAt(homeFoulX[n - 1], 566, 18, 18), rkNamedPicture,
                          "imgHomeTeamFoul" + std::to_string(n), 0));
        v.push_back(Named(RectAt(awayFoulX[n - 1], 566, 18, 18), rkNamedPicture,
                          "imgAwayTeamFoul" + std::to_string(n), 0));
    }
    v.push_back(Named(RectAt(272, 56, 241, kLabelHeight), rkNamedLabel, "lblPackets", 0));
    v.push_back(Named(RectAt(549, 80, 25, 14), rkNamedLabel, "lblAwayFastBreak", 0));
    v.push_back(Named(RectAt(513, 80, 33, 14), rkNamedLabel, "lblAwaySecondChance", 0));
    const int typeTops[3] = {634, 650, 666};
    for (int i = 0; i < 3; ++i) {
        v.push_back(Named(RectAt(774, typeTops[i], 100, kLabelHeight), rkNamedLabel,
                          "lblAwayTeamAdditionalType" + std::to_string(2 * i + 1), 0));
        v.push_back(Named(RectAt(894, typeTops[i], 100, kLabelHeight), rkNamedLabel,
                          "lblAwayTeamAdditionalType" + std::to_string(2 * i + 2), 0));
    }
    for (int row : createdRows)
        v.push_back(Named(NameLabelBounds(2, row), rkNamedLabel,
                          "lblCsapat2JatekosNev_" + std::to_string(row), 0));
    // The team-row label spans x 834..953 and 13 pixels tall, from RowTop to RowTop + 12
    // inclusive.
    v.push_back(Named({834, 953, RowTop(2, 0), RowTop(2, 0) + kLabelHeight - 1}, rkNamedLabel,
                      "lblCsapat2CsapatP", 0));
    for (int k = 1; k <= 9; ++k) {
        v.push_back(Named(HistoryMarkerBounds(2, k), rkNamedPicture,
                          "imgHistoryViewCsapat2Image_" + std::to_string(k), 0));
        v.push_back(Named(HistoryLineBounds(2, k), rkNamedLabel,
                          "lblHistoryViewCsapat2Label_" + std::to_string(k), 0));
    }
    return v;
}

} // namespace th::console
