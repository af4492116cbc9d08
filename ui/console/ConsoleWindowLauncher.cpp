#include "ui/console/ConsoleWindowLauncher.h"

#include "config/Properties.h"
#include "console/ConsoleTimer.h"
#include "gamefiles/core/GameSaveWriter.h"
#include "model/Game.h"
#include "session/TallyhoopApplication.h"
#include "ui/console/ConsoleWindowHost.h"
#include "ui/console/frmEventChange.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/masterdata/frmAddPlayer.h"

#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <memory>

namespace th::ui {

namespace {
QPointer<TfrmTallyhoopScreenNew> g_open;

// While the console is open, the game folder is written by a save writer, so that an input is
// on the screen within a frame while its files are flushed to disk behind it. A save that fails
// is said once on the console (and again after a later success); every later input saves the
// whole game again, so nothing recorded is lost while the disk recovers.
class SavingOffTheInputPath {
public:
    SavingOffTheInputPath(TGame& game, const std::filesystem::path& dir, QWidget& window,
                          TApplicationAdapter& system)
        : game_(game), previous_(game.Services.SaveGame), window_(&window), system_(system) {
        if (dir.empty())
            return;
        writer_ = std::make_unique<GameSaveWriter>(dir, [this](const std::string& message) {
            // On the writer's thread: the box belongs to the window's.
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
    }
    ~SavingOffTheInputPath() { Finish(); }

    // Waits for the last save; one that failed is tried once more the direct way, and an error
    // then is said in a box, as a save failure outside the console is.
    void Finish() {
        if (!writer_)
            return;
        const auto error = writer_->Flush();
        writer_.reset();
        game_.Services.SaveGame = previous_;
        if (!error)
            return;
        try {
            game_.Save();
        } catch (const std::exception& e) {
            QMessageBox::warning(nullptr, QStringLiteral("Tallyhoop"),
                                 QString::fromStdString(Saying(e.what())));
        }
    }

private:
    std::string Saying(const std::string& message) const {
        return system_.Translate("FORM", "The game could not be saved:") + " " + message;
    }

    void Failed(const std::string& message) {
        if (!writer_ || !window_)
            return;
        const size_t written = writer_->Written();
        if (shown_ && written == writtenAtBox_)
            return; // still the same failure: one box is enough
        shown_ = true;
        writtenAtBox_ = written;
        QMessageBox::warning(
            window_, QStringLiteral("Tallyhoop"),
            QString::fromStdString(
                Saying(message) + "\n" +
                system_.Translate("FORM", "Recording goes on; every input tries the save again.")));
    }

    TGame& game_;
    std::function<void(TGame&)> previous_;
    QPointer<QWidget> window_;
    TApplicationAdapter& system_;
    std::unique_ptr<GameSaveWriter> writer_;
    bool shown_ = false;
    size_t writtenAtBox_ = 0;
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

void TConsoleWindowLauncher::RunConsole(TGame& game) {
    TTallyhoopApplication* app = system_.Application();
    const console::ConsoleSettings settings =
        app && app->Properties ? ConsoleSettingsOf(*app->Properties) : console::ConsoleSettings{};
    ConsoleWindowHost host(
        [this](const std::string& key) { return system_.Translate("FORM", key); });
    host.sendingEnabled = [this] { return system_.SendingEnabled(); };
    host.setSendingEnabled = [this](bool on) { system_.SetSendingEnabled(on); };
    const auto notYet = [this, &host](const char* what) {
        QMessageBox::information(
            host.parent, QString::fromStdString(system_.Translate("FORM", what)),
            QString::fromStdString(system_.Translate("FORM", "not there yet in this version.")));
        return false;
    };
    host.printDialog = [notYet, &host] {
        return printDialog ? printDialog(host.parent) : notYet("Print");
    };
    host.addPlayer = [this, &host, &game](int side) {
        return AddPlayersDuringGame(system_, host.parent, game.Team(side));
    };

    console::SteadyConsoleClock clock;
    TfrmTallyhoopScreenNew window(game, settings, host, clock, nullptr);
    host.parent = &window;
    SavingOffTheInputPath saving(game, app ? app->GameDir : std::filesystem::path(), window,
                                 system_);
    host.exitProgram = [&window] { window.close(); };
    host.changeEvent = [this, &game, &window](int side, int eventId) {
        return RunEventChange(
            game, window.Console(), side, eventId,
            [this](const std::string& key) { return system_.Translate("FORM", key); }, &window);
    };
    window.setWindowModality(Qt::ApplicationModal);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    g_open = &window;
    if (settings.SerialMouse())
        window.StartPointer(settings.COMPORT);

    QEventLoop loop;
    struct CloseWatch : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    window.installEventFilter(&watch);
    window.show();
    // A refused close keeps the window up; minimising keeps it visible too.
    do
        loop.exec();
    while (window.isVisible());
    window.StopPointer();
    g_open = nullptr;
    saving.Finish();
}

} // namespace th::ui
