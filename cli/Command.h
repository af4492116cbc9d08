#pragma once

#include <string>
#include <vector>

namespace th::cli {

// A subcommand of tallyhoop-cli. `args` are the words after the command name. Returns the exit
// status: 0 success, 1 failure, 2 bad usage or bad input.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandInfo {
    const char* name;
    const char* usage; // one line, shown by --help
    CommandFn run;
};

bool RegisterCommand(const CommandInfo& info);

} // namespace th::cli

// Registers a subcommand from its own source file.
#define TH_CLI_COMMAND(id, name, usage, fn)                                                        \
    static const bool th_cli_registered_##id = ::th::cli::RegisterCommand({name, usage, fn})
