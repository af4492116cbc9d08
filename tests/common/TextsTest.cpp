/*
 * Checks small text helpers. QuarterMinutesToText writes units of 15 seconds as minutes and
 * seconds: 7 units are 105 seconds, or 01:45, and minutes may exceed two digits.
 * CurrentExceptionText returns "" when nothing is being handled, an exception's text cut to 1024
 * characters, or "Unknown exception" for a thrown non-exception. The version text starts with
 * TALLYHOOP_VERSION and has four parts. IsValidUtf8 rejects malformed UTF-8.
 */
#include "common/Texts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace th {
namespace {

TEST(Texts, QuarterMinutesToText) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {3, "00:45"}, {7, "01:45"}, {40, "10:00"}, {401, "100:15"}};
    for (auto [units, text] : cases)
        EXPECT_EQ(QuarterMinutesToText(units), text) << units;
}

TEST(Texts, CurrentExceptionText) {
    EXPECT_EQ(CurrentExceptionText(), "");
    try {
        throw std::runtime_error(std::string(2000, 'x'));
    } catch (...) {
        EXPECT_EQ(CurrentExceptionText(), std::string(1024, 'x'));
    }
    try {
        throw 42;
    } catch (...) {
        EXPECT_EQ(CurrentExceptionText(), "Unknown exception");
    }
}

TEST(Texts, ProgramVersionTextHasFourNumbers) {
    const std::string v = ProgramVersionText();
    EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 3) << v;
    EXPECT_EQ(v.rfind(TALLYHOOP_VERSION, 0), 0u) << v;
}

TEST(Texts, IsValidUtf8) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("K\xC3\xA9p \xE2\x82\xAC \xF0\x9F\x8F\x80"));
    EXPECT_FALSE(IsValidUtf8("k\xE9p"));               // Windows-1250 byte
    EXPECT_FALSE(IsValidUtf8("\xC3"));                 // cut short
    EXPECT_FALSE(IsValidUtf8("\xF8\x88\x80\x80\x80")); // five-byte form
}

} // namespace
} // namespace th
