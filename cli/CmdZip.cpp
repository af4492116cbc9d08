// tallyhoop-cli zip: packs a saved game folder into <code>.zip, as the final upload does.

#include "cli/Command.h"
#include "gamefiles/archive/GameArchive.h"
#include "gamefiles/core/GameFolder.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace th::cli {

namespace {

constexpr const char* kUsage = "zip GAMEDIR [--save-dir DIR] [--code CODE]";

int Zip(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::string> code;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--save-dir" || args[i] == "--code") {
            if (i + 1 >= args.size()) {
                std::cerr << "zip: " << args[i] << " needs a value\nusage: tallyhoop-cli " << kUsage
                          << "\n";
                return 2;
            }
            if (args[i] == "--save-dir")
                saveDir = args[++i];
            else
                code = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "zip: unknown option " << args[i] << "\nusage: tallyhoop-cli " << kUsage
                      << "\n";
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    const std::filesystem::path gameDir = positional[0];
    if (!std::filesystem::is_directory(gameDir)) {
        std::cerr << "zip: " << gameDir.string() << " is not a folder\n";
        return 2;
    }
    // A game folder normally lies in the save folder, which also takes the archive.
    const std::filesystem::path absolute = std::filesystem::absolute(gameDir).lexically_normal();
    const std::filesystem::path folder =
        absolute.has_filename() ? absolute : absolute.parent_path();
    const std::filesystem::path save = saveDir.value_or(folder.parent_path());
    try {
        const std::string gameCode = code ? *code : FindGameCode(gameDir);
        std::vector<std::string> skipped;
        const auto archive = WriteGameArchive(gameDir, save, gameCode, &skipped);
        for (const auto& s : skipped)
            std::cerr << "zip: skipped " << s << ": only regular files are packed\n";
        std::cout << archive.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "zip: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

TH_CLI_COMMAND(zip, "zip", kUsage, Zip);

} // namespace th::cli
