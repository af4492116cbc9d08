#pragma once

#include <filesystem>

namespace th {

class TGame;

// Rewrites the game's not-sent file in `gameDir` from its send queue (604-byte event records,
// queue order), safely. Call it with the queue quiet (under the game's lock or on its thread).
void WriteNotSentFile(const TGame& game, const std::filesystem::path& gameDir);

} // namespace th
