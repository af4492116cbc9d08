// tallyhoop-cli upload: the final upload of a saved game: archive and summary text to the
// statistics server's game page.

#include "cli/Command.h"
#include "cli/GameDirCommand.h"
#include "common/SaveFile.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "gamefiles/archive/GameArchive.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "model/Game.h"
#include "model/stats/GameSummary.h"
#include "net/HttpTimeoutSettings.h"
#include "net/NotSentFile.h"
#include "net/TallyhoopSender.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace th::cli {

namespace {

int Upload(const CommandArgs& args) {
    const std::filesystem::path gameDir = GameFolderOperand(args);
    const bool checkOnline = !args.Has("--skip-online-check");
    const std::filesystem::path iniFile = ProgramDirOf(args) / "tallyhoop.ini";
    TfrmProperties settings;
    settings.Load(iniFile, VolumeSerialText());

    // A program recording the folder sends the same queue and uploads the game itself.
    std::unique_ptr<GameFolderLock> lock;
    try {
        lock = std::make_unique<GameFolderLock>(gameDir, "tallyhoop-cli upload");
    } catch (const GameFolderLocked& e) {
        std::cerr << "upload: " << e.what() << "\n";
        return 1;
    } catch (const FileError&) {
        // A folder nobody can lock (read-only) has no recorder either.
    }

    // The queue is the not-sent file: the French edition sends it before the upload.
    LoadOptions options;
    options.resend = ResendMode::Missing;
    std::unique_ptr<TGame> game = LoadSavedGame(gameDir, settings.ToGameSettings(), options);

    // The archive goes beside the game folder, into the save folder that holds it.
    const auto absolute = std::filesystem::absolute(gameDir).lexically_normal();
    const auto folder = absolute.has_filename() ? absolute : absolute.parent_path();
    std::vector<std::string> skipped;
    const auto archive = WriteGameArchive(gameDir, folder.parent_path(), game->GameCode, &skipped);
    for (const auto& s : skipped)
        std::cerr << "upload: skipped " << s << ": only regular files are packed\n";
    const std::string summary = BuildGameSummaryText(*game);

    GameQueueAccess queue(*game, [&gameDir](TGame& g) { WriteNotSentFile(g, gameDir); });
    SenderHooks hooks;
    if (!checkOnline)
        hooks.checkOnline = [] { return true; };
    hooks.handleNetworkError = [] {
        std::cerr << "upload: Network error: the waiting messages stay in the not-sent file\n";
    };
    TTallyhoopSender sender(queue, LockingDispatcher(game->Lock), hooks, settings,
                            ReadHttpTimeouts(iniFile));
    const UploadResult result = sender.UploadGame(archive, summary);
    (result.outcome == UploadOutcome::Sent ? std::cout : std::cerr)
        << "upload: " << result.text << "\n";
    return result.outcome == UploadOutcome::Sent ? 0 : 1;
}

} // namespace

TH_CLI_COMMAND(
    upload,
    {.name = "upload",
     .order = 90,
     .summary = "the final upload: game archive and summary text to the statistics server",
     .description =
         "The final upload of a saved game: packs the folder into <code>.zip beside it (as zip "
         "does), builds the summary text (as summary prints it) and posts both to the statistics "
         "server's game page. Settings come from the installation's tallyhoop.ini.",
     .operands = {GameDirOperand()},
     .options = {ProgramDirOption(), SkipOnlineCheckOption()},
     .run = Upload});

} // namespace th::cli
