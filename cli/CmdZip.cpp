// tallyhoop-cli zip: packs a saved game folder into <code>.zip, as the final upload does.

#include "cli/Command.h"
#include "gamefiles/archive/GameArchive.h"
#include "gamefiles/core/GameFolder.h"

#include <filesystem>
#include <iostream>

namespace th::cli {

namespace {

int Zip(const CommandArgs& args) {
    const std::filesystem::path gameDir = args.Operand(0);
    if (!std::filesystem::is_directory(gameDir))
        throw BadInput(gameDir.string() + " is not a folder");
    // A game folder normally lies in the save folder, which also takes the archive.
    const std::filesystem::path absolute = std::filesystem::absolute(gameDir).lexically_normal();
    // This step strips a trailing separator before parent_path is taken. Example: "/x/Save/G1/"
    // normalizes with an empty filename, so the folder becomes "/x/Save/G1". Its parent "/x/Save"
    // is then the default archive folder, the same for input with or without a trailing slash.
    const std::filesystem::path folder =
        absolute.has_filename() ? absolute : absolute.parent_path();
    const std::filesystem::path save =
        args.Value("--save-dir").value_or(folder.parent_path().string());
    std::string gameCode;
    // --code is used verbatim and the folder is not searched. Otherwise FindGameCode reads it from
    // the folder, and any std::exception it throws becomes BadInput, status 2.
    if (const auto code = args.Value("--code")) {
        gameCode = *code;
    } else {
        try {
            gameCode = FindGameCode(gameDir);
        } catch (const std::exception& e) {
            throw BadInput(e.what());
        }
    }
    std::vector<std::string> skipped;
    // Files that are not regular files are only reported on standard error and do not change the
    // exit status. If WriteGameArchive throws a std::exception other than BadInput, RunCommand
    // turns it into status 1.
    const auto archive = WriteGameArchive(gameDir, save, gameCode, &skipped);
    for (const auto& s : skipped)
        std::cerr << "zip: skipped " << s << ": only regular files are packed\n";
    // Only the archive's path goes to standard output, so scripts can capture it.
    std::cout << archive.string() << "\n";
    return 0;
}

} // namespace

TH_CLI_COMMAND(
    zip, {.name = "zip",
          .order = 70,
          .summary = "packs a saved game folder into <code>.zip, as the final upload does",
          .description = "Packs every file of a saved game folder into <code>.zip, exactly as "
                         "the final upload does, and prints the archive's path.",
          .operands = {{"GAMEDIR", "the saved game folder"}},
          .options = {{.name = "--save-dir",
                       .value = "DIR",
                       .help = "where the archive goes; by default the folder that holds "
                               "GAMEDIR (the installation's Save/)"},
                      {.name = "--code",
                       .value = "CODE",
                       .help = "the game code that names the archive; by default read from the "
                               "folder's hazai_<code>.dat"}},
          .run = Zip});

} // namespace th::cli
