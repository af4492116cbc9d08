#pragma once

#include <string>
#include <string_view>

namespace th {

// Windows-1250 is the byte encoding of record text fields, text files for other programs and
// live messages on the wire; everything else in the program is UTF-8.

// A character Windows-1250 cannot hold becomes '?'; invalid UTF-8 bytes become '?' too.
std::string Utf8ToCp1250(std::string_view utf8);

// Bytes that Windows-1250 leaves undefined are kept as U+FFFD.
std::string Cp1250ToUtf8(std::string_view cp1250);

// Number of Windows-1250 bytes the UTF-8 text takes.
size_t Cp1250Length(std::string_view utf8);

// The longest prefix of a UTF-8 text that takes at most `maxBytes` Windows-1250 bytes.
std::string TruncateCp1250(std::string_view utf8, size_t maxBytes);

} // namespace th
