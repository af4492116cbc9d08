#pragma once

#include "model/Player.h"
#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

#include <vector>

namespace th::reports {

// The players' figures summed over several games, one row per player in the list's order.
TReportDocument BuildPlayerStatistics(const std::vector<TPlayer>& players,
                                      const TReportEnvironment& env);

} // namespace th::reports
