/*
 * Holds the keyboard tables of the console and the lookups on them. It converts between key codes
 * and key names, assigns a team's jersey numbers to key slots, and maps slots to each team's keys.
 * It also holds the shot, event and command key tables that ConsoleInput searches on a key
 * release. Every table is a function-local static, so the pointers returned by the Find functions
 * stay valid for the whole program.
 */
#include "console/ConsoleKeys.h"

#include "common/Texts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace th::console {

namespace {

// CONTROL and CTRL share one code; KeyName skips CTRL, so Control is printed under its full name.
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
    // The prefix is stripped after uppercasing, so "key_Tab" and "Key_Tab" both work.
    if (n.rfind("KEY_", 0) == 0)
        n = n.substr(4);
    if (n.size() == 1) {
        const char c = n[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return static_cast<int>(c);
    }
    // An F with one or two digits in 1..35 is a function key: "f4" becomes "F4" and then F(4).
    // "F0" or "F36" fall through to the named lookup, which fails, and a lone "F" is already taken
    // as the letter.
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
            // All letters but the first are lowered, so BRACKETLEFT is printed as "Bracketleft".
            std::string s = name;
            for (size_t i = 1; i < s.size(); ++i)
                s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            return s;
        }
    // A code with no name is printed in hex, so 255 gives "0xff".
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
            // Jersey number n takes index n - 4; indices 0..11 are filled this way, and index 12
            // (slot 13) and the keyless slots 14 and 15 are left for the other numbers.
            slots[n - 4] = n;
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d", n);
            others.emplace_back(buf, n);
        }
    }
    // stable_sort keeps numbers with equal texts in roster order. For example, a roster of 4..14
    // plus 0 and 20 sorts the others as "20", "00": 20 takes index 12 and 0 takes index 11.
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The highest free slot that has a key; the keyless ones only when every keyed slot is
    // taken, so that no court player is left without a key while a keyed slot stands free.
    auto take = [&](int from, int to, int n) {
        // The scan runs downward from `from` to `to`. A number that finds no free slot in either
        // range gets no slot.
        for (int s = from; s >= to; --s)
            if (slots[s] == -1) {
                slots[s] = n;
                return true;
            }
        return false;
    };
    for (const auto& [text, n] : others)
        if (!take(kKeyedSlots - 1, 0, n))
            take(kKeySlots - 1, kKeyedSlots, n);
    return slots;
}

const std::array<int, kKeyedSlots>& SlotKeys(int team) {
    using namespace keys;
    static const std::array<int, kKeyedSlots> home = {Tab, 'Q', 'W', 'E', 'R', 'A', 'S',
                                                      'D', 'F', 'Z', 'X', 'C', 'V'};
    static const std::array<int, kKeyedSlots> away = {
        Backslash, BracketRight, BracketLeft, 'P',   'O',    'I',  Apostrophe,
        Semicolon, 'L',          'K',         Slash, Period, Comma};
    // Team 1 gets the home table and any other value gets the away one; slot s is index s - 1.
    return team == 1 ? home : away;
}

int KeyOfSlot(int team, int slot) {
    // Slots outside 1..13, the keyless 14 and 15 included, give 0.
    return slot >= 1 && slot <= kKeyedSlots ? SlotKeys(team)[static_cast<size_t>(slot - 1)] : 0;
}

int SlotOfKey(int team, int key) {
    // Shift+Tab finds the home slot of Tab.
    if (key == keys::Backtab)
        key = keys::Tab;
    const auto& k = SlotKeys(team);
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i] == key)
            return static_cast<int>(i) + 1;
    return 0;
}

