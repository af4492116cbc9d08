#pragma once

// What the spreadsheet commands share: the installation opened as the program opens it (its
// settings, translator and templates) and the report of a written workbook.

#include "cli/DataCommandSupport.h"
#include "reports/export/ExportEnvironment.h"
#include "reports/export/SpreadsheetExport.h"
#include "session/TallyhoopApplication.h"

#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace th::cli {

struct OpenInstallation {
    std::unique_ptr<QCoreApplication> qt;
    TTallyhoopApplication app;
    TExportEnvironment env;

    explicit OpenInstallation(const std::filesystem::path& programDir) : qt(EnsureQtApplication()) {
        ApplicationOptions options;
        options.programDir = programDir;
        app.Initialize(options);
        env = ExportEnvironmentOf(app);
        // A folder given only for its settings uses the templates installed with this program.
        for (std::filesystem::path* t :
             {&env.BoxScoreTemplate, &env.FibaTemplate, &env.PlayerReportTemplate}) {
            const std::filesystem::path own = ExecutableDir() / "Template" / t->filename();
            std::error_code ec;
            if (!std::filesystem::exists(*t, ec) && std::filesystem::exists(own, ec))
                *t = own;
        }
    }
};

// Reports a written workbook: the error (exit status 1), else a warning and the file's path.
inline int ReportWorkbook(const TExportResult& r, const std::filesystem::path& file,
                          const char* command) {
    if (!r.Ok) {
        std::cerr << command << ": " << r.Error << "\n";
        return 1;
    }
    if (!r.Warning.empty())
        std::cerr << command << ": " << r.Warning << "\n";
    std::cout << file.string() << "\n";
    return 0;
}

} // namespace th::cli
