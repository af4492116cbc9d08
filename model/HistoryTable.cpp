/*
 * Keeps each side's event history in two forms: TEventHistory holds numbered lines "n: caption"
 * with their full events and mirrors them into Table, a TTallyhoopHistory whose rows stay sorted
 * by ID. The table applies an optional player and event-kind filter and shows a nine-line window
 * whose first line is Current, a 1-based position among the rows that pass. Adding, deleting or
 * refiltering jumps the window to the newest lines; Up, Down and Locate move it, and RedrawLines
 * copies the window's IDs into LineIds. Edits and deletions go through the game and team before
 * the line and row change.
 */
#include "model/HistoryTable.h"

#include "common/Cp1250.h"
#include "common/Texts.h"
#include "model/EventDeletion.h"
#include "model/Game.h"
#include "model/ShotPosition.h"
#include "model/Team.h"
#include "model/TeamMessages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace th {

namespace {

constexpr size_t kHistoryCaptionLimit = 50;
constexpr int32_t kVisibleLines = 9;

int32_t ToIntOrZero(std::string_view text) {
    int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return 0;
    return v;
}

} // namespace

// ---- TFilterArgument --------------------------------------------------------------------------

std::string TFilterArgument::FilterText() const {
    // With both filters the text reads "PlayerID = 7 and EventID = 1008"; with neither it is
    // empty.
    std::string text;
    if (PlayerFilter)
        text = "PlayerID = " + std::to_string(PlayerID);
    if (PlayerFilter && EventFilter)
        text += " and ";
    if (EventFilter)
        text += "EventID = " + std::to_string(EventKind);
    return text;
}

// ---- TTallyhoopHistory ------------------------------------------------------------------------

bool TTallyhoopHistory::Passes(const Row& r) const {
    if (!FilterOn)
        return true;
    if (Args.PlayerFilter && r.PlayerID != Args.PlayerID)
        return false;
    if (Args.EventFilter && r.EventID != Args.EventKind)
        return false;
    return true;
}

int32_t TTallyhoopHistory::RecordCount() const {
    if (!FilterOn)
        return static_cast<int32_t>(Rows.size());
    return static_cast<int32_t>(
        std::count_if(Rows.begin(), Rows.end(), [&](const Row& r) { return Passes(r); }));
}

std::vector<const TTallyhoopHistory::Row*> TTallyhoopHistory::VisibleRows() const {
    std::vector<const Row*> out;
    for (const Row& r : Rows)
        if (Passes(r))
            out.push_back(&r);
    return out;
}

std::vector<const TTallyhoopHistory::Row*> TTallyhoopHistory::ShownRows() const {
    std::vector<const Row*> all = VisibleRows();
    std::vector<const Row*> out;
    // Current 0 means no rows; otherwise up to nine passing rows starting at position Current.
    if (Current < 1)
        return out;
    for (size_t i = static_cast<size_t>(Current - 1);
         i < all.size() && out.size() < static_cast<size_t>(kVisibleLines); ++i)
        out.push_back(all[i]);
    return out;
}

const TTallyhoopHistory::Row* TTallyhoopHistory::Find(int32_t id) const {
    // Binary search holds because Add inserts in ID order.
    auto it = std::lower_bound(Rows.begin(), Rows.end(), id,
                               [](const Row& r, int32_t v) { return r.ID < v; });
    return it != Rows.end() && it->ID == id ? &*it : nullptr;
}

// Counts 1-based among the rows passing the filter; 0 when the ID is missing or filtered out.
int32_t TTallyhoopHistory::PositionOf(int32_t id) const {
    int32_t n = 0;
    for (const Row& r : Rows) {
        if (!Passes(r))
            continue;
        ++n;
        if (r.ID == id)
            return n;
    }
    return 0;
}

void TTallyhoopHistory::Add(int32_t id, const std::string& caption, int32_t playerId,
                            int32_t kind) {
    // upper_bound puts a duplicate ID after its equals, so the lower_bound lookups reach the first
    // of them; captions are cut to 50 Windows-1250 bytes.
    auto it = std::upper_bound(Rows.begin(), Rows.end(), id,
                               [](int32_t v, const Row& r) { return v < r.ID; });
    Rows.insert(it, Row{id, TruncateCp1250(caption, kHistoryCaptionLimit), kind, playerId});
    ShowNewest();
}

void TTallyhoopHistory::Delete(int32_t id) {
    auto it = std::lower_bound(Rows.begin(), Rows.end(), id,
                               [](const Row& r, int32_t v) { return r.ID < v; });
    if (it == Rows.end() || it->ID != id)
        return;
    Rows.erase(it);
    ShowNewest();
}

void TTallyhoopHistory::ChangeCaption(int32_t id, const std::string& caption) {
    auto it = std::lower_bound(Rows.begin(), Rows.end(), id,
                               [](const Row& r, int32_t v) { return r.ID < v; });
    if (it != Rows.end() && it->ID == id)
        it->Caption = TruncateCp1250(caption, kHistoryCaptionLimit);
}