const std::vector<ShotKey>& ShotKeys() {
    // Entries list the key, the scatter flag and then the home vertical, home horizontal, away
    // vertical and away horizontal base points. T, Y and U have no scatter, so they always land on
    // the same point.
    static const char* const kSpot = "Shot from the court (Shift: made)";
    static const char* const kBasket = "Shot near the basket (Shift: made)";
    static const std::vector<ShotKey> v = {
        {'B', true, {590, 360}, {410, 385}, {400, 190}, {585, 190}, kSpot},
        {'N', true, {490, 310}, {480, 285}, {500, 258}, {520, 270}, kSpot},
        {'M', true, {410, 360}, {590, 385}, {590, 200}, {400, 190}, kSpot},
        {'G', true, {560, 400}, {380, 350}, {440, 170}, {625, 220}, kSpot},
        {'H', true, {500, 370}, {410, 280}, {500, 190}, {580, 280}, kSpot},
        {'J', true, {440, 400}, {380, 215}, {560, 170}, {615, 340}, kSpot},
        {'T', false, {517, 452}, {334, 304}, {479, 119}, {666, 265}, kBasket},
        {'Y', false, {480, 453}, {334, 266}, {519, 119}, {666, 302}, kBasket},
        {'U', false, {392, 481}, {392, 481}, {591, 85}, {591, 85}, "Free throw (Shift: made)"},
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
    // Key '4' has kind 0, which KeyboardKey turns into the fast-break toggle instead of a recorded
    // event.
    static const std::vector<EventKey> v = {
        {'1', 1002, "labdaszerzés"},
        {'2', 1007, "eladott labda"},
        {'3', 1004, "gólpassz"},
        {'4', 0, "Fast break on/off"},
        {'5', 1008, "személyi hiba"},
        {'6', 1003, "kiharcolt személyi"},
        {'7', 1019, "technikai hiba"},
        {'8', 1009, "blokkolt dobás"},
        {'9', 1005, "hiba"},
        {'0', 1001, "védőlepattanó"},
        {keys::Minus, 1006, "támadólepattanó"},
        {keys::Equal, 1020, "indirect labdaszerzés"},
    };
    return v;
}

const EventKey* FindEventKey(int key) {
    for (const EventKey& e : EventKeys())
        if (e.key == key)
            return &e;
    return nullptr;
}

const std::vector<CommandKey>& CommandKeys() {
    using C = KeyCommand;
    // The flags are keyboardOnly, waitsForSubstitution and blockable. F1, F12, Delete and Space
    // work in both input modes; the F2..F11 commands exist only in keyboard mode.
    static const std::vector<CommandKey> v = {
        {keys::F(1), C::KeyReference, false, false, false, "Key reference"},
        {keys::F(12), C::PrintStatistics, false, false, false, "Statistics print"},
        {keys::Delete, C::SetTime, false, false, false, "Set time"},
        {keys::Space, C::Substitutions, false, false, false, "Substitutions"},
        {keys::F(2), C::SubstitutionMode, true, false, false, "Substitution mode on/off"},
        {keys::F(4), C::ClockStep, true, true, false, "+15 sec, or the end of the period"},
        {keys::F(3), C::NextMinute, true, true, false, "Next minute"},
        {keys::F(6), C::HomeTeamRow, true, true, true, "Home team event (no player)"},
        {keys::F(9), C::AwayTeamRow, true, true, true, "Away team event (no player)"},
        {keys::F(7), C::HomeTimeout, true, true, true, "Home time-out"},
        {keys::F(10), C::AwayTimeout, true, true, true, "Away time-out"},
        {keys::F(8), C::DeleteHome, true, true, true, "Delete the selected home event"},
        {keys::F(11), C::DeleteAway, true, true, true, "Delete the selected away event"},
    };
    return v;
}

const CommandKey* FindCommandKey(int key, bool keyboardMode) {
    for (const CommandKey& c : CommandKeys())
        if (c.key == key && (keyboardMode || !c.keyboardOnly))
            return &c;
    return nullptr;
}

std::string KeyCap(int key) {
    switch (key) {
    case keys::Tab:
    case keys::Backtab:
        return "Tab";
    case keys::Delete:
        return "Delete";
    case keys::Space:
        return "Space";
    case keys::Minus:
    case keys::Equal:
    case keys::Apostrophe:
    case keys::Comma:
    case keys::Period:
    case keys::Slash:
    case keys::Semicolon:
    case keys::BracketLeft:
    case keys::Backslash:
    case keys::BracketRight:
        // These punctuation codes equal their ASCII characters, so the character itself is the
        // cap; for example, BracketLeft shows as "[".
        return std::string(1, static_cast<char>(key));
    default:
        return KeyName(key);
    }
}

} // namespace th::console
