#pragma once

#include "model/Player.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

class TGame;

// One player of a line-up: name and WebID.
struct TQuintetPlayer {
    std::string Name;
    std::string WebID;

    bool operator==(const TQuintetPlayer&) const = default;
};

// The statistics of one five-player line-up: counters in a player record (played time included)
// and the five players sorted by WebID.
struct ToCsereSorok {
    TPlayer Stats;
    std::vector<TQuintetPlayer> Players;

    // The identifying text: the sorted WebIDs joined without separators.
    std::string IdText() const;
};

// The sorted WebIDs of the players joined without separators.
std::string LineupIdText(std::vector<TQuintetPlayer> players);

// Every line-up of both teams in the order they first took the court.
struct TLineupStatistics {
    std::vector<ToCsereSorok> Home;
    std::vector<ToCsereSorok> Away;
};

// The text of the error box a failed line-up step shows.
inline constexpr std::string_view kLineupErrorText = "Error on: SorokEredmenyeProcessEsemeny";

// Told about an event the line-up walk could not apply: the box text above and the details.
using TStatsErrorFn = std::function<void(const std::string& box, const std::string& detail)>;

// Walks the event log from the starting fives: clock ticks add played time to both current
// line-ups, a run of substitutions of one side makes that side's next line-up, every other
// statistic event counts for its side's line-up. An event that cannot be applied is reported to
// `onError` and skipped. Never changes the game.
TLineupStatistics LineupStatistics(const TGame& game, const TStatsErrorFn& onError = {});

} // namespace th
