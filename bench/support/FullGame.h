#pragma once

// The full sample game, examples/full-game.jsonl: four quarters as operators record them (about
// 600 events of every kind, substitutions, time-outs, fouls of each type, a correction), replayed
// as `tallyhoop-cli replay` does. The benchmarks measure saving, reports and statistics on it,
// where the shape of a real game matters more than its size.

#include "cli/ReplaySession.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace th::bench {

class TFullGame {
public:
    // A replay session on `folder` (made empty), nothing played yet: a benchmark may wrap the
    // game's save service first.
    explicit TFullGame(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        session = std::make_unique<cli::ReplaySession>(folder_, "20260314180000", std::nullopt);
    }
    ~TFullGame() {
        session.reset(); // lets go of the folder's lock first
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TFullGame(const TFullGame&) = delete;
    TFullGame& operator=(const TFullGame&) = delete;

    // Plays the whole script; the game folder is saved after every input.
    void Play() {
        std::ostringstream err;
        if (cli::RunReplayScript(*session, TH_FULL_GAME_SCRIPT, err) != 0)
            throw std::runtime_error("examples/full-game.jsonl does not replay: " + err.str());
    }

    TGame& Game() { return *session->game; }

    std::unique_ptr<cli::ReplaySession> session;

private:
    std::filesystem::path folder_;
};

// A scratch folder for a game, unique to the process.
inline std::filesystem::path ScratchGameFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("th_bench_" + name + "_" + std::to_string(::getpid()));
}

// The finished full game, replayed once per process.
inline TGame& FinishedFullGame() {
    static const std::unique_ptr<TFullGame> full = [] {
        auto g = std::make_unique<TFullGame>(ScratchGameFolder("full_game"));
        g->Play();
        return g;
    }();
    return *full->session->game;
}

} // namespace th::bench
