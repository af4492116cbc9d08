// The command list of tallyhoop-cli, its help and the one exit-status rule.

#include "cli/Command.h"
#include "model/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>

namespace th::cli {

namespace {

// The exit-status text appears in two places: in every command's help footer, and word-wrapped at
// the end of the program help.
constexpr const char* kExitStatus =
    "Exit status: 0 done, 1 the work failed (a file could not be written, the server refused), "
    "2 bad usage or bad input (unknown option, unreadable folder, malformed script).";
constexpr const char* kManual = "Manual: cli/README.md in the Tallyhoop sources, installed as "
                                "/usr/share/doc/tallyhoop/tallyhoop-cli.md.";

// The function-local static is built on first use. This lets the TH_CLI_COMMAND initializers in
// other source files register in any static-initialization order. std::less<> lets FindCommand
// look up a string_view without building a std::string.
std::map<std::string, Command, std::less<>>& Registry() {
    static std::map<std::string, Command, std::less<>> commands;
    return commands;
}

std::string Footer() {
    return std::string(kExitStatus) + "\n" + kManual + "\n";
}

// Compares ignoring ASCII case; the lengths must match. Each char is cast to unsigned char before
// tolower, because passing a negative char value is undefined.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// This order drives three things: the --edition choices list, the first-match search in
// EditionVersion, and the names in its error message.
constexpr TEdition kEditions[] = {TEdition::Hungarian, TEdition::English, TEdition::Hebrew,
                                  TEdition::Italian, TEdition::French};

// The default branch also covers French. It would return the French version for any value outside
// kEditions, but the callers here pass only kEditions members.
std::string_view VersionOf(TEdition e) {
    switch (e) {
    case TEdition::Hungarian:
        return kVersionHungarian;
    case TEdition::English:
        return kVersionEnglish;
    case TEdition::Hebrew:
        return kVersionHebrew;
    case TEdition::Italian:
        return kVersionItalian;
    default:
        return kVersionFrench;
    }
}

} // namespace

// A second command with the same name replaces the first. The key is copied out before command is
// moved into the map. The function always returns true, so the macro can use the call as a static
// bool initializer.
bool RegisterCommand(Command command) {
    std::string name = command.name;
    Registry()[std::move(name)] = std::move(command);
    return true;
}

// The map yields names alphabetically, and stable_sort keeps that order among equal order values,
// such as two commands left at 1000. The pointers stay valid because map nodes never move and the
// registry is never erased from.
std::vector<const Command*> Commands() {
    std::vector<const Command*> list;
    for (const auto& [name, command] : Registry())
        list.push_back(&command);
    std::stable_sort(list.begin(), list.end(),
                     [](const Command* a, const Command* b) { return a->order < b->order; });
    return list;
}

// Lookup is exact and case-sensitive, unlike the edition names matched with SameText.
const Command* FindCommand(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

// A command without a description shows its one-line summary after the usage line.
CommandSyntax SyntaxOf(const Command& command) {
    return {.program = "tallyhoop-cli " + command.name,
            .description = command.description.empty() ? command.summary : command.description,
            .operands = command.operands,
            .options = command.options,
            .footer = Footer()};
}

std::string ProgramHelp() {
    std::string out =
        WrapText("tallyhoop-cli: the command-line tool of Tallyhoop, the program that records "
                 "the statistics of a basketball game live. It replays recorded inputs into a "
                 "game folder, reads saved games back as texts, reports and spreadsheets, sends "
                 "them to the statistics server and keeps the master data.",
                 0) +
        "\n\nusage: tallyhoop-cli COMMAND [OPERANDS] [OPTIONS]\n"
        "       tallyhoop-cli COMMAND --help    the command's operands and options\n\n"
        "Commands:\n";
    for (const Command* c : Commands())
        out += HelpEntry(c->name, c->summary);
    return out + "\n" + WrapText(kExitStatus, 0) + "\n" + WrapText(kManual, 0) + "\n";
}

// Help goes to standard output and yields 0, or 1 if writing fails. Bad usage yields 2 with a
// pointer to --help.
int RunCommand(const Command& command, const std::vector<std::string>& words) {
    const CommandSyntax syntax = SyntaxOf(command);
    const ParseResult parsed = ParseCommandLine(syntax, words);
    if (parsed.kind == ParseResult::Kind::Help) {
        std::cout << HelpText(syntax);
        return std::cout.flush() ? 0 : 1;
    }
    if (parsed.kind == ParseResult::Kind::Bad) {
        std::cerr << command.name << ": " << parsed.error << " (see tallyhoop-cli " << command.name
                  << " --help)\n";
        return 2;
    }
    try {
        return command.run(parsed.args);
    } catch (const BadInput& e) {
        std::cerr << command.name << ": " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << command.name << ": " << e.what() << "\n";
        return 1;
    }
}

Option ProgramDirOption() {
    return {.name = "--program-dir",
            .value = "DIR",
            .help = "the installation folder whose settings (tallyhoop.ini), database and "
                    "templates are used; by default the folder of tallyhoop-cli"};
}

// choices lists the edition names for help, and anyValue lets other text through. EditionVersion
// then accepts either a name or an edition identifier.
Option EditionOption() {
    return {.name = "--edition",
            .value = "NAME",
            .help = "the edition whose rules apply instead of the settings file's (any case, "
                    "or the edition's identifier)",
            .choices =
                [] {
                    std::vector<std::string> names;
                    for (TEdition e : kEditions)
                        names.emplace_back(EditionName(e));
                    return names;
                },
            .anyValue = true};
}

// A name matched in any case, such as one typed all lowercase, returns that edition's version
// constant. Other text is returned unchanged when EditionOf recognizes it as an identifier.
// Anything else throws BadInput, listing every name followed by "or the identifier".
std::string EditionVersion(const std::string& text) {
    for (TEdition e : kEditions)
        if (SameText(text, EditionName(e)))
            return std::string(VersionOf(e));
    if (EditionOf(text) != TEdition::Unknown)
        return text;
    std::string names;
    for (TEdition e : kEditions)
        names += std::string(EditionName(e)) + ", ";
    throw BadInput("unknown edition " + text + " (" + names + "or the identifier)");
}

} // namespace th::cli
