#include "model/EventDeletion.h"

#include "model/Game.h"

namespace th {

bool DeleteRecordedEvent(TGame& game, TTeam& team, const TGameEvent& event) {
    const TGameEvent ev = event; // the caller's copy may live in a list changed below
    if (ev.Kind == evClockTick || ev.Kind == evSubstitution)
        return false;
    team.RemoveEventStatistics(ev.Side, ev.PlayerID, ev.FastBreak != 0, ev.SecondChance != 0,
                               ev.SubKind, ev.Kind);
    game.SendDeleteMessage(ev.EventID);
    game.HistoryList.Remove(ev.EventID);
    game.DeleteEventFromLog(ev.EventID);
    game.Save();
    return true;
}

bool DeleteNewestTeamEvent(TGame& game, TTeam& team) {
    // The console's history of a side holds the clock ticks, the side's recorded events (the
    // game's history list) and its substitutions and time-outs (logged only).
    const TGameEvent* newest = nullptr;
    auto consider = [&](const TGameEvent& ev) {
        if (!newest || ev.EventID > newest->EventID)
            newest = &ev;
    };
    for (const TGameEvent& ev : game.HistoryList)
        if (ev.Kind == evClockTick || TeamSideOf(ev.Side) == team.Side)
            consider(ev);
    for (const TGameEvent& ev : game.EventLog)
        if ((ev.Kind == evSubstitution || ev.Kind == evTimeout) && TeamSideOf(ev.Side) == team.Side)
            consider(ev);
    return newest && DeleteRecordedEvent(game, team, *newest);
}

} // namespace th
