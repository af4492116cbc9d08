#include "console/ConsoleKeys.h"

#include "common/Texts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace th::console {

namespace {

const std::map<std::string, int>& NamedKeys() {
    static const std::map<std::string, int> m = {
        {"TAB", keys::Tab},
        {"BACKTAB", keys::Backtab},
        {"RETURN", keys::Return},
        {"ENTER", keys::Enter},
        {"DELETE", keys::Delete},
        {"SHIFT", keys::Shift},
        {"CONTROL", keys::Control},
        {"CTRL", keys::Control},
        {"ALT", keys::Alt},
        {"SPACE", keys::Space},
        {"APOSTROPHE", keys::Apostrophe},
        {"COMMA", keys::Comma},
        {"MINUS", keys::Minus},
        {"PERIOD", keys::Period},
        {"SLASH", keys::Slash},
        {"SEMICOLON", keys::Semicolon},
        {"EQUAL", keys::Equal},
        {"BRACKETLEFT", keys::BracketLeft},
        {"BACKSLASH", keys::Backslash},
        {"BRACKETRIGHT", keys::BracketRight},
    };
    return m;
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::optional<int> KeyFromName(const std::string& name) {
    std::string n = Upper(name);
    if (n.rfind("KEY_", 0) == 0)
        n = n.substr(4);
    if (n.size() == 1) {
        const char c = n[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return static_cast<int>(c);
    }
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F' &&
        std::all_of(n.begin() + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int f = std::stoi(n.substr(1));
        if (f >= 1 && f <= 35)
            return keys::F(f);
    }
    auto it = NamedKeys().find(n);
    if (it != NamedKeys().end())
        return it->second;
    return std::nullopt;
}

std::string KeyName(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= keys::F1 && key < keys::F1 + 35)
        return Concat("F", std::to_string(key - keys::F1 + 1));
    for (const auto& [name, code] : NamedKeys())
        if (code == key && name != "CTRL") {
            std::string s = name;
            for (size_t i = 1; i < s.size(); ++i)
                s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            return s;
        }
    return "0x" + [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%x", key);
        return std::string(buf);
    }();
}

KeySlots AssignKeySlots(const std::vector<int>& jerseyNumbers) {
    KeySlots slots;
    slots.fill(-1);
    std::vector<std::pair<std::string, int>> others;
    for (int n : jerseyNumbers) {
        if (n >= 4 && n <= 15) {
            slots[n - 4] = n;
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d", n);
            others.emplace_back(buf, n);
        }
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [text, n] : others) {
        for (int s = kKeySlots - 1; s >= 0; --s)
            if (slots[s] == -1) {
                slots[s] = n;
                break;
            }
    }
    return slots;
}

const std::array<int, 13>& SlotKeys(int team) {
    using namespace keys;
    static const std::array<int, 13> home = {Tab, 'Q', 'W', 'E', 'R', 'A', 'S',
                                             'D', 'F', 'Z', 'X', 'C', 'V'};
    static const std::array<int, 13> away = {Backslash, BracketRight, BracketLeft, 'P', 'O',
                                             'I',       Apostrophe,   Semicolon,   'L', 'K',
                                             Slash,     Period,       Comma};
    return team == 1 ? home : away;
}

int SlotOfKey(int team, int key) {
    if (key == keys::Backtab)
        key = keys::Tab;
    const auto& k = SlotKeys(team);
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i] == key)
            return static_cast<int>(i) + 1;
    return 0;
}

const std::vector<ShotKey>& ShotKeys() {
    static const std::vector<ShotKey> v = {
        {'B', true, {590, 360}, {410, 385}, {400, 190}, {585, 190}},
        {'N', true, {490, 310}, {480, 285}, {500, 258}, {520, 270}},
        {'M', true, {410, 360}, {590, 385}, {590, 200}, {400, 190}},
        {'G', true, {560, 400}, {380, 350}, {440, 170}, {625, 220}},
        {'H', true, {500, 370}, {410, 280}, {500, 190}, {580, 280}},
        {'J', true, {440, 400}, {380, 215}, {560, 170}, {615, 340}},
        {'T', false, {517, 452}, {334, 304}, {479, 119}, {666, 265}},
        {'Y', false, {480, 453}, {334, 266}, {519, 119}, {666, 302}},
        {'U', false, {392, 481}, {392, 481}, {591, 85}, {591, 85}},
    };
    return v;
}

const ShotKey* FindShotKey(int key) {
    for (const ShotKey& s : ShotKeys())
        if (s.key == key)
            return &s;
    return nullptr;
}

const std::vector<EventKey>& EventKeys() {
    static const std::vector<EventKey> v = {
        {'1', 1002}, {'2', 1007}, {'3', 1004},         {'4', 0},
        {'5', 1008}, {'6', 1003}, {'7', 1019},         {'8', 1009},
        {'9', 1005}, {'0', 1001}, {keys::Minus, 1006}, {keys::Equal, 1020},
    };
    return v;
}

const EventKey* FindEventKey(int key) {
    for (const EventKey& e : EventKeys())
        if (e.key == key)
            return &e;
    return nullptr;
}

} // namespace th::console
