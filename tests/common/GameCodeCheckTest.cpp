/*
 * Checks that GameCodeProblem describes, in words, each game code that cannot be part of a file
 * name: empty, "." or "..", or holding "/", "\", ":" or a control character. CheckGameCode must
 * throw GameCodeError for the same codes and accept the good ones.
 */
#include "common/GameCodeCheck.h"

#include <gtest/gtest.h>

namespace th {
namespace {

TEST(GameCodeCheck, CodesThatCannotNameFilesAreRefusedInWords) {
    const std::pair<std::string, std::string> bad[] = {
        {"", "the game code is empty"},
        {".", "the game code \".\" names a folder, not a game"},
        {"..", "the game code \"..\" names a folder, not a game"},
        {"../../evil",
         "the game code \"../../evil\" holds \"/\", which cannot be part of a file name"},
        {"A\\B", "holds \"\\\""},
        {"C:X", "holds \":\""},
        {std::string("AB\0CD", 5), "the game code holds the control character 0x00"},
        {"AB\nCD", "control character 0x0A"},
        {"AB\x7F", "control character 0x7F"},
    };
    for (const auto& [code, words] : bad) {
        SCOPED_TRACE(code);
        const auto problem = GameCodeProblem(code);
        ASSERT_TRUE(problem.has_value());
        // Only a fragment of the message is matched, so the wording around it may change.
        EXPECT_NE(problem->find(words), std::string::npos) << *problem;
        EXPECT_THROW(CheckGameCode(code), GameCodeError);
    }
    // "a.b" and "...x" show that dots are refused only when they make up the whole code, and the
    // last code shows that multibyte UTF-8 letters pass.
    for (const std::string good : {"XYZ4ABC5", "T1", "a.b", "...x",
                                   "K\xC3\xB3"
                                   "d"}) {
        EXPECT_FALSE(GameCodeProblem(good).has_value()) << good;
        EXPECT_NO_THROW(CheckGameCode(good));
    }
}

} // namespace
} // namespace th
