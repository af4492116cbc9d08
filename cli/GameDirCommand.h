#pragma once

// What the commands that read a saved game share: the folder operand, the installation folder,
// the loading that turns any fault of the folder into bad input, and their common options.

#include "cli/Command.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"

#include <filesystem>
#include <memory>

namespace th::cli {

// --program-dir, else the folder of the running tallyhoop-cli (an installation folder).
std::filesystem::path ProgramDirOf(const CommandArgs& args);
// The same, and BadInput when it is not a folder.
std::filesystem::path ExistingProgramDirOf(const CommandArgs& args);

// The first operand; BadInput "no game folder X" when it is not a folder.
std::filesystem::path GameFolderOperand(const CommandArgs& args);

// LoadGameFolder, with every fault of the folder reported as bad input.
std::unique_ptr<TGame> LoadSavedGame(const std::filesystem::path& dir,
                                     const TGameSettings& settings, const LoadOptions& options);

// The game of the first operand read with the settings of the installation (--program-dir;
// a missing tallyhoop.ini means every setting at its default) and --edition, sending nothing
// again.
std::unique_ptr<TGame> LoadGameForStatistics(const CommandArgs& args);

Option SkipOnlineCheckOption();
Operand GameDirOperand();

} // namespace th::cli
