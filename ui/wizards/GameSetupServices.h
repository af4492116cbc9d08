#pragma once

// What the new-game wizard and the load-game dialog need of the running program: master data,
// the current game, its folder, the sender switch and the final upload. The one place these
// windows reach the application object and the game files.

#include "data/DataModule.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

class TGame;
class TTeam;
class TTallyhoopApplication;
struct TPlayer;

namespace ui {

struct LeagueItem {
    std::string LigaNev;
    int LigaID = 0;
    std::string WebID;
};

// Which messages a loaded game sends again.
enum class ResendChoice { None, All, Missing };

// One row of the saved-games grid; `problem` is set for a folder that cannot be read.
struct SavedGameRow {
    std::string folder, home, away, code, problem;
};

// Progress of the final upload: a short line for the dialog.
using ProgressFn = std::function<void(const std::string& line)>;
// The final upload: archive and summary text to the server; the translated result line.
using UploadFn =
    std::function<std::string(const std::filesystem::path& zip, const std::string& summary)>;

class TGameSetupServices {
public:
    TGameSetupServices(TTallyhoopApplication& app, std::function<void(bool)> setSending,
                       UploadFn upload);

    TGame& Game();
    void ResetGame();
    void SetSendingEnabled(bool enabled);
    std::string Translate(std::string_view text); // "FORM"

    // Settings.
    bool OrderByName() const;
    int32_t GameLengthSetting() const;

    // Master data.
    std::vector<LeagueItem> Leagues();
    std::vector<ScheduleRow> Schedule(int ligaId);
    std::vector<std::string> StaffNames(std::string_view type);
    // The club row into the team record, totals zero.
    void FillTeamRecord(TTeam& team, int ligaId, int csapatId);
    // The league roster of a club, statistics zero.
    std::vector<TPlayer> Roster(int ligaId, int csapatId);
    // A new player row and its roster entry for the league and the team's club.
    TPlayer StoreNewPlayer(const PlayerRow& row, const LeagueItem& league, const TTeam& team);

    // Folders and game files.
    std::filesystem::path SaveDir() const;
    std::filesystem::path GameDir() const;
    // Takes the folder for recording; throws with a one-line message when another program
    // records it (GameFolderLocked) or it cannot be locked.
    void SetGameDir(const std::filesystem::path& dir);
    void LoadGameDataLists();
    void SaveGame();
    // Reads the folder into the (new) current game. Throws naming the bad file.
    void LoadGame(const std::filesystem::path& dir, ResendChoice resend);
    // The temporary data and dump files.
    void DeleteTemporaryFiles();
    // The event list files alone (after a game was ended).
    void DeleteEventListFiles();

    // Zip, summary and upload; the result line. Never throws.
    std::string SendData(const ProgressFn& progress);

private:
    TTallyhoopApplication& app_;
    std::function<void(bool)> setSending_;
    UploadFn upload_;
};

// The saved games of `saveDir` as grid rows (the rules: gamefiles/core/SavedGames.h).
std::vector<SavedGameRow> ListSavedGames(const std::filesystem::path& saveDir);

// An unfinished game to offer at start (the rules: gamefiles/core/SavedGames.h).
struct UnfinishedGame {
    std::filesystem::path dir;
    std::string code;
    bool online = false; // messages were still waiting or the game was sent live
};
UnfinishedGame FindUnfinishedGame(const std::filesystem::path& saveDir, int maxAgeHours = 12);

// Checks that a folder reads as a game; throws naming the bad file.
void CheckGameFolder(const std::filesystem::path& dir);

} // namespace ui
} // namespace th
