#pragma once

#include "model/GameEvent.h"
#include "model/Player.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace th {

class TGame;

// The rosters of both teams, looked up the way the line-up walks need them.
class TRosterIndex {
public:
    explicit TRosterIndex(const TGame& game);

    // Among both teams' court and bench lists, home first; nullptr when absent.
    const TPlayer* ByWebID(const std::string& webId) const;
    // In the roster of side 1 or 2; nullptr when absent.
    const TPlayer* ById(int32_t side, int32_t jatekosId) const;
    // The players with the starter flag, court list then bench list, at most five.
    std::vector<const TPlayer*> Starters(int32_t side) const;

private:
    const TGame& Game;
    std::unordered_map<std::string, const TPlayer*> WebIds;
};

// A clock tick that moved the clock. Refused ticks (at the time limit, or an overtime the
// operator declined) are logged too, without a message, and credit no played time.
inline bool IsCreditedTick(const TGameEvent& event) {
    return event.Kind == evClockTick && !event.Message.empty();
}

// Applies a substitution event to a five: the player whose WebID is the message's "jatekoski"
// leaves, the one named by "jatekosbe" comes in. Returns an empty text on success, otherwise
// what went wrong (the five is then unchanged).
std::string ApplySubstitution(std::vector<const TPlayer*>& five, const TGameEvent& event,
                              const TRosterIndex& roster);

} // namespace th
