#pragma once

#include "gamefiles/core/GameFolderLock.h"
#include "gamefiles/dumps/GameDumps.h"
#include "session/GameDataLists.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace th {

class TGame;
class TdmMain;
class TfrmProperties;
class TTranslator;
struct TGameSettings;

class TTallyhoopApplication;

// The steps of start-up that belong to the user interface; each may be left empty.
struct ApplicationHooks {
    // After the settings were read: translate the settings dialog.
    std::function<void(TTallyhoopApplication&)> TranslateSettingsDialog;
    // Load the language picture bundle (empty path: neither the chosen nor the English one exists).
    std::function<void(TTallyhoopApplication&, const std::filesystem::path& bundle)>
        LoadLanguageLibrary;
    // After the field labels were translated (FieldLabels): put them on the data views.
    std::function<void(TTallyhoopApplication&)> TranslateDataModule;
    // A side file (temporary data or dump file) could not be written. Default: standard error.
    std::function<void(const std::string& message)> ReportFileProblem;
};

struct ApplicationOptions {
    // The installation folder; empty: the folder of the running program.
    std::filesystem::path programDir;
    // Where settings, Datastore/, Save/ and Temp/ go; empty: the program folder when it can be
    // written, else the user's data folder.
    std::filesystem::path dataDir;
    // Skips the data module and the translator (tools that need no master data).
    bool openDataModule = true;
    ApplicationHooks hooks;
};

// The application object: every folder and file of the installation and the long-lived objects
// (game, settings, data module, language bundle). One per program, reached through Application().
class TTallyhoopApplication {
public:
    TTallyhoopApplication();
    ~TTallyhoopApplication();
    TTallyhoopApplication(const TTallyhoopApplication&) = delete;
    TTallyhoopApplication& operator=(const TTallyhoopApplication&) = delete;

    // Folders and files of the installation, set by Initialize: the program folder (programs,
    // read-only data) and the writable root (the program folder when it can be written).
    const std::filesystem::path& ProgramDir() const { return programDir_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& SettingsFile() const { return settingsFile_; } // tallyhoop.ini
    const std::filesystem::path& SaveDir() const { return saveDir_; } // game folders and archives
    // The folder of the current game; set by OpenGameDir, empty while no game folder is held.
    const std::filesystem::path& GameDir() const { return gameDir_; }
    const std::filesystem::path& TempDir() const { return tempDir_; }         // temporary data
    const std::filesystem::path& PicturesDir() const { return picturesDir_; } // report pictures
    const std::string& VolumeSerial() const { return volumeSerial_; } // the settings' cipher key
    const std::filesystem::path& DatabaseFile() const { return databaseFile_; } // master data
    const std::filesystem::path& BoxScoreTemplate() const { return boxScoreTemplate_; }
    const std::filesystem::path& PlayerReportTemplate() const { return playerReportTemplate_; }
    const std::filesystem::path& FibaTemplate() const { return fibaTemplate_; }
    // The language picture bundle in use.
    const std::filesystem::path& LanguageLibrary() const { return languageLibrary_; }

    // The long-lived objects; null before Initialize (the data module and the translator also
    // when the options skip them) and after Destroy.
    TGame* Game() const { return game_.get(); }
    TdmMain* DataModule() const { return dataModule_.get(); }
    TfrmProperties* Properties() const { return properties_.get(); }
    TTranslator* Translator() const { return translator_.get(); }
    // Hands the current game over to a caller that runs it on its own (the replay tool).
    std::unique_ptr<TGame> TakeGame();

    // The translated display labels of the master data's fields, by field name.
    const std::map<std::string, std::string>& FieldLabels() const { return fieldLabels_; }
    // The game's reference lists that the model does not hold itself (LoadGameDataLists).
    const std::vector<std::pair<std::string, int32_t>>& TurnoverTypes() const {
        return turnoverTypes_;
    }
    const std::vector<std::pair<std::string, int32_t>>& FoulTypes() const { return foulTypes_; }

    // Builds the whole environment, in the documented order. Throws on a failure that leaves
    // the program unusable (data module, settings file).
    void Initialize(const ApplicationOptions& options = {});
    // Frees the game, the settings, the translator and the data module, in this order.
    void Destroy();

    // (Re)reads TallyhoopData.xml into the game's and both teams' lists. Throws GameDataError.
    void LoadGameDataLists();
    // A new random game code (three letters, digit, three letters, digit; never "Z").
    std::string GenerateGameCode();
    // Seeds the random generator (the main window does it once at start).
    void SeedRandom(uint32_t seed) { random_.seed(seed); }
    // Replaces the game by a new, empty one that keeps only the online flag.
    void ResetGame();

    // Makes `dir` the folder the current game is recorded in: locks it for this program, so that
    // no other program records it meanwhile, and sets GameDir; the folder held before is let go.
    // Throws GameFolderLocked, with the translated one-line message naming the program that
    // records the folder, or FileError when the folder cannot be locked; nothing changes then.
    void OpenGameDir(const std::filesystem::path& dir);
    // Leaves the game folder: GameDir is cleared and its lock goes.
    void CloseGameDir();

    // The model's options as read from the settings.
    TGameSettings GameSettings() const;
    // After the settings dialog's OK: the dump files follow the new options.
    void SettingsChanged();
    // Packs the current game folder into SaveDir/<game code>.zip; false on any failure.
    bool ZipGameFolder();

    dumps::TGameDumps& Dumps() { return *dumps_; }
    // Sends the problems of side files to `handler` (a console that is open shows them), or
    // back to the start-up hook when it is empty; returns the handler it replaces.
    std::function<void(const std::string&)>
    RouteFileProblems(std::function<void(const std::string&)> handler) {
        std::swap(fileProblems_, handler);
        return handler;
    }

private:
    std::unique_ptr<TGame> NewGame();
    void FreeGame();
    void MakeDumps();
    void ReportFileProblem(const std::string& message) const;

    std::filesystem::path programDir_;
    std::filesystem::path dataDir_;
    std::filesystem::path settingsFile_;
    std::filesystem::path saveDir_;
    std::filesystem::path gameDir_;
    std::filesystem::path tempDir_;
    std::filesystem::path picturesDir_;
    std::string volumeSerial_;
    std::filesystem::path databaseFile_;
    std::filesystem::path boxScoreTemplate_;
    std::filesystem::path playerReportTemplate_;
    std::filesystem::path fibaTemplate_;
    std::filesystem::path languageLibrary_;
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TdmMain> dataModule_;
    std::unique_ptr<TfrmProperties> properties_;
    std::unique_ptr<TTranslator> translator_;
    std::map<std::string, std::string> fieldLabels_;
    std::vector<std::pair<std::string, int32_t>> turnoverTypes_;
    std::vector<std::pair<std::string, int32_t>> foulTypes_;

    ApplicationHooks hooks_;
    // The wall-clock time stamp of every game, from TALLYHOOP_NOW; empty: the clock.
    std::string fixedNow_;
    std::mt19937 random_;
    std::unique_ptr<dumps::TGameDumps> dumps_;
    std::function<void(const std::string&)> fileProblems_;
    std::unique_ptr<GameFolderLock> gameDirLock_; // held while GameDir is set through OpenGameDir
};

// Places every team's reference list from the lists read: the same defence modes for both
// teams with the first selected, or the single "N/A" entry (value 1) with none selected.
void ApplyDefenseModes(TGame& game, const GameDataLists& lists);

// The one application object of the program; nullptr before the main window sets it.
TTallyhoopApplication* Application();
void SetApplication(TTallyhoopApplication* app);

} // namespace th