int32_t TTallyhoopHistory::LastId() const {
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
        if (Passes(*it))
            return it->ID;
    return 0;
}

void TTallyhoopHistory::ShowNewest() {
    const int32_t count = RecordCount();
    // The window ends on the newest row: 20 rows give Current 12, showing rows 12..20; 5 rows give
    // 1; none gives 0.
    Current = count > 0 ? std::max(1, count - 8) : 0;
}

void TTallyhoopHistory::ApplyFilter(const TFilterArgument& filter) {
    Args = filter;
    Filter = filter.FilterText();
    FilterOn = filter.PlayerFilter || filter.EventFilter;
    ShowNewest();
}

void TTallyhoopHistory::Up() {
    if (Current > 1)
        --Current;
}

void TTallyhoopHistory::Down() {
    // Advances only while Current is below the count minus nine, e.g. up to 11 with 20 rows.
    if (Current < RecordCount() - kVisibleLines)
        ++Current;
}

bool TTallyhoopHistory::Locate(int32_t id) {
    const int32_t pos = PositionOf(id);
    // A missing or filtered-out event leaves the window where it was.
    if (pos == 0)
        return false;
    Current = pos;
    return true;
}

// ---- TEventHistory ----------------------------------------------------------------------------

int32_t TEventHistory::LineNumber(const std::string& text) {
    // Reads the number before the first colon; text without a colon is read whole, and a
    // non-number gives 0.
    const size_t colon = text.find(':');
    return ToIntOrZero(std::string_view(text).substr(0, colon));
}

std::string TEventHistory::TickRunText(int32_t ticks, const std::string& secText,
                                       const std::string& minText) {
    // Under a minute the run is counted in seconds, e.g. 3 ticks give "+45 " and the seconds text;
    // from 4 ticks QuarterMinutesToText formats the count.
    if (ticks < 4)
        return Concat("+", std::to_string(ticks * 15), " ", secText);
    return Concat("+", QuarterMinutesToText(ticks), " ", minText);
}

void TEventHistory::AddHistoryEntry(const std::string& caption, const TGameEvent& event,
                                    const std::string& secText, const std::string& minText) {
    // The next line number follows the last remaining line, not the item count.
    const int32_t n = Items.empty() ? 0 : LineNumber(Items.back().Text);
    // Consecutive clock ticks merge into one line: the first tick's SubKind counts the run, and
    // its line and row are rewritten under that tick's ID, so later ticks get no line or row of
    // their own.
    if (!Items.empty() && event.Kind == evClockTick && Items.back().Event.Kind == evClockTick) {
        Item& last = Items.back();
        ++last.Event.SubKind;
        last.Text = std::to_string(n) + ": " + TickRunText(last.Event.SubKind, secText, minText);
        Table.ChangeCaption(last.Event.EventID, last.Text);
    } else {
        Items.push_back(Item{std::to_string(n + 1) + ": " + caption, event});
        Table.Add(event.EventID, Items.back().Text, event.PlayerID, event.Kind);
    }
    // One step down follows every entry, including a merged tick, which did not move the window.
    Table.Down();
}

void TEventHistory::Move(int32_t command) {
    // Pages are 7 lines on the home side and 6 on the other.
    const int pageLines = Side == sideHome ? 7 : 6;
    switch (command) {
    case evHistoryUp:
        Table.Up();
        break;
    case evHistoryDown:
        Table.Down();
        break;
    case evHistoryPageUp:
        for (int i = 0; i < pageLines; ++i)
            Table.Up();
        break;
    case evHistoryPageDown:
        for (int i = 0; i < pageLines; ++i)
            Table.Down();
        break;
    default:
        break;
    }
}

bool TEventHistory::SelectByLineNumber(int32_t line) {
    bool found = false;
    // Every item is scanned, so with a repeated number the last one is selected.
    for (const Item& item : Items)
        if (LineNumber(item.Text) == line) {
            SelectedEvent = item.Event.EventID;
            found = true;
        }
    if (found)
        Table.Locate(SelectedEvent);
    return found;
}

TEventHistory::Item* TEventHistory::FindItem(int32_t eventId) {
    for (Item& item : Items)
        if (item.Event.EventID == eventId)
            return &item;
    return nullptr;
}

void TEventHistory::RemoveItem(int32_t eventId) {
    auto it = std::find_if(Items.begin(), Items.end(),
                           [&](const Item& i) { return i.Event.EventID == eventId; });
    if (it != Items.end())
        Items.erase(it);
    // The row is deleted even when no item had that ID.
    Table.Delete(eventId);
}

void TEventHistory::ApplyFilter() {
    Table.ApplyFilter(Filter);
}

