#pragma once

#include "session/InstallFolders.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace th::cli {

// The words of a command that works on one saved game of an installation:
// "GAMEDIR [--program-dir DIR] [--skip-online-check]".
struct GameDirCommandArgs {
    std::filesystem::path gameDir;
    std::filesystem::path programDir; // the running program's folder unless given
    bool checkOnline = true;
};

// Prints the problem and the usage line and returns nothing when the words are not usable.
inline std::optional<GameDirCommandArgs> ParseGameDirCommand(const char* name, const char* usage,
                                                             const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> programDir;
    GameDirCommandArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--program-dir" && i + 1 < args.size()) {
            programDir = args[++i];
        } else if (args[i] == "--skip-online-check") {
            out.checkOnline = false;
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << name << ": unknown or incomplete option " << args[i]
                      << "\nusage: tallyhoop-cli " << usage << "\n";
            return std::nullopt;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) {
        std::cerr << "usage: tallyhoop-cli " << usage << "\n";
        return std::nullopt;
    }
    out.gameDir = positional[0];
    if (!std::filesystem::is_directory(out.gameDir)) {
        std::cerr << name << ": no game folder " << out.gameDir.string() << "\n";
        return std::nullopt;
    }
    out.programDir = programDir.value_or(RunningProgramDir());
    return out;
}

} // namespace th::cli
