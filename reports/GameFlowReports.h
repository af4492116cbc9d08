#pragma once

#include "model/Game.h"
#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

#include <string>
#include <vector>

namespace th::reports {

// One printed line of the events list: the home and away texts and the middle cell (clock or
// running score); rows that print nothing are not kept.
struct TFlowRow {
    std::string Home;
    std::string Middle;
    std::string Away;
};
std::vector<TFlowRow> EventsListRows(const TGame& game, const TReportEnvironment& env);

// A made shot that changed who leads, tied the game or reached a team's largest lead.
struct TKeyMoment {
    int32_t Minute = 0;
    TScore Score;
    std::string Text;
};
std::vector<TKeyMoment> KeyMoments(const TGame& game, const TReportEnvironment& env);

// Home and away points at minutes 0 to `lastMinute` (shots up to the minute's end counted).
std::vector<TScore> ScoresByMinute(const TGame& game, int32_t lastMinute);

// Top of the points graph's axis for the larger final score.
int32_t PointsAxisTop(int32_t largerScore);

TReportDocument BuildEventsList(const TGame& game, const TReportEnvironment& env);
TReportDocument BuildKeyMoments(const TGame& game, const TReportEnvironment& env);

} // namespace th::reports
