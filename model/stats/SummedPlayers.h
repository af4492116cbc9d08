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
// of the first record, and so does the team's name. The list is kept in key order.
class TSummedPlayers {
public:
    void Add(const TPlayer& record, const std::string& team = {});
    // Every player of both teams (court, then bench) with the club's name; the team-player
    // records are not players.
    void AddGame(const TGame& game);

    const std::vector<TPlayer>& Players() const { return players_; }
    // The team of each player, beside Players().
    const std::vector<std::string>& Teams() const { return teams_; }

    static std::string KeyOf(const TPlayer& record);

private:
    std::vector<std::string> keys_;
    std::vector<TPlayer> players_;
    std::vector<std::string> teams_;
};

} // namespace th
