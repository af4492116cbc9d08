/*
 * Formats values as text. Quarter-minute durations become "mm:ss". The message of the exception
 * being handled is cut to at most 1024 bytes without splitting a UTF-8 sequence. The build's
 * version string is padded to four numbers. The three functions share no state.
 */
#include "data/Common.h"

#include <exception>
#include <sstream>
#include <vector>

#ifndef TALLYHOOP_VERSION
// When no version is defined at build time, the text is empty and ProgramVersionText returns
// empty.
#define TALLYHOOP_VERSION ""
#endif

namespace th {

namespace {

std::string TwoDigits(int v) {
    // The magnitude is taken as long long so that negating INT_MIN cannot overflow; the sign goes
    // back on after padding, so -5 gives "-05".
    std::string digits = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

} // namespace

std::string QuarterMinutesToText(int quarterMinutes) {
    // Example: 10 quarter-minutes gives 10 / 4 = 2 minutes and (10 % 4) * 15 = 30 seconds,
    // "02:30"; 300 gives "75:00".
    return TwoDigits(quarterMinutes / 4) + ":" + TwoDigits((quarterMinutes % 4) * 15);
}

std::string CurrentExceptionText() {
    std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    std::string text;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Unknown exception";
    }
    if (text.size() > 1024) {
        size_t cut = 1024;
        // text[1024] exists because size is above 1024. Stepping back over continuation bytes
        // (10xxxxxx) makes the cut fall on a lead byte, so no multi-byte character is split.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

std::string ProgramVersionText() {
    std::vector<long> parts;
    std::istringstream in(TALLYHOOP_VERSION);
    std::string part;
    while (std::getline(in, part, '.')) {
        try {
            // stol throws on a part with no leading number, including an empty part such as the
            // middle of "3..4", and then the whole result is empty; "3a" reads as 3.
            parts.push_back(std::stol(part));
        } catch (...) {
            return {};
        }
    }
    if (parts.empty())
        return {};
    parts.resize(4, 0);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "." : "") + std::to_string(parts[i]);
    return out;
}

} // namespace th
