#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <string>
#include <vector>

namespace th {
class TGame;
}

namespace th::reports {

// A shot with a court position, in the console's vertical court pixels (240 across, 359 along;
// the home basket in the lower half).
struct TShot {
    bool Made = false;
    int32_t Side = 0;
    int32_t PlayerID = 0;
    std::string WebID;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t GameTime = 0; // quarter-minutes
    std::string Caption;
};

// x and y of a shot message ("&x=..&y=.."); 0 for a missing or unreadable value.
void ShotPositionOf(const std::string& message, int32_t& x, int32_t& y);

// The made and missed shots of the history list in recording order; shots without a position
// are left out.
std::vector<TShot> ShotsWithPosition(const TGame& game);

// Which shots the alternative chart draws: a player (by id) wins over the team choice.
struct TShotFilter {
    int32_t Team = 0; // 0 both, 1 home, 2 away
    int32_t PlayerID = -1;
};
std::vector<TShot> SelectShots(const TGame& game, const TShotFilter& filter);

// Centre of a shot on a full-court picture of the shot chart: each team's first half in the
// upper half of its picture.
QPoint ShotChartCentre(const TShot& shot, QSize picture);
// Centre of a shot on the individual chart's half court (both teams on the one basket).
QPoint IndividualChartCentre(const TShot& shot, QSize picture);
// Top left corner of a shot's symbol on the alternative chart's landscape court.
QPoint AlternativeChartCorner(const TShot& shot);

// The court pictures at their nominal pixel sizes; `scale` more device pixels per picture pixel.
inline constexpr QSize kShotChartCourt{347, 520};
inline constexpr QSize kHalfCourt{200, 150};
inline constexpr QSize kAlternativeCourt{900, 600};

TReportDocument BuildShotChart(const TGame& game, const TReportEnvironment& env);
// One team's (side 1 or 2) players with their shots on half courts.
TReportDocument BuildIndividualShotChart(const TGame& game, int32_t side,
                                         const TReportEnvironment& env);
TReportDocument BuildAlternativeShotChart(const TGame& game, const TShotFilter& filter,
                                          const TReportEnvironment& env);
TReportDocument BuildShotList(const TGame& game, const TShotFilter& filter,
                              const TReportEnvironment& env);

// Picture pixels per court-picture pixel in the pictures reports embed.
inline constexpr int kCourtScale = 4;

} // namespace th::reports
