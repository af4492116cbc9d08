/*
 * Builds and tears down the program-wide application object, which owns the installation's folder
 * paths, the settings, the data module, the translator, the dump writer, the current game and the
 * game-folder lock. Initialize runs a fixed sequence: folders and paths, settings, language
 * bundle, fixed clock, dump writer, first game, then field labels, calling the optional interface
 * hooks between the steps. NewGame wires each game's services (clock, translation, player names,
 * saving) back to this object through lambdas capturing `this`, so the object must outlive its
 * games. Destroy frees the game and the folder lock before the dump writer, settings, translator
 * and data module that those services call. A single global pointer, set by SetApplication, makes
 * the object reachable elsewhere.
 */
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
// Returned by Application(); the destructor clears it only while it still points at the object
// being destroyed.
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
    // Destroy runs first so the game's dump files are closed while the dump writer still exists;
    // the global is cleared only when it refers to this object, so an object registered later is
    // left alone.
    Destroy();
    if (g_application == this)
        g_application = nullptr;
}

void TTallyhoopApplication::Initialize(const ApplicationOptions& options) {
    hooks_ = options.hooks;

    // 1. Program folder and settings file. The writable part may live elsewhere.
    programDir_ = options.programDir.empty() ? RunningProgramDir() : options.programDir;
    // A data folder given by the caller is used as is: it is not checked for writability and no
    // tallyhoop.ini is copied into it; only the three subfolders are made.
    if (options.dataDir.empty()) {
        dataDir_ = PrepareDataDir(programDir_);
    } else {
        dataDir_ = options.dataDir;
        // The error_code form keeps a folder that cannot be created from throwing; the failure is
        // not reported here.
        std::error_code ec;
        for (const char* sub : {"Datastore", "Save", "Temp"})
            fs::create_directories(dataDir_ / sub, ec);
    }
    settingsFile_ = dataDir_ / "tallyhoop.ini";

    // 2. Templates.
    boxScoreTemplate_ = programDir_ / "Template" / "tallyhoop.xltx";
    playerReportTemplate_ = programDir_ / "Template" / "tallyhoop_player_report.xltx";
    fibaTemplate_ = programDir_ / "Template" / "fiba.xltx";

    // 3. The master data: one database file.
    const fs::path store = dataDir_ / "Datastore";
    databaseFile_ = store / "Tallyhoop.sqlite";

    // 4. Volume serial of the current folder.
    volumeSerial_ = VolumeSerialText();

    // 5. Data module. 6. Translator on its translate table.
    if (options.openDataModule) {
        // The translator is built on the data module, which is why Destroy resets the translator
        // before the data module.
        dataModule_ = std::make_unique<TdmMain>(databaseFile_);
        translator_ = std::make_unique<TTranslator>(*dataModule_);
    }

    // 7. Settings, then the settings dialog is translated.
    properties_ = std::make_unique<TfrmProperties>();
    // The volume serial goes in as the settings' key; load problems are only printed, and start-up
    // goes on with the default values.
    properties_->Load(settingsFile_, volumeSerial_);
    // Said once, at start-up; the values used are the defaults.
    for (const auto& problem : properties_->LoadProblems())
        std::cerr << settingsFile_.string() << ": " << problem << "\n";
    if (hooks_.TranslateSettingsDialog)
        hooks_.TranslateSettingsDialog(*this);

    // 8. Language picture bundle of the chosen language, else the English one.
    languageLibrary_ = LanguageLibraryPath(programDir_, properties_->Language);
    // The hook also runs when the path is empty, that is, when neither the chosen nor the English
    // bundle exists.
    if (hooks_.LoadLanguageLibrary)
        hooks_.LoadLanguageLibrary(*this, languageLibrary_);

    // A fixed time stamp makes a recorded game repeatable byte for byte (tests, demonstrations).
    if (const char* now = std::getenv("TALLYHOOP_NOW"); now && *now) {
        // An empty variable is ignored without a message; a value IsTimeStamp rejects is reported
        // and the clock stays in use.
        if (IsTimeStamp(now))
            fixedNow_ = now;
        else
            std::cerr << "Tallyhoop: TALLYHOOP_NOW must be a date and time as 14 digits "
                         "yyyymmddhhnnss, not \""
                      << now << "\"; the clock is used\n";
    }

    // 9. The first, empty game.
    tempDir_ = dataDir_ / "Temp";
    // Both the dump writer and fixedNow_ must be ready before the first game, because NewGame
    // attaches the game to dumps_ only when it exists and copies fixedNow_ into each game.
    MakeDumps();
    game_ = NewGame();

    // 10. Field labels of the data module.
    if (translator_)
        fieldLabels_ = translator_->TranslateFieldLabels(properties_->Language);
    // The hook runs even without a translator; FieldLabels is then empty.
    if (hooks_.TranslateDataModule)
        hooks_.TranslateDataModule(*this);

    // 11. The remaining folders.
    saveDir_ = dataDir_ / "Save";
    // Pictures are read-only data from the program folder, unlike Save and Temp in the writable
    // root.
    picturesDir_ = programDir_ / "Pictures";
}

