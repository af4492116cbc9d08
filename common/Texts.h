#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace th {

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
