/*
 * Sums players over saved-game folders in order: each folder's general record gives the game code
 * and both clubs, the code opens the rosters, and Counted rises only when both roster lists were
 * read.
 */
#include "reports/app/SavedGames.h"

namespace th::reports {

namespace fs = std::filesystem;

TSummedGames SumSavedGames(const std::vector<fs::path>& folders) {
    TSummedGames sum;
    for (const fs::path& folder : folders) {
        // A damaged general file costs the club names only.
        const SavedGame game = ReadSavedGame(folder);
        if (game.code.empty()) {
            sum.Skipped.push_back({folder, game.problem});
            continue;
        }
        try {
            // The rosters are read whole before any player is added, so a failing read adds
            // nothing from this folder.
            const SavedRosters rosters = ReadSavedRosters(folder, game.code);
            for (const TPlayer& p : rosters.home)
                sum.Players.Add(p, game.home);
            for (const TPlayer& p : rosters.away)
                sum.Players.Add(p, game.away);
            ++sum.Counted;
        } catch (const std::exception& e) {
            sum.Skipped.push_back({folder, e.what()});
        }
    }
    return sum;
}

} // namespace th::reports
