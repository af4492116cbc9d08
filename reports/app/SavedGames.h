#pragma once

#include "model/stats/SummedPlayers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace th::reports {

// A saved game folder that holds a home team file.
struct TSavedGame {
    std::filesystem::path Folder;
    std::string Code; // between "hazai_" and the first "." of the first home team file
};

// The sub-folders of the save folder that hold a game, in the order the file system gives them.
std::vector<TSavedGame> ListSavedGames(const std::filesystem::path& saveDir);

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

// Adds up the players of the home and away team files of every folder. A folder whose files
// are missing, unreadable or not whole records is skipped as a whole and listed.
TSummedGames SumSavedGames(const std::vector<std::filesystem::path>& folders);

} // namespace th::reports
