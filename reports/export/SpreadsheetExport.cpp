/*
 * Fills spreadsheet templates from a game or from a list of summed players. Each export goes
 * through RunExport, which opens the template as a TXlsxWorkbook, lets a fill callback place
 * values by row and column through TCellWalker, and saves to the output file; any exception
 * becomes a failed result carrying its message. A team's rows come from its court then bench
 * lists, sorted, stripped of repeated keys and cut to the layout's room, with a warning counting
 * the players left out.
 */
#include "reports/export/SpreadsheetExport.h"

#include "common/SaveFile.h"
#include "common/Texts.h"
#include "model/Game.h"
#include "reports/export/CellWalker.h"
#include "reports/export/XlsxWorkbook.h"

#include <algorithm>

namespace th {

namespace fs = std::filesystem;
using xlsx::TCellWalker;
using xlsx::TXlsxWorkbook;

namespace {

// Every player of a team: court list, then bench list.
std::vector<TPlayer> AllPlayers(const TTeam& team) {
    std::vector<TPlayer> out;
    out.reserve(team.Court.size() + team.Bench.size());
    for (const auto& e : team.Court)
        out.push_back(e.Player);
    for (const auto& e : team.Bench)
        out.push_back(e.Player);
    return out;
}

// Sorts by the key (stable, so the first of equal keys is the court's) and drops every entry
// whose key equals the one before it.
template <typename KeyFn, typename LessFn>
std::vector<TPlayer> SortedWithoutRepeats(std::vector<TPlayer> players, KeyFn key, LessFn less) {
    // The stable sort is what keeps the court entry first among equal keys, so a bench duplicate
    // of a court player is the one dropped.
    std::stable_sort(players.begin(), players.end(),
                     [&](const TPlayer& a, const TPlayer& b) { return less(key(a), key(b)); });
    std::vector<TPlayer> out;
    // Comparing only with the last kept entry is enough because the sort has put equal keys next
    // to each other.
    for (TPlayer& p : players)
        if (out.empty() || key(out.back()) != key(p))
            out.push_back(std::move(p));
    return out;
}

// Runs one export: the workbook is written only when every cell went in.
template <typename FillFn>
TExportResult RunExport(const fs::path& templateFile, const fs::path& outFile, FillFn fill) {
    // The template is opened, filled and saved inside one try, so an error from any of the three
    // returns a failed result and no warning.
    try {
        TXlsxWorkbook book(templateFile);
        TExportResult result;
        // The fill callback appends to the result's warning; it reaches the caller only when
        // SaveAs succeeds.
        fill(book, result.Warning);
        book.SaveAs(outFile);
        return result;
    } catch (const std::exception& e) {
        // Ok false, the exception's text as Error, and an empty Warning.
        return {false, e.what(), {}};
    }
}

// The first `room` players; the rest are named in the warning.
std::vector<TPlayer> WithinRoom(std::vector<TPlayer> players, size_t room, const TTeam& team,
                                std::string& warning) {
    // Example: 17 players and room 14 keep the first 14 in sorted order and add "3 of 17 players
    // of <club> did not fit into the layout's 14 rows and are missing."
    if (players.size() <= room)
        return players;
    // A space separates this from a warning already written for the other team.
    warning +=
        Concat(warning.empty() ? "" : " ", std::to_string(players.size() - room), " of ",
               std::to_string(players.size()), " players of ", team.Record.EgyesuletNev,
               " did not fit into the layout's ", std::to_string(room), " rows and are missing.");
    players.resize(room);
    return players;
}

// Only the Hungarian edition writes the stored IBM figure; other editions compute the index from
// the counts.
bool StoredValuation(const TGame& game) {
    return game.Settings.Edition() == TEdition::Hungarian;
}

// Starts at column 5 of the totals row, the column where WriteBoxScorePlayer writes close shots,
// so each total stands under its player column.
void WriteTeamTotals(TCellWalker w, const TTeam& team) {
    const TTeamTotals& t = team.Record.Totals;
    const TEdition edition = team.Game.Settings.Edition();
    // The Skip counts leave the template's own cells between figures, such as its percentage
    // columns, untouched; they must match the player row exactly.
    w.Number(t.CloseMade).Number(t.CloseMade + t.CloseMissed).Skip(2);
    w.Number(t.MidRangeMade).Number(t.MidRangeMade + t.MidRangeMissed).Skip(2);
    w.Number(t.ThreeMade).Number(t.ThreeMade + t.ThreeMissed).Skip(5);
    w.Number(t.FreeThrowsMade).Number(t.FreeThrowsMade + t.FreeThrowsMissed).Skip(2);
    w.Number(t.DefensiveRebounds).Number(t.OffensiveRebounds);
    w.Number(t.DefensiveRebounds + t.OffensiveRebounds);
    w.Number(t.Steals).Number(t.Turnovers).Number(t.PersonalFouls).Number(t.DrawnFouls);
    // The same cells as a player row, so that each figure stands under its heading.
    w.Number(t.Assists).Number(t.Blocks).Number(t.Errors).Number(t.TechnicalFouls);
    w.Number(t.DunksMade);
    w.Number(StoredValuation(team.Game) ? t.IBM : TeamIndexValue(t, edition));
}

void WriteBoxScorePlayer(TCellWalker w, const TPlayer& p, const TGame& game) {
    // Column 1 the jersey, column 2 the name, bold for starters, column 3 skipped, column 4 the
    // played time.
    w.Number(p.JatekosMezSzam).Text(p.JatekosNev, p.Starter != 0).Skip();
    w.Text(p.PlayedTimeText());
    w.Number(p.CloseMade).Number(p.CloseMade + p.CloseMissed).Skip(2);
    w.Number(p.MidRangeMade).Number(p.MidRangeMade + p.MidRangeMissed).Skip(2);
    w.Number(p.ThreeMade).Number(p.ThreeMade + p.ThreeMissed).Skip(5);
    w.Number(p.FreeThrowsMade).Number(p.FreeThrowsMade + p.FreeThrowsMissed).Skip(2);
    w.Number(p.DefensiveRebounds).Number(p.OffensiveRebounds);
    w.Number(p.DefensiveRebounds + p.OffensiveRebounds);
    w.Number(p.Steals).Number(p.Turnovers).Number(p.PersonalFouls).Number(p.DrawnFouls);
    w.Number(p.Assists).Number(p.Blocks).Number(p.Errors).Number(p.TechnicalFouls);
    w.Number(p.DunksMade);
    w.Number(StoredValuation(game) ? p.IBM : PlayerIndexValue(p, game.Settings.Edition()));
    // The starter mark goes in the cell after the valuation, only for starters.
    if (p.Starter)
        w.Text("*");
}

void WriteLeaguePlayer(TCellWalker w, const TPlayer& p) {
    // Close and mid-range shots make up the two-pointers; the sums are 64-bit so adding several
    // int counts cannot overflow.
    const int64_t twoMade = int64_t{p.CloseMade} + p.MidRangeMade;
    const int64_t twoAttempts = twoMade + p.CloseMissed + p.MidRangeMissed;
    w.Number(p.JatekosMezSzam);
    // Here the starter mark is part of the name cell, and two cells are skipped before the played
    // time.
    w.Text(p.Starter ? p.JatekosNev + " *" : p.JatekosNev).Skip(2);
    w.Text(p.PlayedTimeText());
    w.Number(static_cast<double>(twoMade)).Number(static_cast<double>(twoAttempts));
    w.Number(p.ThreeMade).Number(p.ThreeMade + p.ThreeMissed);
    w.Number(p.FreeThrowsMade).Number(p.FreeThrowsMade + p.FreeThrowsMissed);
    w.Number(p.OffensiveRebounds).Number(p.DefensiveRebounds);
    w.Number(p.DefensiveRebounds + p.OffensiveRebounds);
    w.Number(p.Assists).Number(p.PersonalFouls).Number(p.Turnovers).Number(p.Steals);
    // Points: 4 two-pointers, 1 three and 3 free throws give 2×4 + 3×1 + 3 = 14.
    w.Number(static_cast<double>(2 * twoMade + 3 * int64_t{p.ThreeMade} + p.FreeThrowsMade));
}

// Made × 100 / attempted as a real number; 0 without attempts.
double Percent(int64_t made, int64_t attempted) {
    // Example: 3 made of 4 attempted gives 75.0; with no attempts the cell shows 0, not a division
    // error.
    return attempted == 0 ? 0.0
                          : static_cast<double>(made) * 100.0 / static_cast<double>(attempted);
}

// Takes the walker by reference, so the caller's position moves on by the three cells written:
// made, attempted and percent.
void WriteShotGroup(TCellWalker& w, int64_t made, int64_t missed) {
    w.Number(static_cast<double>(made)).Number(static_cast<double>(made + missed));
    w.Number(Percent(made, made + missed));
}

void WritePlayerStatistics(TCellWalker w, const TPlayer& p) {
    // Field goals join the close, mid-range and three-point groups, written after the three
    // separate groups.
    const int64_t fieldMade = int64_t{p.CloseMade} + p.MidRangeMade + p.ThreeMade;
    const int64_t fieldMissed = int64_t{p.CloseMissed} + p.MidRangeMissed + p.ThreeMissed;
    // "00" from 100 on, as the program shows such numbers; a number otherwise.
    if (p.JatekosMezSzam >= 100)
        w.Text(p.JerseyText());
    else
        w.Number(p.JatekosMezSzam);
    w.Text(p.JatekosNev, p.Starter != 0);
    // Points from the same counts: 5 close, 2 mid-range, 1 three and 3 free throws give 2×7 + 3 +
    // 3 = 20.
    w.Number(static_cast<double>(2 * (int64_t{p.CloseMade} + p.MidRangeMade) +
                                 3 * int64_t{p.ThreeMade} + p.FreeThrowsMade));
    // Played time goes in as a raw number here, where the game exports write PlayedTimeText.
    w.Number(p.PlayedTime);
    WriteShotGroup(w, p.CloseMade, p.CloseMissed);
    WriteShotGroup(w, p.MidRangeMade, p.MidRangeMissed);
    WriteShotGroup(w, p.ThreeMade, p.ThreeMissed);
    WriteShotGroup(w, fieldMade, fieldMissed);
    WriteShotGroup(w, p.FreeThrowsMade, p.FreeThrowsMissed);
    w.Number(p.DefensiveRebounds).Number(p.OffensiveRebounds);
    w.Number(int64_t{p.DefensiveRebounds} + p.OffensiveRebounds);
    w.Number(p.Steals).Number(p.Turnovers).Number(p.PersonalFouls).Number(p.DrawnFouls);
    w.Number(p.Assists).Number(p.Blocks).Number(p.Errors).Number(p.TechnicalFouls);
    w.Number(p.DunksMade).Number(p.IBM);
}

} // namespace

// The key is the name, so only byte-equal names count as repeats.
std::vector<TPlayer> BoxScorePlayers(const TTeam& team) {
    return SortedWithoutRepeats(
        AllPlayers(team), [](const TPlayer& p) -> const std::string& { return p.JatekosNev; },
        [](const std::string& a, const std::string& b) {
            // CompareKeys decides first; names it calls equal fall back to byte order, which keeps
            // the sort order strict.
            const int c = CompareKeys(a, b);
            return c != 0 ? c < 0 : a < b;
        });
}

// Ordering is by the number's text, not its value: jersey 10 sorts before 9, and 0 before 10.
std::vector<TPlayer> LeaguePlayers(const TTeam& team) {
    return SortedWithoutRepeats(
        AllPlayers(team), [](const TPlayer& p) { return std::to_string(p.JatekosMezSzam); },
        std::less<std::string>());
}

TExportResult ExportBoxScore(const TGame& game, const TTranslateFn& translate,
                             const fs::path& templateFile, const fs::path& outFile) {
    return RunExport(templateFile, outFile, [&](TXlsxWorkbook& book, std::string& warning) {
        // Without a translate function every text stays as written here.
        auto tr = [&](std::string_view text) {
            return translate ? translate(text) : std::string(text);
        };
        book.RenameFirstSheet(tr("Mérközés statisztikája"));
        const TTeam& home = game.Home();
        const TTeam& away = game.Away();
        // Title in A1: "Home - Away   (<game time>) 80-75", with both clubs' total points.
        book.SetText(1, 1,
                     home.Record.EgyesuletNev + " - " + away.Record.EgyesuletNev + "   (" +
                         game.GameTimeText() + ") " + std::to_string(home.Record.Totals.Points) +
                         "-" + std::to_string(away.Record.Totals.Points));
        struct Side {
            const TTeam& team;
            int nameRow, totalsRow;
        };
        // Home: club name on row 3, totals on row 7, players from row 8; away: 22, 26 and from 27,
        // matching the room of kBoxScoreRows.
        for (const Side& s : {Side{home, 3, 7}, Side{away, 22, 26}}) {
            book.SetText(s.nameRow, 1, s.team.Record.EgyesuletNev);
            WriteTeamTotals(TCellWalker(book, s.totalsRow, 5), s.team);
            int row = s.totalsRow + 1;
            for (const TPlayer& p :
                 WithinRoom(BoxScorePlayers(s.team), kBoxScoreRows, s.team, warning))
                WriteBoxScorePlayer(TCellWalker(book, row++, 1), p, game);
        }
        // The period table has its headings on row 42, columns 8 and 9.
        book.SetText(42, 8, tr("Home"));
        book.SetText(42, 9, tr("Away"));
        const auto scores = game.PeriodScores();
        for (int period = 1; period <= 4; ++period) {
            // Periods 1 to 4 are read from indexes 0 to 3 of PeriodScores and written on rows 43
            // to 46, period number in column 7 then home and away.
            const TScore& sc = scores[static_cast<size_t>(period - 1)];
            TCellWalker(book, 42 + period, 7).Number(period).Number(sc.Home).Number(sc.Away);
        }
    });
}

TExportResult ExportLeagueFormat(const TGame& game, const fs::path& templateFile,
                                 const fs::path& outFile) {
    return RunExport(templateFile, outFile, [&](TXlsxWorkbook& book, std::string& warning) {
        // Home players from row 9, column 2, cut to kLeagueHomeRows with a warning.
        int row = 9;
        for (const TPlayer& p :
             WithinRoom(LeaguePlayers(game.Home()), kLeagueHomeRows, game.Home(), warning))
            WriteLeaguePlayer(TCellWalker(book, row++, 2), p);
        // Away players from row 29; this list is not cut to any room.
        row = 29;
        for (const TPlayer& p : LeaguePlayers(game.Away()))
            WriteLeaguePlayer(TCellWalker(book, row++, 2), p);
    });
}

TExportResult ExportPlayerStatistics(const std::vector<TPlayer>& players,
                                     const fs::path& templateFile, const fs::path& outFile) {
    return RunExport(templateFile, outFile, [&](TXlsxWorkbook& book, std::string&) {
        // The warning goes unused; rows start at 5, column 1, in the list's own order with no room
        // limit.
        int row = 5;
        for (const TPlayer& p : players)
            WritePlayerStatistics(TCellWalker(book, row++, 1), p);
    });
}

} // namespace th
