// tallyhoop-cli upload: the final upload of a saved game: archive and summary text to the
// statistics server's game page.

#include "cli/Command.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "gamefiles/app/GameArchive.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/sender/HttpTimeoutSettings.h"
#include "gamefiles/sender/NotSentFile.h"
#include "gamefiles/sender/TallyhoopSender.h"
#include "model/Game.h"
#include "model/stats/GameSummary.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace th::cli {

namespace {

constexpr const char* kUsage = "upload GAMEDIR [--program-dir DIR] [--skip-online-check]";

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

int Upload(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> programDir;
    bool checkOnline = true;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--program-dir" && i + 1 < args.size()) {
            programDir = args[++i];
        } else if (args[i] == "--skip-online-check") {
            checkOnline = false;
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "upload: unknown or incomplete option " << args[i]
                      << "\nusage: tallyhoop-cli " << kUsage << "\n";
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    const std::filesystem::path gameDir = positional[0];
    if (!std::filesystem::is_directory(gameDir)) {
        std::cerr << "upload: no game folder " << gameDir.string() << "\n";
        return 2;
    }
    const std::filesystem::path iniFile = programDir.value_or(ExecutableDir()) / "tallyhoop.ini";
    TfrmProperties settings;
    settings.Load(iniFile, VolumeSerialText());

    // The queue is the not-sent file: the French edition sends it before the upload.
    LoadOptions options;
    options.resend = ResendMode::Missing;
    std::unique_ptr<TGame> game = LoadGameFolder(gameDir, settings.ToGameSettings(), options);

    // The archive goes beside the game folder, into the save folder that holds it.
    const auto absolute = std::filesystem::absolute(gameDir).lexically_normal();
    const auto folder = absolute.has_filename() ? absolute : absolute.parent_path();
    const auto archive = WriteGameArchive(gameDir, folder.parent_path(), game->GameCode);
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

TH_CLI_COMMAND(upload, "upload", kUsage, Upload);

} // namespace th::cli
