#include "ui/console/ConsoleWindowLauncher.h"

#include "config/Properties.h"
#include "console/ConsoleTimer.h"
#include "gamefiles/core/GameSaveWriter.h"
#include "live/LivePage.h"
#include "model/Game.h"
#include "session/ConsoleSession.h"
#include "session/TallyhoopApplication.h"
#include "ui/console/ConsoleWindowHost.h"
#include "ui/console/frmEventChange.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowServices.h"
#include "ui/masterdata/frmAddPlayer.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <memory>

namespace th::ui {

namespace {
QPointer<TfrmTallyhoopScreenNew> g_open;
ConsoleSession* g_session = nullptr;

// While the console is open, the game folder is written by a save writer, so that an input is
// on the screen within a frame while its files are flushed to disk behind it. A save that fails
// puts the console in a lasting "not saved" state until a later save succeeds; every later input
// saves the whole game again, so nothing recorded is lost while the disk recovers. No box: the
// operators type on.
class SavingOffTheInputPath {
public:
    SavingOffTheInputPath(TGame& game, const std::filesystem::path& dir, ConsoleSession& session,
                          TfrmTallyhoopScreenNew& window, TApplicationAdapter& system)
        : game_(game), previous_(game.Services.SaveGame), session_(session), window_(&window),
          system_(system) {
        if (dir.empty())
            return;
        writer_ = std::make_unique<GameSaveWriter>(dir, [this](const std::string& message) {
            // On the writer's thread: the console belongs to the window's.
            QMetaObject::invokeMethod(
                window_, [this, message] { Failed(message); }, Qt::QueuedConnection);
        });
        // The write starts once the event loop has painted the input.
        game.Services.SaveGame = [this](TGame& g) {
            writer_->Save(g, true);
            QTimer::singleShot(0, window_, [this] {
                if (writer_)
                    writer_->Start();
            });
        };
        recovered_.setInterval(200);
        QObject::connect(&recovered_, &QTimer::timeout, [this] { CheckRecovered(); });
        // A session's first save opens the files, makes the journal and sizes the buffers.
        // Done now, while the console opens, the operator's first input costs what the later
        // ones do; the bytes are the folder's own, and a folder that cannot be written shows
        // "not saved" before the first input rather than after it.
        writer_->Save(game);
    }
    ~SavingOffTheInputPath() { Finish(); }

    // Waits for the last save; one that failed is tried once more the direct way, and an error
    // then is said in a box (the console is closed by now).
    void Finish() {
        if (!writer_)
            return;
        recovered_.stop();
        const auto error = writer_->Flush();
        writer_.reset();
        game_.Services.SaveGame = previous_;
        if (!error)
            return;
        try {
            game_.Save();
        } catch (const std::exception& e) {
            QMessageBox::warning(
                nullptr, QStringLiteral("Tallyhoop"),
                QString::fromStdString(system_.Translate("FORM", "The game could not be saved:") +
                                       " " + e.what()));
        }
    }

private:
    void Failed(const std::string& message) {
        if (!writer_ || !window_)
            return;
        failedAt_ = writer_->Written();
        session_.SaveFailed(message);
        window_->Refresh();
        recovered_.start();
    }

    void CheckRecovered() {
        if (!writer_ || !window_ || writer_->Written() <= failedAt_)
            return;
        recovered_.stop();
        session_.SaveSucceeded();
        window_->Refresh();
    }

