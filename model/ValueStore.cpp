/*
 * Keeps named text values in insertion order and converts them to and from one "NAME=VALUE#" text.
 * Load feeds each '#'-separated segment through Set, so parsing follows the same rules as direct
 * edits. Get and Set find a pair by a linear, case-blind scan.
 */
#include "model/ValueStore.h"

#include <algorithm>
#include <cctype>

namespace th {

namespace {

// Lengths must match first. Each char goes through unsigned char before tolower, since a negative
// char is undefined input to it.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void TValueStore::Load(std::string_view text) {
    Pairs.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('#', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view segment = text.substr(pos, end - pos);
        // Only the first '=' splits, so a value may hold further '='. A segment without one
        // removes that name.
        const size_t eq = segment.find('=');
        if (eq == std::string_view::npos)
            Set(segment, "");
        else
            Set(segment.substr(0, eq), segment.substr(eq + 1));
        // A trailing '#' moves pos to the end, so no empty last segment is read.
        pos = end + 1;
    }
}

std::string TValueStore::Save() const {
    std::string out;
    for (const auto& [name, value] : Pairs)
        out += name + "=" + value + "#";
    return out;
}

std::string TValueStore::Get(std::string_view name) const {
    for (const auto& [n, v] : Pairs)
        if (SameName(n, name))
            return v;
    return {};
}

void TValueStore::Set(std::string_view name, std::string_view value) {
    auto it = std::find_if(Pairs.begin(), Pairs.end(),
                           [&](const auto& p) { return SameName(p.first, name); });
    if (value.empty()) {
        if (it != Pairs.end())
            Pairs.erase(it);
        return;
    }
    // An existing pair keeps its first spelling and place: Set("Foo","1") then Set("FOO","2")
    // leaves ("Foo","2").
    if (it != Pairs.end())
        it->second = std::string(value);
    else if (!name.empty())
        Pairs.emplace_back(std::string(name), std::string(value));
}

} // namespace th
