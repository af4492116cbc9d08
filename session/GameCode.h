#pragma once

#include "common/GameCodeCheck.h" // CheckGameCode: the one check of a code typed or imported

#include <random>
#include <string>

namespace th {

// A new game code: three letters, a digit, three letters, a digit. Letters run from A to Y only
// ("Z" is never drawn), each letter and digit uniformly.
std::string GenerateGameCode(std::mt19937& random);

// True for a text of that shape (the letters A to Y only).
bool IsGeneratedGameCode(const std::string& code);

} // namespace th
