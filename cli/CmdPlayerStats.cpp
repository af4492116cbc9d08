// tallyhoop-cli player-stats: the players' figures added up over several saved games, printed
// to PDF and/or written into a spreadsheet made from the installation's player statistics
// template.

#include "cli/Command.h"
#include "cli/ExportSupport.h"
#include "cli/GameDirCommand.h"
#include "cli/GuiApplication.h"
#include "reports/PlayerStatisticsReport.h"
#include "reports/ReportRenderer.h"
#include "reports/app/ReportSetup.h"
#include "reports/app/SavedGames.h"
#include "reports/export/ExportButtons.h"

#include <iostream>

namespace th::cli {

namespace {

// At least one of --out and --xlsx is needed, and both may be given. The PDF is then written
// first, and the exit status comes from the workbook.
int PlayerStats(const CommandArgs& args) {
    const auto pdfFile = args.Value("--out");
    const auto xlsxFile = args.Value("--xlsx");
    if (!pdfFile && !xlsxFile)
        throw BadInput("--out FILE.pdf or --xlsx FILE.xlsx is needed (see tallyhoop-cli "
                       "player-stats --help)");
    // A GUI application is made only for the PDF, so an --xlsx-only run needs none. gui keeps it
    // alive until the return.
    auto gui = pdfFile ? EnsureGuiApplication() : nullptr;
    OpenInstallation inst(ExistingProgramDirOf(args));
    // Every operand is a game folder; the GAMEDIR operand is declared repeatable by its third
    // field.
    std::vector<std::filesystem::path> folders(args.Operands().begin(), args.Operands().end());
    // SumSavedGames returns the summed players, the number of games counted and the folders it
    // skipped with their reasons.
    const reports::TSummedGames sum = reports::SumSavedGames(folders);
    // A damaged folder does not stop the others.
    for (const reports::TSkippedGame& s : sum.Skipped)
        std::cerr << "player-stats: skipped " << s.Folder.string() << ": " << s.Reason << "\n";
    // If no folder could be read, nothing is written, even when some folders were only skipped.
    if (sum.Counted == 0)
        throw BadInput("no game could be read");
    if (pdfFile) {
        // The PDF environment is built from the installation's properties, program folder,
        // translator and data module.
        const reports::TReportEnvironment env =
            reports::ReportEnvironmentFrom(*inst.app.Properties(), inst.app.ProgramDir(),
                                           inst.app.Translator(), inst.app.DataModule());
        reports::WriteReportPdf(reports::BuildPlayerStatistics(sum.Players, env), *pdfFile);
        // The PDF's name is printed on standard output after it is written.
        std::cout << *pdfFile << "\n";
    }
    if (xlsxFile) {
        // A name without an extension gets .xlsx, as the --xlsx help says.
        const std::filesystem::path file = WithXlsxSuffix(*xlsxFile);
        const TExportResult r =
            ExportPlayerStatistics(sum.Players.Players(), inst.env.PlayerReportTemplate, file);
        // With a workbook asked for, its status is the command's status; a PDF-only run reaches
        // the return of 0 below.
        return ReportWorkbook(r, file, "player-stats");
    }
    return 0;
}

} // namespace

TH_CLI_COMMAND(
    player_stats,
    {.name = "player-stats",
     .order = 60,
     .summary = "adds up the players' figures over saved games, to PDF and/or a spreadsheet",
     .description =
         "Adds up the players of both teams over the given saved game folders (a player is one "
         "name with one league, team and player id) and prints them to a PDF and/or writes one "
         "row per player into a workbook made from Template/tallyhoop_player_report.xltx. A "
         "folder that cannot be read is named on standard error and left out; the others still "
         "count.",
     .operands = {{"GAMEDIR", "a saved game folder; as many as wanted", true}},
     .options = {{.name = "--out", .value = "FILE.pdf", .help = "the PDF file to print to"},
                 {.name = "--xlsx",
                  .value = "FILE.xlsx",
                  .help = "the workbook to write; .xlsx is added to a name without an extension"},
                 ProgramDirOption()},
     .run = PlayerStats});

} // namespace th::cli
