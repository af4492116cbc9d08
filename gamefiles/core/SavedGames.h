#pragma once

// The games of the save folder as the windows see them: which sub-folders hold a game, what a
// folder's rosters hold, whether a game has ended and which one was left unfinished. Used by the
// new-game wizard's recovery offer, Load game and the player statistics.

#include "model/Game.h"

#include <filesystem>
#include <string>
#include <vector>

namespace th {

// A sub-folder of the save folder that holds a general file and a home roster file
// (general_CODE.dat, hazai_CODE.dat).
struct SavedGame {
    std::filesystem::path dir;
    std::string code;       // empty when the roster files name no single game
    std::string home, away; // the clubs of the general record
    std::string problem;    // why the folder does not read as a game, naming the file
};

// The folder as a saved game: its code and club names, or the problem. A folder without a
// general file gets no club names and no problem (its rosters can still be read). Never throws.
SavedGame ReadSavedGame(const std::filesystem::path& dir);

// Every sub-folder of `saveDir` that holds a general file and a home roster file, sorted by
// folder name.
std::vector<SavedGame> ListSavedGames(const std::filesystem::path& saveDir);

// The players of a saved game's two roster files, the team-player records left out. Both files
// are read before anything is returned; throws FileError naming a missing or damaged file.
struct SavedRosters {
    std::vector<TPlayer> home;
    std::vector<TPlayer> away;
};
SavedRosters ReadSavedRosters(const std::filesystem::path& dir, const std::string& code);

// The live message that ends a game (code 1102).
bool IsGameEndMessage(const TGameEvent& event);

// A game has ended when its log holds the game-end message and nothing was logged after the last
// one: a game recorded on after it was loaded again is unfinished again.
bool GameHasEnded(const TEventList& log);

// An unfinished game to offer at start: the newest folder of `saveDir` whose game has not ended
// and whose event log was written within `maxAgeHours`. Empty folder when there is none.
struct UnfinishedGame {
    std::filesystem::path dir;
    std::string code;
    bool online = false; // messages were still waiting or the game was sent live
};
UnfinishedGame FindUnfinishedGame(const std::filesystem::path& saveDir, int maxAgeHours = 12);

} // namespace th
