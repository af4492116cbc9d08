#pragma once

#include <cstdint>

namespace th {

class TGame;

// Game-flow figures of a whole game, from its made shots.
struct TGameStatistics {
    int32_t BiggestHomeLead = 0; // largest home minus away difference
    int32_t BiggestAwayLead = 0; // most negative home minus away difference (0 or below)
    int32_t Ties = 0;
    int32_t LongestHomeRun = 0; // points in a row without an away basket
    int32_t LongestAwayRun = 0;
    int32_t LeadChanges = 0; // the first basket counts; a tie counts as an away lead

    bool operator==(const TGameStatistics&) const = default;
};

// Walks the game's history list in order. Never changes the game.
TGameStatistics ComputeGameStatistics(const TGame& game);

} // namespace th
