/*
 * Turns a table of operands and options (CommandSyntax) into both a parser and a help text.
 * ParseCommandLine checks the words against the table and fills CommandArgs, or reports help or
 * one error line. ParseProgramCommandLine wraps it for a program's main and answers help, version
 * and bad usage itself. Synopsis, HelpText and HelpEntry build the help from the same table, using
 * WrapText to fit 79 columns with help in a column at 24.
 */
#include "common/CommandLine.h"

#include "common/Texts.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace th {

namespace {

constexpr size_t kWidth = 79;
constexpr size_t kHelpColumn = 24;

// The separator goes only between items: {"a","b","c"} gives "a, b, c", and an empty list gives
// "".
std::string Joined(const std::vector<std::string>& items, const char* separator = ", ") {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

std::string OptionHead(const CommandOption& o) {
    return o.value.empty() ? o.name : o.name + " " + o.value;
}

// With help "the format" and choices pdf and html, this gives "the format; one of: pdf, html".
// Without help text the "; " is left out.
std::string OptionHelp(const CommandOption& o) {
    std::string help = o.help;
    if (o.required)
        help += " (required)";
    if (o.choices)
        help += (help.empty() ? "" : "; ") + std::string("one of: ") + Joined(o.choices());
    return help;
}

std::string OperandName(const CommandOperand& o) {
    return o.name + (o.repeats ? "..." : "");
}

std::string OperandList(const CommandSyntax& syntax) {
    std::vector<std::string> names;
    for (const CommandOperand& o : syntax.operands)
        names.push_back(OperandName(o));
    return Joined(names, " and ");
}

const CommandOption* FindOption(const CommandSyntax& syntax, std::string_view name) {
    for (const CommandOption& o : syntax.options)
        if (o.name == name)
            return &o;
    return nullptr;
}

} // namespace

// The first matching entry is returned. The parser refuses a repeated option, so there is at most
// one.
std::optional<std::string> CommandArgs::Value(std::string_view option) const {
    for (const auto& [name, value] : options_)
        if (name == option)
            return value;
    return std::nullopt;
}

void CommandArgs::Set(std::string option, std::string value) {
    options_.emplace_back(std::move(option), std::move(value));
}

std::string WrapText(const std::string& text, size_t indent, size_t start) {
    std::string out;
    size_t column = start;
    std::istringstream words(text);
    std::string word;
    bool first = true;
    while (words >> word) {
        // With kWidth 79, a line at column 70 still takes a 7-letter word (70+1+7=78) but breaks
        // before a 9-letter one (80). The first word is never moved down, and a word longer than
        // the width stays on its own line. Runs of spaces and newlines in the text collapse to one
        // space.
        if (!first && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out;
}

std::string HelpEntry(const std::string& head, const std::string& help) {
    std::string line = "  " + head;
    // A head of at most 22 characters after its two leading spaces leaves at least two blanks
    // before column 24; a longer one gets a line of its own, and the help starts on the next line
    // at column 24.
    if (line.size() + 2 > kHelpColumn)
        line.append("\n").append(kHelpColumn, ' ');
    else
        line += std::string(kHelpColumn - line.size(), ' ');
    return line + WrapText(help, kHelpColumn, kHelpColumn) + "\n";
}

std::optional<int> ParseProgramCommandLine(const CommandSyntax& syntax, int argc,
                                           const char* const* argv, CommandArgs& args) {
    // argv[0] is the program name and is left out.
    ParseResult parsed = ParseCommandLine(syntax, std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.kind == ParseResult::Kind::Help) {
        std::fputs(HelpText(syntax).c_str(), stdout);
        return 0;
    }
    if (parsed.kind == ParseResult::Kind::Bad) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", syntax.program.c_str(),
                     parsed.error.c_str(), syntax.program.c_str());
        return 2;
    }
    // --version is answered only after a successful parse, so it works only when the table
    // declares it; otherwise it is an unknown option.
    if (parsed.args.Has("--version")) {
        std::printf("%s %s\n", syntax.program.c_str(), ProgramVersionText().c_str());
        return 0;
    }
    args = std::move(parsed.args);
    return std::nullopt;
}

ParseResult ParseCommandLine(const CommandSyntax& syntax, const std::vector<std::string>& words) {
    ParseResult result;
    const auto bad = [&result](std::string message) {
        result.kind = ParseResult::Kind::Bad;
        result.error = std::move(message);
        // Returns a copy of `result`, now marked Bad, so each fault can end the parse in one
        // statement.
        return result;
    };
    // --help wins over every other fault of the line.
    for (const std::string& w : words) {
        // A "--help" after "--" is an operand, not a request for help.
        if (w == "--")
            break;
        if (w == "--help" || w == "-h") {
            result.kind = ParseResult::Kind::Help;
            return result;
        }
    }
    bool onlyOperands = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" and any word after "--" are operands.
        if (onlyOperands || word.size() < 2 || word[0] != '-') {
            result.args.AddOperand(word);
            continue;
        }
        if (word == "--") {
            onlyOperands = true;
            continue;
        }
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const CommandOption* option = FindOption(syntax, name);
        if (!option)
            return bad("unknown option " + name);
        if (result.args.Has(name))
            return bad(name + " is given twice");
        if (option->value.empty()) {
            // A switch given as "--name=" with a value is refused.
            if (equals != std::string::npos)
                return bad(name + " takes no value");
            result.args.Set(name, "");
            continue;
        }
        std::string value;
        if (equals != std::string::npos)
            value = word.substr(equals + 1);
        else if (i + 1 < words.size())
            value = words[++i];
        else
            return bad(name + " needs a value " + option->value);
        if (option->choices && !option->anyValue) {
            const std::vector<std::string> choices = option->choices();
            if (std::find(choices.begin(), choices.end(), value) == choices.end())
                return bad(name + " takes " + Joined(choices) + ", not \"" + value + "\"");
        }
        result.args.Set(name, std::move(value));
    }
    const auto& operands = result.args.Operands();
    const size_t wanted = syntax.operands.size();
    const bool repeats = wanted > 0 && syntax.operands.back().repeats;
    // With operands GAMEDIR and NAME and one word given, the error reads "GAMEDIR and NAME are
    // needed". A repeating last operand still needs at least one word.
    if (operands.size() < wanted)
        return bad(OperandList(syntax) + (wanted > 1 ? " are" : " is") + " needed");
    if (!repeats && operands.size() > wanted)
        return bad(wanted == 0 ? "no operand is taken, \"" + operands.front() + "\" given"
                               : "too many operands: " + std::to_string(operands.size()) +
                                     " given, " + OperandList(syntax) + " taken");
    // Required options are checked after the operands, so an operand error is reported first.
    for (const CommandOption& o : syntax.options)
        if (o.required && !result.args.Has(o.name))
            return bad(OptionHead(o) + " is needed");
    return result;
}