void TEventHistory::RedrawLines() {
    Table.LineIds.fill(-1);
    const auto rows = Table.ShownRows();
    for (size_t i = 0; i < rows.size() && i < Table.LineIds.size(); ++i)
        Table.LineIds[i] = rows[i]->ID;
}

bool TEventHistory::DeleteSelectedHistoryEvent(TGame& game, TTeam& team) {
    // -1 means nothing is selected; when the recorded event cannot be deleted, the item, row and
    // selection all stay.
    if (SelectedEvent == -1)
        return false;
    Item* item = FindItem(SelectedEvent);
    if (!item)
        return false;
    const int32_t id = item->Event.EventID;
    if (!DeleteRecordedEvent(game, team, item->Event))
        return false;
    RemoveItem(id);
    SelectedEvent = -1;
    return true;
}

bool TEventHistory::DeleteLastEvent(TGame& game, TTeam& team) {
    if (Items.empty())
        return false;
    // Under a filter the newest visible row is taken; with no visible row, the newest item.
    SelectedEvent = Table.LastId() != 0 ? Table.LastId() : Items.back().Event.EventID;
    const bool deleted = DeleteSelectedHistoryEvent(game, team);
    Table.Up();
    return deleted;
}

TPlayer TEventHistory::TeamEntry(const TGame& game) {
    TPlayer team;
    // A JatekosID of -1 is what marks the team as the actor in ChangeEvent.
    team.JatekosID = -1;
    team.JatekosMezSzam = 0;
    team.JatekosNev = game.Translate("FORM", "Csapat");
    team.JatekosRovidNev = team.JatekosNev;
    return team;
}

void TEventHistory::ReadShotPosition(const std::string& message, int32_t& x, int32_t& y) {
    ShotPositionIn(message, x, y, "&time=");
}

std::string TEventHistory::ChangeEvent(TGame& game, TTeam& team, int32_t eventId, int32_t newKind,
                                       int32_t newSubKind, const TPlayer* newActor, int32_t x,
                                       int32_t y) {
    Item* item = FindItem(eventId);
    if (!item)
        return {};
    TGameEvent& ev = item->Event;
    TPlayer actor;
    // Actor order: the given player; else the team when the event had no player; else the team's
    // own player with that ID; else the team.
    if (newActor) {
        actor = *newActor;
    } else if (ev.PlayerID == -1) {
        actor = TeamEntry(game);
    } else if (const TPlayer* own = team.FindPlayer(ev.PlayerID)) {
        actor = *own;
    } else {
        actor = TeamEntry(game);
    }
    const bool toTeam = actor.JatekosID == -1;
    // A shot needs a player: the team cannot be credited with one.
    if (toTeam && (newKind == evShotMade || newKind == evShotMissed))
        return {};
    // Team events use the team side plus 2, so side 1 gives 3; player events pass 0.
    const int32_t sideCode = toTeam ? team.Side + 2 : 0;

    // What was credited under the old side, player, marks and kinds is taken back before anything
    // is rewritten.
    team.RemoveEventStatistics(ev.Side, ev.PlayerID, ev.FastBreak != 0, ev.SecondChance != 0,
                               ev.SubKind, ev.Kind);
    ev.Kind = newKind;
    ev.SubKind = newSubKind;
    const bool teamForm = toTeam;
    if (teamForm) {
        // A team event speaks the team form: the server books it to the team.
        ev.Message = TeamEventMessage(team, newKind, ev.EventID);
    } else {
        ev.Message = team.BuildEventMessage(newKind, ev.EventID, actor.WebID, y, x, newSubKind);
    }
    ev.PlayerID = actor.JatekosID;
    const std::string caption =
        teamForm ? team.TeamEventCaption(newKind, ev.GameTime)
                 : team.BuildEventCaption(newKind, newSubKind, actor.JatekosNev,
                                          actor.JatekosMezSzam, ev.GameTime, false, false);
    ev.Caption = caption;
    // Keep the stored side, name and marks in step with the new actor, so that a later delete
    // reverses exactly what was credited here.
    ev.Side = toTeam ? team.Side + 2 : team.Side;
    ev.PlayerName = toTeam ? std::string() : TruncateCp1250(actor.JatekosNev, kPlayerNameLimit);
    // The changed event carries no fast-break or second-chance mark, matching the false flags
    // credited below.
    ev.FastBreak = 0;
    ev.SecondChance = 0;
    team.AddEventStatistics(sideCode, actor.JatekosID, false, false, newSubKind, newKind);
    game.ReplaceEvent(ev);

    // The line keeps its number and gets the new caption; the returned caption is empty when the
    // event was not found or a shot was given to the team.
    const std::string text = std::to_string(LineNumber(item->Text)) + ": " + caption;
    item->Text = text;
    Table.ChangeCaption(ev.EventID, text);
    return caption;
}

} // namespace th
