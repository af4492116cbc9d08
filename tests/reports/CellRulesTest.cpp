/*
 * Checks the text rules for report cells: plain numbers, quarter-minute clocks, ratios, shares and
 * the zero-dot rule. The zero-dot rule swaps zeros for a given filler. Every expected text is
 * worked out by hand.
 */
#include "reports/CellRules.h"

#include <gtest/gtest.h>

namespace th::reports {
namespace {

// A text changes only when it is built solely of '0' and '/' and holds at least one zero, and then
// each zero becomes the filler. So "0/5", "-0" and "00:00" keep their zeros, while "" and "/" stay
// as they are.
TEST(CellRules, ZeroDotRewritesOnlyTextsOfZerosAndSlashes) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "."},     {"0/", "./"}, {"0/0", "./."},     {"00", ".."}, {"10", "10"},
        {"0/5", "0/5"}, {"-0", "-0"}, {"00:00", "00:00"}, {"", ""},     {"/", "/"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ZeroDot(in, "."), out) << in;
    EXPECT_EQ(ZeroDot("0/0", ","), ",/,");
}

// The rule is tested on the joined "made/attempted" text. For 0/0 that text becomes "./." and
// splits into "./" and ".", but 0/3 is not all zeros and keeps its digits.
TEST(CellRules, PairsDecideTheZeroDotRuleOnTheJoinedText) {
    struct Case {
        int made, attempted;
        const char* m;
        const char* a;
    } cases[] = {
        {0, 0, "./", "."}, // nothing attempted: dots in both cells
        {0, 3, "0/", "3"}, // 0 of 3 keeps its zero
        {2, 5, "2/", "5"},
        {10, 10, "10/", "10"},
    };
    for (const Case& c : cases) {
        const auto [m, a] = PairCells(c.made, c.attempted, ".");
        EXPECT_EQ(m, c.m) << c.made << "/" << c.attempted;
        EXPECT_EQ(a, c.a) << c.made << "/" << c.attempted;
    }
    EXPECT_EQ(PairCell(0, 0, "."), "./.");
    EXPECT_EQ(PairCell(0, 4, "."), "0/4");
}

// MinutesCell reads quarter-minutes: 41 / 4 = 10.25 minutes, printed 10:15, and 800 gives 200:00
// with no cap on the minutes.
TEST(CellRules, NumbersMinutesRatiosAndShares) {
    EXPECT_EQ(NumberCell(0, "."), ".");
    EXPECT_EQ(NumberCell(100, "."), "100");
    EXPECT_EQ(NumberCell(-3, "."), "-3");
    EXPECT_EQ(MinutesCell(0), "00:00");
    EXPECT_EQ(MinutesCell(41), "10:15");
    EXPECT_EQ(MinutesCell(800), "200:00");
    EXPECT_EQ(RatioCell(1, 3), "0.33");
    EXPECT_EQ(RatioCell(2, 3), "0.67");
    EXPECT_EQ(RatioCell(5, 0), ""); // zero divisor: empty cell
    EXPECT_EQ(RatioCell(0, 4), "0.00");
    EXPECT_EQ(SharePercentCell(2, 3), "67%");
    EXPECT_EQ(SharePercentCell(1, 8), "13%"); // 12.5 rounds up
    EXPECT_EQ(SharePercentCell(1, 0), "");
    EXPECT_EQ(ShareCell(16, 23), "69.6");
    EXPECT_EQ(ShareCell(0, 5), "0.0");
    EXPECT_EQ(ShareCell(3, 0), "");
    EXPECT_EQ(TwoDecimals(0.125), "0.13"); // halves away from zero
}

} // namespace
} // namespace th::reports
