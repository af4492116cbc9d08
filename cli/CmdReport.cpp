// tallyhoop-cli report: a report of a saved game written to PDF, without a window.

#include "cli/Command.h"
#include "cli/DataCommandSupport.h"
#include "cli/GameDirCommand.h"
#include "cli/GuiApplication.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "model/Game.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"
#include "reports/app/ReportSetup.h"
#include "session/InstallFolders.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace th::cli {

namespace {

// ParsePeriods splits the text on commas and sets periods[digit - 1] for each item. For example,
// "1,3,5" gives true, false, true, false, true. An item that is not a single digit from 1 to 5
// makes the whole text fail, for example "6", "12" or the empty item in "1,,2". Repeated digits
// just set the same slot again. An empty text yields all five false.
std::optional<std::array<bool, 5>> ParsePeriods(const std::string& text) {
    std::array<bool, 5> periods{};
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.size() != 1 || item[0] < '1' || item[0] > '5')
            return std::nullopt;
        periods[static_cast<size_t>(item[0] - '1')] = true;
    }
    return periods;
}

// Ids of the players wearing this number, in the chosen team (0: either team).
std::vector<int32_t> FindJersey(const TGame& game, int32_t jersey, int32_t team) {
    // Home is searched before away, and the court before the bench. A team value of 0 matches both
    // Sides, so one number worn on both teams yields two ids.
    std::vector<int32_t> ids;
    for (const TTeam* t : {&game.Home(), &game.Away()}) {
        if (team != 0 && t->Side != team)
            continue;
        for (const TPlayerList* list : {&t->Court, &t->Bench})
            for (const auto& e : *list)
                if (e.Player.JatekosMezSzam == jersey)
                    ids.push_back(e.Player.JatekosID);
    }
    return ids;
}

int Report(const CommandArgs& args) {
    // --report is required and limited to reports::ReportNames, so the check below is a last
    // guard.
    const auto kind = reports::ReportKindByName(*args.Value("--report"));
    if (!kind) // the parser checked the name against the same list
        throw BadInput("unknown report " + *args.Value("--report"));
    // Without --periods, all five periods are printed.
    std::array<bool, 5> periods{true, true, true, true, true};
    if (const auto text = args.Value("--periods")) {
        const auto parsed = ParsePeriods(*text);
        if (!parsed)
            throw BadInput("--periods takes period numbers 1 to 5 separated by commas, not " +
                           *text);
        periods = *parsed;
    }
    const std::string teamText = args.Value("--team").value_or("both");
    // "home" maps to 1 and "away" to 2. The default "both" maps to 0, which means either team for
    // ShotTeam and for FindJersey.
    const int32_t team = teamText == "home" ? 1 : teamText == "away" ? 2 : 0;
    std::optional<int32_t> jersey;
    if (const auto text = args.Value("--player")) {
        try {
            size_t used = 0;
            // used must cover the whole text. "12a" reads only two characters and is refused. A
            // text like "abc" or one out of int range throws, and every such case becomes the same
            // BadInput.
            jersey = std::stoi(*text, &used);
            if (used != text->size())
                throw std::invalid_argument(*text);
        } catch (const std::exception&) {
            throw BadInput("--player takes a jersey number, not " + *text);
        }
    }
    const std::filesystem::path programDir = ProgramDirOf(args);
    const bool offline = args.Has("--offline"); // no question to the server about other games
    const std::filesystem::path outFile = *args.Value("--out");
    // A bare file name is written into the current folder, so "." is the folder that is checked.
    const std::filesystem::path outDir =
        outFile.has_parent_path() ? outFile.parent_path() : std::filesystem::path(".");
    // The output folder is checked before the game is loaded and before any window system is
    // started.
    if (!std::filesystem::is_directory(outDir))
        throw BadInput("no folder " + outDir.string() + " for " + outFile.string());
    // The whole argument set goes to the loader, which also sees options such as --edition.
    const std::unique_ptr<TGame> game = LoadGameForStatistics(args);

    // The GUI application is created only after all argument checks have passed.
    auto app = EnsureGuiApplication();
    TfrmProperties properties;
    // The settings are read from the installation's tallyhoop.ini, together with VolumeSerialText.
    properties.Load(programDir / "tallyhoop.ini", VolumeSerialText());
    // texts keeps ownership of the translator and the store. env gets only raw pointers, so texts
    // must stay alive until the document is made; here it lives to the end of the function.
    const OptionalTranslator texts = OpenTranslator(programDir, "report", "captions");
    reports::TReportEnvironment env = reports::ReportEnvironmentFrom(
        properties, programDir, texts.translator.get(), texts.store.get());
    env.Settings.Edition = game->Settings.Edition(); // --edition wins over the settings file
    // With --offline, OtherGamesLine keeps whatever ReportEnvironmentFrom put there.
    if (!offline)
        env.Settings.OtherGamesLine = reports::OtherGamesLine(properties, game->GameCode);
    reports::TReportOptions options;
    options.Periods = periods;
    options.ShotTeam = team;
    if (jersey) {
        // The jersey is looked up with the same team filter as the shots. Exactly one match is
        // needed; none, or several, stops the command before anything is written.
        const auto found = FindJersey(*game, *jersey, team);
        if (found.size() != 1)
            throw BadInput(found.empty() ? "no player wears number " + std::to_string(*jersey)
                                         : "both teams have a number " + std::to_string(*jersey) +
                                               "; choose one with --team home or --team away");
        options.ShotPlayerID = found.front();
    }
    const reports::TReportDocument doc = reports::MakeReportWith(*game, *kind, env, options);
    // Notices from building the report are printed to standard error but do not stop the PDF.
    for (const std::string& notice : doc.Notices)
        std::cerr << "report: " << notice << "\n";
    reports::WriteReportPdf(doc, outFile);
    return 0;
}

} // namespace

