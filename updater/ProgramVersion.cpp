/*
 * Trims the text, then takes the four dot-separated numbers in turn. Any failure returns nullopt.
 */
#include "updater/ProgramVersion.h"

#include <charconv>

namespace th {

std::optional<TProgramVersion> TProgramVersion::Parse(std::string_view text) {
    const char* ws = " \t\r\n";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return std::nullopt;
    text = text.substr(b, text.find_last_not_of(ws) - b + 1);

    TProgramVersion v;
    for (size_t i = 0; i < v.parts.size(); ++i) {
        size_t dot = text.find('.');
        bool last = i + 1 == v.parts.size();
        // A dot must follow each of the first three numbers and must not follow the fourth, so
        // "1.2.3" and "1.2.3.4.5" both fail.
        if (last != (dot == std::string_view::npos))
            return std::nullopt;
        std::string_view number = text.substr(0, dot);
        // At most nine digits keeps each part below 4294967295, so from_chars cannot overflow.
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        std::from_chars(number.data(), number.data() + number.size(), v.parts[i]);
        if (!last)
            text.remove_prefix(dot + 1);
    }
    return v;
}

} // namespace th
