#pragma once

#include "console/ConsoleKeys.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace th::console {

// The key reference the operator opens with F1 (and from the main window): built from the very
// tables the keyboard input runs on, so that it says what the keys do.
struct KeyReferenceRow {
    std::string keys; // as printed on the keys: "F7", "Tab", "B N M G H J"
    std::string text; // translated
};
struct KeyReferenceSection {
    std::string title; // translated
    std::vector<KeyReferenceRow> rows;
};
using KeyReference = std::vector<KeyReferenceSection>;

// A team's players by key: the key and "jersey name", in slot order.
using PlayerKeyList = std::vector<std::pair<int, std::string>>;

struct KeyReferenceInput {
    bool keyboardMode = true;
    // The players of each team (home, away) behind their keys; without a game (nullptr) the
    // rule by which the keys are given is shown instead.
    const std::array<PlayerKeyList, 2>* players = nullptr;
    std::function<std::string(const std::string& key)> translate; // "FORM"
};

KeyReference BuildKeyReference(const KeyReferenceInput& input);

} // namespace th::console
