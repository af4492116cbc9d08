/*
 * Formats counter ratios and made/attempts pairs as locale-free text, and takes percent-decoded
 * values out of URL query text. The number texts use only integer arithmetic and std::to_string;
 * QueryValue finds a field by name and passes its value to PercentDecoded.
 */
#include "model/stats/StatsText.h"

#include "common/Texts.h"

namespace th {

std::string RatioText(int64_t numerator, int64_t denominator) {
    if (denominator == 0)
        return "0.00";
    // Exact integer arithmetic: the ratios are quotients of counters, and binary floating point
    // would round 3/40 = 0.075 down.
    const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
    // Widened to 128 bits, so negating INT64_MIN and multiplying by 100 cannot overflow.
    const __int128 n = numerator;
    const __int128 d = denominator;
    const auto num = static_cast<unsigned __int128>(n < 0 ? -n : n);
    const auto den = static_cast<unsigned __int128>(d < 0 ? -d : d);
    // Rounds the magnitude half up, which is half away from zero: 3/40 gives 300/40 = 7, remainder
    // 20, and 20*2 >= 40, so 8, "0.08".
    unsigned __int128 hundredths = num * 100 / den;
    if ((num * 100 % den) * 2 >= den)
        ++hundredths;
    const auto whole = static_cast<unsigned long long>(hundredths / 100);
    const auto frac = static_cast<unsigned>(hundredths % 100);
    // The minus sign appears only when the rounded magnitude is nonzero, so -1/1000 gives "0.00",
    // not "-0.00".
    std::string text = Concat(negative && hundredths != 0 ? "-" : "", std::to_string(whole), ".");
    text += static_cast<char>('0' + frac / 10);
    text += static_cast<char>('0' + frac % 10);
    return text;
}

std::string MadeAttemptsText(int64_t made, int64_t attempts) {
    return std::to_string(made) + "/" + std::to_string(attempts);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Messages carry "&", "=", "#", "%" and "+" of a value percent-encoded.
std::string PercentDecoded(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // An escape needs two characters after "%"; a trailing or non-hex "%" is copied unchanged.
        if (raw[i] == '%' && i + 2 < raw.size()) {
            const int hi = HexDigit(raw[i + 1]);
            const int lo = HexDigit(raw[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

} // namespace

std::string QueryValue(std::string_view message, std::string_view name) {
    size_t pos = 0;
    while ((pos = message.find(name, pos)) != std::string_view::npos) {
        const size_t end = pos + name.size();
        // The name must begin a field and be followed directly by "=", so "xname=1" and "names=1"
        // do not match. The search then resumes after the rejected hit. "?a=1&name=x%26y" gives
        // "x&y".
        const bool startsField = pos == 0 || message[pos - 1] == '&' || message[pos - 1] == '?';
        if (startsField && end < message.size() && message[end] == '=') {
            const size_t valueStart = end + 1;
            size_t valueEnd = message.find('&', valueStart);
            if (valueEnd == std::string_view::npos)
                valueEnd = message.size();
            return PercentDecoded(message.substr(valueStart, valueEnd - valueStart));
        }
        pos = end;
    }
    return {};
}

} // namespace th
