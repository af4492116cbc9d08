/*
 * Stand-alone text helpers: each function works only on its arguments and keeps no state. The one
 * exception is ProgramVersionText, which reads the TALLYHOOP_VERSION build setting, empty when the
 * build sets none.
 */
#include "common/Texts.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <sstream>
#include <vector>

#ifndef TALLYHOOP_VERSION
#define TALLYHOOP_VERSION ""
#endif

namespace th {

bool IsTimeStamp(std::string_view s) {
    if (s.size() != 14)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    const auto num = [&](size_t at, size_t len) {
        return std::stoi(std::string(s.substr(at, len)));
    };
    // The 14 digits are read as year, month, day, hour, minute and second. The day is then checked
    // against the month's length, with 29 days in February of a leap year.
    const int year = num(0, 4), month = num(4, 2), day = num(6, 2);
    if (month < 1 || month > 12 || day < 1 || num(8, 2) > 23 || num(10, 2) > 59 || num(12, 2) > 59)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string QuarterMinutesToText(int64_t quarterMinutes) {
    char buf[48];
    // Ten quarter minutes give 10 / 4 = 2 hours and (10 % 4) * 15 = 30 minutes, so "02:30".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(quarterMinutes / 4),
                  static_cast<long long>((quarterMinutes % 4) * 15));
    return buf;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte calls for; a stray continuation
        // byte, or any byte from 0xF8 up, gives 4 and fails. A two-byte lead as the very last byte
        // fails the length test, because i + 1 is not below the size.
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        if (n == 4 || i + n >= s.size() + (n == 0))
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n + 1;
    }
    return true;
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
        // Steps back over continuation bytes so the cut falls on a lead byte and no character is
        // split.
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
            parts.push_back(std::stol(part));
        } catch (...) {
            return {};
        }
    }
    if (parts.empty())
        return {};
    parts.resize(4, 0);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '.';
        out += std::to_string(parts[i]);
    }
    return out;
}

std::string PercentEncode(std::string_view bytes, bool (*keep)(unsigned char)) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            // Bytes the keep test rejects become '%' followed by two upper-case hex digits, so a
            // space becomes "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace th
