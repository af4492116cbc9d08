#pragma once

// The one check of a game code that comes from outside (a script, the wizard, an import, the
// archive command): a code becomes part of folder and file names, so it must not be able to
// shorten, leave or hide them.

#include <optional>
#include <stdexcept>
#include <string>

namespace th {

class GameCodeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// What is wrong with the code in words ("the game code is empty", ...), or nothing.
std::optional<std::string> GameCodeProblem(const std::string& code);

// Throws GameCodeError with the problem's words.
void CheckGameCode(const std::string& code);

} // namespace th
