#pragma once

#include "reports/ReportEnvironment.h"

#include <filesystem>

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

} // namespace th::reports
