#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace th {

class TGame;

// Plus/minus of every player who was on court, by WebID: points of the player's team minus
// points of the opponent while the player was on court, followed from the starting fives through
// every substitution. The same figure the game stores as "INDEX", recomputed without changing
// the game.
std::unordered_map<std::string, int32_t> PlusMinusByWebID(const TGame& game);

} // namespace th
