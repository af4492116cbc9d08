#pragma once

#include "model/Player.h"
#include "model/Team.h"

#include <array>
#include <cstdint>

namespace th {

class TGame;

// The period selection report: teams, team-player entries and players of both teams with the
// figures of the selected periods only, filled the way the live teams are filled for the whole
// game. Built from the event log; the game is never changed.
class TGameReport {
public:
    explicit TGameReport(const TGame& game);

    // Periods 1 to 4 are the quarters, 5 the first window after regulation.
    void SelectPeriod(int32_t period, bool selected = true);
    bool IsSelected(int32_t period) const;

    // Accumulates every selected period, in the order 1 to 5, then adds the roster players not
    // met so far with zero counters. Call once.
    void Build();

    // Team records: identity copied from the game, totals from the selected periods.
    TTeamRecord HomeTeam;
    TTeamRecord AwayTeam;
    // Team-credited events; names copied from the teams' team-player records.
    TPlayer HomeTeamPlayer;
    TPlayer AwayTeamPlayer;
    // Report players keyed by jersey text.
    TPlayerList HomePlayers;
    TPlayerList AwayPlayers;

    TTeamRecord& TeamRecord(int32_t side) { return side == 2 ? AwayTeam : HomeTeam; }
    TPlayer& TeamPlayer(int32_t side) { return side == 2 ? AwayTeamPlayer : HomeTeamPlayer; }
    TPlayerList& Players(int32_t side) { return side == 2 ? AwayPlayers : HomePlayers; }

private:
    void AccumulatePeriod(int32_t period);
    TPlayer& Entry(int32_t side, const TPlayer& rosterPlayer);
    TPlayer& EntryForEvent(int32_t side, const TGameEvent& event);

    const TGame& Game;
    std::array<bool, 5> Periods{};
};

} // namespace th
