#pragma once

// Saves a game folder off the user-interface thread. The game is encoded where it lives (the
// caller's thread, which owns it); only the finished bytes cross to the writer, which flushes
// them to disk as one atomic set. Saves that arrive while one is being written are folded into
// the newest: every save holds the whole game, so the last one written carries all the others.

#include "gamefiles/core/GameFolder.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace th {

class GameSaveWriter {
public:
    // `failed` gets the message of a save that could not be written, on the writer thread; the
    // next save tries again with the whole game, so nothing is lost while the disk recovers.
    GameSaveWriter(std::filesystem::path dir, std::function<void(const std::string&)> failed);
    // Waits for what was handed over.
    ~GameSaveWriter();
    GameSaveWriter(const GameSaveWriter&) = delete;
    GameSaveWriter& operator=(const GameSaveWriter&) = delete;

    // Encodes the game now and hands it to the writer. A game the reader would refuse is not
    // handed over; its message goes to `failed` at once. With `holdUntilStart`, the writer waits
    // for Start (a window calls it once the input is on the screen, so the disk work does not
    // compete with the repaint).
    void Save(TGame& game, bool holdUntilStart = false);
    void Start();
    // Blocks until everything handed over is on disk; the message of the last save when it
    // failed, nothing when it was written.
    std::optional<std::string> Flush();
    // Saves written to disk (folded saves count once).
    size_t Written() const;

private:
    void Run();

    const std::filesystem::path dir_;
    const std::function<void(const std::string&)> failed_;
    GameFileBytes staging_; // encoded by the caller, then swapped with pending_
    GameEncoding kept_;     // the event files as the last save left them (caller's thread)
    mutable std::mutex lock_;
    std::condition_variable changed_;
    GameFileBytes pending_;
    bool hasPending_ = false;
    bool held_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    size_t written_ = 0;
    std::optional<std::string> lastError_;
    std::thread thread_;
};

} // namespace th
