/*
 * Derives server page addresses from SERVER_NAME by plain string slicing, turns stored UTF-8
 * messages into the percent-encoded Windows-1250 wire form, strips the server prefix off stored
 * messages, and parses dotted version texts.
 */
#include "net/ServerAddress.h"

#include "common/Cp1250.h"
#include "common/Texts.h"

#include <charconv>

namespace th {

std::string WireAddress(std::string_view stored) {
    return PercentEncode(Utf8ToCp1250(stored),
                         [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

std::string IntakePostAddress(std::string_view serverName) {
    return std::string(serverName.substr(0, serverName.find('?')));
}

std::string ServerPageAddress(std::string_view serverName, std::string_view page) {
    std::string base = IntakePostAddress(serverName);
    size_t scheme = base.find("://");
    size_t pathStart = base.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (pathStart == std::string::npos)
        return base + "/" + std::string(page);
    return base.substr(0, base.rfind('/') + 1) + std::string(page);
}

std::string StripServerPrefix(std::string_view message, std::string_view serverName) {
    if (message.substr(0, serverName.size()) == serverName)
        return std::string(message.substr(serverName.size()));
    if (size_t q = message.find('?'); q != std::string_view::npos)
        return std::string(message.substr(q + 1));
    // As many characters as SERVER_NAME has, counted as Windows-1250 bytes.
    std::string bytes = Utf8ToCp1250(message);
    size_t n = Cp1250Length(serverName);
    // A prefix as long as the message or longer leaves nothing, e.g. a 20-byte name on a 15-byte
    // message gives "".
    return n >= bytes.size() ? std::string() : Cp1250ToUtf8(std::string_view(bytes).substr(n));
}

std::optional<ProgramVersion> ParseVersion(std::string_view text) {
    ProgramVersion v;
    for (int i = 0; i < 4; ++i) {
        size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v.parts[i]);
        // The end check rejects parts such as "3a"; empty parts ("1..2") and numbers too large for
        // unsigned fail too. "1.2" returns {1, 2, 0, 0}.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        if (dot == std::string_view::npos)
            return v;
        text.remove_prefix(dot + 1);
    }
    return std::nullopt; // more than four parts
}

} // namespace th
