#include "reports/app/SavedGames.h"

#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/RecordCodec.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace th::reports {

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + file.filename().string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("cannot read " + file.filename().string());
    return bytes;
}

// The players of a team file: its first record is the team's own record, not a player.
std::vector<TPlayer> TeamFilePlayers(const fs::path& file) {
    const std::string bytes = ReadWhole(file);
    if (bytes.empty() || bytes.size() % records::kPlayerRecordSize != 0)
        throw std::runtime_error(file.filename().string() + " is " + std::to_string(bytes.size()) +
                                 " bytes long, not whole player records");
    std::vector<TPlayer> out;
    for (size_t at = records::kPlayerRecordSize; at < bytes.size();
         at += records::kPlayerRecordSize)
        out.push_back(
            records::DecodePlayer(std::string_view(bytes).substr(at, records::kPlayerRecordSize)));
    return out;
}

} // namespace

std::vector<TSavedGame> ListSavedGames(const fs::path& saveDir) {
    std::vector<TSavedGame> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(saveDir, ec)) {
        if (!entry.is_directory(ec))
            continue;
        std::error_code inner;
        for (const auto& file : fs::directory_iterator(entry.path(), inner)) {
            const std::string name = file.path().filename().string();
            if (name.rfind("hazai", 0) != 0 || file.path().extension() != ".dat")
                continue;
            const size_t from = name.rfind("hazai_", 0) == 0 ? 6 : 5;
            out.push_back({entry.path(), name.substr(from, name.find('.', from) - from)});
            break;
        }
    }
    return out;
}

TSummedGames SumSavedGames(const std::vector<fs::path>& folders) {
    TSummedGames sum;
    for (const fs::path& folder : folders) {
        try {
            const GameFileNames names = GameFilesOf(FindGameCode(folder));
            // Both files are read before anything is added, so a bad folder adds nothing.
            std::vector<TPlayer> players = TeamFilePlayers(folder / names.home);
            std::vector<TPlayer> away = TeamFilePlayers(folder / names.away);
            players.insert(players.end(), away.begin(), away.end());
            for (const TPlayer& p : players)
                sum.Players.Add(p);
            ++sum.Counted;
        } catch (const std::exception& e) {
            sum.Skipped.push_back({folder, e.what()});
        }
    }
    return sum;
}

} // namespace th::reports
