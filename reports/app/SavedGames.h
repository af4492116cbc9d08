#pragma once

#include "gamefiles/core/SavedGames.h"
#include "model/stats/SummedPlayers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace th::reports {

// A folder that could not be counted, with the reason.
struct TSkippedGame {
    std::filesystem::path Folder;
    std::string Reason;
};

struct TSummedGames {
    TSummedPlayers Players;
    int Counted = 0;
    std::vector<TSkippedGame> Skipped;
};

// Adds up the players of the home and away roster files of every folder, each with the club of
// the game's general record. A folder whose rosters are missing, unreadable or not whole records
// is skipped as a whole and listed.
TSummedGames SumSavedGames(const std::vector<std::filesystem::path>& folders);

} // namespace th::reports
