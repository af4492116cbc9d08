#pragma once

#include "model/Team.h"
#include "model/stats/GameStatistics.h"
#include "model/stats/Lineups.h"
#include "reports/BoxScoreEditions.h"
#include "reports/BoxScoreRows.h"
#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

#include <array>
#include <string>
#include <vector>

namespace th {
class TGame;
}

namespace th::reports {

// What one team side of a box score prints.
struct TBoxTeam {
    int32_t Side = 1;
    std::string Name; // the game's club name
    std::string Coach;
    std::string WebID; // the club's code, for the original-script name
    std::vector<TRowEntry> Rows;
    TTeamTotals Totals;
    TTeamMaxima Maxima;
};

struct TBoxScoreData {
    TBoxTeam Home;
    TBoxTeam Away;
    TGameStatistics Flow; // largest leads, runs, ties (French box score)
    TBoxTeam& Team(int32_t side) { return side == 2 ? Away : Home; }
    const TBoxTeam& Team(int32_t side) const { return side == 2 ? Away : Home; }
};

// The box score variant an edition prints for "Box score".
TBoxScoreVariant EditionBoxScore(TEdition edition);

// Everything a box score reads, taken from the game without changing it: the row lists with
// private record copies, plus/minus in the copies, team maxima and the game-flow figures.
TBoxScoreData PrepareBoxScore(const TGame& game, const TReportSettings& settings);

// The data of the quarter report: the figures of the ticked periods (index 0 is period 1).
TBoxScoreData PrepareQuarterReport(const TGame& game, const std::array<bool, 5>& periods,
                                   const TReportSettings& settings);

TReportDocument BuildBoxScore(const TGame& game, const TBoxScoreData& data,
                              TBoxScoreVariant variant, const TReportEnvironment& env);

// One row per five-player line-up of each team.
TReportDocument BuildQuintetReport(const TGame& game, const TLineupStatistics& lineups,
                                   const TReportEnvironment& env);

} // namespace th::reports
