// tallyhoop-cli replay: plays an input script through the game model and keeps the game folder.

#include "cli/Command.h"
#include "cli/ReplaySession.h"
#include "common/Texts.h"

#include <filesystem>
#include <iostream>

namespace th::cli {

namespace {

constexpr const char* kUsage = "replay SCRIPT GAMEDIR [--now yyyymmddhhnnss] [--program-dir DIR]";

int Replay(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::optional<std::string> now;
    std::optional<std::filesystem::path> programDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--now" || args[i] == "--program-dir") {
            if (i + 1 >= args.size()) {
                std::cerr << "replay: " << args[i] << " needs a value\nusage: tallyhoop-cli "
                          << kUsage << "\n";
                return 2;
            }
            if (args[i] == "--now")
                now = args[++i];
            else
                programDir = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "replay: unknown option " << args[i] << "\nusage: tallyhoop-cli " << kUsage
                      << "\n";
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << "usage: tallyhoop-cli " << kUsage << "\n";
        return 2;
    }
    if (now && !IsTimeStamp(*now)) {
        std::cerr << "replay: --now takes a real date and time as 14 digits yyyymmddhhnnss, not \""
                  << *now << "\"\n";
        return 2;
    }
    const std::filesystem::path script = positional[0], gameDir = positional[1];
    std::error_code ec;
    std::filesystem::create_directories(gameDir, ec);
    if (!std::filesystem::is_directory(gameDir)) {
        std::cerr << "replay: cannot create the game folder " << gameDir.string() << "\n";
        return 1;
    }

    std::unique_ptr<ReplaySession> made;
    try {
        made = std::make_unique<ReplaySession>(gameDir, now, programDir);
    } catch (const std::exception& e) {
        std::cerr << "replay: " << e.what() << "\n";
        return 1;
    }
    ReplaySession& session = *made;
    for (const auto& setup : ReplaySetups())
        setup(session);
    const int status = RunReplayScript(session, script, std::cerr);
    if (status != 0)
        return status;

    const TGame& g = *session.game;
    const TScore score = g.Score();
    std::cout << "game " << (g.GameCode.empty() ? "(no code)" : g.GameCode) << " in "
              << std::filesystem::absolute(gameDir).lexically_normal().string() << ": "
              << g.EventLog.size() << " events logged, " << g.SendQueue.size()
              << " messages queued, score " << g.Home().Record.EgyesuletNev << " " << score.Home
              << " - " << score.Away << " " << g.Away().Record.EgyesuletNev << "\n";
    return 0;
}

} // namespace

TH_CLI_COMMAND(replay, "replay", kUsage, Replay);

} // namespace th::cli
