// tallyhoop-cli send: transmits the messages a saved game still owes the statistics server (the
// resend after a network break, from any PC), keeping the not-sent file in step.

#include "cli/Command.h"
#include "cli/GameDirCommand.h"
#include "common/SaveFile.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "model/Game.h"
#include "net/HttpTimeoutSettings.h"
#include "net/NotSentFile.h"
#include "net/TallyhoopSender.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>
#include <unistd.h>

namespace th::cli {

namespace {

// The settings of an installation: DIR/tallyhoop.ini, defaults where it is missing.
TfrmProperties LoadSettings(const std::filesystem::path& programDir) {
    // A default-constructed TfrmProperties is filled by Load. It keeps its defaults for whatever
    // the file lacks.
    TfrmProperties settings;
    settings.Load(programDir / "tallyhoop.ini", VolumeSerialText());
    return settings;
}

int Send(const CommandArgs& args) {
    const std::filesystem::path gameDir = GameFolderOperand(args);
    // The online check runs unless --skip-online-check is given.
    const bool checkOnline = !args.Has("--skip-online-check");
    const std::filesystem::path program = ProgramDirOf(args);
    const TfrmProperties settings = LoadSettings(program);

    // A program recording the folder sends the same queue itself.
    std::unique_ptr<GameFolderLock> lock;
    // The lock lives in lock until Send returns, so no recorder can start on the folder during the
    // send.
    try {
        lock = std::make_unique<GameFolderLock>(gameDir, "tallyhoop-cli send");
    } catch (const GameFolderLocked& e) {
        // A folder already locked by a recorder ends the command with status 1 and sends nothing.
        std::cerr << "send: " << e.what() << "\n";
        return 1;
    } catch (const FileError&) {
        // A folder nobody can lock (read-only) has no recorder either.
    }

    // The queue of the folder is exactly its not-sent file.
    LoadOptions options;
    // ResendMode::Missing is asked for so that the loaded SendQueue is what still waits in the
    // not-sent file.
    options.resend = ResendMode::Missing;
    std::unique_ptr<TGame> game = LoadSavedGame(gameDir, settings.ToGameSettings(), options);
    const std::filesystem::path notSentFile = gameDir / GameFilesOf(game->GameCode).notSent;
    // The total is taken before any sending. The progress line shows total minus toSend as
    // acknowledged.
    const int total = int(game->SendQueue.size());
    if (total == 0) {
        std::cout << "send: nothing to send for game " << game->GameCode << "\n";
        return 0;
    }

    // The callback rewrites the not-sent file from the game whenever GameQueueAccess invokes it.
    // This keeps the file in step with the queue.
    GameQueueAccess queue(*game, [&gameDir](TGame& g) { WriteNotSentFile(g, gameDir); });
    // On a terminal, progress overwrites one line using "\r"; otherwise each report is its own
    // line.
    const bool tty = ::isatty(STDERR_FILENO);
    bool failed = false;
    SenderHooks hooks;
    if (!checkOnline)
        hooks.checkOnline = [] { return true; };
    // Any network error sets failed, and the loop below stops after the pass in which it came.
    hooks.handleNetworkError = [&failed] { failed = true; };
    hooks.showPackets = [&](int, int toSend) {
        std::cerr << (tty ? "\r" : "") << "send: " << (total - toSend) << " of " << total
                  << " acknowledged, " << toSend << " waiting" << (tty ? "" : "\n") << std::flush;
    };
    TTallyhoopSender sender(queue, LockingDispatcher(game->Lock), hooks, settings,
                            ReadHttpTimeouts(program / "tallyhoop.ini"));

    // Passes repeat until the sender reports Idle or a network error is flagged. Between passes it
    // sleeps SleeptimeBwSend milliseconds, and a negative setting counts as 0.
    for (;;) {
        PassResult r = sender.RunPass();
        if (failed || r == PassResult::Idle)
            break;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::max(0, settings.SleeptimeBwSend)));
    }
    // This newline closes the progress line that was drawn with "\r".
    if (tty)
        std::cerr << "\n";
    // The queue is counted again after the loop. A failure, or any message left, gives status 1
    // and says how many wait.
    const int waiting = int(game->SendQueue.size());
    if (failed || waiting > 0) {
        std::cerr << "send: Network error: " << waiting << " message(s) stay in "
                  << notSentFile.string() << "; run send again later\n";
        return 1;
    }
    std::cout << "send: all " << total << " messages of game " << game->GameCode
              << " acknowledged\n";
    return 0;
}

} // namespace

TH_CLI_COMMAND(
    send, {.name = "send",
           .order = 80,
           .summary = "sends the messages a saved game still owes the statistics server",
           .description = "Transmits the messages a saved game still owes the statistics server "
                          "(the resend after a network break, from any PC), as the live program's "
                          "sender does, and rewrites the not-sent file after every "
                          "acknowledgement. Settings come from the installation's tallyhoop.ini.",
           .operands = {GameDirOperand()},
           .options = {ProgramDirOption(), SkipOnlineCheckOption()},
           .run = Send});

} // namespace th::cli
