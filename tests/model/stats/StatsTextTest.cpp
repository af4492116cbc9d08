/*
 * Tests the stats text helpers: exact ratio rounding to two decimals, made/attempts pairs, and
 * picking a percent-decoded field out of a query string by whole name.
 */
#include "model/stats/StatsText.h"

#include <gtest/gtest.h>

namespace th {
namespace {

TEST(StatsText, RatioTextRoundsTheExactQuotientHalfAwayFromZero) {
    struct Case {
        int64_t num, den;
        const char* expected;
    };
    const Case cases[] = {
        {0, 40, "0.00"},     {3, 40, "0.08"}, // 0.075: a double would hold 0.07499...
        {1, 40, "0.03"},     {5, 40, "0.13"},  {15, 40, "0.38"},   {1, 3, "0.33"},
        {2, 3, "0.67"},      {8, 11, "0.73"},  {200, 2, "100.00"}, {1, 1000, "0.00"},
        {-1, 1000, "0.00"},  {-1, 8, "-0.13"}, {1, -8, "-0.13"},   {7, 0, "0.00"},
        {999, 1000, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RatioText(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

TEST(StatsText, MadeAttemptsPairs) {
    EXPECT_EQ(MadeAttemptsText(0, 0), "0/0");
    EXPECT_EQ(MadeAttemptsText(3, 8), "3/8");
}

TEST(StatsText, QueryValueMatchesWholeNamesOnly) {
    const std::string msg = "http://srv/income/index.phtml?kod=1011&id=7&szkod=G1&jatekosbe=IN9&"
                            "jatekoski=OUT4&csapat=T1&time=20260101120000";
    EXPECT_EQ(QueryValue(msg, "jatekosbe"), "IN9");
    EXPECT_EQ(QueryValue(msg, "jatekoski"), "OUT4");
    // "jatekos" is only a prefix of real field names, and "kod" must not match the end of "szkod",
    // so matching is by whole name.
    EXPECT_EQ(QueryValue(msg, "jatekos"), "");
    EXPECT_EQ(QueryValue(msg, "kod"), "1011");            // follows "?"
    EXPECT_EQ(QueryValue(msg, "time"), "20260101120000"); // last field
    EXPECT_EQ(QueryValue("kod=1&x=", "x"), "");
    EXPECT_EQ(QueryValue("kod=1&szkod=5", "kod"), "1");
    EXPECT_EQ(QueryValue("", "kod"), "");
    // Values are percent-encoded in messages.
    EXPECT_EQ(QueryValue("kod=1011&jatekosbe=A%26B%3D&jatekoski=50%25", "jatekosbe"), "A&B=");
    EXPECT_EQ(QueryValue("kod=1011&jatekoski=50%25", "jatekoski"), "50%");
    // A percent sign without two hex digits after it stays as it is.
    EXPECT_EQ(QueryValue("kod=1011&jatekoski=7%2", "jatekoski"), "7%2");
}

} // namespace
} // namespace th
