#pragma once

// A command of tallyhoop-cli is one table: its name, a line for the command list, its operands
// and options (common/CommandLine.h), each with its own help text, and the function that runs
// it. The table drives the parsing and `COMMAND --help`, so an option is described once.
//
//   TH_CLI_COMMAND(zip, {.name = "zip",
//                        .order = 70,
//                        .summary = "packs a saved game folder into <code>.zip",
//                        .operands = {{"GAMEDIR", "the saved game folder"}},
//                        .options = {{.name = "--code", .value = "CODE", .help = "..."}},
//                        .run = Zip});
//
// Exit status, the same for every command: 0 done, 1 the work failed (a file could not be
// written, the server refused), 2 bad usage or bad input. The parser answers bad usage itself;
// a command throws BadInput for input it cannot use (an unreadable folder, a malformed file)
// and lets any other exception out for a failure of the work.

#include "common/CommandLine.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace th::cli {

using Operand = CommandOperand;
using Option = CommandOption;
using th::CommandArgs;

// Bad usage or bad input found while the command runs: exit status 2.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using CommandFn = std::function<int(const CommandArgs&)>;

struct Command {
    std::string name{};
    // Place in the command list and the manual (replay 10 ... translations-missing 110); a new
    // command picks a free number near its relatives.
    int order = 1000;
    std::string summary{};     // one line for `tallyhoop-cli --help`
    std::string description{}; // what `COMMAND --help` says after the usage line
    std::vector<Operand> operands{};
    std::vector<Option> options{};
    CommandFn run{};
};

bool RegisterCommand(Command command);
// Every registered command in list order.
std::vector<const Command*> Commands();
const Command* FindCommand(std::string_view name);

CommandSyntax SyntaxOf(const Command& command);
// `tallyhoop-cli --help`.
std::string ProgramHelp();

// Runs the command on its words and returns the exit status: its help, or one line
// "COMMAND: message" on standard error for bad usage and for errors.
int RunCommand(const Command& command, const std::vector<std::string>& words);

// Options several commands share.
Option ProgramDirOption();
Option EditionOption();
// The edition identifier (APPLICATION/VERSION) of a name as --edition takes it; throws BadInput.
std::string EditionVersion(const std::string& text);

} // namespace th::cli

// Registers a command from its own source file.
#define TH_CLI_COMMAND(id, ...)                                                                    \
    static const bool th_cli_registered_##id = ::th::cli::RegisterCommand(__VA_ARGS__)
