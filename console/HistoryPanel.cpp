/*
 * Drives one team's event history panel: turns the shown rows of a TEventHistory into the nine
 * HistoryLine entries of a SideView and handles the operator's clicks, filters and commands. Each
 * action changes the history behind history_ or the team's filter and then calls Redraw, so the
 * view and the table's LineIds stay in step. Player, event-kind and event-id choices, and event
 * changes, go through ConsoleHost dialogs, whose empty result means no choice. The team keeps the
 * filter settings, and every change copies them into the history.
 */
#include "console/HistoryPanel.h"

#include "model/Game.h"

#include <algorithm>

namespace th::console {

namespace {

// Whole text as an integer (surrounding blanks allowed); 0 when it is not one.
int32_t IntOrZero(const std::string& text) {
    // Only spaces are trimmed; " 42 " gives 42, while "4a", "-" or "" give 0.
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos)
        return 0;
    const std::string t = text.substr(b, e - b + 1);
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // More than 11 characters is refused before stoll, so stoll never goes out of range; the int32
    // check then rejects values like 9999999999.
    if (i >= t.size() || !std::all_of(t.begin() + i, t.end(), ::isdigit) || t.size() > 11)
        return 0;
    const long long v = std::stoll(t);
    return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

} // namespace

const std::vector<std::pair<std::string, int32_t>>& EventFilterChoices() {
    // Pairs of translation key and event kind; the order is the index the event dialog returns, so
    // choosing index 3 filters kind 1002.
    static const std::vector<std::pair<std::string, int32_t>> v = {
        {"technikai hiba", 1019},     {"védőlepattanó", 1001},
        {"támadólepattanó", 1006},    {"labdaszerzés", 1002},
        {"kiharcolt személyi", 1003}, {"személyi hiba", 1008},
        {"gólpassz", 1004},           {"hiba", 1005},
        {"eladott labda", 1007},      {"blokkolt dobás", 1009},
        {"sikeres dobás", 1012},      {"sikertelen dobás", 1013},
    };
    return v;
}

HistoryPanel::HistoryPanel(TGame& game, int side, ConsoleHost& host, SideView& view)
    : game_(game), side_(SideIndex(side)), host_(host), view_(view), own_(side_) {}

TTeam& HistoryPanel::Team() {
    return game_.Team(side_);
}

std::string HistoryPanel::Tr(const std::string& key) const {
    return game_.Translate("FORM", key);
}

void HistoryPanel::Redraw() {
    TEventHistory& h = *history_;
    const TTeam& team = Team();
    const auto rows = h.Table.ShownRows();
    auto& lines = view_.history;
    for (size_t k = 0; k < lines.size(); ++k) {
        // A line past the shown rows gets a default line: empty text and event id -1.
        HistoryLine line;
        if (k < rows.size()) {
            line.eventId = rows[k]->ID;
            line.text = rows[k]->Caption;
            // The selected event is drawn bold.
            line.bold = rows[k]->ID == h.SelectedEvent;
            if (team.IsMarked(rows[k]->ID)) {
                line.text += "(K)";
                line.marked = true;
            }
        }
        lines[k] = line;
        // LineIds keeps the event ids in step with the nine visible lines.
        h.Table.LineIds[k] = line.eventId;
    }
}

bool HistoryPanel::LineClick(int line, MouseButton button) {
    if (line < 1 || line > 9)
        return false;
    TEventHistory& h = *history_;
    const int32_t id = view_.history[line - 1].eventId;
    bool changed = false;
    if (button == MouseButton::Left) {
        // A left click selects even an empty line, which sets the selection to -1.
        h.SelectedEvent = id;
    } else if (button == MouseButton::Right) {
        if (id == -1)
            return false;
        h.SelectedEvent = id;
        // A right click selects the event and opens the change dialog only when the history holds
        // it; the result is true only when the dialog reports a change.
        changed = h.FindItem(id) && host_.RunChangeEvent(side_, id);
    } else {
        // Any other button changes nothing and skips the redraw.
        return false;
    }
    Redraw();
    return changed;
}

void HistoryPanel::MarkerClick(int line) {
    if (line < 1 || line > 9)
        return;
    const int32_t id = view_.history[line - 1].eventId;
    if (id == -1)
        return;
    // The mark lives on the team, and Redraw shows it as "(K)".
    Team().ToggleEventMark(id);
    Redraw();
}

void HistoryPanel::PlayerFilter() {
    TTeam& t = Team();
    // The button toggles: an active filter is switched off; otherwise the operator picks a player.
    if (t.Filter.PlayerFilter) {
        t.Filter.PlayerFilter = 0;
    } else {
        const TPlayerList players = t.AllPlayersSorted();
        std::vector<std::string> items;
        for (const auto& e : players)
            items.push_back(e.Player.JerseyText() + " " + e.Player.JatekosNev);
        const auto chosen = host_.RunSelectPlayer(t.Record.EgyesuletNev, items);
        // A cancelled or out-of-range choice leaves the filter off, and the history is still
        // refiltered.
        if (chosen && *chosen >= 0 && *chosen < static_cast<int>(players.size())) {
            t.Filter.PlayerFilter = 1;
            // The id comes from the same sorted list the dialog items were built from, so the
            // index matches.
            t.Filter.PlayerID = players[static_cast<size_t>(*chosen)].JatekosID;
        }
    }
    Refilter();
}

void HistoryPanel::EventFilter() {
    TTeam& t = Team();
    if (t.Filter.EventFilter) {
        t.Filter.EventFilter = 0;
    } else {
        std::vector<std::string> items;
        for (const auto& [key, kind] : EventFilterChoices())
            items.push_back(Tr(key));
        const auto chosen = host_.RunSelectEvent(items);
        // A cancelled or out-of-range choice leaves the event filter off.
        if (chosen && *chosen >= 0 && *chosen < static_cast<int>(items.size())) {
            t.Filter.EventFilter = 1;
            t.Filter.EventKind = EventFilterChoices()[static_cast<size_t>(*chosen)].second;
        }
    }
    Refilter();
}

// The team keeps the filter; the history applies it.
void HistoryPanel::Refilter() {
    history_->Filter = Team().Filter;
    history_->ApplyFilter();
    Redraw();
}

void HistoryPanel::SelectEventId() {
    const auto text = host_.RunSelectEventId();
    if (!text || text->empty()) // OK stays disabled on an empty field
        return;
    TEventHistory& h = *history_;
    h.SelectByLineNumber(IntOrZero(*text));
    if (h.SelectedEvent != -1)
        h.Table.Locate(h.SelectedEvent);
    Redraw();
}

void HistoryPanel::AddEntry(const std::string& caption, const TGameEvent& event) {
    // The translated "sec" and "min" texts go into the new entry, and the redraw shows it.
    history_->AddHistoryEntry(caption, event, Tr("sec"), Tr("min"));
    Redraw();
}

void HistoryPanel::Command(int32_t command) {
    if (command == evHistoryDelete)
        history_->DeleteSelectedHistoryEvent(game_, Team());
    else
        history_->Move(command);
    Redraw();
}

void HistoryPanel::DeleteLastEvent() {
    history_->DeleteLastEvent(game_, Team());
    Redraw();
}

} // namespace th::console
