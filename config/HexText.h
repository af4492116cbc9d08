#pragma once

#include <string>
#include <string_view>

namespace th {

// Short strings are at most 255 bytes behind a length byte; their hex form is the length byte
// followed by every byte, two upper-case hex digits each, cut to 255 characters.
std::string StringToHexText(std::string_view shortString);

// Reads pairs of hex digits: leading "00" pairs are skipped, the first non-zero pair is the
// length and every later pair one byte. Anything that is not hex gives the empty string.
std::string HexTextToString(std::string_view hexText);

} // namespace th
