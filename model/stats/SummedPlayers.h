#pragma once

#include "model/Player.h"

#include <string>
#include <vector>

namespace th {

class TGame;

// Players' figures added up over several games. A player is known by name, league, team and
// player id; the first record seen for a player is copied and every further one adds its
// points, points missed, the counters from made close shots to blocks received, the stored
// valuation and the played time. Jersey, starter flag, dunks and technical fouls stay those
// of the first record. The list is kept in key order.
class TSummedPlayers {
public:
    void Add(const TPlayer& record);
    // Every player of both teams (court, then bench); the team-player records are not players.
    void AddGame(const TGame& game);

    const std::vector<TPlayer>& Players() const { return players_; }

    static std::string KeyOf(const TPlayer& record);

private:
    std::vector<std::string> keys_;
    std::vector<TPlayer> players_;
};

} // namespace th
