#pragma once

#include "reports/ReportEnvironment.h"

#include <filesystem>
#include <string>

namespace th {
class TfrmProperties;
class TTranslator;
class TdmMain;
} // namespace th

namespace th::reports {

// The one place that reads the program's settings, translator and master data for the reports.
TReportSettings ReportSettingsFrom(const TfrmProperties& properties,
                                   const std::filesystem::path& programDir);

// `translator` and `store` may be null: captions then stay untranslated and names recorded.
TReportEnvironment ReportEnvironmentFrom(const TfrmProperties& properties,
                                         const std::filesystem::path& programDir,
                                         TTranslator* translator, TdmMain* store);

// The other games' results for the box score's footer: asked from the statistics server when
// the machine is online, with short time-outs; empty when offline or on any failure.
std::string OtherGamesLine(const TfrmProperties& properties, const std::string& gameCode);

} // namespace th::reports
