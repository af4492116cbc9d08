#pragma once

// One game is recorded by one program: a recorder holds an advisory lock on a file in the game
// folder for as long as it may write there. The system drops the lock when the holder's process
// ends in any way, so a crash never leaves the folder locked. Readers (reports, summaries,
// exports) never take it and keep reading a folder that is being recorded.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace th {

// Name of the lock file inside the game folder. It stays after a clean release (empty): removing
// it would let a waiting opener lock a file nobody else sees.
inline constexpr std::string_view kGameFolderLockName = "tallyhoop.lock";

// Who records a folder, as its lock file tells.
struct GameFolderHolder {
    long pid = 0;          // 0: the holder has not said (yet)
    std::string program;   // name of the holder's program file
    std::time_t since = 0; // when it took the folder
};

// The folder is recorded by another holder (another program, or another lock of this one).
class GameFolderLocked : public std::runtime_error {
public:
    // With the English message of GameFolderLockedText.
    GameFolderLocked(std::filesystem::path dir, GameFolderHolder holder);
    GameFolderLocked(std::filesystem::path dir, GameFolderHolder holder,
                     const std::string& message);
    const std::filesystem::path& Dir() const { return dir_; }
    const GameFolderHolder& Holder() const { return holder_; }

private:
    std::filesystem::path dir_;
    GameFolderHolder holder_;
};

class GameFolderLock {
public:
    // Takes the folder for recording. Throws GameFolderLocked naming the holder when someone
    // records it, FileError when the lock file cannot be made (a missing or read-only folder).
    // A reader that holds the folder for a moment (see RecoverGameFolder) is waited for.
    // `program` names this holder to others; empty: the running program's file name.
    explicit GameFolderLock(const std::filesystem::path& dir, std::string program = {});
    ~GameFolderLock();
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    const GameFolderHolder& Holder() const { return holder_; }

    // Who records the folder now; nothing when nobody does.
    static std::optional<GameFolderHolder> HolderOf(const std::filesystem::path& dir);
    // Whether a lock of this process holds the folder.
    static bool HeldHere(const std::filesystem::path& dir);

private:
    std::filesystem::path dir_;
    GameFolderHolder holder_;
    int fd_ = -1;
    unsigned long long device_ = 0, inode_ = 0;
};

// "The game folder DIR is being recorded by PROGRAM (process PID) since 14:02." in one line;
// `translate` looks up the "FORM" key. The date is added when the holder took the folder on
// another day than `now`.
std::string GameFolderLockedText(const std::filesystem::path& dir, const GameFolderHolder& holder,
                                 const std::function<std::string(std::string_view)>& translate = {},
                                 std::time_t now = std::time(nullptr));

// Completes a save that a crash interrupted (RecoverFileSet) unless another holder records the
// folder: its journal and temporary files are then its save in progress and stay untouched. A
// folder nobody records is held shared meanwhile, so no recorder starts in the middle. Returns
// true when a save was completed.
bool RecoverGameFolder(const std::filesystem::path& dir);

} // namespace th
