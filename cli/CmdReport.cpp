// tallyhoop-cli report: a report of a saved game written to PDF, without a window.

#include "cli/Command.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "data/DataModule.h"
#include "data/Translator.h"
#include "model/Game.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"
#include "reports/app/ReportSetup.h"
#include "session/InstallFolders.h"

#include <QGuiApplication>
#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace th::cli {

std::unique_ptr<TGame> LoadGameForStatistics(const std::string& command, const char* usage,
                                             const std::vector<std::string>& args, int& status);

namespace {

constexpr const char* kUsage =
    "report GAMEDIR --report NAME --out FILE.pdf [--periods 1,2,...] [--team both|home|away] "
    "[--player JERSEY] [--edition NAME] [--program-dir DIR] [--offline]";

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

} // namespace

// Reports draw text, so they need a GUI application; a command-line run has no screen.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tallyhoop-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

// Ids of the players wearing this number, in the chosen team (0: either team).
std::vector<int32_t> FindJersey(const TGame& game, int32_t jersey, int32_t team) {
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

int Report(const std::vector<std::string>& argsIn) {
    std::vector<std::string> rest;
    std::optional<std::string> name, out, periodsText, teamText, playerText;
    std::filesystem::path programDir = RunningProgramDir();
    bool offline = false; // no question to the server about the other games
    size_t folders = 0;
    for (size_t i = 0; i < argsIn.size(); ++i) {
        const std::string& a = argsIn[i];
        const bool hasValue = i + 1 < argsIn.size();
        if (a == "--report" && hasValue) {
            name = argsIn[++i];
        } else if (a == "--out" && hasValue) {
            out = argsIn[++i];
        } else if (a == "--periods" && hasValue) {
            periodsText = argsIn[++i];
        } else if (a == "--team" && hasValue) {
            teamText = argsIn[++i];
        } else if (a == "--player" && hasValue) {
            playerText = argsIn[++i];
        } else if (a == "--offline") {
            offline = true;
        } else if ((a == "--program-dir" || a == "--edition") && hasValue) {
            if (a == "--program-dir")
                programDir = argsIn[i + 1];
            rest.push_back(a);
            rest.push_back(argsIn[++i]);
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "report: unknown or incomplete option " << a << " (usage: tallyhoop-cli "
                      << kUsage << ")\n";
            return 2;
        } else {
            ++folders;
            rest.push_back(a);
        }
    }
    if (folders != 1) {
        std::cerr << "report: one game folder is needed, " << folders
                  << " given (usage: tallyhoop-cli " << kUsage << ")\n";
        return 2;
    }
    if (!name || !out) {
        std::cerr << "report: --report NAME and --out FILE.pdf are needed (usage: tallyhoop-cli "
                  << kUsage << ")\n";
        return 2;
    }
    const auto kind = reports::ReportKindByName(*name);
    if (!kind) {
        std::string names;
        for (const std::string& n : reports::ReportNames())
            names += (names.empty() ? "" : ", ") + n;
        std::cerr << "report: unknown report " << *name << " (" << names << ")\n";
        return 2;
    }
    std::array<bool, 5> periods{true, true, true, true, true};
    if (periodsText) {
        const auto parsed = ParsePeriods(*periodsText);
        if (!parsed) {
            std::cerr << "report: --periods takes period numbers 1 to 5 separated by commas, not "
                      << *periodsText << "\n";
            return 2;
        }
        periods = *parsed;
    }
    int32_t team = 0;
    if (teamText) {
        if (*teamText == "home")
            team = 1;
        else if (*teamText == "away")
            team = 2;
        else if (*teamText != "both") {
            std::cerr << "report: --team takes both, home or away, not " << *teamText << "\n";
            return 2;
        }
    }
    std::optional<int32_t> jersey;
    if (playerText) {
        try {
            size_t used = 0;
            jersey = std::stoi(*playerText, &used);
            if (used != playerText->size())
                throw std::invalid_argument(*playerText);
        } catch (const std::exception&) {
            std::cerr << "report: --player takes a jersey number, not " << *playerText << "\n";
            return 2;
        }
    }
    const std::filesystem::path outFile = *out;
    const std::filesystem::path outDir =
        outFile.has_parent_path() ? outFile.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(outDir)) {
        std::cerr << "report: no folder " << outDir.string() << " for " << outFile.string() << "\n";
        return 2;
    }
    int status = 0;
    std::unique_ptr<TGame> game;
    try {
        game = LoadGameForStatistics("report", kUsage, rest, status);
    } catch (const std::exception& e) {
        std::cerr << "report: cannot read the game folder: " << e.what() << "\n";
        return 2;
    }
    if (!game)
        return status;

    auto app = EnsureGuiApplication();
    TfrmProperties properties;
    properties.Load(programDir / "tallyhoop.ini", VolumeSerialText());
    std::unique_ptr<TdmMain> store;
    std::unique_ptr<TTranslator> translator;
    try {
        store = std::make_unique<TdmMain>(DatabasePathIn(programDir));
        translator = std::make_unique<TTranslator>(*store);
    } catch (const std::exception& e) {
        std::cerr << "report: captions stay untranslated (" << e.what() << ")\n";
        store.reset();
    }
    reports::TReportEnvironment env =
        reports::ReportEnvironmentFrom(properties, programDir, translator.get(), store.get());
    env.Settings.Edition = game->Settings.Edition(); // --edition wins over the settings file
    if (!offline)
        env.Settings.OtherGamesLine = reports::OtherGamesLine(properties, game->GameCode);
    reports::TReportOptions options;
    options.Periods = periods;
    options.ShotTeam = team;
    if (jersey) {
        const auto found = FindJersey(*game, *jersey, team);
        if (found.size() != 1) {
            std::cerr << "report: "
                      << (found.empty() ? "no player wears number " + std::to_string(*jersey)
                                        : "both teams have a number " + std::to_string(*jersey) +
                                              "; choose one with --team home or --team away")
                      << "\n";
            return 2;
        }
        options.ShotPlayerID = found.front();
    }
    const reports::TReportDocument doc = reports::MakeReportWith(*game, *kind, env, options);
    for (const std::string& notice : doc.Notices)
        std::cerr << "report: " << notice << "\n";
    reports::WriteReportPdf(doc, outFile);
    return 0;
}

} // namespace

TH_CLI_COMMAND(report, "report", kUsage, Report);

} // namespace th::cli