TH_CLI_COMMAND(
    report,
    {.name = "report",
     .order = 40,
     .summary = "writes a report of a saved game (box score, shot chart, ...) to PDF",
     .description =
         "Writes one copy of a report of a saved game to a PDF file, without a window: boxscore "
         "(the edition's box score: French, Italian or the base layout), boxscore-hebrew, press "
         "(the press sheet), quintet (the line-ups), quarters (the periods of --periods), "
         "shot-chart (both teams on full courts), shots-home and shots-away (one half court per "
         "player), shot-chart-alt and shot-list (the shots of --team or of --player on one large "
         "court, and as a numbered list), game-flow (the events list), key-moments (minute "
         "scores, lead changes, the points graph) and roster-presentation (the players' notes).",
     .operands = {GameDirOperand()},
     .options = {{.name = "--report",
                  .value = "NAME",
                  .help = "the report",
                  .required = true,
                  .choices = reports::ReportNames},
                 {.name = "--out",
                  .value = "FILE.pdf",
                  .help = "the PDF file to write; its folder must exist",
                  .required = true},
                 {.name = "--periods",
                  .value = "1,2,...",
                  .help = "quarters: the periods to print, 5 being the overtime; all when not "
                          "given"},
                 {.name = "--team",
                  .value = "SIDE",
                  .help = "shot-chart-alt and shot-list: whose shots (default both)",
                  .choices =
                      [] {
                          return std::vector<std::string>{"both", "home", "away"};
                      }},
                 {.name = "--player",
                  .value = "JERSEY",
                  .help = "shot-chart-alt and shot-list: the shots of the player wearing this "
                          "number (a number both teams wear needs --team)"},
                 EditionOption(),
                 ProgramDirOption(),
                 {.name = "--offline",
                  .help = "leaves out the other games' results, which the footer otherwise "
                          "asks the server for"}},
     .run = Report});

} // namespace th::cli
