/*
 * Table-driven checks of the helpers around the sender. They cover turning stored addresses into
 * wire form and deriving the post and page addresses from the server name. They also cover
 * stripping the server prefix from stored messages, parsing four-part versions, MIME base64, the
 * online check on an IPv4 address, reading the version from setup XML, and reading HTTP timeouts
 * from an ini file. Each test compares outputs with expected values; only the timeout test touches
 * the disk, rewriting one temporary file per case.
 */
#include "net/ServerAddress.h"

#include "common/SaveFile.h"
#include "net/HttpTimeoutSettings.h"
#include "net/MimeBase64.h"
#include "net/NetworkStatus.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace th;

// Each pair maps a stored address (UTF-8) to what goes on the wire. Each stored non-ASCII
// character becomes one Windows-1250 byte, printed as upper-case %XX, while printable ASCII passes
// unchanged.
TEST(WireAddress, EncodesWhatIsNotPrintableAsciiAsWindows1250Bytes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://h/income/index.phtml?kod=1000&id=1", "http://h/income/index.phtml?kod=1000&id=1"},
        // á and ő are E1 and F5 in Windows-1250; space and tab are not sent raw
        {"kod=0001&h=Kecskem\xC3\xA9t_V\xC3\xA1ros", "kod=0001&h=Kecskem%E9t_V%E1ros"},
        {"mtime=10: 00\t\xC5\x91", "mtime=10:%2000%09%F5"},
        // the model's own percent-encoding of values stays as it is
        {"h=A%26B&v=C%23D", "h=A%26B&v=C%23D"},
        // a character Windows-1250 lacks becomes "?"
        {"n=\xE2\x82\xAC\xE4\xB8\xAD", "n=%80?"},
        {"\x7F", "%7F"},
    };
    for (const auto& [stored, wire] : cases)
        EXPECT_EQ(WireAddress(stored), wire) << stored;
}

TEST(ServerAddress, PagesFollowServerName) {
    EXPECT_EQ(IntakePostAddress("http://stats.example:8080/income/index.phtml?"),
              "http://stats.example:8080/income/index.phtml");
    EXPECT_EQ(IntakePostAddress("https://x/a/b.php?key=1&"), "https://x/a/b.php");
    EXPECT_EQ(IntakePostAddress("http://x/in"), "http://x/in");

    const std::vector<std::pair<std::string, std::string>> pages = {
        {"http://stats.example:8080/income/index.phtml?",
         "http://stats.example:8080/income/game.phtml"},
        {"https://x/deep/er/in.php?a=1", "https://x/deep/er/game.phtml"},
        {"http://x/?", "http://x/game.phtml"},
        {"http://x?", "http://x/game.phtml"},
    };
    for (const auto& [server, page] : pages)
        EXPECT_EQ(ServerPageAddress(server, "game.phtml"), page) << server;
}

// The prefix up to and including the first '?' is removed whatever the host.
TEST(ServerAddress, StripServerPrefix) {
    const std::string sn = "http://h/income/index.phtml?";
    EXPECT_EQ(StripServerPrefix(sn + "kod=1000&id=1", sn), "kod=1000&id=1");
    // stored on another PC under another server name
    EXPECT_EQ(StripServerPrefix("http://other.example/in.php?kod=1100&id=7", sn), "kod=1100&id=7");
    // no "?" at all: as many characters as the server name has
    EXPECT_EQ(StripServerPrefix(std::string(sn.size(), 'x') + "kod=7000", sn), "kod=7000");
    // "short" has no '?' and is shorter than the server name, so nothing is left.
    EXPECT_EQ(StripServerPrefix("short", sn), "");
}

// Parts compare as numbers, so 9 < 10 and 4 < 32. A missing fourth part counts as 0. Empty parts,
// a fifth part, letters and a trailing space are rejected.
TEST(ProgramVersion, ComparedAsFourNumbers) {
    auto v = [](const char* t) { return *ParseVersion(t); };
    EXPECT_LT(v("3.9.0.0"), v("3.10.0.0"));
    EXPECT_LT(v("3.8.3.4"), v("3.8.3.32"));
    EXPECT_EQ(v("3.8.4.0"), v("3.8.4"));
    EXPECT_LT(v("3.8.4.0"), v("3.8.4.1"));
    for (const char* bad : {"", "3..1.0", "3.8.4.0.1", "v3.8", "3.8.x.0", "3.8.4.0 "})
        EXPECT_FALSE(ParseVersion(bad).has_value()) << bad;
}

