#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace th {

// A program version of four decimal numbers joined by "." ("3.8.4.0"), ordered number by number.
struct TProgramVersion {
    std::array<std::uint32_t, 4> parts{};

    // Surrounding white space is ignored; anything other than exactly four numbers gives nothing.
    static std::optional<TProgramVersion> Parse(std::string_view text);

    auto operator<=>(const TProgramVersion&) const = default;
};

} // namespace th
