/*
 * Resolves the installation folder and the game folder from the parsed arguments and loads saved
 * games, reporting folder faults as BadInput (status 2). LoadGameForStatistics chains these steps:
 * it checks the folder operand, validates --edition, reads tallyhoop.ini with the volume serial,
 * overrides the edition, then loads without resending. --edition is checked before the settings
 * and folder are read, so a bad name fails first.
 */
#include "cli/GameDirCommand.h"

#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "session/InstallFolders.h"

namespace th::cli {

std::filesystem::path ProgramDirOf(const CommandArgs& args) {
    // --program-dir is taken verbatim and not checked here; ExistingProgramDirOf adds the check.
    if (const auto dir = args.Value("--program-dir"))
        return *dir;
    return RunningProgramDir();
}

std::filesystem::path ExistingProgramDirOf(const CommandArgs& args) {
    const std::filesystem::path dir = ProgramDirOf(args);
    if (!std::filesystem::is_directory(dir))
        throw BadInput(dir.string() + " is not a folder");
    return dir;
}

std::filesystem::path GameFolderOperand(const CommandArgs& args) {
    const std::filesystem::path dir = args.Operand(0);
    if (!std::filesystem::is_directory(dir))
        throw BadInput("no game folder " + dir.string());
    return dir;
}

std::unique_ptr<TGame> LoadSavedGame(const std::filesystem::path& dir,
                                     const TGameSettings& settings, const LoadOptions& options) {
    try {
        // Every std::exception from LoadGameFolder, I/O errors included, becomes status 2 instead
        // of 1. The message keeps the original text after "cannot read the game folder: ".
        return LoadGameFolder(dir, settings, options);
    } catch (const std::exception& e) {
        throw BadInput(std::string("cannot read the game folder: ") + e.what());
    }
}

std::unique_ptr<TGame> LoadGameForStatistics(const CommandArgs& args) {
    const std::filesystem::path gameDir = GameFolderOperand(args);
    std::optional<std::string> edition;
    if (const auto name = args.Value("--edition"))
        edition = EditionVersion(*name);
    TfrmProperties properties;
    properties.Load(ProgramDirOf(args) / "tallyhoop.ini", VolumeSerialText());
    TGameSettings settings = properties.ToGameSettings();
    if (edition)
        settings.VERSION = *edition;
    LoadOptions options;
    // ResendMode::Nothing loads without queueing anything again, unlike upload, which uses
    // ResendMode::Missing.
    options.resend = ResendMode::Nothing;
    return LoadSavedGame(gameDir, settings, options);
}

Option SkipOnlineCheckOption() {
    return {.name = "--skip-online-check",
            .help = "sends without first looking for a non-loopback IPv4 address (for machines "
                    "whose only route to the server is loopback)"};
}

Operand GameDirOperand() {
    return {"GAMEDIR", "the saved game folder (a folder below the installation's Save/)"};
}

} // namespace th::cli
