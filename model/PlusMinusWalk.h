#pragma once

// The one walk behind plus/minus: from the starting fives through every substitution in event-id
// order, each made shot's points go to the five players on court of both teams.

#include <cstdint>
#include <functional>
#include <string>

namespace th {

class TGame;

// What a substitution whose incoming player is unknown does to the five.
enum class UnknownIncoming {
    TakesTheSlot,     // the outgoing player leaves; the unknown id is credited to nobody
    KeepsTheOutgoing, // the substitution is ignored; the outgoing player stays on
};

// `isPlayer` tells a known player's WebID; `credit` receives each known player on court at a made
// shot, whether his team scored, and the shot's points.
void WalkPlusMinus(
    const TGame& game, UnknownIncoming unknown,
    const std::function<bool(const std::string& webId)>& isPlayer,
    const std::function<void(const std::string& webId, bool scored, int32_t points)>& credit);

} // namespace th
