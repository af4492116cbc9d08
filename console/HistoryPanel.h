#pragma once

#include "console/ConsoleHost.h"
#include "console/ConsoleView.h"
#include "console/PointerInput.h"
#include "model/HistoryTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace th {
class TGame;
class TTeam;
} // namespace th

namespace th::console {

// The event filter choices of the history, in dialog order: translator key and event kind.
const std::vector<std::pair<std::string, int32_t>>& EventFilterChoices();

// One team's history panel: the nine shown lines, their selection and markers, the player and
// event filters and the commands that move through or delete from the history.
class HistoryPanel {
public:
    HistoryPanel(TGame& game, int side, ConsoleHost& host, SideView& view);
    HistoryPanel(const HistoryPanel&) = delete;
    HistoryPanel& operator=(const HistoryPanel&) = delete;

    TEventHistory& History() { return *history_; }
    // Works on a history kept elsewhere (a console that took over from another).
    void Use(TEventHistory& history) { history_ = &history; }

    void Redraw();
    // A click on a shown line (1..9); true when the change dialog corrected an event.
    bool LineClick(int line, MouseButton button);
    void MarkerClick(int line);
    void PlayerFilter();
    void EventFilter();
    void SelectEventId();
    void AddEntry(const std::string& caption, const TGameEvent& event);
    void Command(int32_t command);
    void DeleteLastEvent();

private:
    TTeam& Team();
    void Refilter();
    std::string Tr(const std::string& key) const;

    TGame& game_;
    int side_;
    ConsoleHost& host_;
    SideView& view_;
    TEventHistory own_;
    TEventHistory* history_ = &own_;
};

} // namespace th::console
