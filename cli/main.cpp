#include "cli/Command.h"

#include <exception>
#include <iostream>
#include <map>

namespace th::cli {

namespace {
std::map<std::string, CommandInfo>& Registry() {
    static std::map<std::string, CommandInfo> commands;
    return commands;
}

void PrintUsage(std::ostream& out) {
    out << "usage: tallyhoop-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& [name, info] : Registry())
        out << "  " << info.usage << "\n";
}
} // namespace

bool RegisterCommand(const CommandInfo& info) {
    Registry()[info.name] = info;
    return true;
}

} // namespace th::cli

int main(int argc, char** argv) {
    using namespace th::cli;
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    const auto& commands = Registry();
    auto it = commands.find(name);
    if (it == commands.end()) {
        std::cerr << "tallyhoop-cli: unknown command \"" << name << "\"\n";
        PrintUsage(std::cerr);
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return it->second.run(args);
    } catch (const std::exception& e) {
        std::cerr << "tallyhoop-cli " << name << ": " << e.what() << "\n";
        return 1;
    }
}
