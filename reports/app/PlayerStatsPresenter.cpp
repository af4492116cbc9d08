/*
 * Holds the player statistics dialog's list of saved games: titles are resolved once at
 * construction, ticks are set by index, and the ticked games' folders are summed on demand.
 */
#include "reports/app/PlayerStatsPresenter.h"

namespace th::reports {

TPlayerStatsPresenter::TPlayerStatsPresenter(const std::filesystem::path& saveDir,
                                             TTitleFn titleOf) {
    for (SavedGame& g : ListSavedGames(saveDir)) {
        TGameLine line;
        line.Game = std::move(g);
        line.Title = line.Game.home + " - " + line.Game.away;
        // Without titleOf, or when it does not know the code, the title uses the names the game
        // was saved with. A found pair marks the line Known, and each empty name falls back to the
        // saved one.
        if (titleOf)
            if (auto names = titleOf(line.Game.code)) {
                line.Known = true;
                line.Title = (names->first.empty() ? line.Game.home : names->first) + " - " +
                             (names->second.empty() ? line.Game.away : names->second);
            }
        lines_.push_back(std::move(line));
    }
}

void TPlayerStatsPresenter::Tick(size_t index, bool ticked) {
    // An index past the end is ignored.
    if (index < lines_.size())
        lines_[index].Ticked = ticked;
}

std::optional<TSummedGames> TPlayerStatsPresenter::Sum() {
    std::vector<std::filesystem::path> folders;
    for (const TGameLine& l : lines_)
        if (l.Ticked)
            folders.push_back(l.Game.dir);
    if (folders.empty())
        return std::nullopt;
    // The buttons are off only for the duration of SumSavedGames.
    buttonsEnabled_ = false;
    TSummedGames sum = SumSavedGames(folders);
    buttonsEnabled_ = true;
    return sum;
}

} // namespace th::reports
