/*
 * Converts between a short string and its hex text and back. StringToHexText writes a length byte,
 * then each byte as two upper-case hex digits. HexTextToString reads that form pair by pair
 * through HexPair and takes the first non-zero pair as the length.
 */
#include "config/HexText.h"

#include <cctype>
#include <optional>

namespace th {

namespace {

// Gives the value of one or two hex digits after white space is trimmed. " A" gives 10, while "4g"
// or an all-blank pair gives nothing.
std::optional<int> HexPair(std::string_view pair) {
    while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.front())))
        pair.remove_prefix(1);
    while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.back())))
        pair.remove_suffix(1);
    if (pair.empty())
        return std::nullopt;
    int value = 0;
    for (char c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c))
                                  ? c - '0'
                                  : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    return value;
}

} // namespace

std::string StringToHexText(std::string_view shortString) {
    static const char digits[] = "0123456789ABCDEF";
    if (shortString.size() > 255)
        shortString = shortString.substr(0, 255);
    std::string out;
    auto put = [&](unsigned char b) {
        out += digits[b >> 4];
        out += digits[b & 15];
    };
    // The length byte comes first, so "Hi" becomes "02", "48", "69", which is "024869".
    put(static_cast<unsigned char>(shortString.size()));
    for (char c : shortString)
        put(static_cast<unsigned char>(c));
    // Digits past 255 are dropped, so only strings of up to 126 bytes keep every pair whole.
    if (out.size() > 255)
        out.resize(255);
    return out;
}

std::string HexTextToString(std::string_view hexText) {
    std::string out;
    int length = 0;
    for (size_t i = 0; i < hexText.size(); i += 2) {
        auto value = HexPair(hexText.substr(i, 2));
        if (!value)
            return {};
        // While length is still 0, zero pairs are skipped. After the length is set, every pair is
        // a byte, "00" included.
        if (length == 0)
            length = *value;
        else
            out += static_cast<char>(*value);
    }
    // Extra bytes beyond the length are dropped. If there are fewer bytes than the length, they
    // are returned as they are, without padding.
    if (out.size() > static_cast<size_t>(length))
        out.resize(static_cast<size_t>(length));
    return out;
}

} // namespace th
