#pragma once

#include "reports/app/SavedGames.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace th::reports {

// One saved game of the player statistics dialog.
struct TGameLine {
    SavedGame Game;
    // "home - away": the schedule's clubs, else those the game was saved with; " - " when
    // neither names them.
    std::string Title;
    bool Known = false; // the code was found in the schedule
    bool Ticked = false;
};

// The player statistics dialog's state: the saved games, which are ticked, and the sum.
class TPlayerStatsPresenter {
public:
    // Home and away club names of a game code; nullopt when the schedule does not hold it.
    using TTitleFn =
        std::function<std::optional<std::pair<std::string, std::string>>(const std::string& code)>;

    TPlayerStatsPresenter(const std::filesystem::path& saveDir, TTitleFn titleOf = {});

    const std::vector<TGameLine>& Lines() const { return lines_; }
    void Tick(size_t index, bool ticked);
    bool ButtonsEnabled() const { return buttonsEnabled_; }

    // Sums the ticked games; nullopt when nothing is ticked. The buttons are off while it runs.
    std::optional<TSummedGames> Sum();

private:
    std::vector<TGameLine> lines_;
    bool buttonsEnabled_ = true;
};

} // namespace th::reports
