// tallyhoop-cli summary: the plain-text box score of a saved game, byte for byte what the final
// upload sends with the game archive (Windows-1250, CR LF between lines).

#include "cli/Command.h"
#include "cli/GameDirCommand.h"
#include "common/Cp1250.h"
#include "model/stats/GameSummary.h"

#include <iostream>

namespace th::cli {

namespace {

int Summary(const CommandArgs& args) {
    const auto game = LoadGameForStatistics(args);
    const std::string bytes = Utf8ToCp1250(BuildGameSummaryText(*game));
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace

TH_CLI_COMMAND(
    summary,
    {.name = "summary",
     .order = 20,
     .summary = "prints the game summary text that the final upload sends",
     .description = "Writes the game summary text of a saved game to standard output exactly as "
                    "the final upload sends it: Windows-1250, lines separated by CR LF.",
     .operands = {GameDirOperand()},
     .options = {ProgramDirOption(), EditionOption()},
     .run = Summary});

} // namespace th::cli
