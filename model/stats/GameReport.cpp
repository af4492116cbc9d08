/*
 * Replays the game's event log into report-owned team records, team-player records and player
 * lists for the chosen periods. Each selected period walks the whole log from the starting fives,
 * moves the fives on every substitution, and credits only events inside its window. Build then
 * adds the untouched roster players and fills in the edition's index values.
 */
#include "model/stats/GameReport.h"

#include "model/Counters.h"
#include "model/EventCounters.h"
#include "model/Game.h"
#include "model/stats/CourtFive.h"
#include "model/stats/TeamTotals.h"

namespace th {

namespace {

// One statistic event on a record and the team totals, as the live recorder counts it: the
// player column for a player, the team column for the team-player record.
void ApplyStatistic(TPlayer& r, TTeamTotals& t, const TGameEvent& ev, bool playerEvent) {
    // Indirect steals always count for the team, and count in the player column only when a player
    // is credited.
    if (ev.Kind == evIndirectSteal) {
        Inc(t.IndirectSteals);
        if (playerEvent)
            r.IncIndirect();
        return;
    }
    const bool shot = ev.Kind == evShotMade || ev.Kind == evShotMissed;
    // A shot credited to the team-player record changes nothing, not even the team totals.
    if (shot && !playerEvent)
        return;
    const auto changes = EventCounterChanges(ev.Kind, ev.SubKind);
    for (const TCounterChange& c : changes) {
        // Each change names a member of the record and a member of the totals, and both move by
        // the same amount.
        CheckedAdd(r.*c.Player, c.Amount);
        CheckedAdd(t.*c.Total, c.Amount);
    }
    // Fast-break and second-chance points go to the team totals only, and only when the shot's
    // subkind produced counter changes.
    if (ev.Kind == evShotMade && !changes.empty()) {
        const int32_t points = ShotPoints(ev.SubKind);
        if (ev.FastBreak)
            CheckedAdd(t.FastBreakPoints, points);
        if (ev.SecondChance)
            CheckedAdd(t.SecondChancePoints, points);
    }
}

// Only identity and the starter flag are copied. Every counter starts at its default, so the
// figures come from the selected periods alone.
TPlayer ReportPlayer(const TPlayer& roster) {
    TPlayer p;
    p.JatekosMezSzam = roster.JatekosMezSzam;
    p.JatekosNev = roster.JatekosNev;
    p.JatekosRovidNev = roster.JatekosRovidNev;
    p.JatekosID = roster.JatekosID;
    p.WebID = roster.WebID;
    p.Starter = roster.Starter;
    return p;
}

TTeamRecord ReportTeam(const TTeam& team) {
    TTeamRecord record = team.Record;
    record.Totals = TTeamTotals{};
    return record;
}

TPlayer ReportTeamPlayer(const TTeam& team) {
    TPlayer p;
    p.JatekosNev = team.TeamPlayer.JatekosNev;
    return p;
}

} // namespace

// The game is held by reference and must outlive the report.
TGameReport::TGameReport(const TGame& game)
    : HomeTeam(ReportTeam(game.Home())), AwayTeam(ReportTeam(game.Away())),
      HomeTeamPlayer(ReportTeamPlayer(game.Home())), AwayTeamPlayer(ReportTeamPlayer(game.Away())),
      Game(game) {}

void TGameReport::SelectPeriod(int32_t period, bool selected) {
    if (period >= 1 && period <= 5)
        Periods[period - 1] = selected;
}

bool TGameReport::IsSelected(int32_t period) const {
    return period >= 1 && period <= 5 && Periods[period - 1];
}

TPlayer& TGameReport::Entry(int32_t side, const TPlayer& rosterPlayer) {
    TPlayerList& list = Players(side);
    // Entries are matched by JatekosID, so repeated calls return the same record. A new entry is
    // added under its jersey text.
    const int32_t index = list.IndexOfId(rosterPlayer.JatekosID);
    if (index >= 0)
        return list[index];
    const TPlayer entry = ReportPlayer(rosterPlayer);
    return list[list.Add(entry.JerseyText(), entry)];
}

TPlayer& TGameReport::EntryForEvent(int32_t side, const TGameEvent& ev) {
    TPlayerList& list = Players(side);
    const int32_t index = list.IndexOfId(ev.PlayerID);
    if (index >= 0)
        return list[index];
    const TTeam& team = side == sideAway ? static_cast<const TTeam&>(Game.Away())
                                         : static_cast<const TTeam&>(Game.Home());
    // A player not yet in the report is looked up in the event side's court and bench lists, so
    // that its roster identity is copied.
    for (const TPlayerList* roster : {&team.Court, &team.Bench})
        for (const auto& e : *roster)
            if (e.Player.JatekosID == ev.PlayerID)
                return Entry(side, e.Player);
    // A player no longer in the roster keeps the name the event recorded.
    TPlayer stranger;
    stranger.JatekosID = ev.PlayerID;
    stranger.JatekosNev = ev.PlayerName;
    return Entry(side, stranger);
}

void TGameReport::AccumulatePeriod(int32_t period) {
    const TRosterIndex roster(Game);
    std::vector<const TPlayer*> five[2] = {roster.Starters(sideHome), roster.Starters(sideAway)};
    // Starters get an entry even if no event of the period names them.
    for (int t = 0; t < 2; ++t)
        for (const TPlayer* p : five[t])
            Entry(t + 1, *p);
    const int32_t q = Game.RegulationMinutes();
    for (const TGameEvent* ev : EventsInIdOrder(Game)) {
        const int32_t side = TeamSideOf(ev->Side);
        if (ev->Kind == evSubstitution) {
            // The five follows every substitution, inside the periods or not.
            if (side != 0)
                ApplySubstitution(five[side - 1], *ev, roster);
            continue;
        }
        if (!InPeriodWindow(ev->GameTime, period, q))
            continue;
        if (ev->Kind == evClockTick) {
            if (!IsCreditedTick(*ev))
                continue;
            // Each credited tick adds one played-time unit to every player of both fives.
            for (int t = 0; t < 2; ++t)
                for (const TPlayer* p : five[t])
                    Inc(Entry(t + 1, *p).PlayedTime);
            continue;
        }
        if (side == 0 ||
            !(IsStatisticKind(ev->Kind) || ev->Kind == evShotMade || ev->Kind == evShotMissed))
            continue;
        // A team-coded side or a player ID of -1 sends the event to the team-player record.
        const bool teamCredited =
            ev->Side == sideHomeTeam || ev->Side == sideAwayTeam || ev->PlayerID == -1;
        TPlayer& record = teamCredited ? TeamPlayer(side) : EntryForEvent(side, *ev);
        ApplyStatistic(record, TeamRecord(side).Totals, *ev, !teamCredited);
    }
}

void TGameReport::Build() {
    for (int32_t period = 1; period <= 5; ++period)
        if (IsSelected(period))
            AccumulatePeriod(period);
    // Roster players are added after accumulation. Entry finds those already present by ID, so no
    // player is listed twice.
    for (int32_t side : {sideHome, sideAway}) {
        const TTeam& team = side == sideAway ? static_cast<const TTeam&>(Game.Away())
                                             : static_cast<const TTeam&>(Game.Home());
        for (const TPlayerList* roster : {&team.Court, &team.Bench})
            for (const auto& e : *roster)
                Entry(side, e.Player);
    }
    const TEdition edition = Game.Settings.Edition();
    // Index values are computed last, from the finished counters, for every player, each
    // team-player record and the team totals.
    for (int32_t side : {sideHome, sideAway}) {
        for (auto& e : Players(side))
            e.Player.IBM = PlayerIndexValue(e.Player, edition);
        TeamPlayer(side).IBM = PlayerIndexValue(TeamPlayer(side), edition);
        TeamRecord(side).Totals.IBM = TeamIndexValue(TeamRecord(side).Totals, edition);
    }
}

} // namespace th
