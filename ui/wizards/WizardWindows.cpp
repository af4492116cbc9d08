#include "ui/wizards/WizardWindows.h"

#include "session/TallyhoopApplication.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowOpeners.h"
#include "ui/main/WindowParts.h"
#include "ui/wizards/WizardParts.h"
#include "ui/wizards/frmGameData.h"
#include "ui/wizards/frmLoadPlay.h"
#include "ui/wizards/frmNewGame.h"

#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace th::ui {

GameWindowHooks& GameWindows() {
    static GameWindowHooks hooks;
    return hooks;
}

namespace {

const GameWindowHooks& RequiredWindows() {
    const GameWindowHooks& w = GameWindows();
    if (!w.console || !w.print || !w.newPlayer)
        throw std::logic_error("the game dialogs need the console, print and player windows");
    return w;
}

std::unique_ptr<IConsoleLauncher> ConsoleFor(QWidget* parent) {
    return RequiredWindows().console(parent);
}

TGameSetupServices ServicesOf(TApplicationAdapter& system) {
    return TGameSetupServices(
        *system.Application(), [&system](bool on) { system.SetSendingEnabled(on); },
        [&system](const std::filesystem::path& zip, const std::string& summary) {
            return RunKeepingWindowsDrawn([&] { return system.UploadGame(zip, summary); });
        });
}

std::function<void(QWidget*)> TranslatorOf(TApplicationAdapter& system) {
    return [&system](QWidget* w) { system.TranslateForm(w); };
}

void Print(QWidget* parent, int step) {
    RequiredWindows().print(parent, step);
}

} // namespace

void RegisterGameWizards(TApplicationAdapter& system) {
    TWindowOpeners::Instance().Register(TWindow::NewGameWizard, [&system](const OpenRequest& r) {
        TGameSetupServices services = ServicesOf(system);
        auto console = ConsoleFor(r.parent);
        QWidget* parent = r.parent;
        auto translate = TranslatorOf(system);
        TfrmNewGame dialog(
            services, *console,
            [&parent](const PlayerRow& preset) {
                return RequiredWindows().newPlayer(parent, preset);
            },
            [&parent](int step) { Print(parent, step); }, translate, r.parent);
        parent = &dialog;
        g_runDialog(dialog);
    });
    TWindowOpeners::Instance().Register(TWindow::LoadGame, [&system](const OpenRequest& r) {
        TGameSetupServices services = ServicesOf(system);
        auto console = ConsoleFor(r.parent);
        QWidget* parent = r.parent;
        TfrmLoadPlay dialog(
            services, *console, [&parent] { Print(parent, 0); }, TranslatorOf(system), r.parent);
        parent = &dialog;
        g_runDialog(dialog);
    });
}

int ContinueGame(TApplicationAdapter& system, QWidget* parent, const std::filesystem::path& dir,
                 ResendChoice resend, bool playAtOnce) {
    TGameSetupServices services = ServicesOf(system);
    auto console = ConsoleFor(parent);
    QWidget* printParent = parent;
    TfrmLoadPlay dialog(
        services, *console, [&printParent] { Print(printParent, 0); }, TranslatorOf(system),
        parent);
    printParent = &dialog;
    dialog.Presenter().StartAt(dir, resend);
    dialog.Refresh();
    if (playAtOnce)
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto* next = dialog.findChild<QPushButton*>("bbTovabb"))
                next->click();
        });
    return g_runDialog(dialog);
}

int OpenGameData(TApplicationAdapter& system, QWidget* parent) {
    TGameSetupServices services = ServicesOf(system);
    TfrmGameData dialog(
        services.Game(),
        {services.StaffNames("B"), services.StaffNames("E"), services.StaffNames("H")}, parent);
    system.TranslateForm(&dialog);
    return g_runDialog(dialog);
}

bool OfferUnfinishedGame(TApplicationAdapter& system, QWidget* parent,
                         const std::function<bool(const std::string&)>& ask) {
    if (!system.Application())
        return false;
    const UnfinishedGame game = FindUnfinishedGame(system.Application()->SaveDir());
    if (game.dir.empty())
        return false;
    if (!ask(system.Translate("FORM", "Continue game") + " " + game.code + "?"))
        return false;
    ContinueGame(system, parent, game.dir,
                 game.online ? ResendChoice::Missing : ResendChoice::None);
    return true;
}

} // namespace th::ui
