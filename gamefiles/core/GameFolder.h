#pragma once

// The game folder: seven binary files that hold a game's complete state, rewritten together after
// every input, and read back into a game to continue, resend or report it.

#include "gamefiles/core/AtomicFileSet.h"
#include "model/Game.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace th {

// The seven file names of a game, in the order SaveGame writes them.
struct GameFileNames {
    std::string general;      // general_CODE.dat, one 3700-byte record
    std::string home;         // hazai_CODE.dat, team-player record, court, bench (1084 each)
    std::string homeTimeouts; // home_timeouts_CODE.dat, 56 each
    std::string away;         // vendeg_CODE.dat
    std::string awayTimeouts; // away_timeouts_CODE.dat
    std::string events;       // events_CODE.dat, the event log (604 each)
    std::string notSent;      // events_notsend_CODE.dat, the send queue (604 each)

    std::array<const std::string*, 7> All() const {
        return {&general, &home, &homeTimeouts, &away, &awayTimeouts, &events, &notSent};
    }
};
GameFileNames GameFilesOf(const std::string& gameCode);

// Writes the seven files of the game into `dir` as one atomic set (see WriteFileSet): after a
// crash the folder holds the files of this save or of the previous one, never a mixture. Takes
// the game's lock (when online) only while the event log and the send queue are encoded. Throws
// FileError naming the file on failure; the previous files then stay.
void SaveGame(TGame& game, const std::filesystem::path& dir, const FileSetHooks* hooks = nullptr);

// Throws FileError when the reader would refuse what SaveGame is about to write (an unusable game
// code, a quarter length or clock outside the reader's ranges); SaveGame checks this first.
void CheckGameSavable(const TGame& game, const std::filesystem::path& dir);

// The seven files' contents as SaveGame writes them (also for measuring and comparing).
struct GameFileBytes {
    GameFileNames names;
    std::array<SharedBytes, 7> bytes; // in the order of GameFileNames::All
};
GameFileBytes EncodeGame(TGame& game);

// An event list's file contents kept between saves: only the events added since the last save
// are encoded, as long as the list changed in no other way (then it is encoded whole, and the
// pieces that came out the same are kept, so the writer passes over them).
class EventListEncoding {
public:
    const SharedBytes& Update(const TEventList& list);

private:
    uint64_t version_ = 0;
    size_t count_ = 0;
    SharedBytes bytes_;
};
struct GameEncoding {
    EventListEncoding log, queue;
};

// The same into buffers kept from an earlier save; with `kept`, the event files are encoded
// from where that save left them.
void EncodeGameInto(TGame& game, GameFileBytes& out, GameEncoding* kept = nullptr);
// Writes encoded files as SaveGame does: one atomic set.
void WriteGameFiles(const GameFileBytes& files, const std::filesystem::path& dir,
                    const FileSetHooks* hooks = nullptr);

// Which messages a loaded game queues for sending again.
enum class ResendMode {
    Nothing, // the "online" box not ticked: nothing is queued, the game is offline
    All,     // every event of the log, in log order
    Missing, // the events that were still waiting (the not-sent file)
};

struct LoadOptions {
    ResendMode resend = ResendMode::Missing;
    // The game code; by default taken from the folder's single hazai_CODE.dat.
    std::optional<std::string> gameCode;
};

// The game code of the folder: the part of "hazai_CODE.dat" between "hazai_" and the first ".".
// Throws FileError when the folder holds no roster file or the rosters of several games.
std::string FindGameCode(const std::filesystem::path& dir);

// Reads a game folder into `game`, which must be new (teams empty, no events); its settings decide
// the list keys and its console receives the history lines. First completes a save that a crash
// interrupted, unless another program records the folder (see RecoverGameFolder). A missing general file leaves the game information empty; any other missing,
// short or malformed file raises FileError naming it (the game may then be half loaded).
void LoadGameInto(TGame& game, const std::filesystem::path& dir, const LoadOptions& options = {});

// The same into a new game with these settings.
std::unique_ptr<TGame> LoadGameFolder(const std::filesystem::path& dir,
                                      const TGameSettings& settings = {},
                                      const LoadOptions& options = {});

// How the events file is read: 604-byte records, or the older 600-byte ones without sub-event.
// Decided by the length; a length that fits both sizes is decided by which reading gives sound
// records (see the definition).
size_t EventRecordSizeOf(std::string_view bytes);

} // namespace th
