// tallyhoop-cli: each command lives in its own source file and registers its table (Command.h).

#include "cli/Command.h"
#include "common/DesktopSession.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace th::cli;
    // This runs before any argument is looked at, so even a bad command line gets it.
    th::EnsureRuntimeDir();
    if (argc < 2) {
        std::cerr << "tallyhoop-cli: a command is needed (see tallyhoop-cli --help)\n";
        return 2;
    }
    const std::string name = argv[1];
    // With "help NAME" for a known command, that command prints its own help; for an unknown name
    // the flow falls through and prints the program help.
    if (name == "help" && argc == 3) {
        if (const Command* command = FindCommand(argv[2]))
            return RunCommand(*command, {"--help"});
    }
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << ProgramHelp();
        // Ends with 1 when writing the help to standard output failed, for example on a closed
        // pipe.
        return std::cout.flush() ? 0 : 1;
    }
    const Command* command = FindCommand(name);
    if (!command) {
        std::cerr << "tallyhoop-cli: unknown command \"" << name
                  << "\" (see tallyhoop-cli --help)\n";
        return 2;
    }
    // The command gets only the words after its name.
    return RunCommand(*command, std::vector<std::string>(argv + 2, argv + argc));
}
