/*
 * Builds the per-team row lists that the box score and quarter report print, and collects each
 * team's best figures. BoxScoreRows and QuarterRows each start with the team row, keyed by " "
 * plus its name. They then place player copies in key order through InsertSorted and append
 * kPaddingKey rows. BoxScoreRows can also pass each player to TTeamMaxima::Take. TotalsAsRecord
 * copies team totals into a fresh TPlayer.
 */
#include "reports/BoxScoreRows.h"

#include "model/Game.h"
#include "model/GameSettings.h"
#include "model/ShootingFigures.h"
#include "model/Team.h"

#include <algorithm>
#include <cstdio>

namespace th::reports {

namespace {

// Keeps the larger value; since every maximum starts at 0, a negative figure never shows up.
template <class T> void Max(T& field, T value) {
    field = std::max(field, value);
}

// Sorted insert without regard to case; a new entry goes before equal keys, as in the
// original sorted string list.
void InsertSorted(std::vector<TRowEntry>& rows, TRowEntry entry) {
    // lower_bound stops at the first key not less than the new one, so a second "07" goes before
    // the existing "07".
    auto at = std::lower_bound(
        rows.begin(), rows.end(), entry.Key,
        [](const TRowEntry& e, const std::string& key) { return CompareKeys(e.Key, key) < 0; });
    rows.insert(at, std::move(entry));
}

// Only appends; a list already at count or longer is left unchanged.
void Pad(std::vector<TRowEntry>& rows, size_t count) {
    while (rows.size() < count)
        rows.push_back({kPaddingKey, std::nullopt});
}

} // namespace

// Each figure is maximised on its own, so different maxima can come from different players.
void TTeamMaxima::Take(const TPlayer& p, TEdition edition) {
    using Shots = ShootingFigures<TPlayer>;
    Max(FieldGoalsMade, static_cast<int32_t>(Shots::FieldGoals(p).Made));
    Max(FieldGoalPercent, p.FieldGoalPercent());
    Max(TwoMade, static_cast<int32_t>(Shots::TwoPointers(p).Made));
    Max(TwoPercent, p.TwoPointPercent());
    Max(ThreeMade, p.ThreeMade);
    Max(ThreePercent, p.ThreePercent());
    Max(FreeThrowsMade, p.FreeThrowsMade);
    Max(FreeThrowPercent, p.FreeThrowPercent());
    Max(DefensiveRebounds, p.DefensiveRebounds);
    Max(OffensiveRebounds, p.OffensiveRebounds);
    Max(TotalRebounds, static_cast<int32_t>(Shots::Rebounds(p)));
    Max(Steals, p.Steals);
    Max(Turnovers, p.Turnovers);
    Max(PersonalFouls, p.PersonalFouls);
    Max(DrawnFouls, p.DrawnFouls);
    Max(Assists, p.Assists);
    Max(Blocks, p.Blocks);
    Max(BlocksReceived, p.Errors);
    Max(DunksMade, p.DunksMade);
    Max(Valuation, PlayerIndexValue(p, edition));
}

std::vector<TRowEntry> BoxScoreRows(const TTeam& team, bool orderByName, TTeamMaxima* maxima) {
    std::vector<TRowEntry> rows;
    rows.push_back({" " + team.TeamPlayer.JatekosNev, team.TeamPlayer});
    for (const TPlayerList* list : {&team.Court, &team.Bench}) {
        for (const auto& entry : *list) {
            const TPlayer& p = entry.Player;
            char jersey[16];
            // "%02d" turns jersey 7 into "07" so that it is placed before "12".
            std::snprintf(jersey, sizeof jersey, "%02d", p.JatekosMezSzam);
            // Court players are visited before bench players, and equal keys are all kept.
            InsertSorted(rows, {orderByName ? p.JatekosNev : std::string(jersey), p});
            if (maxima)
                maxima->Take(p, team.Game.Settings.Edition());
        }
    }
    // The team row counts toward the 13: ten players make 11 rows, so two padding rows are added.
    Pad(rows, kPaddedRows);
    return rows;
}

std::vector<TRowEntry> QuarterRows(const TPlayer& teamPlayer, const TPlayerList& players,
                                   bool orderByName) {
    std::vector<TRowEntry> rows;
    rows.push_back({" " + teamPlayer.JatekosNev, teamPlayer});
    size_t playerCount = 0;
    for (const auto& entry : players) {
        const TPlayer& p = entry.Player;
        std::string key = orderByName ? p.JatekosNev : p.JerseyText();
        // The check also covers the team row's key; a skipped player is not counted.
        const bool taken = std::any_of(rows.begin(), rows.end(), [&](const TRowEntry& e) {
            return CompareKeys(e.Key, key) == 0;
        });
        if (taken)
            continue;
        InsertSorted(rows, {std::move(key), p});
        ++playerCount;
    }
    // Counts players rather than rows, so fewer than 12 players end up as 13 rows, and more get no
    // padding.
    for (; playerCount < kPaddedRows - 1; ++playerCount)
        rows.push_back({kPaddingKey, std::nullopt});
    return rows;
}

// Fields not copied here keep their TPlayer defaults.
TPlayer TotalsAsRecord(const TTeamTotals& t) {
    TPlayer r;
    r.Points = t.Points;
    r.PointsMissed = t.PointsMissed;
    r.CloseMade = t.CloseMade;
    r.CloseMissed = t.CloseMissed;
    r.MidRangeMade = t.MidRangeMade;
    r.MidRangeMissed = t.MidRangeMissed;
    r.ThreeMade = t.ThreeMade;
    r.ThreeMissed = t.ThreeMissed;
    r.FreeThrowsMade = t.FreeThrowsMade;
    r.FreeThrowsMissed = t.FreeThrowsMissed;
    r.DefensiveRebounds = t.DefensiveRebounds;
    r.OffensiveRebounds = t.OffensiveRebounds;
    r.Steals = t.Steals;
    r.Turnovers = t.Turnovers;
    r.PersonalFouls = t.PersonalFouls;
    r.DrawnFouls = t.DrawnFouls;
    r.Assists = t.Assists;
    r.Blocks = t.Blocks;
    r.Errors = t.Errors;
    r.IBM = t.IBM;
    r.DunksMade = t.DunksMade;
    r.DunksMissed = t.DunksMissed;
    r.TechnicalFouls = t.TechnicalFouls;
    return r;
}

} // namespace th::reports
