/*
 * Checks the game-code generator against its own pattern check. A code is eight characters with
 * digits at positions 3 and 7 and capital letters A to Y elsewhere. The same seed must give the
 * same codes, and other shapes must be refused.
 */
#include "session/GameCode.h"

#include <gtest/gtest.h>
#include <set>

namespace th {
namespace {

TEST(GameCode, PatternHoldsAndZNeverAppears) {
    std::mt19937 random(12345);
    std::set<char> letters, digits;
    for (int i = 0; i < 5000; ++i) {
        const std::string code = GenerateGameCode(random);
        ASSERT_TRUE(IsGeneratedGameCode(code)) << code;
        // Zero-based positions 3 and 7 are the digit places, as in "AYB0XYY9".
        for (size_t k = 0; k < code.size(); ++k)
            (k == 3 || k == 7 ? digits : letters).insert(code[k]);
    }
    // Every letter A..Y and every digit turns up; Z never does.
    EXPECT_EQ(letters.size(), 25u);
    EXPECT_EQ(letters.count('Z'), 0u);
    EXPECT_EQ(*letters.begin(), 'A');
    EXPECT_EQ(*letters.rbegin(), 'Y');
    EXPECT_EQ(digits.size(), 10u);
}

TEST(GameCode, SameSeedSameCodes) {
    std::mt19937 a(7), b(7), c(8);
    const std::string first = GenerateGameCode(a);
    EXPECT_EQ(first, GenerateGameCode(b));
    // Two codes drawn from seed 7 are compared with two drawn from seed 8, so each side uses the
    // generator twice.
    EXPECT_NE(first + GenerateGameCode(a), GenerateGameCode(c) + GenerateGameCode(c));
}

TEST(GameCode, PatternCheckRejectsOtherShapes) {
    for (const char* bad :
         {"", "ABC1DEF", "ABC1DEF23", "ABZ1DEF2", "ABC1DEFG", "abc1def2", "AB11DEF2"})
        EXPECT_FALSE(IsGeneratedGameCode(bad)) << bad;
    EXPECT_TRUE(IsGeneratedGameCode("AYB0XYY9"));
}

} // namespace
} // namespace th