void TTallyhoopApplication::Destroy() {
    FreeGame();
    CloseGameDir();
    // The dump writer goes only after FreeGame has used it to close and detach the game.
    dumps_.reset();
    properties_.reset();
    translator_.reset();
    dataModule_.reset();
}

TGameSettings TTallyhoopApplication::GameSettings() const {
    // Before Initialize or after Destroy the model gets default-constructed settings.
    return properties_ ? properties_->ToGameSettings() : TGameSettings{};
}

void TTallyhoopApplication::MakeDumps() {
    // Problems go through ReportFileProblem at the moment they occur, so a handler set later with
    // RouteFileProblems takes effect for this writer too.
    dumps_ = std::make_unique<dumps::TGameDumps>(
        dataDir_ / "Temp", dataDir_,
        [this](const std::string& message) { ReportFileProblem(message); });
}

void TTallyhoopApplication::SettingsChanged() {
    // The game's copy of the options is what its dump files follow.
    if (game_)
        game_->Settings = GameSettings();
}

void TTallyhoopApplication::ReportFileProblem(const std::string& message) const {
    // The handler set by RouteFileProblems wins, then the start-up hook, then standard error.
    if (fileProblems_)
        fileProblems_(message);
    else if (hooks_.ReportFileProblem)
        hooks_.ReportFileProblem(message);
    else
        std::cerr << "Tallyhoop: " << message << "\n";
}

std::unique_ptr<TGame> TTallyhoopApplication::NewGame() {
    auto game = std::make_unique<TGame>(GameSettings());
    // Each game gets its own copy of the time stamp, captured by value.
    if (!fixedNow_.empty())
        game->Services.Now = [now = fixedNow_] { return now; };
    if (dumps_)
        dumps_->Attach(*game);
    if (translator_) {
        // The language is read on every call, so a changed setting applies to later translations
        // without a new game.
        game->Services.Translate = [this](std::string_view section, std::string_view key) {
            return translator_->Translate(section, properties_->Language, key);
        };
        // The teams named their team player before the translator was attached.
        const std::string teamName = TruncateCp1250(game->Translate("FORM", "Csapat"), 60);
        game->Home().TeamPlayer.JatekosNev = teamName;
        game->Away().TeamPlayer.JatekosNev = teamName;
    }
    if (dataModule_) {
        // Substitution captions name the players as the player table holds them.
        game->Services.PlayerNameByWebID =
            [this](std::string_view webId) -> std::optional<std::string> {
            return dataModule_->GetJatekosDateFromWebID(webId).JatekosNev;
        };
    }
    // Reads gameDir_ when the game saves, so a folder opened after the game was made is still
    // used; with no folder open saving does nothing.
    game->Services.SaveGame = [this](TGame& g) {
        if (!gameDir_.empty())
            th::SaveGame(g, gameDir_);
    };
    return game;
}