    TGame& game_;
    std::function<void(TGame&)> previous_;
    ConsoleSession& session_;
    QPointer<TfrmTallyhoopScreenNew> window_;
    TApplicationAdapter& system_;
    std::unique_ptr<GameSaveWriter> writer_;
    QTimer recovered_;
    size_t failedAt_ = 0;
};
} // namespace

console::ConsoleSettings ConsoleSettingsOf(const TfrmProperties& p) {
    console::ConsoleSettings s;
    s.INPUT = p.Input;
    s.SYSTEM_MOUSE = p.SystemMouse;
    s.COMPORT = p.ComPort;
    s.AUTO_SAVE = p.AutoSave;
    s.AUTO_SAVE_PERC = p.AutoSavePerc;
    s.LIGHT_SIGNAL_TIMEOUT = p.LightSignalTimeout;
    s.EVENTPARAMETER_WAIT_TIMEOUT = p.EventparameterWaitTimeout;
    s.PASSIVE_AI_1_VISIBLE = p.PassiveAi1Visible;
    s.PASSIVE_AI_2_VISIBLE = p.PassiveAi2Visible;
    s.PASSIVE_AI_3_VISIBLE = p.PassiveAi3Visible;
    s.DELETE_DATA_DUMP = p.DeleteDataDump;
    return s;
}

TfrmTallyhoopScreenNew* TConsoleWindowLauncher::Open() {
    return g_open.data();
}

void TConsoleWindowLauncher::PacketsChanged() {
    if (g_session && g_open) {
        g_session->PacketsChanged();
        g_open->Refresh();
    }
}

bool TConsoleWindowLauncher::NetworkError(const std::string& saveProblem) {
    if (!g_session || !g_open)
        return false;
    if (!saveProblem.empty())
        g_session->SaveFailed(saveProblem);
    g_open->NetworkError();
    return true;
}

void TConsoleWindowLauncher::Reconnecting(bool active, const std::string& text) {
    if (!g_session || !g_open || !active)
        return; // the sender's counts take the label back once sending goes on
    g_session->Reconnecting(text);
    g_open->Refresh();
}

void TConsoleWindowLauncher::RunConsole(TGame& game) {
    TTallyhoopApplication* app = system_.Application();
    const console::ConsoleSettings settings = app && app->Properties()
                                                  ? ConsoleSettingsOf(*app->Properties())
                                                  : console::ConsoleSettings{};
    ConsoleWindowHost dialogs(
        [this](const std::string& key) { return system_.Translate("FORM", key); });
    QPointer<TfrmTallyhoopScreenNew> window;
    bool exitRequested = false;

    ConsoleSessionHooks hooks;
    // A print hook the program did not give stays empty, and the session refuses to start.
    if (printing_.dialog)
        hooks.printDialog = [this, &window] { return printing_.dialog(window); };
    if (printing_.all)
        hooks.printAll = [this, &window] { printing_.all(window); };
    if (printing_.statistics)
        hooks.printStatistics = [this, &window] { printing_.statistics(window); };
    hooks.sendingEnabled = [this] { return system_.SendingEnabled(); };
    hooks.setSendingEnabled = [this](bool on) { system_.SetSendingEnabled(on); };
    // The exit picture: the console closes as by its close button (the unsent-messages question
    // included), then the program ends.
    hooks.exitProgram = [&window, &exitRequested] {
        if (window)
            exitRequested = window->close();
    };
    console::SteadyConsoleClock clock;
    ConsoleSession session(game, app, settings, dialogs, clock, std::move(hooks));
    TfrmTallyhoopScreenNew view(session.Console(), nullptr);
    window = &view;
    dialogs.parent = &view;
    dialogs.changeEvent = [this, &game, &view](int side, int eventId) {
        return RunEventChange(
            game, view.Console(), side, eventId,
            [this](const std::string& key) { return system_.Translate("FORM", key); }, &view);
    };
    dialogs.addPlayer = [this, &view, &game](int side) {
        return AddPlayersDuringGame(system_, windows_, &view, game.Team(side));
    };
    SavingOffTheInputPath saving(game, app ? app->GameDir() : std::filesystem::path(), session,
                                 view, system_);
    view.setWindowModality(Qt::ApplicationModal);
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    g_open = &view;
    g_session = &session;
    session.Open();
    // The live page for the local network serves while the console is open; every input that
    // saves tells it. A page that cannot start is said once on the console.
    std::unique_ptr<live::LivePage> page;
    std::function<void(TGame&)> savingOnly = game.Services.SaveGame;
    if (app && app->Properties()) {
        page =
            std::make_unique<live::LivePage>(game, live::LivePageSettingsFrom(*app->Properties()),
                                             [this](std::string_view type, std::string_view text) {
                                                 return system_.Translate(type, text);
                                             });
        std::string error;
        if (!page->Start(&error))
            session.FileProblem(error);
        game.Services.SaveGame = [savingOnly, &page](TGame& g) {
            if (savingOnly)
                savingOnly(g);
            page->GameChanged();
        };
    }
    if (settings.SerialMouse())
        view.StartPointer(settings.COMPORT);
    view.Refresh();

    windows_.RunWindow(view);
    view.StopPointer();
    g_open = nullptr;
    g_session = nullptr;
    game.Services.SaveGame = savingOnly;
    page.reset();
    saving.Finish();
    if (exitRequested)
        QCoreApplication::exit(0);
}

} // namespace th::ui
