#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace th::console {

// Key codes are Qt's key values, so the window passes QKeyEvent::key() unchanged.
namespace keys {
inline constexpr int Tab = 0x01000001;
inline constexpr int Backtab = 0x01000002; // Shift+Tab; treated as Tab
inline constexpr int Return = 0x01000004;
inline constexpr int Enter = 0x01000005;
inline constexpr int Delete = 0x01000007;
inline constexpr int Shift = 0x01000020;
inline constexpr int Control = 0x01000021;
inline constexpr int Alt = 0x01000023;
inline constexpr int F1 = 0x01000030; // F1 + n - 1 for Fn
inline constexpr int Space = 0x20;
inline constexpr int Apostrophe = 0x27;
inline constexpr int Comma = 0x2c;
inline constexpr int Minus = 0x2d;
inline constexpr int Period = 0x2e;
inline constexpr int Slash = 0x2f;
inline constexpr int Semicolon = 0x3b;
inline constexpr int Equal = 0x3d;
inline constexpr int BracketLeft = 0x5b;
inline constexpr int Backslash = 0x5c;
inline constexpr int BracketRight = 0x5d;
constexpr int F(int n) {
    return F1 + n - 1;
}
constexpr int Letter(char c) {
    return c;
} // 'A'..'Z'
constexpr int Digit(int d) {
    return '0' + d;
}
} // namespace keys

struct KeyModifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// A key from its Qt name without the "Key_" prefix ("F4", "Tab", "Q", "1", "Minus"); the prefix
// is accepted too. Letters are case-insensitive. Nothing for an unknown name.
std::optional<int> KeyFromName(const std::string& name);
std::string KeyName(int key);

inline constexpr int kKeySlots = 15;
inline constexpr int kKeyedSlots = 13;       // slots 14 and 15 have no key
using KeySlots = std::array<int, kKeySlots>; // jersey number per slot, -1 free

// Slot assignment of one team from the jersey numbers of all its players: numbers 4 to 15 take
// slot number - 3; the others, in descending order of their two-digit texts, the highest free
// slot that has a key, and a keyless slot only when no keyed slot is left.
KeySlots AssignKeySlots(const std::vector<int>& jerseyNumbers);

// The keys of slots 1 to 13 of a team (1 home, 2 away); slots 14 and 15 have none.
const std::array<int, kKeyedSlots>& SlotKeys(int team);
// The key of a slot (1-based) of a team, 0 for a keyless slot.
int KeyOfSlot(int team, int slot);
// The slot (1-based) of a key for a team, or 0.
int SlotOfKey(int team, int key);

// The key as printed on it, for the screen: "Tab", "Q", "F7", "[", "Space".
std::string KeyCap(int key);

// Shot keys: base points per team and orientation. `text` is the translator key ("FORM") that
// tells the operator what the key does.
struct ShotKey {
    int key = 0;
    bool randomOffset = false; // B, N, M, G, H, J
    int homeVertical[2], homeHorizontal[2], awayVertical[2], awayHorizontal[2];
    const char* text = "";
};
const std::vector<ShotKey>& ShotKeys();
const ShotKey* FindShotKey(int key);

// Event keys of the keyboard mode: key to event kind; 0 means toggle fast break.
struct EventKey {
    int key = 0;
    int kind = 0;
    const char* text = ""; // translator key ("FORM")
};
const std::vector<EventKey>& EventKeys();
const EventKey* FindEventKey(int key);

// The command keys: what the input runs on a key's release, and what the key reference lists.
enum class KeyCommand {
    KeyReference,
    PrintStatistics,
    SetTime,
    Substitutions,
    SubstitutionMode,
    ClockStep,
    NextMinute,
    HomeTeamRow,
    AwayTeamRow,
    HomeTimeout,
    AwayTimeout,
    DeleteHome,
    DeleteAway,
};
struct CommandKey {
    int key = 0;
    KeyCommand command = KeyCommand::KeyReference;
    bool keyboardOnly = false;         // only when the keyboard enters the teams
    bool waitsForSubstitution = false; // does nothing while substitution mode is on
    bool blockable = false;            // does nothing while entries are blocked
    const char* text = "";             // translator key ("FORM")
};
const std::vector<CommandKey>& CommandKeys();
// The command of a key in a mode, or nothing.
const CommandKey* FindCommandKey(int key, bool keyboardMode);

} // namespace th::console
