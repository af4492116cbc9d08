#pragma once

// What the exports need from a running program: its templates, its translator and its
// settings. The one place that knows the application object and the data module.

#include "reports/export/SpreadsheetExport.h"

#include <filesystem>

namespace th {

class TTallyhoopApplication;

struct TExportEnvironment {
    std::filesystem::path BoxScoreTemplate;
    std::filesystem::path FibaTemplate;
    std::filesystem::path PlayerReportTemplate;
    TTranslateFn Translate; // "PRINT" texts in the LANGUAGE setting
    bool FibaExport = false;
};

TExportEnvironment ExportEnvironmentOf(TTallyhoopApplication& app);

} // namespace th
