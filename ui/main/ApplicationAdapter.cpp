/*
 * Connects the windows to the application object, the game sender and the master data. Start
 * builds the TTallyhoopApplication, prepares a separate data folder and installs the hooks that
 * reload the language pictures and the name sort order. Stop sets the shared stopping flag, then
 * tears down the sender, the game queue and the application, in that order. Most queries give an
 * empty or default answer before Start, while Settings and DataModule throw. The sender thread
 * reaches the window thread only through UiThreadDispatcher, and online updates get worker-thread
 * functions that open their own database connection.
 */
#include "ui/main/ApplicationAdapter.h"

#include "common/IniFile.h"
#include "common/SaveFile.h"
#include "config/Properties.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Translator.h"
#include "data/UpdateImport.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "net/HttpTimeoutSettings.h"
#include "net/NotSentFile.h"
#include "net/OnlineUpdate.h"
#include "net/TallyhoopSender.h"
#include "session/InstallFolders.h"
#include "session/TallyhoopApplication.h"
#include "ui/base/TranslateForm.h"
#include "ui/main/LanguagePictures.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <random>
#include <stdexcept>

namespace th::ui {

namespace fs = std::filesystem;

namespace {

// Runs a call of the sender thread on the user-interface thread and waits for it. While the
// program stops, calls are refused, so the thread never waits on a window that is joining it.
Dispatcher UiThreadDispatcher(std::shared_ptr<std::atomic<bool>> stopping) {
    // The returned function runs on the sender thread and blocks until fn has run on the
    // application's thread. It rethrows whatever fn threw.
    return [stopping](const std::function<void()>& fn) {
        QCoreApplication* app = QCoreApplication::instance();
        // With no application object, or when already on its thread, fn runs at once, because
        // queueing and then waiting on the same thread would never finish.
        if (!app || QThread::currentThread() == app->thread()) {
            fn();
            return;
        }
        // The record is shared by the waiting thread and the queued call, so it lives on after the
        // waiter has thrown and returned, until the queued call has run or skipped.
        struct Call {
            std::mutex m;
            std::condition_variable cv;
            bool done = false, cancelled = false;
            std::exception_ptr error;
            std::function<void()> fn;
        };
        auto call = std::make_shared<Call>();
        call->fn = fn;
        QMetaObject::invokeMethod(
            app,
            [call] {
                std::unique_lock lock(call->m);
                // The waiter gave up before this call was reached, so fn is not run.
                if (call->cancelled)
                    return;
                // The lock is released while fn runs, so the waiter's 50 ms wake-ups can still
                // take it and look at the stopping flag.
                lock.unlock();
                try {
                    call->fn();
                } catch (...) {
                    call->error = std::current_exception();
                }
                lock.lock();
                call->done = true;
                call->cv.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(call->m);
        // Setting the stopping flag sends no notification, so the wait polls every 50 ms and sees
        // a stop within about that time.
        while (!call->done) {
            if (*stopping) {
                // This is set under the lock, so a call not yet started will skip fn, while one
                // already running finishes on its own.
                call->cancelled = true;
                throw std::runtime_error("the program is stopping");
            }
            call->cv.wait_for(lock, std::chrono::milliseconds(50));
        }
        if (call->error)
            std::rethrow_exception(call->error);
    };
}

} // namespace

std::string PeekLanguage(const fs::path& programDir) {
    const fs::path local = programDir / "tallyhoop.ini";
    // The program folder's file is used when that folder is writable or when the user's data
    // folder has none. Only otherwise is the user's copy read.
    const fs::path file = IsWritableDir(programDir) || !fs::exists(UserDataDir() / "tallyhoop.ini")
                              ? local
                              : UserDataDir() / "tallyhoop.ini";
    try {
        // A missing key, or any exception while loading or reading, gives DefaultLanguage().
        return IniFile::Load(file).Read("APPLICATION", "LANGUAGE").value_or(DefaultLanguage());
    } catch (const std::exception&) {
        return DefaultLanguage();
    }
}

void LoadStartPictures() {
    const fs::path programDir = RunningProgramDir();
    LanguagePictures::Load(LanguageLibraryPath(programDir, PeekLanguage(programDir)));
}

TApplicationAdapter::TApplicationAdapter(AdapterOptions options)
    : options_(std::move(options)), stopping_(std::make_shared<std::atomic<bool>>(false)) {}

TApplicationAdapter::~TApplicationAdapter() {
    Stop();
}

void TApplicationAdapter::Start() {
    app_ = std::make_unique<TTallyhoopApplication>();
    SetApplication(app_.get());
    app_->SeedRandom(std::random_device{}());
    ApplicationOptions o;
    o.programDir = options_.programDir;
    o.dataDir = options_.dataDir;
    if (!o.dataDir.empty()) {
        // A data folder of its own starts from the installation's settings, as the user's
        // data folder does.
        const fs::path programDir = o.programDir.empty() ? RunningProgramDir() : o.programDir;
        std::error_code ec;
        // Errors from creating the folder or copying the file are kept in ec and not acted on, so
        // start-up goes on with whatever exists.
        fs::create_directories(o.dataDir, ec);
        // The installation's tallyhoop.ini is copied only when the data folder has none, so an
        // earlier copy that was changed since is kept.
        if (!fs::exists(o.dataDir / "tallyhoop.ini", ec) &&
            fs::exists(programDir / "tallyhoop.ini", ec))
            fs::copy_file(programDir / "tallyhoop.ini", o.dataDir / "tallyhoop.ini", ec);
    }
    // A bundle that fails to load leaves no picture bundle registered.
    o.hooks.LoadLanguageLibrary = [](TTallyhoopApplication&, const fs::path& bundle) {
        LanguagePictures::Load(bundle);
    };
    // Lists of names follow the interface language's alphabet.
    o.hooks.TranslateDataModule = [](TTallyhoopApplication& app) {
        if (app.DataModule() && app.Properties())
            app.DataModule()->SetNameLanguage(app.Properties()->Language);
    };
    app_->Initialize(o);
}

void TApplicationAdapter::Stop() {
    *stopping_ = true;
    sender_.reset(); // stops the thread and waits for it
    // The queue goes after the sender, which was built with *queue_.
    queue_.reset();
    // A second Stop, such as the destructor's after an explicit one, finds everything reset and
    // does nothing more.
    if (app_) {
        app_->Destroy();
        app_.reset();
    }
}

const TfrmProperties& TApplicationAdapter::Settings() const {
    // Throws std::logic_error before Start or after Stop.
    if (!app_ || !app_->Properties())
        throw std::logic_error("the application is not started");
    return *app_->Properties();
}

TfrmProperties& TApplicationAdapter::MutableSettings() {
    return const_cast<TfrmProperties&>(Settings());
}

fs::path TApplicationAdapter::ProgramDir() const {
    return app_ ? app_->ProgramDir() : fs::path();
}

std::string TApplicationAdapter::Language() const {
    // "HUN" is returned before Start or when there are no settings.
    return app_ && app_->Properties() ? app_->Properties()->Language : "HUN";
}

std::string TApplicationAdapter::Translate(std::string_view type, std::string_view text) {
    // Without a translator, the text is returned unchanged.
    if (!app_ || !app_->Translator())
        return std::string(text);
    return app_->Translator()->Translate(type, Language(), text);
}

void TApplicationAdapter::TranslateForm(QWidget* form) {
    if (app_ && app_->Translator())
        th::TranslateForm(*app_->Translator(), form, Language());
}

void TApplicationAdapter::LoadMessages() {
    if (app_ && app_->Translator())
        th::LoadMessages(*app_->Translator(), Language());
}

void TApplicationAdapter::StartSender(SenderCallbacks callbacks) {
    TTallyhoopApplication* app = app_.get();
    // Both functions capture the raw application pointer, so the queue must not outlive app_. Stop
    // resets the queue before the application.
    queue_ = std::make_unique<GameQueueAccess>([app] { return app->Game(); },
                                               [app](TGame& game) {
                                                   // The not-sent file is written only once the game
                                                   // has a folder.
                                                   if (!app->GameDir().empty())
                                                       WriteNotSentFile(game, app->GameDir());
                                               });
    SenderHooks hooks;
    hooks.checkOnline = std::move(callbacks.checkOnline);
    hooks.handleNetworkError = std::move(callbacks.handleNetworkError);
    hooks.showPackets = std::move(callbacks.showPackets);
    // Without a showReconnect callback, the sender gets no reconnect hook.
    if (callbacks.showReconnect)
        hooks.showReconnect =
            [this, show = std::move(callbacks.showReconnect)](const ReconnectStatus& status) {
                show(status.active,
                     ReconnectText([this](std::string_view t) { return Translate("FORM", t); },
                                   status));
            };
    // Settings() throws before Start, so StartSender must follow Start.
    sender_ =
        std::make_unique<TTallyhoopSender>(*queue_, UiThreadDispatcher(stopping_), std::move(hooks),
                                           Settings(), ReadHttpTimeouts(app->SettingsFile()));
    sender_->Start();
}

void TApplicationAdapter::SetSendingEnabled(bool enabled) {
    if (sender_)
        sender_->SetSendingEnabled(enabled);
}

bool TApplicationAdapter::SendingEnabled() const {
    return sender_ && sender_->SendingEnabled();
}

std::vector<MyTeamGame> TApplicationAdapter::MyTeamGames(int team,
                                                         const std::string& todayYyyymmdd) {
    std::vector<MyTeamGame> out;
    if (!app_ || !app_->DataModule())
        return out;
    for (const ScheduleRow& r : app_->DataModule()->MyTeamGames(team, todayYyyymmdd))
        out.push_back({r.HazaiCsapatNev, r.VendegCsapatNev, r.Datum, r.Nap, r.Ora, r.MerkozesKod});
    return out;
}

void TApplicationAdapter::EmptyDatabase() {
    if (app_ && app_->DataModule())
        app_->DataModule()->EmptyDatabase();
}

void TApplicationAdapter::SaveGame() {
    // A game without a code is not set up yet: it has nothing to write.
    if (app_ && app_->Game() && !app_->GameDir().empty() && !app_->Game()->GameCode.empty())
        th::SaveGame(*app_->Game(), app_->GameDir());
}

std::string TApplicationAdapter::GameCode() const {
    return app_ && app_->Game() ? app_->Game()->GameCode : std::string();
}

std::vector<LanguageItem> TApplicationAdapter::Languages() {
    std::vector<LanguageItem> out;
    if (app_ && app_->DataModule())
        for (const TLanguage& l : app_->DataModule()->ListLanguages())
            out.push_back({l.Language, l.Description});
    return out;
}

std::vector<TeamItem> TApplicationAdapter::Teams() {
    std::vector<TeamItem> out;
    if (!app_ || !app_->DataModule())
        return out;
    for (const KeyedName& club : app_->DataModule()->Clubs())
        out.push_back({club.name, club.id});
    return out;
}

OnlineUpdateServices
TApplicationAdapter::OnlineUpdateServicesFor(std::function<void(std::function<void()>)> post) {
    OnlineUpdateServices services;
    // This must follow Start, because app_ and its data module are dereferenced here without a
    // check. The returned functions keep the raw application pointer, so they must not run after
    // Stop.
    TTallyhoopApplication* app = app_.get();
    // The worker thread stores through a connection of its own to the same database file.
    const fs::path database = app->DataModule()->DatabaseFile();
    services.online = [app, database](const UpdateJob& job) {
        // A store is created on the worker thread for each run and destroyed when the run returns.
        TdmMain store(database);
        UpdateRun run;
        run.fetch = OnlineUpdate(
            *app->Properties(), job.status,
            [&](const std::string& bytes) {
                // The import runs inside OnlineUpdate's callback with the received bytes. If the
                // callback is never called, outcome keeps its default.
                run.outcome = ImportUpdateText(store, UpdateBytesToUtf8(bytes), job.control);
            },
            ReadHttpTimeouts(app->SettingsFile()));
        return run;
    };
    services.fromFile = [database](const fs::path& file, const UpdateJob& job) {
        TdmMain store(database);
        UpdateRun run;
        // A file run never fetches, so fetch keeps its default value.
        run.outcome = ImportUpdateText(store, UpdateBytesToUtf8(ReadFileBytes(file)), job.control);
        return run;
    };
    // This captures this, so the adapter must outlive the services.
    services.translate = [this](std::string_view text) { return Translate("FORM", text); };
    services.post = std::move(post);
    return services;
}

TdmMain& TApplicationAdapter::DataModule() {
    if (!app_ || !app_->DataModule())
        throw std::logic_error("the application is not started");
    return *app_->DataModule();
}

std::map<std::string, std::string> TApplicationAdapter::FieldLabels() {
    // Without a translator, the untranslated display labels are returned.
    if (app_ && app_->Translator())
        return app_->Translator()->TranslateFieldLabels(Language());
    return FieldDisplayLabels();
}

std::string TApplicationAdapter::NewGameCode() {
    return app_ ? app_->GenerateGameCode() : std::string();
}

std::string TApplicationAdapter::UploadGame(const fs::path& zip, const std::string& summary) {
    // Without a started sender, no request is made and a translated failure line is returned
    // instead.
    if (!sender_)
        return Translate("FORM", "Unable to send data to server!");
    return Translate("FORM", sender_->UploadGame(zip, summary).text);
}

void TApplicationAdapter::SettingsChanged() {
    if (!app_)
        return;
    // The application reads the new settings first. The name sort language, the sender's settings
    // and timeouts, and the picture bundle then follow them.
    app_->SettingsChanged();
    if (app_->DataModule())
        app_->DataModule()->SetNameLanguage(Language());
    if (sender_)
        sender_->SetSettings(Settings(), ReadHttpTimeouts(app_->SettingsFile()));
    LanguagePictures::Load(LanguageLibraryPath(app_->ProgramDir(), Language()));
}

} // namespace th::ui
