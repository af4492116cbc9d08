#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace th {

// The parts (texts, literals, string views) joined into one string. Use it where a literal would
// stand in front of a temporary string ("[" + std::string(name) + "]"): GCC 12 warns falsely
// about overlapping copies (-Wrestrict) when such a sum is inlined at -O2 and above.
template <class... Parts> std::string Concat(const Parts&... parts) {
    std::string out;
    out.reserve((std::string_view(parts).size() + ... + 0));
    (out.append(std::string_view(parts)), ...);
    return out;
}

// A duration in quarter-minutes (15-second units) as "mm:ss", at least two minute digits.
std::string QuarterMinutesToText(int64_t quarterMinutes);

// True for 14 digits yyyymmddhhnnss naming a real moment (a day the month has).
bool IsTimeStamp(std::string_view s);

// True when the bytes are well-formed UTF-8 (at most four bytes a character).
bool IsValidUtf8(std::string_view bytes);

// The message of the exception being handled, at most 1024 bytes; empty outside a handler.
std::string CurrentExceptionText();

// The bytes with each one `keep` refuses written as "%XX" (upper-case hexadecimal digits).
std::string PercentEncode(std::string_view bytes, bool (*keep)(unsigned char));

// The program's version as four numbers joined by ".", e.g. "3.8.4.0".
std::string ProgramVersionText();

} // namespace th