std::string Synopsis(const CommandSyntax& syntax) {
    std::string line = syntax.program;
    for (const CommandOperand& o : syntax.operands)
        line.append(" ").append(OperandName(o));
    bool optional = false;
    for (const CommandOption& o : syntax.options) {
        if (o.required)
            line.append(" ").append(OptionHead(o));
        else
            optional = true;
    }
    // Required options appear in the usage line; all the others are summed up as "[options]".
    return optional ? line + " [options]" : line;
}

std::string HelpText(const CommandSyntax& syntax) {
    // Indent 7 is the width of "usage: ", so wrapped synopsis lines line up under the program
    // name.
    std::string out = Concat("usage: ", WrapText(Synopsis(syntax), 7, 7), "\n\n");
    if (!syntax.description.empty())
        out += WrapText(syntax.description, 0) + "\n\n";
    if (!syntax.operands.empty()) {
        out += "Operands:\n";
        for (const CommandOperand& o : syntax.operands)
            out += HelpEntry(OperandName(o), o.help);
        out += "\n";
    }
    out += "Options:\n";
    for (const CommandOption& o : syntax.options)
        out += HelpEntry(OptionHead(o), OptionHelp(o));
    out += HelpEntry("-h, --help", "shows this help and ends");
    if (!syntax.footer.empty()) {
        out += "\n";
        // The footer is wrapped line by line, so the line breaks written in it are kept.
        std::istringstream lines(syntax.footer);
        for (std::string line; std::getline(lines, line);)
            out += WrapText(line, 0) + "\n";
    }
    return out;
}

} // namespace th
