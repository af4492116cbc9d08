#pragma once

#include "console/CourtGeometry.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace th::console {

// What the console shows, kept as data: the window draws it, the tests read it.

// The team a side number means: 1 and 3 the home team, anything else the away team.
inline int SideIndex(int side) {
    return side == 1 || side == 3 ? 1 : 2;
}

// The labels of one table row (row 0 is the team row, which has no jersey, name or variable).
struct RowLabels {
    bool exists = false;
    std::string jersey, name, points, fieldGoal, rebounds, assists, fouls, ibm, variable;
};

struct HistoryLine {
    std::string text; // caption, "(K)" appended when marked
    bool bold = false;
    bool marked = false; // green marker; red otherwise
    int32_t eventId = -1;
};

struct ShotMarker {
    bool visible = false;
    ScreenPoint topLeft;
    int32_t eventId = -1; // the shot it marks; -1 when no shot was recorded
};

struct AdditionalTypeLabel {
    bool visible = false;
    std::string text;
    int32_t typeId = 0;
};

struct PassiveAIValue {
    std::string text;
    bool visible = false;
};

// The elements of one team's part of the screen.
struct SideView {
    std::array<RowLabels, 16> rows; // 0 team row, 1..15 player rows
    // Keyboard mode: the key that selects each row's player (as printed on it), empty for none.
    std::array<std::string, 16> rowKeys;
    int highlightedRow = -1; // -1 none, 0 team row, 1..5 a court row
    std::string variableCaption;
    std::string teamName;
    std::string score;
    std::string defenseMode = "N/A";
    int teamFoulPictures = 0; // pictures 1..n visible
    std::array<HistoryLine, 9> history;
    std::array<AdditionalTypeLabel, 6> additionalTypes;
    bool fastBreakRed = false;
    bool secondChanceRed = false;
    bool ballPossessionColoured = false;
    ShotMarker made, missed;
    std::string shotValue; // "Layup", "2 pointer"... under the pointer
    std::array<PassiveAIValue, 3> passiveAI;
    bool turnoverPanelOpen = false;
    bool parameterFrameVisible = false;
    bool savePictureEnabled = true;
};

struct PacketLabel {
    std::string text;
    bool red = false;
};

// A problem from outside the operators' inputs (a save, a side file, the network), shown on the
// console itself so that it never takes the keyboard or the pointers. A lasting one stays until
// the problem is over; another until the operator clicks it away or the next one replaces it.
struct ConsoleNotice {
    std::string text;
    bool lasting = false;
};

struct ConsoleView {
    SideView home, away;
    SideView& Side(int side) { return SideIndex(side) == 1 ? home : away; }
    const SideView& Side(int side) const { return SideIndex(side) == 1 ? home : away; }

    bool intermission = false;             // "Intermission"
    bool notOnCourt = false;               // "Not on court"
    bool substitution = false;             // "Substitution"
    bool keyWithoutPlayer = false;         // "No player on this key", for a moment
    std::set<std::string> activeAIFrames;  // e.g. "shActiveAIVedoCsapat2"
    std::set<std::string> clockPictures;   // clock digits and period picture shown
    bool periodEndButtons = false;         // period-end buttons over the clock-step buttons
    std::array<bool, 3> passiveCaptions{}; // "Steal/T.O.", "Foul/F. Foul", "Block/Block Ag."
    PacketLabel packets;
    ConsoleNotice notice;
    CourtOrientation orientation = coVertical;
    bool secondPointer = false;
    ScreenPoint pointer;
};

} // namespace th::console
