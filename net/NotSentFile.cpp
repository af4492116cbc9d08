// Built only when the game folder library is there.
#include "net/NotSentFile.h"

#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/RecordCodec.h"
#include "model/Game.h"

namespace th {

void WriteNotSentFile(const TGame& game, const std::filesystem::path& gameDir) {
    std::string bytes;
    bytes.reserve(game.SendQueue.size() * 604);
    for (const TGameEvent& e : game.SendQueue)
        records::AppendEvent(bytes, e);
    WriteFileAtomic(gameDir / GameFilesOf(game.GameCode).notSent, bytes);
}

} // namespace th