void TTallyhoopApplication::FreeGame() {
    if (!game_)
        return;
    if (dumps_) {
        // The game's files are closed before the writer lets go of the game.
        dumps_->GameClosing(); // the game's side files go with it when the settings ask
        dumps_->Detach();
    }
    game_.reset();
}

// Leaves game_ empty, so Game() returns null and FreeGame does nothing until ResetGame or
// LoadGameDataLists makes a new game; the taken game's services still call into this object.
std::unique_ptr<TGame> TTallyhoopApplication::TakeGame() {
    return std::move(game_);
}

void TTallyhoopApplication::ResetGame() {
    // 0 when there is no game; only this flag crosses into the new game.
    const uint8_t online = game_ ? game_->Online : 0;
    FreeGame();
    game_ = NewGame();
    game_->Online = online;
}

void TTallyhoopApplication::OpenGameDir(const fs::path& dir) {
    std::error_code ec;
    // Folders are compared with fs::equivalent, so two spellings of one folder match and the lock
    // is kept; on an error (e.g. a missing folder) it returns false and a new lock is tried.
    if (gameDirLock_ && fs::equivalent(gameDirLock_->Dir(), dir, ec)) {
        gameDir_ = dir;
        return;
    }
    std::unique_ptr<GameFolderLock> lock;
    try {
        // The new lock is taken before the old one goes: when it fails, the old lock and gameDir_
        // are untouched; assigning it below releases the old lock.
        lock = std::make_unique<GameFolderLock>(dir);
    } catch (const GameFolderLocked& e) {
        // Without a translator or settings the key itself is the text.
        const auto translate = [this](std::string_view key) {
            return translator_ && properties_
                       ? translator_->Translate("FORM", properties_->Language, key)
                       : std::string(key);
        };
        // Rethrown with the same folder and holder but a translated message; other exceptions pass
        // unchanged.
        throw GameFolderLocked(e.Dir(), e.Holder(),
                               GameFolderLockedText(e.Dir(), e.Holder(), translate));
    }
    gameDirLock_ = std::move(lock);
    gameDir_ = dir;
}

void TTallyhoopApplication::CloseGameDir() {
    gameDir_.clear();
    gameDirLock_.reset();
}

void ApplyDefenseModes(TGame& game, const GameDataLists& lists) {
    // Both teams get the same list; e.g. no modes read gives the one NoDefenseModeItem entry with
    // DefenseMode -1, two modes give both entries with DefenseMode 0.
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
    if (!game_)
        game_ = NewGame();
    // Everything is cleared before the read, so when ReadGameDataLists throws, the teams and both
    // lists stay empty with no mode selected rather than keeping stale entries.
    for (TTeam* team : {static_cast<TTeam*>(&game_->Home()), static_cast<TTeam*>(&game_->Away())}) {
        team->DefenseModes.clear();
        team->DefenseMode = -1;
    }
    turnoverTypes_.clear();
    foulTypes_.clear();
    const GameDataLists lists = ReadGameDataLists(programDir_ / kGameDataFileName);
    for (const auto& item : lists.turnoverTypes)
        turnoverTypes_.emplace_back(item.name, item.id);
    for (const auto& item : lists.foulTypes)
        foulTypes_.emplace_back(item.name, item.id);
    ApplyDefenseModes(*game_, lists);
}

std::string TTallyhoopApplication::GenerateGameCode() {
    // Uses the member generator, so SeedRandom with a fixed seed repeats the sequence of codes.
    return th::GenerateGameCode(random_);
}

bool TTallyhoopApplication::ZipGameFolder() {
    try {
        // No game or no open game folder gives false without writing anything.
        if (!game_ || gameDir_.empty())
            return false;
        std::vector<std::string> skipped;
        // Files left out of the archive are only listed on standard error; the call still counts
        // as success.
        WriteGameArchive(gameDir_, saveDir_, game_->GameCode, &skipped);
        for (const auto& s : skipped)
            std::cerr << gameDir_.string() << ": not packed into the archive: " << s << "\n";
        return true;
    } catch (const std::exception&) {
        return false; // the upload reports that the archive is missing
    }
}

} // namespace th
