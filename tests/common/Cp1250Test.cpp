#include "common/Cp1250.h"

#include <gtest/gtest.h>

namespace th {
namespace {

TEST(Cp1250, EncodesHungarianLettersAndReplacesTheRest) {
    // "Győr – Ő€" : ő=0xF5, en dash=0x96, Ő=0xD5, euro=0x80; "é" (0xE9); Cyrillic Ж has no byte.
    EXPECT_EQ(Utf8ToCp1250("Gy\xC5\x91r \xE2\x80\x93 \xC5\x90\xE2\x82\xAC"),
              std::string("Gy\xF5r \x96 \xD5\x80"));
    EXPECT_EQ(Utf8ToCp1250("v\xC3\xA9"
                           "d\xC5\x91"),
              std::string("v\xE9"
                          "d\xF5"));
    EXPECT_EQ(Utf8ToCp1250("\xD0\x96x"), "?x");
    EXPECT_EQ(Utf8ToCp1250("\xFF"
                           "a"),
              "?a");
}

TEST(Cp1250, DecodesAndRoundTripsEveryDefinedByte) {
    EXPECT_EQ(Cp1250ToUtf8(std::string("\x8A\x9E", 2)), "\xC5\xA0\xC5\xBE"); // Š ž
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::string utf8 = Cp1250ToUtf8(one);
        if (utf8 == "\xEF\xBF\xBD")
            continue; // undefined in Windows-1250 (0x81, 0x83, 0x88, 0x90, 0x98)
        EXPECT_EQ(Utf8ToCp1250(utf8), one) << "byte " << b;
    }
}

TEST(Cp1250, LengthAndTruncationCountEncodedBytes) {
    EXPECT_EQ(Cp1250Length("\xC3\xA1"
                           "bc"),
              3u);
    EXPECT_EQ(TruncateCp1250("\xC3\xA1\xC3\xA9"
                             "x",
                             2),
              "\xC3\xA1\xC3\xA9");
    EXPECT_EQ(TruncateCp1250("abc", 10), "abc");
}

} // namespace
} // namespace th
