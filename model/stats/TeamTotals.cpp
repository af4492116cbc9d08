/*
 * Recomputes team totals from the event log. EventsInIdOrder gives every walk the same order, and
 * AddEventToTotals applies an event's Figure-class counter changes. The period functions pick
 * events by side and game-time window, the group functions by side and the roster's starter flag.
 * The overloads that return a value start from cleared totals.
 */
#include "model/stats/TeamTotals.h"

#include "model/Counters.h"
#include "model/EventCounters.h"
#include "model/Game.h"

#include <algorithm>
#include <unordered_set>

namespace th {

bool InPeriodWindow(int32_t gameTime, int32_t period, int32_t unitsPerQuarter) {
    // Widened to 64 bits, so q * period cannot overflow. With q = 10, period 2 covers 11 to 20,
    // time 10 belongs to period 1 and time 0 to no period.
    const int64_t q = unitsPerQuarter;
    return gameTime > q * (period - 1) && gameTime <= q * period;
}

void AddEventToTotals(TTeamTotals& t, const TGameEvent& ev) {
    for (const TCounterChange& c : EventCounterChanges(ev.Kind, ev.SubKind))
        if (c.Class == TCounterClass::Figure)
            CheckedAdd(t.*c.Total, c.Amount);
}

std::vector<const TGameEvent*> EventsInIdOrder(const TGame& game) {
    std::vector<const TGameEvent*> events;
    events.reserve(game.EventLog.size());
    for (const TGameEvent& ev : game.EventLog)
        events.push_back(&ev);
    const auto byId = [](const TGameEvent* a, const TGameEvent* b) {
        return a->EventID < b->EventID;
    };
    // Skips the sort when the log is already in order; the stable sort keeps entry order among
    // equal ids.
    if (!std::is_sorted(events.begin(), events.end(), byId))
        std::stable_sort(events.begin(), events.end(), byId);
    return events;
}

namespace {

bool OfSide(const TGameEvent& ev, int32_t side) {
    // For home (1) this accepts sides 1 and 3.
    return ev.Side == side || ev.Side == side + 2;
}

} // namespace

void PeriodTeamTotals(const TGame& game, int32_t side, int32_t period, TTeamTotals& totals,
                      bool clear) {
    if (clear)
        totals = TTeamTotals{};
    // The window width is the game's RegulationMinutes value, so event times are compared in those
    // units.
    const int32_t q = game.RegulationMinutes();
    for (const TGameEvent* ev : EventsInIdOrder(game))
        if (OfSide(*ev, side) && InPeriodWindow(ev->GameTime, period, q))
            AddEventToTotals(totals, *ev);
}

TTeamTotals PeriodTeamTotals(const TGame& game, int32_t side, int32_t period) {
    TTeamTotals totals;
    PeriodTeamTotals(game, side, period, totals, true);
    return totals;
}

void GroupTeamTotals(const TGame& game, int32_t side, TPlayerGroup group, TTeamTotals& totals,
                     bool clear) {
    if (clear)
        totals = TTeamTotals{};
    // Any side other than sideAway reads the home roster. Events must still match `side` exactly,
    // so side + 2 events never count here.
    const TTeam& team = side == sideAway ? static_cast<const TTeam&>(game.Away())
                                         : static_cast<const TTeam&>(game.Home());
    // A nonzero starter flag counts as 1. Players are gathered by JatekosID and events matched by
    // PlayerID, so events with no roster player fall into neither group.
    const uint8_t wanted = group == TPlayerGroup::Starters ? 1 : 0;
    std::unordered_set<int32_t> ids;
    for (const TPlayerList* list : {&team.Court, &team.Bench})
        for (const auto& entry : *list)
            if ((entry.Player.Starter != 0 ? 1 : 0) == wanted)
                ids.insert(entry.Player.JatekosID);
    for (const TGameEvent* ev : EventsInIdOrder(game))
        if (ev->Side == side && ids.count(ev->PlayerID) != 0)
            AddEventToTotals(totals, *ev);
}

TTeamTotals GroupTeamTotals(const TGame& game, int32_t side, TPlayerGroup group) {
    TTeamTotals totals;
    GroupTeamTotals(game, side, group, totals, true);
    return totals;
}

} // namespace th
