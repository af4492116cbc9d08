/*
 * Feeds word lists to ParseCommandLine against one shared syntax, kSyntax, and checks the result
 * kind, the exact error text, and the operands and option values read back through args. A second
 * group checks how Synopsis, HelpText and HelpEntry render a syntax, including line wrapping
 * within 79 columns. The parse cases are independent of each other, so they are kept in a table
 * and run in one loop.
 */
#include "common/CommandLine.h"

#include <gtest/gtest.h>

namespace th {
namespace {

// Defines a required operand IN and a second operand MORE whose third field is true; the synopsis
// shows it as MORE... and the parser accepts several words for it. --out is required and takes
// FILE, --fast is a plain flag, and --kind takes a value limited to the list a lambda returns. The
// footer's first line is long enough to force wrapping.
const CommandSyntax kSyntax{
    .program = "prog cmd",
    .description = "Does the thing.",
    .operands = {{"IN", "the input"}, {"MORE", "more inputs", true}},
    .options = {{.name = "--out", .value = "FILE", .help = "where to", .required = true},
                {.name = "--fast", .help = "quickly"},
                {.name = "--kind",
                 .value = "NAME",
                 .help = "which",
                 .choices =
                     [] {
                         return std::vector<std::string>{"a", "b"};
                     }}},
    .footer = "Exit status: a closing line long enough to need a second line of its own, as the "
              "exit-status lines of the programs are.\nManual: somewhere.\n",
};

TEST(CommandLine, ParsesTheWordsOrSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> words;
        ParseResult::Kind kind;
        std::string error; // Bad: the whole message
    };
    using K = ParseResult::Kind;
    // Some traces. In "x -- --out --out o", every word after "--" is an operand, so --out is never
    // given and is reported as needed. "--bogus --help" gives Help although --bogus is unknown, so
    // a help request wins over errors. "x --out o" has one operand, but IN and MORE each need one.
    const std::vector<Case> cases = {
        {{"x", "y", "--out", "o"}, K::Run, ""},
        {{"--out=o", "x", "y", "z", "--kind", "b", "--fast"}, K::Run, ""},
        {{"x", "--", "--out", "--out", "o"}, K::Bad, "--out FILE is needed"},
        {{"x", "y", "--out", "o", "-h"}, K::Help, ""},
        {{"--bogus", "--help"}, K::Help, ""},
        {{"x", "y", "--out", "o", "--bogus"}, K::Bad, "unknown option --bogus"},
        {{"x", "y", "--out"}, K::Bad, "--out needs a value FILE"},
        {{"x", "y", "--out", "o", "--out", "p"}, K::Bad, "--out is given twice"},
        {{"x", "y", "--out", "o", "--fast=yes"}, K::Bad, "--fast takes no value"},
        {{"x", "y", "--out", "o", "--kind", "c"}, K::Bad, "--kind takes a, b, not \"c\""},
        {{"x", "--out", "o"}, K::Bad, "IN and MORE... are needed"},
        {{"x", "y"}, K::Bad, "--out FILE is needed"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(kSyntax, c.words);
        // The first word of the case labels any failure.
        EXPECT_EQ(r.kind, c.kind) << c.words.front();
        EXPECT_EQ(r.error, c.error) << c.words.front();
    }
    const ParseResult r = ParseCommandLine(kSyntax, {"--out=o", "x", "y", "z", "--kind", "b"});
    EXPECT_EQ(r.args.Operands(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(r.args.Value("--out"), "o");
    EXPECT_EQ(r.args.Value("--kind"), "b");
    EXPECT_FALSE(r.args.Has("--fast"));
    // After "--" every word is an operand, also one that looks like an option.
    const ParseResult dashes = ParseCommandLine(kSyntax, {"--out", "o", "--", "-x", "--help"});
    // Unlike "--bogus --help" above, a "--help" after "--" is an operand and does not ask for
    // help.
    EXPECT_EQ(dashes.kind, K::Run);
    EXPECT_EQ(dashes.args.Operands(), (std::vector<std::string>{"-x", "--help"}));
}

TEST(CommandLine, OperandCountsAndHelpText) {
    const CommandSyntax one{.program = "p", .operands = {{"DIR", "a folder"}}};
    // With one operand declared, the message counts the words given. With none declared, it quotes
    // the first word instead.
    EXPECT_EQ(ParseCommandLine(one, {"a", "b"}).error, "too many operands: 2 given, DIR taken");
    EXPECT_EQ(ParseCommandLine(CommandSyntax{.program = "p"}, {"a"}).error,
              "no operand is taken, \"a\" given");

    // Operands come first, then required options with their value names, then "[options]" standing
    // for the rest.
    EXPECT_EQ(Synopsis(kSyntax), "prog cmd IN MORE... --out FILE [options]");
    const std::string help = HelpText(kSyntax);
    // rfind with position 0 can only match at the start, so this checks that the help begins with
    // the usage line and the description.
    EXPECT_EQ(help.rfind("usage: prog cmd IN MORE... --out FILE [options]\n\nDoes the thing.\n", 0),
              0u)
        << help;
    // Option labels are padded so their help starts at column 24. For example "  --out FILE" is 12
    // characters followed by 12 spaces. Required options end with "(required)", and options with
    // choices end with "; one of:" and the list.
    EXPECT_NE(help.find("  --out FILE            where to (required)\n"), std::string::npos)
        << help;
    EXPECT_NE(help.find("  --kind NAME           which; one of: a, b\n"), std::string::npos)
        << help;
    // -h, --help is listed after the declared options, followed by a blank line and then the
    // footer.
    EXPECT_NE(
        help.find("  -h, --help            shows this help and ends\n\nExit status: a closing"),
        std::string::npos);
    // The long first footer line is wrapped, yet the footer's own line break before "Manual:" is
    // kept.
    EXPECT_NE(help.find("lines of the programs are.\nManual: somewhere.\n"), std::string::npos)
        << help;
    // Long help wraps in its column, within 79 columns.
    const std::string entry = HelpEntry("--a-very-long-option-name VALUE",
                                        std::string(100, 'x') + " " + "word " + "another");
    // A label wider than the column stands alone on its line, and the help starts on the next
    // line, indented. The 35 characters are a 2-space indent, the 31-character label, the newline
    // and one space.
    EXPECT_EQ(entry.substr(0, 35), "  --a-very-long-option-name VALUE\n ");
    size_t start = 0;
    // Measures every newline-ended line of help, from its start to the newline, against 79
    // characters.
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

} // namespace
} // namespace th
