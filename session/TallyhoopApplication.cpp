#include "session/TallyhoopApplication.h"

#include "common/Cp1250.h"
#include "common/Texts.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "data/DataModule.h"
#include "data/Translator.h"
#include "gamefiles/archive/GameArchive.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "session/GameCode.h"
#include "session/InstallFolders.h"

#include <cstdlib>
#include <iostream>

namespace th {

namespace fs = std::filesystem;

namespace {
TTallyhoopApplication* g_application = nullptr;
} // namespace

TTallyhoopApplication* Application() {
    return g_application;
}

void SetApplication(TTallyhoopApplication* app) {
    g_application = app;
}

TTallyhoopApplication::TTallyhoopApplication() : random_(std::random_device{}()) {}

TTallyhoopApplication::~TTallyhoopApplication() {
    Destroy();
    if (g_application == this)
        g_application = nullptr;
}

std::string TTallyhoopApplication::TableNameOf(const fs::path& tablePath) {
    return tablePath.stem().string();
}

void TTallyhoopApplication::Initialize(const ApplicationOptions& options) {
    hooks_ = options.hooks;

    // 1. Program folder and settings file. The writable part may live elsewhere.
    ProgramDir = options.programDir.empty() ? RunningProgramDir() : options.programDir;
    if (options.dataDir.empty()) {
        DataDir = PrepareDataDir(ProgramDir);
    } else {
        DataDir = options.dataDir;
        std::error_code ec;
        for (const char* sub : {"Datastore", "Save", "Temp"})
            fs::create_directories(DataDir / sub, ec);
    }
    SettingsFile = DataDir / "tallyhoop.ini";

    // 2. Templates.
    BoxScoreTemplate = ProgramDir / "Template" / "tallyhoop.xltx";
    PlayerReportTemplate = ProgramDir / "Template" / "tallyhoop_player_report.xltx";
    FibaTemplate = ProgramDir / "Template" / "fiba.xltx";

    // 3. Tables: one database file, one table per former table file.
    const fs::path store = DataDir / "Datastore";
    StaffTablePath = store / "Staff.db";
    LeagueTablePath = store / "League.db";
    TeamTablePath = store / "Team.db";
    LeagueTeamTablePath = store / "LeagueTeam.db";
    PlayerTablePath = store / "Player.db";
    TeamPlayerTablePath = store / "TeamPlayer.db";
    GameTablePath = store / "Game.db";
    TranslateTablePath = store / "translate.db";
    LanguageTablePath = store / "Language.db";
    DatabaseFile = store / "Tallyhoop.sqlite";

    // 4. Volume serial of the current folder.
    VolumeSerial = VolumeSerialText();

    // 5. Data module. 6. Translator on its translate table.
    if (options.openDataModule) {
        DataModule = std::make_unique<TdmMain>(DatabaseFile);
        Translator = std::make_unique<TTranslator>(*DataModule);
    }

    // 7. Settings, then the settings dialog is translated.
    Properties = std::make_unique<TfrmProperties>();
    Properties->Load(SettingsFile, VolumeSerial);
    // Said once, at start-up; the values used are the defaults.
    for (const auto& problem : Properties->LoadProblems())
        std::cerr << SettingsFile.string() << ": " << problem << "\n";
    if (hooks_.TranslateSettingsDialog)
        hooks_.TranslateSettingsDialog(*this);

    // 8. Language picture bundle of the chosen language, else the English one.
    LanguageLibrary = LanguageLibraryPath(ProgramDir, Properties->Language);
    if (hooks_.LoadLanguageLibrary)
        hooks_.LoadLanguageLibrary(*this, LanguageLibrary);

    // A fixed time stamp makes a recorded game repeatable byte for byte (tests, demonstrations).
    if (const char* now = std::getenv("TALLYHOOP_NOW"); now && *now) {
        if (IsTimeStamp(now))
            fixedNow_ = now;
        else
            std::cerr << "Tallyhoop: TALLYHOOP_NOW must be a date and time as 14 digits "
                         "yyyymmddhhnnss, not \""
                      << now << "\"; the clock is used\n";
    }

    // 9. The first, empty game.
    TempDir = DataDir / "Temp";
    MakeDumps();
    Game = NewGame();

    // 10. Field labels of the data module.
    if (Translator)
        FieldLabels = Translator->TranslateFieldLabels(Properties->Language);
    if (hooks_.TranslateDataModule)
        hooks_.TranslateDataModule(*this);

    // 11. The remaining folders.
    SaveDir = DataDir / "Save";
    PicturesDir = ProgramDir / "Pictures";
}

void TTallyhoopApplication::Destroy() {
    FreeGame();
    CloseGameDir();
    dumps_.reset();
    Properties.reset();
    Translator.reset();
    DataModule.reset();
}

TGameSettings TTallyhoopApplication::GameSettings() const {
    return Properties ? Properties->ToGameSettings() : TGameSettings{};
}

void TTallyhoopApplication::MakeDumps() {
    dumps_ = std::make_unique<dumps::TGameDumps>(
        DataDir / "Temp", DataDir,
        [this](const std::string& message) { ReportFileProblem(message); });
}

void TTallyhoopApplication::SettingsChanged() {
    // The game's copy of the options is what its dump files follow.
    if (Game)
        Game->Settings = GameSettings();
}

void TTallyhoopApplication::ReportFileProblem(const std::string& message) const {
    if (fileProblems_)
        fileProblems_(message);
    else if (hooks_.ReportFileProblem)
        hooks_.ReportFileProblem(message);
    else
        std::cerr << "Tallyhoop: " << message << "\n";
}

std::unique_ptr<TGame> TTallyhoopApplication::NewGame() {
    auto game = std::make_unique<TGame>(GameSettings());
    if (!fixedNow_.empty())
        game->Services.Now = [now = fixedNow_] { return now; };
    if (dumps_)
        dumps_->Attach(*game);
    if (Translator) {
        game->Services.Translate = [this](std::string_view section, std::string_view key) {
            return Translator->Translate(section, Properties->Language, key);
        };
        // The teams named their team player before the translator was attached.
        const std::string teamName = TruncateCp1250(game->Translate("FORM", "Csapat"), 60);
        game->Home().TeamPlayer.JatekosNev = teamName;
        game->Away().TeamPlayer.JatekosNev = teamName;
    }
    if (DataModule) {
        // Substitution captions name the players as the player table holds them.
        game->Services.PlayerNameByWebID =
            [this](std::string_view webId) -> std::optional<std::string> {
            return DataModule->GetJatekosDateFromWebID(webId).JatekosNev;
        };
    }
    game->Services.SaveGame = [this](TGame& g) {
        if (!GameDir.empty())
            th::SaveGame(g, GameDir);
    };
    return game;
}

void TTallyhoopApplication::FreeGame() {
    if (!Game)
        return;
    if (dumps_) {
        dumps_->GameClosing(); // the game's side files go with it when the settings ask
        dumps_->Detach();
    }
    Game.reset();
}

void TTallyhoopApplication::ResetGame() {
    const uint8_t online = Game ? Game->Online : 0;
    FreeGame();
    Game = NewGame();
    Game->Online = online;
}

void TTallyhoopApplication::OpenGameDir(const fs::path& dir) {
    std::error_code ec;
    if (gameDirLock_ && fs::equivalent(gameDirLock_->Dir(), dir, ec)) {
        GameDir = dir;
        return;
    }
    std::unique_ptr<GameFolderLock> lock;
    try {
        lock = std::make_unique<GameFolderLock>(dir);
    } catch (const GameFolderLocked& e) {
        const auto translate = [this](std::string_view key) {
            return Translator && Properties
                       ? Translator->Translate("FORM", Properties->Language, key)
                       : std::string(key);
        };
        throw GameFolderLocked(e.Dir(), e.Holder(),
                               GameFolderLockedText(e.Dir(), e.Holder(), translate));
    }
    gameDirLock_ = std::move(lock);
    GameDir = dir;
}

void TTallyhoopApplication::CloseGameDir() {
    GameDir.clear();
    gameDirLock_.reset();
}

void ApplyDefenseModes(TGame& game, const GameDataLists& lists) {
    for (TTeam* team : {static_cast<TTeam*>(&game.Home()), static_cast<TTeam*>(&game.Away())}) {
        team->DefenseModes.clear();
        for (const auto& item : lists.defenseModes)
            team->DefenseModes.emplace_back(item.name, item.id);
        if (team->DefenseModes.empty()) {
            const DataListItem none = NoDefenseModeItem();
            team->DefenseModes.emplace_back(none.name, none.id);
            team->DefenseMode = -1;
        } else {
            team->DefenseMode = 0;
        }
    }
}

void TTallyhoopApplication::LoadGameDataLists() {
    if (!Game)
        Game = NewGame();
    for (TTeam* team : {static_cast<TTeam*>(&Game->Home()), static_cast<TTeam*>(&Game->Away())}) {
        team->DefenseModes.clear();
        team->DefenseMode = -1;
    }
    TurnoverTypes.clear();
    FoulTypes.clear();
    const GameDataLists lists = ReadGameDataLists(ProgramDir / kGameDataFileName);
    for (const auto& item : lists.turnoverTypes)
        TurnoverTypes.emplace_back(item.name, item.id);
    for (const auto& item : lists.foulTypes)
        FoulTypes.emplace_back(item.name, item.id);
    ApplyDefenseModes(*Game, lists);
}

std::string TTallyhoopApplication::GenerateGameCode() {
    return th::GenerateGameCode(random_);
}

bool TTallyhoopApplication::ZipGameFolder() {
    try {
        if (!Game || GameDir.empty())
            return false;
        std::vector<std::string> skipped;
        WriteGameArchive(GameDir, SaveDir, Game->GameCode, &skipped);
        for (const auto& s : skipped)
            std::cerr << GameDir.string() << ": not packed into the archive: " << s << "\n";
        return true;
    } catch (const std::exception&) {
        return false; // the upload reports that the archive is missing
    }
}

} // namespace th
