/*
 * Checks a game code from outside before it becomes part of folder and file names. GameCodeProblem
 * returns the first problem it finds as words, and CheckGameCode turns that into a GameCodeError.
 */
#include "common/GameCodeCheck.h"

#include <cstdio>

namespace th {

std::optional<std::string> GameCodeProblem(const std::string& code) {
    if (code.empty())
        return "the game code is empty";
    if (code == "." || code == "..")
        return "the game code \"" + code + "\" names a folder, not a game";
    for (unsigned char c : code) {
        // Control bytes are shown in hex rather than quoted, so the message itself stays
        // printable; a tab gives "0x09".
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            return "the game code holds the control character " + std::string(hex);
        }
        if (c == '/' || c == '\\' || c == ':')
            return "the game code \"" + code + "\" holds \"" +
                   std::string(1, static_cast<char>(c)) + "\", which cannot be part of a file name";
    }
    return std::nullopt;
}

void CheckGameCode(const std::string& code) {
    if (auto problem = GameCodeProblem(code))
        throw GameCodeError(*problem);
}

} // namespace th
