// tallyhoop-cli summary: the plain-text box score of a saved game, byte for byte what the final
// upload sends with the game archive (Windows-1250, CR LF between lines).

#include "cli/Command.h"
#include "common/Cp1250.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "model/stats/GameSummary.h"
#include "session/InstallFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace th::cli {

namespace {

std::optional<std::string> EditionVersion(const std::string& text) {
    for (TEdition e : {TEdition::Hungarian, TEdition::English, TEdition::Hebrew, TEdition::Italian,
                       TEdition::French}) {
        const std::string_view name = EditionName(e);
        if (text.size() == name.size() &&
            std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return std::string(e == TEdition::Hungarian ? kVersionHungarian
                               : e == TEdition::English ? kVersionEnglish
                               : e == TEdition::Hebrew  ? kVersionHebrew
                               : e == TEdition::Italian ? kVersionItalian
                                                        : kVersionFrench);
    }
    if (EditionOf(text) != TEdition::Unknown)
        return text;
    return std::nullopt;
}

} // namespace

// Reads the game folder named by the one positional argument, with the settings of the
// installation (--program-dir, by default the program's folder) or the edition given by
// --edition. Returns nullptr after printing the problem; `status` is then the exit status.
std::unique_ptr<TGame> LoadGameForStatistics(const std::string& command, const char* usage,
                                             const std::vector<std::string>& args, int& status) {
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> programDir;
    std::optional<std::string> edition;
    status = 2;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--program-dir" && i + 1 < args.size()) {
            programDir = args[++i];
        } else if (args[i] == "--edition" && i + 1 < args.size()) {
            edition = EditionVersion(args[++i]);
            if (!edition) {
                std::cerr << command << ": unknown edition " << args[i]
                          << " (Magyar, English, Hebrew, Italian, French or the identifier)\n";
                return nullptr;
            }
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << command << ": unknown or incomplete option " << args[i]
                      << "\nusage: tallyhoop-cli " << usage << "\n";
            return nullptr;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) {
        std::cerr << "usage: tallyhoop-cli " << usage << "\n";
        return nullptr;
    }
    const std::filesystem::path gameDir = positional[0];
    if (!std::filesystem::is_directory(gameDir)) {
        std::cerr << command << ": no game folder " << gameDir.string() << "\n";
        return nullptr;
    }
    TfrmProperties properties;
    properties.Load(programDir.value_or(RunningProgramDir()) / "tallyhoop.ini", VolumeSerialText());
    TGameSettings settings = properties.ToGameSettings();
    if (edition)
        settings.VERSION = *edition;
    LoadOptions options;
    options.resend = ResendMode::Nothing;
    status = 1;
    auto game = LoadGameFolder(gameDir, settings, options);
    status = 0;
    return game;
}

namespace {

constexpr const char* kUsage = "summary GAMEDIR [--program-dir DIR] [--edition NAME]";

int Summary(const std::vector<std::string>& args) {
    int status = 0;
    const auto game = LoadGameForStatistics("summary", kUsage, args, status);
    if (!game)
        return status;
    const std::string bytes = Utf8ToCp1250(BuildGameSummaryText(*game));
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace

TH_CLI_COMMAND(summary, "summary", kUsage, Summary);

} // namespace th::cli
