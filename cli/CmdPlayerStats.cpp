// tallyhoop-cli player-stats: the players' figures added up over several saved games, printed
// to PDF and/or written into a spreadsheet made from the installation's player statistics
// template.

#include "cli/Command.h"
#include "cli/ExportSupport.h"
#include "reports/PlayerStatisticsReport.h"
#include "reports/ReportRenderer.h"
#include "reports/app/ReportSetup.h"
#include "reports/app/SavedGames.h"
#include "reports/export/ExportButtons.h"

#include <QGuiApplication>
#include <iostream>

namespace th::cli {

std::unique_ptr<QGuiApplication> EnsureGuiApplication();

namespace {

constexpr const char* kUsage =
    "player-stats GAMEDIR... [--out FILE.pdf] [--xlsx FILE.xlsx] [--program-dir DIR]";

int PlayerStats(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::optional<std::string> xlsxFile, pdfFile;
    std::filesystem::path programDir;
    if (!TakeOption(args, "--xlsx", xlsxFile) || !TakeOption(args, "--out", pdfFile) ||
        !TakeProgramDir(args, programDir)) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0) {
            std::cerr << "player-stats: unknown option " << a << "\nusage: tallyhoop-cli " << kUsage
                      << "\n";
            return 2;
        }
    if ((!xlsxFile && !pdfFile) || args.empty()) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    try {
        auto gui = pdfFile ? EnsureGuiApplication() : nullptr;
        OpenInstallation inst(programDir);
        std::vector<std::filesystem::path> folders(args.begin(), args.end());
        const reports::TSummedGames sum = reports::SumSavedGames(folders);
        // A damaged folder does not stop the others.
        for (const reports::TSkippedGame& s : sum.Skipped)
            std::cerr << "player-stats: skipped " << s.Folder.string() << ": " << s.Reason << "\n";
        if (sum.Counted == 0) {
            std::cerr << "player-stats: no game could be read\n";
            return 1;
        }
        if (pdfFile) {
            const reports::TReportEnvironment env = reports::ReportEnvironmentFrom(
                *inst.app.Properties, inst.app.ProgramDir, inst.app.Translator.get(),
                inst.app.DataModule.get());
            reports::WriteReportPdf(reports::BuildPlayerStatistics(sum.Players, env),
                                    *pdfFile);
            std::cout << *pdfFile << "\n";
        }
        if (xlsxFile) {
            const std::filesystem::path file = WithXlsxSuffix(*xlsxFile);
            const TExportResult r =
                ExportPlayerStatistics(sum.Players.Players(), inst.env.PlayerReportTemplate, file);
            if (const int rc = ReportWorkbook(r, file, "player-stats"); rc != 0)
                return rc;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tallyhoop-cli player-stats: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

TH_CLI_COMMAND(player_stats, "player-stats", kUsage, PlayerStats);

} // namespace th::cli