TEST(MimeBase64, StandardAlphabetPaddingAndLines) {
    // RFC 4648 test vectors
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\x00", 3), "+/8A"},
    };
    // Line breaks come only past 76 output characters, so none of these short inputs has one.
    for (const auto& [in, out] : vectors)
        EXPECT_EQ(MimeBase64(in), out);

    // 57 bytes fill one line of 76 characters exactly: no line break after it.
    std::string bytes57(57, '\0');
    // 57 zero bytes are 19 groups of three, giving 76 'A's.
    EXPECT_EQ(MimeBase64(bytes57), std::string(76, 'A'));
    std::string bytes58(58, '\0');
    // The 58th byte starts a second line after CRLF, encoded alone as "AA==".
    EXPECT_EQ(MimeBase64(bytes58), std::string(76, 'A') + "\r\nAA==");
    std::string bytes114(114, '\0');
    // 114 bytes are two full groups of 57: one CRLF between the lines and none at the end.
    EXPECT_EQ(MimeBase64(bytes114), std::string(76, 'A') + "\r\n" + std::string(76, 'A'));
}

// The address is a 32-bit number, as written in hex here.
TEST(CheckOnline, LoopbackAndUnsetAddressesAreOffline) {
    EXPECT_FALSE(IsOnlineAddress(0x7F000001)); // 127.0.0.1
    EXPECT_FALSE(IsOnlineAddress(0x7F0000FE)); // 127.0.0.254
    EXPECT_FALSE(IsOnlineAddress(0));
    EXPECT_TRUE(IsOnlineAddress(0xC0A80102)); // 192.168.1.2
    EXPECT_TRUE(IsOnlineAddress(0x0A000001)); // 10.0.0.1
    EXPECT_TRUE(IsOnlineAddress(0xA9FE0001)); // 169.254.0.1 (link-local still counts)
}

// Version must be a direct child of the root, and the element name is case-sensitive; nested,
// lower-case, malformed and empty input all give nullopt.
TEST(SetupXml, VersionElementOfTheRoot) {
    EXPECT_EQ(SetupXmlVersion("<?xml version=\"1.0\"?><setup><Version>3.9.0.1</Version></setup>"),
              std::optional<std::string>("3.9.0.1"));
    EXPECT_EQ(SetupXmlVersion("<a><b><Version>1.0.0.0</Version></b></a>"), std::nullopt);
    EXPECT_EQ(SetupXmlVersion("<a><version>1.0.0.0</version></a>"), std::nullopt);
    EXPECT_EQ(SetupXmlVersion("not xml <"), std::nullopt);
    EXPECT_EQ(SetupXmlVersion(""), std::nullopt);
}

// Values are read in seconds and returned in milliseconds. The defaults are 10 s connect and 30 s
// total, and a missing file gives them too. Each call rewrites the same temporary file.
TEST(HttpTimeoutSettings, ReadFromTheConnectionSection) {
    const auto dir = std::filesystem::path(::testing::TempDir());
    auto read = [&](const std::string& text) {
        const auto file = dir / "timeouts.ini";
        WriteFileAtomic(file, text);
        HttpTimeouts t = ReadHttpTimeouts(file);
        return std::make_pair(t.connect.count(), t.total.count());
    };
    using P = std::pair<long, long>;
    EXPECT_EQ(read(""), P(10000, 30000));
    EXPECT_EQ(read("[CONNECTION]\nHTTP_CONNECT_TIMEOUT=3\nHTTP_TIMEOUT=45\n"), P(3000, 45000));
    // Section and key match regardless of case, and spaces around '=' are accepted. Only the total
    // is given here, so connect keeps its default.
    EXPECT_EQ(read("[connection]\nhttp_timeout = 7\n"), P(10000, 7000));
    // Zero, negative, 601, non-numeric and empty values all fall back to the 30 s default, while
    // 45 and 7 are accepted above.
    for (const char* bad : {"0", "-5", "601", "ten", "5s", ""})
        EXPECT_EQ(read(std::string("[CONNECTION]\nHTTP_TIMEOUT=") + bad + "\n"), P(10000, 30000))
            << bad;
    EXPECT_EQ(read("[APPLICATION]\nHTTP_TIMEOUT=5\n"), P(10000, 30000)); // other section
    EXPECT_EQ(ReadHttpTimeouts(dir / "missing" / "tallyhoop.ini").total.count(), 30000);
}
