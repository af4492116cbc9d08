/*
 * Runs one writer thread per folder: Save encodes on the caller's thread into staging_, swaps it
 * into pending_ under lock_, and Run takes it, writes it outside the lock and reports through
 * failed_ and lastError_. The flags hasPending_, held_, writing_ and stopping_ are only touched
 * under lock_, and each change is followed by notify_all on changed_, which Run, Flush and the
 * destructor's join all depend on.
 */
#include "gamefiles/core/GameSaveWriter.h"

#include "common/SaveFile.h"

#include <utility>

namespace th {

namespace fs = std::filesystem;

GameSaveWriter::GameSaveWriter(fs::path dir, std::function<void(const std::string&)> failed)
    : dir_(std::move(dir)), failed_(std::move(failed)), thread_([this] { Run(); }) {}

GameSaveWriter::~GameSaveWriter() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void GameSaveWriter::Save(TGame& game, bool holdUntilStart) {
    try {
        CheckGameSavable(game, dir_);
    } catch (const FileError& e) {
        if (failed_)
            failed_(e.what());
        std::lock_guard guard(lock_);
        lastError_ = e.what();
        return;
    }
    EncodeGameInto(game, staging_, &kept_);
    {
        std::lock_guard guard(lock_);
        // Swapping instead of copying: a pending save that Run has not taken yet is replaced by
        // the newest one, and staging_ gets the older buffer back.
        std::swap(staging_, pending_);
        hasPending_ = true;
        held_ = holdUntilStart;
    }
    changed_.notify_all();
}

void GameSaveWriter::Start() {
    {
        std::lock_guard guard(lock_);
        held_ = false;
    }
    changed_.notify_all();
}

std::optional<std::string> GameSaveWriter::Flush() {
    std::unique_lock guard(lock_);
    held_ = false;
    changed_.notify_all();
    // Waits on both flags: hasPending_ clears as soon as Run takes the bytes, before they reach
    // the disk.
    changed_.wait(guard, [this] { return !hasPending_ && !writing_; });
    return lastError_;
}

size_t GameSaveWriter::Written() const {
    std::lock_guard guard(lock_);
    return written_;
}

void GameSaveWriter::Run() {
    GameFileBytes writing;
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return (hasPending_ && !held_) || stopping_; });
        // Stopping still writes what was handed over: the destructor waits for it.
        if (!hasPending_)
            return;
        std::swap(writing, pending_);
        hasPending_ = false;
        writing_ = true;
        guard.unlock();

        std::optional<std::string> error;
        try {
            WriteGameFiles(writing, dir_);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (error && failed_)
            failed_(*error);

        guard.lock();
        writing_ = false;
        lastError_ = error;
        if (!error)
            ++written_;
        changed_.notify_all();
    }
}

} // namespace th
