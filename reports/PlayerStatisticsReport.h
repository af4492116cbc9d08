#pragma once

#include "model/stats/SummedPlayers.h"
#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

namespace th::reports {

// The players' figures summed over several games, one row per player in the list's order, with
// the team each played for and the played time in minutes and seconds.
TReportDocument BuildPlayerStatistics(const TSummedPlayers& players, const TReportEnvironment& env);

} // namespace th::reports
