/*
 * Formats report cells from integer counts: made/attempted pairs, plain numbers, quarter-minute
 * times, ratios and shares. ZeroDot holds the shared zero-dot rule, and PairCells, PairCell and
 * NumberCell pass their text through it. The ratio and share cells return an empty text for a zero
 * denominator rather than dividing.
 */
#include "reports/CellRules.h"

#include "common/Texts.h"
#include "model/Player.h"

#include <cmath>
#include <cstdio>

namespace th::reports {

std::string ZeroDot(const std::string& text, const std::string& dot) {
    // An empty text comes back unchanged, as does "10" or "0/3": one other character keeps every
    // 0. Example: "0/0" with dot "." becomes "./.".
    if (text.empty() || text.find_first_not_of("0/") != std::string::npos)
        return text;
    std::string out;
    for (char c : text) {
        if (c == '0')
            out += dot;
        else
            out += c;
    }
    return out;
}

std::pair<std::string, std::string> PairCells(int64_t made, int64_t attempted,
                                              const std::string& dot) {
    std::string m = std::to_string(made) + "/";
    std::string a = std::to_string(attempted);
    // The test runs on the joined text so that both cells change together. Example: 0 of 3 gives
    // "0/3", which ZeroDot leaves alone, so the cells stay "0/" and "3". Testing "0/" on its own
    // would have dotted it. 0 of 0 dots both cells.
    if (ZeroDot(m + a, dot) != m + a)
        return {ZeroDot(m, dot), ZeroDot(a, dot)};
    return {m, a};
}

std::string PairCell(int64_t made, int64_t attempted, const std::string& dot) {
    return ZeroDot(std::to_string(made) + "/" + std::to_string(attempted), dot);
}

std::string NumberCell(int64_t value, const std::string& dot) {
    return ZeroDot(std::to_string(value), dot);
}

std::string MinutesCell(int64_t units) {
    return QuarterMinutesToText(units);
}

std::string TwoDecimals(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    char buf[64];
    // A value such as -0.004 rounds to -0.0, which %.2f prints as "-0.00". Since -0.0 compares
    // equal to 0.0, it prints as "0.00".
    std::snprintf(buf, sizeof buf, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    return buf;
}

std::string RatioCell(int64_t numerator, int64_t denominator) {
    if (denominator == 0)
        return {};
    return TwoDecimals(static_cast<double>(numerator) / static_cast<double>(denominator));
}

std::string SharePercentCell(int64_t numerator, int64_t denominator) {
    if (denominator == 0)
        return {};
    // Example: 1 of 3 gives round(33.33) = 33, printed as "33%". 2 of 3 gives 67.
    const double v =
        std::round(static_cast<double>(numerator) * 100.0 / static_cast<double>(denominator));
    return std::to_string(static_cast<int64_t>(v)) + "%";
}

std::string ShareCell(int64_t numerator, int64_t denominator) {
    if (denominator == 0)
        return {};
    // Example: 1 of 3 gives round(333.33) = 333, and dividing by 10 gives "33.3".
    const double v =
        std::round(static_cast<double>(numerator) * 1000.0 / static_cast<double>(denominator)) /
        10.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

} // namespace th::reports
