#pragma once

// The replay of an input script (tallyhoop-cli replay). Each line of the script is one JSON
// object whose "op" names an operation; operations register themselves from their own source
// files, so other parts can add theirs without touching the replay loop:
//
//   static const bool registered = th::cli::RegisterReplayOp(
//       "wait", [](th::cli::ReplaySession& s, const nlohmann::json& j) { ... });
//
// An operation throws ReplayError for a bad or missing field; the loop reports it as
// "line N: message" and stops with exit status 2.

#include "console/HeadlessConsole.h"
#include "gamefiles/core/GameFolderLock.h"
#include "model/Game.h"
#include "model/GameSettings.h"
#include "session/TallyhoopApplication.h"

#include <QCoreApplication>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace th::cli {

// A bad script line: the message says what is wrong (the loop adds the line number).
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplaySession {
    // Throws GameFolderLocked when another program records the game folder.
    ReplaySession(std::filesystem::path gameDir, std::optional<std::string> now,
                  std::optional<std::filesystem::path> programDir);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // The game folder is this replay's to write until it ends (taken first, let go last).
    std::unique_ptr<GameFolderLock> folderLock;
    // With --program-dir the game comes from the application object, wired as in the program
    // (settings, data module, translator, reference lists, dump writers); it outlives the game.
    std::unique_ptr<QCoreApplication> qt;
    std::unique_ptr<TTallyhoopApplication> app;
    dumps::TGameDumps* dumps = nullptr;        // the application's dump writers; null without one
    std::unique_ptr<TGame> game;               // declared before the console: outlives it
    std::unique_ptr<THeadlessConsole> console; // attached to the game
    TGameSettings& settings() { return game->Settings; }
    // Every key of the "settings" ops as given, also those the model does not read.
    std::map<std::string, std::string> iniValues;

    std::filesystem::path gameDir;
    std::optional<std::string> now; // fixed "yyyymmddhhnnss" of every message, when given
    std::optional<std::filesystem::path> programDir;
    size_t line = 0;  // number of the script line being played (1-based)
    size_t saves = 0; // folder saves so far

    // Writes the game folder (nothing while the game has no code yet).
    void Save();

    // The team of side 1 (home) or 2 (away).
    TTeam& Team(int32_t side);
    // Throws unless a "game" op gave the game its code.
    void RequireGame() const;
};

using ReplayOp = std::function<void(ReplaySession&, const nlohmann::json&)>;
using ReplaySetup = std::function<void(ReplaySession&)>;

// Adds an operation; a later registration of the same name replaces the earlier one.
bool RegisterReplayOp(std::string name, ReplayOp op);
// Adds a step run once right after the session is created, before the first line.
bool RegisterReplaySetup(ReplaySetup setup);

const std::map<std::string, ReplayOp>& ReplayOps();
const std::vector<ReplaySetup>& ReplaySetups();

// Field readers for operations; each throws ReplayError naming the field.
void CheckFields(const nlohmann::json& j, std::initializer_list<const char*> allowed);
int32_t IntField(const nlohmann::json& j, const char* name);
std::optional<int32_t> OptIntField(const nlohmann::json& j, const char* name);
std::string StringField(const nlohmann::json& j, const char* name);
std::optional<std::string> OptStringField(const nlohmann::json& j, const char* name);
bool BoolField(const nlohmann::json& j, const char* name, bool dflt);
// "side": 1 or 2.
int32_t SideField(const nlohmann::json& j);

// Plays a script file into the session; returns the exit status (0, or 2 after a bad line, 1
// after another failure) and writes errors as "line N: message" to `err`.
int RunReplayScript(ReplaySession& session, const std::filesystem::path& script, std::ostream& err);
// The same for script lines read from a stream.
int RunReplayLines(ReplaySession& session, std::istream& in, std::ostream& err);

} // namespace th::cli
