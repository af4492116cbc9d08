// tallyhoop-cli replay: plays an input script through the game model and keeps the game folder.

#include "cli/Command.h"
#include "cli/ReplaySession.h"
#include "common/Texts.h"

#include <filesystem>
#include <iostream>

namespace th::cli {

namespace {

// Replay checks its options, makes the game folder, runs every setup on the session, and then
// plays the script. It prints one summary line only when the script ran through.
int Replay(const CommandArgs& args) {
    const std::optional<std::string> now = args.Value("--now");
    // --now is checked before any folder is made. A bad time stamp therefore leaves the disk
    // untouched.
    if (now && !IsTimeStamp(*now))
        throw BadInput("--now takes a real date and time as 14 digits yyyymmddhhnnss, not \"" +
                       *now + "\"");
    // programDir stays empty without --program-dir. A path that does not exist yet is accepted,
    // because the help says it is created; only an existing non-folder is refused.
    std::optional<std::filesystem::path> programDir;
    if (const auto dir = args.Value("--program-dir")) {
        programDir = *dir;
        std::error_code ec;
        // If the exists check fails through ec, the path counts as not existing and is accepted.
        if (std::filesystem::exists(*programDir, ec) &&
            !std::filesystem::is_directory(*programDir, ec))
            throw BadInput(*dir + " is not a folder");
    }
    const std::filesystem::path script = args.Operand(0), gameDir = args.Operand(1);
    std::error_code ec;
    // Errors of create_directories are swallowed into ec. The is_directory check below decides
    // instead, so an already existing folder is fine.
    std::filesystem::create_directories(gameDir, ec);
    if (!std::filesystem::is_directory(gameDir)) {
        // This failure gives status 1 with its own message, not a BadInput.
        std::cerr << "replay: cannot create the game folder " << gameDir.string() << "\n";
        return 1;
    }

    ReplaySession session(gameDir, now, programDir);
    // Each setup from ReplaySetups is applied to the session, in the list's order, before the
    // first script line runs.
    for (const auto& setup : ReplaySetups())
        setup(session);
    // Script errors go to standard error. A non-zero status is returned unchanged, and the folder
    // keeps the state after the last good line.
    const int status = RunReplayScript(session, script, std::cerr);
    if (status != 0)
        return status;

    // session.game is read only after a successful run.
    const TGame& g = *session.game;
    const TScore score = g.Score();
    // An empty GameCode prints as "(no code)". The folder is made absolute and normalised, so the
    // line does not depend on how the path was typed.
    std::cout << "game " << (g.GameCode.empty() ? "(no code)" : g.GameCode) << " in "
              << std::filesystem::absolute(gameDir).lexically_normal().string() << ": "
              << g.EventLog.size() << " events logged, " << g.SendQueue.size()
              << " messages queued, score " << g.Home().Record.EgyesuletNev << " " << score.Home
              << " - " << score.Away << " " << g.Away().Record.EgyesuletNev << "\n";
    return 0;
}

} // namespace

TH_CLI_COMMAND(
    replay,
    {.name = "replay",
     .order = 10,
     .summary = "plays a script of operator inputs into a game folder",
     .description =
         "Plays a script of operator inputs (JSON Lines, one operation a line) through the game "
         "model exactly as the live console does, keeps the game folder up to date after every "
         "input and prints one line: the game code, the folder, the events logged, the messages "
         "queued and the score. A bad line stops the replay with \"line N: message\"; the folder "
         "then holds the state after the last good line. The operations are listed in the "
         "manual.",
     .operands = {{"SCRIPT", "the input script"},
                  {"GAMEDIR", "the game folder to keep, created when missing"}},
     .options = {{.name = "--now",
                  .value = "yyyymmddhhnnss",
                  .help = "the time stamp of every message and event record, so that a replay "
                          "is reproducible to the byte"},
                 {.name = "--program-dir",
                  .value = "DIR",
                  .help = "sets the game up as the program does with this installation folder: "
                          "its settings, database, translator and reference lists, and writes "
                          "the text files for other programs (created when missing)"}},
     .run = Replay});

} // namespace th::cli
