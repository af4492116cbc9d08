/*
 * Converts text between UTF-8 and Windows-1250 with one 128-entry table for the high bytes and a
 * reverse table derived from it on first use. Each decoded code point, valid or not, becomes
 * exactly one output byte, with '?' standing for a code point the code page lacks and for a bad
 * sequence. Because of that, Cp1250Length and TruncateCp1250 count code points to predict and
 * limit the encoded byte count without encoding. Decoding maps each high byte through the table
 * and writes U+FFFD for a byte the table leaves undefined.
 */
#include "common/Cp1250.h"

#include <array>
#include <cstdint>

namespace th {

namespace {

// Unicode code points of bytes 0x80..0xFF; 0 marks an undefined byte.
constexpr std::array<uint16_t, 128> kHigh = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Decodes one UTF-8 sequence at s[i]; returns the code point or -1 and advances i.
int32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // A lead byte 110xxxxx starts 2 bytes, 1110xxxx 3 and 11110xxx 4; its low bits start the code
    // point. For the bytes C3 A9, cp = (0x03 << 6) | 0x29 = 0xE9.
    int len = 0;
    int32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // A sequence cut off by the end of the text, or with a byte that is not 10xxxxxx, advances
    // only one byte, so the next byte is tried as a new lead.
    if (i + len > s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

// Byte of every code point up to the highest one Windows-1250 holds (U+2122); 0 where none.
constexpr size_t kReverseSize = 0x2123;

const std::array<uint8_t, kReverseSize>& ReverseTable() {
    // The table is built once, on the first call; entries the table leaves undefined stay 0, which
    // EncodeOne treats as "no byte".
    static const std::array<uint8_t, kReverseSize> table = [] {
        std::array<uint8_t, kReverseSize> t{};
        for (size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] != 0)
                t[kHigh[k]] = static_cast<uint8_t>(0x80 + k);
        return t;
    }();
    return table;
}

char EncodeOne(int32_t cp) {
    if (cp >= 0 && cp < 0x80)
        return static_cast<char>(cp);
    // The -1 of a bad sequence and every code point past the reverse table fall through to '?'.
    if (cp > 0 && static_cast<size_t>(cp) < kReverseSize) {
        const uint8_t b = ReverseTable()[static_cast<size_t>(cp)];
        if (b != 0)
            return static_cast<char>(b);
    }
    return '?';
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough here because every value passed in is below 0x10000.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Utf8ToCp1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size())
        out += EncodeOne(NextCodePoint(utf8, i));
    return out;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size() + cp1250.size() / 4);
    for (char c : cp1250) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            AppendUtf8(out, kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD);
    }
    return out;
}

// This is the byte length Utf8ToCp1250 would produce, since each code point or bad byte yields one
// output byte.
size_t Cp1250Length(std::string_view utf8) {
    size_t n = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        NextCodePoint(utf8, i);
        ++n;
    }
    return n;
}

std::string TruncateCp1250(std::string_view utf8, size_t maxBytes) {
    size_t i = 0;
    size_t n = 0;
    // The cut falls only at a sequence boundary, so the result is still whole UTF-8 and encodes to
    // at most maxBytes bytes.
    while (i < utf8.size() && n < maxBytes) {
        NextCodePoint(utf8, i);
        ++n;
    }
    return std::string(utf8.substr(0, i));
}

} // namespace th
