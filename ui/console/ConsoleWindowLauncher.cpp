#include "ui/console/ConsoleWindowLauncher.h"

#include "config/Properties.h"
#include "console/ConsoleTimer.h"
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

namespace th::ui {

namespace {
QPointer<TfrmTallyhoopScreenNew> g_open;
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
}

} // namespace th::ui
