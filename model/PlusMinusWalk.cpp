/*
 * Replays the event log to hand out plus/minus credit. Each team's five starts as the WebIDs of
 * its Starter-flagged entries, court list first and then bench, capped at five. Events are then
 * visited in EventID order: made shots credit the known players of both fives, and substitutions
 * swap one WebID for another in the acting team's five.
 */
#include "model/PlusMinusWalk.h"

#include "model/Game.h"
#include "model/stats/StatsText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace th {

void WalkPlusMinus(const TGame& game, UnknownIncoming unknown,
                   const std::function<bool(const std::string&)>& isPlayer,
                   const std::function<void(const std::string&, bool, int32_t)>& credit) {
    std::array<std::vector<std::string>, 2> five;
    for (int t = 0; t < 2; ++t) {
        const TTeam& team = t == 0 ? static_cast<const TTeam&>(game.Home())
                                   : static_cast<const TTeam&>(game.Away());
        for (const TPlayerList* list : {&team.Court, &team.Bench})
            for (const auto& e : *list)
                if (e.Player.Starter != 0 && five[t].size() < 5)
                    five[t].push_back(e.Player.WebID);
    }
    std::vector<const TGameEvent*> events;
    events.reserve(game.EventLog.size());
    for (const TGameEvent& ev : game.EventLog)
        events.push_back(&ev);
    // stable_sort keeps log order among events with equal ids.
    std::stable_sort(events.begin(), events.end(), [](const TGameEvent* a, const TGameEvent* b) {
        return a->EventID < b->EventID;
    });
    for (const TGameEvent* ev : events) {
        const int32_t side = TeamSideOf(ev->Side);
        // Events whose side maps to 0 through TeamSideOf change nothing.
        if (side == 0)
            continue;
        if (ev->Kind == evShotMade) {
            const int32_t points = ShotPoints(ev->SubKind);
            for (int t = 0; t < 2; ++t)
                for (const std::string& web : five[t])
                    if (isPlayer(web))
                        credit(web, t + 1 == side, points);
        } else if (ev->Kind == evSubstitution) {
            const std::string out = QueryValue(ev->Message, "jatekoski");
            const std::string in = QueryValue(ev->Message, "jatekosbe");
            // Under TakesTheSlot the unknown WebID enters the five, and isPlayer later keeps it
            // from any credit. An outgoing WebID that is not in the five leaves the five
            // unchanged.
            if (unknown == UnknownIncoming::KeepsTheOutgoing && !isPlayer(in))
                continue;
            for (std::string& web : five[side - 1])
                if (web == out) {
                    web = in;
                    break;
                }
        }
    }
}

} // namespace th
