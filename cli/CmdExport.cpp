// tallyhoop-cli export: a saved game into a spreadsheet made from the installation's template,
// the box score or the league office's format.

#include "cli/Command.h"
#include "cli/ExportSupport.h"
#include "cli/GameDirCommand.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "reports/export/ExportButtons.h"

#include <iostream>

namespace th::cli {

namespace {

constexpr const char* kUsage =
    "export GAMEDIR --format boxscore|league --out FILE.xlsx [--program-dir DIR]";

int Export(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::optional<std::string> format, out;
    if (!TakeOption(args, "--format", format) || !TakeOption(args, "--out", out) || !format ||
        !out || (*format != "boxscore" && *format != "league")) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    const auto parsed = ParseGameDirCommand("export", kUsage, args);
    if (!parsed)
        return 2;
    try {
        OpenInstallation inst(parsed->programDir);
        LoadOptions options;
        options.resend = ResendMode::Nothing;
        const auto game = LoadGameFolder(parsed->gameDir, inst.app.GameSettings(), options);
        const std::filesystem::path file = WithXlsxSuffix(*out);
        const TExportResult r =
            *format == "boxscore"
                ? ExportBoxScore(*game, inst.env.Translate, inst.env.BoxScoreTemplate, file)
                : ExportLeagueFormat(*game, inst.env.FibaTemplate, file);
        return ReportWorkbook(r, file, "export");
    } catch (const std::exception& e) {
        std::cerr << "tallyhoop-cli export: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

TH_CLI_COMMAND(export_xlsx, "export", kUsage, Export);

} // namespace th::cli
