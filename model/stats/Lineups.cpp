/*
 * Computes statistics for each five-player line-up by replaying the event log in id order,
 * starting from each team's starters. TLineupWalk keeps, for each side, the current five as roster
 * pointers and the index of the current record in Result. It also keeps a map from id text to that
 * index, so a five that comes back later adds to its first record. Run must follow construction,
 * and Take moves the results out, so it belongs once at the end.
 */
#include "model/stats/Lineups.h"

#include "model/Counters.h"
#include "model/EventCounters.h"
#include "model/Game.h"
#include "model/stats/CourtFive.h"
#include "model/stats/TeamTotals.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>

namespace th {

// The list is taken by value, so sorting it leaves the caller's list untouched; WebIDs "B7" and
// "A3" give "A3B7".
std::string LineupIdText(std::vector<TQuintetPlayer> players) {
    std::sort(players.begin(), players.end(),
              [](const TQuintetPlayer& a, const TQuintetPlayer& b) { return a.WebID < b.WebID; });
    std::string id;
    for (const auto& p : players)
        id += p.WebID;
    return id;
}

std::string ToCsereSorok::IdText() const {
    return LineupIdText(Players);
}

namespace {

// A line-up record counts like a player record, without points missed.
void ApplyToLineup(TPlayer& r, const TGameEvent& ev) {
    for (const TCounterChange& c : EventCounterChanges(ev.Kind, ev.SubKind))
        if (c.Class != TCounterClass::PointsMissed)
            CheckedAdd(r.*c.Player, c.Amount);
}

class TLineupWalk {
public:
    // Each side gets its record from the starters at once, so ticks and events before the first
    // substitution already have a line-up to count into.
    TLineupWalk(const TGame& game, const TStatsErrorFn& onError) : Roster(game), OnError(onError) {
        for (int t = 0; t < 2; ++t) {
            Five[t] = Roster.Starters(t + 1);
            Current[t] = FindOrCreate(t);
        }
    }

    void Run(const TGame& game) {
        // Consecutive substitutions of one side only change Five; the line-up record is looked up
        // when any other event arrives. The in-between fives of a multi-player change therefore
        // never get a record.
        int pendingRun = -1; // side index whose substitution run is open
        for (const TGameEvent* ev : EventsInIdOrder(game)) {
            const int t = TeamIndex(ev->Side);
            const bool substitution = ev->Kind == evSubstitution;
            // The open run is closed before the current event is handled, so a tick right after
            // the substitutions already counts for the new five.
            if (pendingRun >= 0 && !(substitution && t == pendingRun)) {
                Current[pendingRun] = FindOrCreate(pendingRun);
                pendingRun = -1;
            }
            try {
                if (ev->Kind == evClockTick) {
                    if (!IsCreditedTick(*ev))
                        continue;
                    // Every credited tick adds to the current line-ups of both sides, whatever
                    // side the tick names.
                    for (int s = 0; s < 2; ++s)
                        Inc(Result[s][Current[s]].Stats.PlayedTime);
                } else if (substitution) {
                    if (t < 0)
                        throw std::runtime_error("substitution " + std::to_string(ev->EventID) +
                                                 " names no team");
                    const std::string failure = ApplySubstitution(Five[t], *ev, Roster);
                    // pendingRun is set before the failure is thrown, so a failed substitution
                    // still closes into a line-up from whatever Five now holds.
                    pendingRun = t;
                    if (!failure.empty())
                        throw std::runtime_error(failure);
                } else if (t >= 0) {
                    ApplyToLineup(Result[t][Current[t]].Stats, *ev);
                }
            } catch (const std::exception& e) {
                // Without a callback the failure is dropped silently; in both cases the event is
                // skipped and the walk goes on.
                if (OnError)
                    OnError(std::string(kLineupErrorText), e.what());
            }
        }
        // Closes a run left open at the end of the log, so the final five gets a record even with
        // no later event.
        if (pendingRun >= 0)
            Current[pendingRun] = FindOrCreate(pendingRun);
    }

    TLineupStatistics Take() { return {std::move(Result[0]), std::move(Result[1])}; }

private:
    static int TeamIndex(int32_t side) {
        switch (side) {
        case sideHome:
        case sideHomeTeam:
            return 0;
        case sideAway:
        case sideAwayTeam:
            return 1;
        default:
            return -1;
        }
    }

    // Builds the same id text as LineupIdText from the current five. On first sight it appends a
    // record with zero counters and stores its index; otherwise it returns the stored index.
    // Result therefore keeps first-appearance order.
    size_t FindOrCreate(int t) {
        std::vector<TQuintetPlayer> players;
        players.reserve(Five[t].size());
        for (const TPlayer* p : Five[t])
            players.push_back({p->JatekosNev, p->WebID});
        std::sort(
            players.begin(), players.end(),
            [](const TQuintetPlayer& a, const TQuintetPlayer& b) { return a.WebID < b.WebID; });
        std::string id;
        for (const auto& p : players)
            id += p.WebID;
        const auto [it, added] = Index[t].emplace(id, Result[t].size());
        if (added)
            Result[t].push_back(ToCsereSorok{TPlayer{}, std::move(players)});
        return it->second;
    }

    TRosterIndex Roster;
    // Held by reference: the walk must not outlive the caller's function object, which
    // LineupStatistics keeps alive for the whole walk.
    const TStatsErrorFn& OnError;
    std::vector<const TPlayer*> Five[2];
    size_t Current[2] = {0, 0};
    std::vector<ToCsereSorok> Result[2];
    std::unordered_map<std::string, size_t> Index[2];
};

} // namespace

TLineupStatistics LineupStatistics(const TGame& game, const TStatsErrorFn& onError) {
    TLineupWalk walk(game, onError);
    walk.Run(game);
    return walk.Take();
}

} // namespace th
