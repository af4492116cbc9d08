// tallyhoop-cli player-stats: the players' figures added up over several saved games, written
// into a spreadsheet made from the installation's player statistics template.

#include "cli/Command.h"
#include "cli/ExportSupport.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "model/stats/SummedPlayers.h"
#include "reports/export/ExportButtons.h"

#include <iostream>

namespace th::cli {

namespace {

constexpr const char* kUsage = "player-stats GAMEDIR... --xlsx FILE.xlsx [--program-dir DIR]";

int PlayerStats(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::optional<std::string> xlsxFile, pdfFile;
    std::filesystem::path programDir;
    if (!TakeOption(args, "--xlsx", xlsxFile) || !TakeOption(args, "--out", pdfFile) ||
        !TakeProgramDir(args, programDir)) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    if (pdfFile) {
        std::cerr << "tallyhoop-cli player-stats: the printed report is not available yet; use "
                     "--xlsx FILE.xlsx\n";
        return 2;
    }
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0) {
            std::cerr << "player-stats: unknown option " << a << "\nusage: tallyhoop-cli " << kUsage
                      << "\n";
            return 2;
        }
    if (!xlsxFile || args.empty()) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    try {
        OpenInstallation inst(programDir);
        TSummedPlayers sum;
        LoadOptions options;
        options.resend = ResendMode::Nothing;
        for (const std::string& dir : args) {
            if (!std::filesystem::is_directory(dir)) {
                std::cerr << "player-stats: no game folder " << dir << "\n";
                return 2;
            }
            sum.AddGame(*LoadGameFolder(dir, inst.app.GameSettings(), options));
        }
        const std::filesystem::path file = WithXlsxSuffix(*xlsxFile);
        const TExportResult r =
            ExportPlayerStatistics(sum.Players(), inst.env.PlayerReportTemplate, file);
        return ReportWorkbook(r, file, "player-stats");
    } catch (const std::exception& e) {
        std::cerr << "tallyhoop-cli player-stats: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

TH_CLI_COMMAND(player_stats, "player-stats", kUsage, PlayerStats);

} // namespace th::cli
