#pragma once

#include "model/Player.h"
#include "model/Team.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace th {
class TTeam;
enum class TEdition;
} // namespace th

namespace th::reports {

// One row of a team's list: a key and a private copy of a record, or nothing for a padding row.
struct TRowEntry {
    std::string Key;
    std::optional<TPlayer> Record;
};

// Every team side panel has 13 lines, so the lists are padded to that.
inline constexpr size_t kPaddedRows = 13;
inline constexpr const char* kPaddingKey = "ZZZZZ";

// The best figure of each kind among a team's players (the Italian box score underlines them).
struct TTeamMaxima {
    int32_t FieldGoalsMade = 0;
    int32_t FieldGoalPercent = 0;
    int32_t TwoMade = 0;
    int32_t TwoPercent = 0;
    int32_t ThreeMade = 0;
    int32_t ThreePercent = 0;
    int32_t FreeThrowsMade = 0;
    int32_t FreeThrowPercent = 0;
    int32_t DefensiveRebounds = 0;
    int32_t OffensiveRebounds = 0;
    int32_t TotalRebounds = 0;
    int32_t Steals = 0;
    int32_t Turnovers = 0;
    int32_t PersonalFouls = 0;
    int32_t DrawnFouls = 0;
    int32_t Assists = 0;
    int32_t Blocks = 0;
    int32_t BlocksReceived = 0;
    int32_t DunksMade = 0;
    int32_t Valuation = 0;

    void Take(const TPlayer& player, TEdition edition);
};

// The box score's list of a team: the team row (" " + its name), every player of both lists
// keyed by the two-digit jersey number or by name (duplicates kept), then padding rows up to 13.
std::vector<TRowEntry> BoxScoreRows(const TTeam& team, bool orderByName,
                                    TTeamMaxima* maxima = nullptr);

// The quarter report's list: the period team row, the period players keyed by jersey text or
// name without duplicates (the first one stays), padding until 12 players.
std::vector<TRowEntry> QuarterRows(const TPlayer& teamPlayer, const TPlayerList& players,
                                   bool orderByName);

// Team totals as a player record, so that the player formulas apply to them.
TPlayer TotalsAsRecord(const TTeamTotals& totals);

} // namespace th::reports
