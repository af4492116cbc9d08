// tallyhoop-cli stats: the statistics datasets of a saved game as JSON (game flow, period and
// group totals, line-ups), the figures the reports and dumps are built from.

#include "cli/Command.h"
#include "cli/GameDirCommand.h"
#include "model/Game.h"
#include "model/stats/GameStatistics.h"
#include "model/stats/Lineups.h"
#include "model/stats/TeamTotals.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

namespace th::cli {

namespace {

using nlohmann::ordered_json;

// Writes every field of a team-totals record under a camelCase key. ordered_json keeps keys in
// insertion order, so the JSON shows them exactly in this list's order. The same layout serves
// period, starters and bench totals.
ordered_json TotalsJson(const TTeamTotals& t) {
    return {{"points", t.Points},
            {"pointsMissed", t.PointsMissed},
            {"closeMade", t.CloseMade},
            {"closeMissed", t.CloseMissed},
            {"midRangeMade", t.MidRangeMade},
            {"midRangeMissed", t.MidRangeMissed},
            {"threeMade", t.ThreeMade},
            {"threeMissed", t.ThreeMissed},
            {"freeThrowsMade", t.FreeThrowsMade},
            {"freeThrowsMissed", t.FreeThrowsMissed},
            {"defensiveRebounds", t.DefensiveRebounds},
            {"offensiveRebounds", t.OffensiveRebounds},
            {"steals", t.Steals},
            {"turnovers", t.Turnovers},
            {"personalFouls", t.PersonalFouls},
            {"drawnFouls", t.DrawnFouls},
            {"assists", t.Assists},
            {"blocks", t.Blocks},
            {"errors", t.Errors},
            {"ibm", t.IBM},
            {"indirectSteals", t.IndirectSteals},
            {"dunksMade", t.DunksMade},
            {"dunksMissed", t.DunksMissed},
            {"technicalFouls", t.TechnicalFouls},
            {"fastBreakPoints", t.FastBreakPoints},
            {"secondChancePoints", t.SecondChancePoints}};
}

// Builds a line-up's counters from its TPlayer record. The key set is smaller than TotalsJson's:
// it has no pointsMissed, ibm, indirectSteals, fastBreakPoints or secondChancePoints. Dunks and
// technical fouls also sit in different places.
ordered_json LineupCountersJson(const TPlayer& p) {
    return {{"points", p.Points},
            {"closeMade", p.CloseMade},
            {"closeMissed", p.CloseMissed},
            {"midRangeMade", p.MidRangeMade},
            {"midRangeMissed", p.MidRangeMissed},
            {"threeMade", p.ThreeMade},
            {"threeMissed", p.ThreeMissed},
            {"freeThrowsMade", p.FreeThrowsMade},
            {"freeThrowsMissed", p.FreeThrowsMissed},
            {"dunksMade", p.DunksMade},
            {"dunksMissed", p.DunksMissed},
            {"defensiveRebounds", p.DefensiveRebounds},
            {"offensiveRebounds", p.OffensiveRebounds},
            {"steals", p.Steals},
            {"turnovers", p.Turnovers},
            {"personalFouls", p.PersonalFouls},
            {"technicalFouls", p.TechnicalFouls},
            {"drawnFouls", p.DrawnFouls},
            {"assists", p.Assists},
            {"blocks", p.Blocks},
            {"errors", p.Errors}};
}

// Emits one object per line-up, in the vector's order; an empty vector gives []. playedUnits is
// the raw PlayedTime counter, and playedTime is the same amount as PlayedTimeText renders it.
ordered_json LineupsJson(const std::vector<ToCsereSorok>& lineups) {
    ordered_json out = ordered_json::array();
    for (const ToCsereSorok& l : lineups) {
        ordered_json players = ordered_json::array();
        for (const TQuintetPlayer& p : l.Players)
            players.push_back({{"name", p.Name}, {"webId", p.WebID}});
        out.push_back({{"id", l.IdText()},
                       {"players", players},
                       {"playedUnits", l.Stats.PlayedTime},
                       {"playedTime", l.Stats.PlayedTimeText()},
                       {"counters", LineupCountersJson(l.Stats)}});
    }
    return out;
}

ordered_json TeamJson(const TGame& game, const TTeam& team,
                      const std::vector<ToCsereSorok>& lineups) {
    ordered_json periods = ordered_json::array();
    // The loop always writes five period entries numbered 1 to 5, whatever the game's length. Each
    // entry is recomputed from the game by PeriodTeamTotals for this team's side.
    for (int32_t period = 1; period <= 5; ++period)
        periods.push_back({{"period", period},
                           {"totals", TotalsJson(PeriodTeamTotals(game, team.Side, period))}});
    return {{"club", team.Record.EgyesuletNev},
            {"periods", periods},
            {"starters", TotalsJson(GroupTeamTotals(game, team.Side, TPlayerGroup::Starters))},
            {"bench", TotalsJson(GroupTeamTotals(game, team.Side, TPlayerGroup::Bench))},
            {"lineups", LineupsJson(lineups)}};
}

// Loads the game without resending, gathers line-up statistics and game-flow figures, and prints
// one JSON object. The exit status is 0 when standard output takes the whole text, else 1.
int Stats(const CommandArgs& args) {
    const auto game = LoadGameForStatistics(args);
    ordered_json errors = ordered_json::array();
    const TLineupStatistics lineups =
        LineupStatistics(*game, [&errors](const std::string& box, const std::string& detail) {
            errors.push_back(box + ": " + detail);
        });
    const TGameStatistics s = ComputeGameStatistics(*game);
    ordered_json out = {{"gameCode", game->GameCode},
                        {"quarterMinutes", game->GameLength()},
                        {"elapsedUnits", game->ElapsedUnits},
                        {"gameStatistics",
                         {{"biggestHomeLead", s.BiggestHomeLead},
                          {"biggestAwayLead", s.BiggestAwayLead},
                          {"ties", s.Ties},
                          {"longestHomeRun", s.LongestHomeRun},
                          {"longestAwayRun", s.LongestAwayRun},
                          {"leadChanges", s.LeadChanges}}},
                        {"home", TeamJson(*game, game->Home(), lineups.Home)},
                        {"away", TeamJson(*game, game->Away(), lineups.Away)},
                        {"lineupErrors", errors}};
    // dump(2, ' ', false, replace) indents by two spaces and leaves non-ASCII characters
    // unescaped. Invalid UTF-8 in a string is replaced with U+FFFD instead of throwing, so a badly
    // encoded name cannot abort the output.
    std::cout << out.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
    // flush() returns the stream, and its bool test is false once any write failed, for example
    // into a closed pipe. That failure gives exit status 1.
    return std::cout.flush() ? 0 : 1;
}

} // namespace

TH_CLI_COMMAND(stats,
               {.name = "stats",
                .order = 30,
                .summary = "prints the statistics datasets of a saved game as JSON",
                .description = "Writes the statistics datasets of a saved game as one JSON object "
                               "to standard output: game flow, period totals, starters and "
                               "bench, every line-up with its counters.",
                .operands = {GameDirOperand()},
                .options = {ProgramDirOption(), EditionOption()},
                .run = Stats});

} // namespace th::cli
