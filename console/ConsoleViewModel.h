#pragma once

#include "console/ConsoleKeys.h"
#include "console/ConsoleSettings.h"
#include "console/ConsoleView.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace th {
class TGame;
class TTeam;
} // namespace th

namespace th::console {

// Fills the console's view from the game: the rosters with their running figures, score,
// defense mode, team fouls, the passive AI differences, the prompts and the clock pictures.
// It reads the game and never changes it.
class ConsoleViewModel {
public:
    ConsoleViewModel(const TGame& game, const ConsoleSettings& settings);

    ConsoleView& View() { return view_; }
    const ConsoleView& View() const { return view_; }

    void RefreshTeam(int side);
    void RefreshDefense(int side);
    void RefreshTeamFouls(int side);
    void RefreshScore();
    void RefreshPassiveAI();
    // Replaces the active AI frames with those of a situation; false when it has none.
    bool ShowActiveAIFrames(int32_t situation, int32_t side);
    // The foul types (name, id) of the reference lists under a side's table.
    void ShowAdditionalTypes(int side, const std::vector<std::pair<std::string, int32_t>>& types);
    void HideAdditionalTypes(int side);
    void MarkChanged(int side, bool fastBreak, bool on);
    void ShowClock(int32_t minutes, int32_t seconds);
    void ShowPeriod(int32_t period);
    void ShowBallPossession(int32_t side);
    // The packet label: the counts of logged and waiting messages.
    std::string PacketCountsText() const;
    void SetPacketLabel(const std::string& text, bool red);
    // A lasting notice is not replaced by a passing one.
    void ShowNotice(const std::string& text, bool lasting);
    void ClearLastingNotice();
    // The operator's click on a notice: a passing one goes, a lasting one stays.
    void DismissNotice();
    // The shot value text of a point ("Layup", "2 pointer", "3 pointer", "dunk" or empty).
    std::string ShotValueText(const CourtGeometry& court, int x, int y) const;
    // The text of a row's jersey label; empty for an empty row.
    std::string JerseyLabel(int side, int row) const;
    // Row of the player wearing a slot's jersey in a team's table; 0 when none.
    int RowOfSlot(int side, int slot, const KeySlots& slots) const;

    // Names of the active AI frames of a situation (side: the team that entered the event).
    static std::vector<std::string> ActiveAIFrameNames(int32_t situation, int32_t side);

private:
    const TTeam& TeamOf(int side) const;
    std::string Tr(const std::string& key) const;

    const TGame& game_;
    const ConsoleSettings& settings_;
    ConsoleView view_;
};

} // namespace th::console
