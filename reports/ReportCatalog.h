#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace th {
class TGame;
}

namespace th::reports {

// The reports this module builds from a game.
enum class TReportKind {
    BoxScore,
    BoxScoreHebrew,
    BoxScoreBase,
    Press,
    Quintet,
    Quarters,
    ShotChart,
    ShotsHome,
    ShotsAway,
    ShotChartAlt,
    ShotList,
    GameFlow,
    KeyMoments,
    RosterPresentation, // the notes the game holds; team and coach notes empty
};

// The choices some reports take besides the game.
struct TReportOptions {
    std::array<bool, 5> Periods{}; // quarter report, index 0 is period 1
    int32_t ShotTeam = 0;          // alternative shot chart and shot list: 0 both, 1, 2
    int32_t ShotPlayerID = -1;     // one player's shots (wins over the team)
};

// The command-line names ("boxscore", "shot-chart", "game-flow", ...).
std::optional<TReportKind> ReportKindByName(std::string_view name);
std::vector<std::string> ReportNames();

// Builds a report of the game: the data it needs is prepared from the game without changing
// it. `periods` (1 to 5, index 0 is period 1) is read by the quarter report only. BoxScore is
// the edition's variant, BoxScoreBase the base layout whatever the edition (print all).
TReportDocument MakeReport(const TGame& game, TReportKind kind, const TReportEnvironment& env,
                           const std::array<bool, 5>& periods = {});
TReportDocument MakeReportWith(const TGame& game, TReportKind kind, const TReportEnvironment& env,
                               const TReportOptions& options);

} // namespace th::reports
