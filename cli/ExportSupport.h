#pragma once

// What the spreadsheet commands share: the installation opened as the program opens it (its
// settings, translator and templates), and the option words they take out of the arguments.

#include "cli/DataCommandSupport.h"
#include "session/TallyhoopApplication.h"
#include "reports/export/ExportEnvironment.h"

#include <QCoreApplication>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace th::cli {

// Takes "NAME VALUE" out of `args`. False when the option is there without a value.
inline bool TakeOption(std::vector<std::string>& args, const std::string& name,
                       std::optional<std::string>& value) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name)
            continue;
        if (i + 1 >= args.size())
            return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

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

} // namespace th::cli
