/*
 * Pulls shot coordinates out of a message's query text, reading each as a whole decimal number or
 * else 0.
 */
#include "model/ShotPosition.h"

#include <charconv>

namespace th {

namespace {

int32_t ToIntOrZero(std::string_view text) {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

} // namespace

void ShotPositionIn(std::string_view message, int32_t& x, int32_t& y, std::string_view yEnd) {
    x = 0;
    y = 0;
    const size_t xs = message.find("&x=");
    const size_t ys = message.find("&y=");
    // For example, "&x=30&y=140&time=5" with yEnd "&time=" gives x 30 and y 140; x stays 0 when
    // "&y=" comes before "&x=".
    if (xs != std::string_view::npos && ys != std::string_view::npos && ys > xs)
        x = ToIntOrZero(message.substr(xs + 3, ys - xs - 3));
    if (ys != std::string_view::npos) {
        const size_t end = message.find(yEnd, ys + 3);
        y = ToIntOrZero(message.substr(
            ys + 3, (end == std::string_view::npos ? message.size() : end) - ys - 3));
    }
}

} // namespace th
