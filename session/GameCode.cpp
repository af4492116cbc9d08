/*
 * Draws game codes such as "KQA3BRT7" and recognises that shape, which is three letters from A to
 * Y followed by a digit, twice.
 */
#include "session/GameCode.h"

namespace th {

std::string GenerateGameCode(std::mt19937& random) {
    std::uniform_int_distribution<int> letter(0, 24); // A..Y
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 3; ++i)
            code += static_cast<char>('A' + letter(random));
        code += static_cast<char>('0' + digit(random));
    }
    return code;
}

bool IsGeneratedGameCode(const std::string& code) {
    if (code.size() != 8)
        return false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // Places 3 and 7 hold the digits: "ABC1DEF2" passes, while "ABCDEF12" fails at place 3.
        const bool digitPlace = i == 3 || i == 7;
        if (digitPlace ? (c < '0' || c > '9') : (c < 'A' || c > 'Y'))
            return false;
    }
    return true;
}

} // namespace th
