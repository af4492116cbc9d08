/*
 * Finds and reads saved games below a save folder. SubFolders lists its subfolders in sorted path
 * order, HoldsGame keeps those with a general file and a home roster, and ReadSavedGame takes the
 * team names from the general record, putting any failure into problem instead of throwing.
 * FindUnfinishedGame loads each folder whole, skipping those another program holds, stale ones and
 * ones whose log ends with the game-end message, and keeps the folder whose event file was written
 * last.
 */
#include "gamefiles/core/SavedGames.h"

#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "gamefiles/core/RecordCodec.h"

#include <algorithm>
#include <chrono>

namespace th {

namespace fs = std::filesystem;

namespace {

// The message code of the game end, sent once when the operator finishes the game.
constexpr std::string_view kGameEndCode = "1102";

// Every save writes the general file and the rosters together: a folder with both holds a game.
bool HoldsGame(const fs::path& dir) {
    bool general = false, roster = false;
    std::error_code ec;
    // On an error the iterator comes back as the end, so a folder that cannot be listed holds no
    // game.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".dat")
            continue;
        const std::string name = e.path().filename().string();
        general = general || name.rfind("general_", 0) == 0;
        roster = roster || name.rfind("hazai_", 0) == 0;
    }
    return general && roster;
}

std::vector<fs::path> SubFolders(const fs::path& saveDir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(saveDir, ec))
        if (e.is_directory(ec))
            out.push_back(e.path());
    // Sorted so listings, and ties in FindUnfinishedGame, do not depend on the order the
    // filesystem returns.
    std::sort(out.begin(), out.end());
    return out;
}

// The players of a roster file: its first record is the team's own record, not a player.
std::vector<TPlayer> RosterPlayers(const fs::path& file) {
    const std::string bytes = ReadFileBytes(file);
    // An empty file is damaged too, lacking even the team record; 3252 bytes, three records, give
    // the team record and two players.
    if (bytes.empty() || bytes.size() % records::kPlayerRecordSize != 0)
        throw FileError(file, "the file is damaged: " + std::to_string(bytes.size()) +
                                  " bytes are not whole " +
                                  std::to_string(records::kPlayerRecordSize) + "-byte records");
    std::vector<TPlayer> out;
    const std::string_view all(bytes);
    // Starts one record in, past the team record.
    for (size_t at = records::kPlayerRecordSize; at < all.size(); at += records::kPlayerRecordSize)
        out.push_back(records::DecodePlayer(all.substr(at, records::kPlayerRecordSize)));
    return out;
}

// The value of a message's "kod" parameter; the game code's "szkod" is another parameter.
std::string_view MessageCode(std::string_view message) {
    for (size_t at = message.find("kod="); at != std::string_view::npos;
         at = message.find("kod=", at + 1)) {
        // Only a match at the start or after ? or & counts, so "szkod=" is passed over:
        // "?szkod=55&kod=1102&x=1" gives "1102", and a message with no such parameter gives empty.
        if (at == 0 || message[at - 1] == '?' || message[at - 1] == '&') {
            const std::string_view value = message.substr(at + 4);
            return value.substr(0, value.find('&'));
        }
    }
    return {};
}

} // namespace

SavedGame ReadSavedGame(const fs::path& dir) {
    SavedGame game;
    game.dir = dir;
    try {
        game.code = FindGameCode(dir);
        const fs::path general = dir / GameFilesOf(game.code).general;
        std::error_code ec;
        // A missing general file is no problem: the game is listed with its code and no team
        // names.
        if (!fs::exists(general, ec))
            return game;
        const std::string bytes = ReadFileBytes(general);
        if (bytes.size() != records::kGeneralRecordSize)
            throw FileError(general, "the file is damaged: " + std::to_string(bytes.size()) +
                                         " bytes instead of one " +
                                         std::to_string(records::kGeneralRecordSize) +
                                         "-byte record");
        const records::GeneralRecord g = records::DecodeGeneral(bytes);
        game.home = g.home.EgyesuletNev;
        game.away = g.away.EgyesuletNev;
    } catch (const std::exception& e) { // a FileError names the file
        game.problem = e.what();
    }
    return game;
}

std::vector<SavedGame> ListSavedGames(const fs::path& saveDir) {
    std::vector<SavedGame> games;
    for (const fs::path& dir : SubFolders(saveDir))
        if (HoldsGame(dir))
            games.push_back(ReadSavedGame(dir));
    return games;
}

SavedRosters ReadSavedRosters(const fs::path& dir, const std::string& code) {
    const GameFileNames names = GameFilesOf(code);
    SavedRosters rosters;
    rosters.home = RosterPlayers(dir / names.home);
    rosters.away = RosterPlayers(dir / names.away);
    return rosters;
}

bool IsGameEndMessage(const TGameEvent& event) {
    return event.Kind == evPlainMessage && MessageCode(event.Message) == kGameEndCode;
}

bool GameHasEnded(const TEventList& log) {
    return !log.empty() && IsGameEndMessage(log.back());
}

UnfinishedGame FindUnfinishedGame(const fs::path& saveDir, int maxAgeHours) {
    UnfinishedGame best;
    fs::file_time_type bestTime{};
    const auto limit = fs::file_time_type::clock::now() - std::chrono::hours(maxAgeHours);
    for (const fs::path& dir : SubFolders(saveDir)) {
        if (GameFolderLock::HolderOf(dir))
            continue; // another program records it: not ours to continue
        try {
            const std::string code = FindGameCode(dir);
            const auto written = fs::last_write_time(dir / GameFilesOf(code).events);
            // Old folders and those not newer than the best so far are skipped before the costly
            // load; on equal times the earlier folder in sorted order stays.
            if (written < limit || (!best.dir.empty() && written <= bestTime))
                continue;
            TGame probe;
            LoadGameInto(probe, dir, {ResendMode::Missing, code});
            // A game whose last event is the game-end message is finished, not offered for
            // continuing.
            if (GameHasEnded(probe.EventLog))
                continue;
            best.dir = dir;
            best.code = code;
            // Something already reached the server: the game was sent live.
            best.online = probe.SendQueue.size() < probe.EventLog.size();
            bestTime = written;
        } catch (const std::exception&) {
            // Not a readable game: nothing to offer.
        }
    }
    return best;
}

} // namespace th
