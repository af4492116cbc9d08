#pragma once

// The one option parser of our programs (Tallyhoop, THUpdate, tallyhoop-cli). A command line is
// described by a table: its operands and options, each with its own help text. The same table
// drives the parsing and the --help text, so an option is described in one place.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace th {

struct CommandOperand {
    std::string name{}; // "GAMEDIR"
    std::string help{};
    bool repeats = false; // the last operand may take one or more words ("GAMEDIR...")
};

struct CommandOption {
    std::string name{};  // "--out"
    std::string value{}; // the value's placeholder ("FILE.pdf"); empty for a switch
    std::string help{};
    bool required = false;
    // The names the value may take, listed in the help; checked by the parser unless
    // `anyValue` (the caller also takes other spellings and checks them itself).
    std::function<std::vector<std::string>()> choices{};
    bool anyValue = false;
};

struct CommandSyntax {
    std::string program{};     // what the usage line starts with: "tallyhoop-cli report"
    std::string description{}; // the paragraph after the usage line
    std::vector<CommandOperand> operands{};
    std::vector<CommandOption> options{};
    std::string footer{}; // the closing lines (exit status, where the manual is), each wrapped
};

// The words of one run after parsing.
class CommandArgs {
public:
    const std::vector<std::string>& Operands() const { return operands_; }
    const std::string& Operand(size_t i) const { return operands_.at(i); }
    bool Has(std::string_view option) const { return Value(option).has_value(); }
    std::optional<std::string> Value(std::string_view option) const;

    void AddOperand(std::string word) { operands_.push_back(std::move(word)); }
    void Set(std::string option, std::string value);

private:
    std::vector<std::string> operands_;
    std::vector<std::pair<std::string, std::string>> options_;
};

struct ParseResult {
    enum class Kind { Run, Help, Bad } kind = Kind::Run;
    CommandArgs args;
    std::string error; // Bad: one line
};

// Reads the words after the program (or command) name. "--help" or "-h" anywhere asks for the
// help; "--name=value" and "--name value" are the same; words after "--" are operands.
ParseResult ParseCommandLine(const CommandSyntax& syntax, const std::vector<std::string>& words);

// A program's own command line (argv as main has it): --help and --version are answered on
// standard output and bad usage said on standard error, and the exit status to end with is
// returned (0 or 2); otherwise `args` holds what was given and nothing is returned.
std::optional<int> ParseProgramCommandLine(const CommandSyntax& syntax, int argc,
                                           const char* const* argv, CommandArgs& args);

// "tallyhoop-cli report GAMEDIR --report NAME --out FILE.pdf [options]"
std::string Synopsis(const CommandSyntax& syntax);
// The usage line, the description, the operands and options with their help, the footer.
std::string HelpText(const CommandSyntax& syntax);

// Text broken into lines of at most 79 columns; lines after the first start at `indent`, the
// first continues a line already `start` columns wide.
std::string WrapText(const std::string& text, size_t indent, size_t start = 0);
// One line of a two-column list: "  head    help", the help wrapped in its column.
std::string HelpEntry(const std::string& head, const std::string& help);

} // namespace th
