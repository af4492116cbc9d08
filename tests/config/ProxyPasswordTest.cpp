#include "config/ProxyPassword.h"

#include "config/HexText.h"

#include <gtest/gtest.h>

namespace th {
namespace {

// Vectors made with the openssl command line, independently of this code:
//   K=$(printf '%s' 3735928559 | openssl dgst -md5 -r | cut -d' ' -f1)
//   printf '%s' 'Proxy#Pa55' |
//       openssl enc -rc4 -K $K -nosalt -provider legacy -provider default | xxd -p -u
TEST(ProxyPassword, MatchesOpensslRc4KeyedWithMd5OfThePassPhrase) {
    EXPECT_EQ(ProtectProxyPassword("Proxy#Pa55", "3735928559"), "0A7C3C8AE2DCD2E18AD86A");
    EXPECT_EQ(ProtectProxyPassword("abc", "0"), "0323929E");
    EXPECT_EQ(UnprotectProxyPassword("0A7C3C8AE2DCD2E18AD86A", "3735928559"), "Proxy#Pa55");
    EXPECT_EQ(UnprotectProxyPassword("0323929E", "0"), "abc");
}

TEST(ProxyPassword, LengthRulesAndDamagedValues) {
    EXPECT_EQ(ProtectProxyPassword("", "123"), "00");
    EXPECT_EQ(UnprotectProxyPassword("00", "123"), "");
    EXPECT_EQ(UnprotectProxyPassword("", "123"), "");

    const std::string seventy(70, 'p');
    const std::string stored = ProtectProxyPassword(seventy, "123");
    EXPECT_EQ(stored.size(), 130u);
    EXPECT_EQ(stored.substr(0, 2), "40"); // 64 characters kept
    EXPECT_EQ(UnprotectProxyPassword(stored, "123"), seventy.substr(0, 64));

    EXPECT_EQ(UnprotectProxyPassword("03ZZ6263", "123"), ""); // not hex: empty
}

TEST(HexText, FormAndReading) {
    EXPECT_EQ(StringToHexText("abc"), "03616263");
    EXPECT_EQ(StringToHexText(""), "00");
    EXPECT_EQ(HexTextToString("03616263"), "abc");
    EXPECT_EQ(HexTextToString("0003616263"), "abc");  // leading zero pairs count for nothing
    EXPECT_EQ(HexTextToString("0361626364"), "abc");  // the length byte rules
    EXPECT_EQ(HexTextToString("02 A0B"), "\x0A\x0B"); // pairs are trimmed
    EXPECT_EQ(HexTextToString(""), "");
    EXPECT_EQ(HexTextToString("03G16263"), "");
    EXPECT_EQ(HexTextToString("G1"), "");

    std::string s;
    for (int n = 0; n <= 126; ++n) {
        EXPECT_EQ(HexTextToString(StringToHexText(s)), s) << n;
        s += static_cast<char>(n * 37 % 256);
    }
    // The hex form is a short string itself: 255 characters at most, so from 127 characters
    // on the last byte is lost.
    EXPECT_EQ(StringToHexText(std::string(200, 'x')).size(), 255u);
}

} // namespace
} // namespace th
