#pragma once

// The one place the windows reach the application object, the sender and the master data.

#include "ui/dialogs/OnlineUpdatePresenter.h"
#include "ui/main/MainSystem.h"
#include "ui/settings/PropertiesPresenter.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>

class QWidget;

namespace th {

class TTallyhoopApplication;
class TdmMain;
class TTallyhoopSender;
class GameQueueAccess;

namespace ui {

struct AdapterOptions {
    std::filesystem::path programDir; // empty: the running program's folder
    std::filesystem::path dataDir;    // empty: the program folder when writable, else the user's
};

class TApplicationAdapter : public IMainSystem {
public:
    explicit TApplicationAdapter(AdapterOptions options = {});
    ~TApplicationAdapter() override;

    void Start() override;
    void Stop() override;
    const TfrmProperties& Settings() const override;
    TfrmProperties& MutableSettings();
    std::filesystem::path ProgramDir() const override;
    std::string Translate(std::string_view type, std::string_view text) override;
    void LoadMessages() override;
    void StartSender(SenderCallbacks callbacks) override;
    void SetSendingEnabled(bool enabled) override;
    bool SendingEnabled() const override;
    std::vector<MyTeamGame> MyTeamGames(int team, const std::string& todayYyyymmdd) override;
    void EmptyDatabase() override;
    void SaveGame() override;
    std::string GameCode() const override;

    // The window and its children in the current language.
    void TranslateForm(QWidget* form);
    std::string Language() const;

    // The settings dialog's lists.
    std::vector<LanguageItem> Languages();
    std::vector<TeamItem> Teams();
    // After the settings dialog's OK: the game and the sender follow the new options.
    void SettingsChanged();

    // The master-data update from the server or a file, run on a worker thread; `post` runs a
    // function on the window's thread.
    OnlineUpdateServices OnlineUpdateServicesFor(std::function<void(std::function<void()>)> post);

    // The master data, for the forms (window thread only).
    TdmMain& DataModule();
    // The display labels of the tables' fields, translated, by field name.
    std::map<std::string, std::string> FieldLabels();
    // A new game code of the generated pattern.
    std::string NewGameCode();

    // The final upload of a finished game; the translated result line. Throws when the request
    // fails.
    std::string UploadGame(const std::filesystem::path& zip, const std::string& summary);

    TTallyhoopApplication* Application() { return app_.get(); }

private:
    AdapterOptions options_;
    std::unique_ptr<TTallyhoopApplication> app_;
    std::unique_ptr<GameQueueAccess> queue_;
    std::unique_ptr<TTallyhoopSender> sender_;
    std::shared_ptr<std::atomic<bool>> stopping_;
};

// The language of the settings file the program will read, for the splash before start-up.
std::string PeekLanguage(const std::filesystem::path& programDir);
// Loads the picture bundle of that language for the running program's folder.
void LoadStartPictures();

} // namespace ui
} // namespace th
