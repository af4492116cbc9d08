// tallyhoop-cli export: a saved game into a spreadsheet made from the installation's template,
// the box score or the league office's format.

#include "cli/Command.h"
#include "cli/ExportSupport.h"
#include "cli/GameDirCommand.h"
#include "reports/export/ExportButtons.h"

namespace th::cli {

namespace {

// Export loads the folder's game with the installation's game settings. It picks the writer by
// --format and returns whatever exit status ReportWorkbook gives for the result.
int Export(const CommandArgs& args) {
    const std::filesystem::path gameDir = GameFolderOperand(args);
    OpenInstallation inst(ExistingProgramDirOf(args));
    LoadOptions options;
    // The load asks for ResendMode::Nothing because this command only reads the game into a
    // workbook and calls no sender.
    options.resend = ResendMode::Nothing;
    const auto game = LoadSavedGame(gameDir, inst.app.GameSettings(), options);
    // --out and --format are both marked required in the table below, and these dereferences of
    // Value rely on that.
    const std::filesystem::path file = WithXlsxSuffix(*args.Value("--out"));
    // Any value other than "boxscore" goes to the league writer. The choices list admits only
    // "boxscore" and "league". The box score also takes the installation's Translate function,
    // while the league format takes only FibaTemplate.
    const TExportResult r =
        *args.Value("--format") == "boxscore"
            ? ExportBoxScore(*game, inst.env.Translate, inst.env.BoxScoreTemplate, file)
            : ExportLeagueFormat(*game, inst.env.FibaTemplate, file);
    // The command's name "export" goes to ReportWorkbook with the result and the file name.
    return ReportWorkbook(r, file, "export");
}

} // namespace

// The order value 50 places this command among the others registered by TH_CLI_COMMAND.
TH_CLI_COMMAND(
    export_xlsx,
    {.name = "export",
     .order = 50,
     .summary = "fills a saved game into a spreadsheet (box score or league format)",
     .description =
         "Fills a saved game into a new workbook made from the installation's template: "
         "Template/tallyhoop.xltx for the box score, Template/fiba.xltx for the league office's "
         "format. Prints the written file's name.",
     .operands = {GameDirOperand()},
     .options = {{.name = "--format",
                  .value = "FORMAT",
                  .help = "the workbook (boxscore: the box score, league: the league "
                          "office's format)",
                  .required = true,
                  .choices =
                      [] {
                          // The choices are given as a function that builds the list, as the
                          // --team option of report does.
                          return std::vector<std::string>{"boxscore", "league"};
                      }},
                 {.name = "--out",
                  .value = "FILE.xlsx",
                  .help = "the workbook to write; .xlsx is added to a name without an extension",
                  .required = true},
                 ProgramDirOption()},
     .run = Export});

} // namespace th::cli
