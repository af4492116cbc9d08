/*
 * Builds each game window together with its collaborators as locals and runs it modally, returning
 * the dialog's result. ServicesOf wraps the application for the setup presenters and sends uploads
 * through RunKeepingWindowsDrawn. ConsoleOf gives the console launcher its three print routes.
 * WithPrintDialog assembles the report runner, the print actions and the setup once, then hands
 * them to a caller-chosen use: showing the print dialog, presenting the rosters, or printing all
 * or the box score with no dialog.
 */
#include "ui/wizards/WizardWindows.h"

#include "config/Properties.h"
#include "model/Game.h"
#include "reports/app/ReportSetup.h"
#include "reports/export/ExportEnvironment.h"
#include "session/TallyhoopApplication.h"
#include "ui/console/ConsoleWindowLauncher.h"
#include "ui/console/frmPlayedTime.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowServices.h"
#include "ui/masterdata/frmEditForms.h"
#include "ui/reports/ExportActions.h"
#include "ui/reports/PrintDialog.h"
#include "ui/reports/ReportRunner.h"
#include "ui/wizards/WizardParts.h"
#include "ui/wizards/frmGameData.h"
#include "ui/wizards/frmLoadPlay.h"
#include "ui/wizards/frmNewGame.h"

#include <QPushButton>
#include <QTimer>
#include <cstdlib>

namespace th::ui {

namespace {

// The lambdas hold system by reference, so system must outlive the returned services. An upload
// runs on a worker thread while windows keep painting, and its exception is rethrown here.
TGameSetupServices ServicesOf(TApplicationAdapter& system) {
    return TGameSetupServices(
        *system.Application(), [&system](bool on) { system.SetSendingEnabled(on); },
        [&system](const std::filesystem::path& zip, const std::string& summary) {
            // zip and summary are captured by reference; they stay valid because
            // RunKeepingWindowsDrawn returns only after the work ends.
            return RunKeepingWindowsDrawn([&] { return system.UploadGame(zip, summary); });
        });
}

std::function<void(QWidget*)> TranslatorOf(TApplicationAdapter& system) {
    return [&system](QWidget* w) { system.TranslateForm(w); };
}

// The live console as the game dialogs open it, its prints over the console window.
TConsoleWindowLauncher ConsoleOf(TApplicationAdapter& system, WindowServices& windows) {
    // Each route receives the window to open over, so prints appear over the console. The two
    // direct prints differ only in the statistics flag.
    ConsolePrinting printing;
    printing.dialog = [&system, &windows](QWidget* over) {
        return OpenPrintDialog(system, windows, over);
    };
    printing.all = [&system, &windows](QWidget* over) {
        PrintWithoutDialog(system, windows, over, false);
    };
    printing.statistics = [&system, &windows](QWidget* over) {
        PrintWithoutDialog(system, windows, over, true);
    };
    return TConsoleWindowLauncher(system, windows, std::move(printing));
}

// The load-game dialog over `parent`; its prints open over the dialog.
struct LoadDialog {
    // Members are built in declaration order, so services and console exist before dialog receives
    // references to them. The print lambda captures this and passes &dialog as the parent when it
    // runs.
    LoadDialog(TApplicationAdapter& system, WindowServices& windows, QWidget* parent)
        : services(ServicesOf(system)), console(ConsoleOf(system, windows)),
          dialog(
              services, console,
              [this, &system, &windows] { OpenPrintDialog(system, windows, &dialog); }, windows,
              TranslatorOf(system), parent) {}
    TGameSetupServices services;
    TConsoleWindowLauncher console;
    TfrmLoadPlay dialog;
};

// The print dialog's presenter over the program's game, run with its dialog or without it.
template <class Use>
bool WithPrintDialog(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                     Use use) {
    TTallyhoopApplication* app = system.Application();
    // Without an application, a game or properties, use never runs and false is returned.
    if (!app || !app->Game() || !app->Properties())
        return false;
    TGame& game = *app->Game();
    // The runner, the game reference and the lambdas' captures last only until this function
    // returns, so use must finish all its work inside the call.
    reports::TReportRunner runner(
        game,
        reports::ReportEnvironmentFrom(*app->Properties(), app->ProgramDir(), app->Translator(),
                                       app->DataModule()),
        windows, parent);
    // TALLYHOOP_PRINT_TO=folder prints into PDF files there instead of on the printer.
    if (const char* folder = std::getenv("TALLYHOOP_PRINT_TO"); folder && *folder)
        runner.PrintFolder = folder;
    const auto translate = TranslatorOf(system);
    reports::TPrintDialogActions actions = reports::RunnerActions(runner, parent, translate, &game);
    reports::WireExports(actions, game, ExportEnvironmentOf(*app), windows, parent);
    actions.OpenGameData = [&system, &windows, parent] { OpenGameData(system, windows, parent); };
    // The played-time dialog opens over the same parent and translates its texts in the FORM
    // context.
    actions.OpenPlayerTimes = [&system, &windows, &game, parent] {
        TfrmPlayedTime dialog(
            game, [&system](std::string_view text) { return system.Translate("FORM", text); },
            parent);
        windows.RunDialog(dialog);
    };
    reports::TPrintDialogPresenter::TSetup setup = reports::PrintDialogSetupFor(game);
    // FIBA export and the copy count are read from the properties each time, so changes made
    // between openings are picked up.
    setup.FibaExport = app->Properties()->FibaExport;
    setup.Copies = app->Properties()->NumberOfCopies;
    setup.Translate = [&system](std::string_view text) { return system.Translate("FORM", text); };
    return use(std::move(setup), std::move(actions), translate);
}

} // namespace

int OpenNewGameWizard(TApplicationAdapter& system, WindowServices& windows, QWidget* parent) {
    TGameSetupServices services = ServicesOf(system);
    TConsoleWindowLauncher console = ConsoleOf(system, windows);
    QWidget* over = parent; // the wizard, once it exists
    // The fifth step prints the rosters; the last one opens the print dialog.
    auto print = [&system, &windows, &over](int step) {
        // Any step other than 5 opens the print dialog; the presenter's print hook uses it on step
        // 8.
        if (step == 5)
            PrintRosters(system, windows, over);
        else
            OpenPrintDialog(system, windows, over);
    };
    // A new player of the league roster goes through the master data's player form.
    auto newPlayer = [&system, &windows, &over](const PlayerRow& preset) {
        return AskPlayer(system, windows, over, preset);
    };
    TfrmNewGame dialog(services, console, newPlayer, print, windows, TranslatorOf(system), parent);
    over = &dialog;
    return windows.RunDialog(dialog);
}

int OpenLoadGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent) {
    LoadDialog load(system, windows, parent);
    return windows.RunDialog(load.dialog);
}

int ContinueGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                 const std::filesystem::path& dir, ResendChoice resend, bool playAtOnce) {
    LoadDialog load(system, windows, parent);
    TfrmLoadPlay& dialog = load.dialog;
    // The presenter is positioned and the pages refreshed before the dialog is shown, so its first
    // frame already shows that folder's step.
    dialog.Presenter().StartAt(dir, resend);
    dialog.Refresh();
    if (playAtOnce)
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto* next = dialog.findChild<QPushButton*>("bbTovabb"))
                next->click();
        });
    return windows.RunDialog(dialog);
}

bool OfferUnfinishedGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent) {
    if (!system.Application())
        return false;
    const UnfinishedGame game = FindUnfinishedGame(system.Application()->SaveDir());
    // An empty folder means no game qualified.
    if (game.dir.empty())
        return false;
    const std::string question = system.Translate("FORM", "Continue game") + " " + game.code + "?";
    // With no parent the question is captioned "Tallyhoop".
    if (!windows.Ask(parent, parent ? parent->windowTitle() : QStringLiteral("Tallyhoop"),
                     QString::fromStdString(question)))
        return false;
    // An online game resends missing data and an offline one resends nothing. The dialog's result
    // is ignored: true means only that the operator agreed.
    ContinueGame(system, windows, parent, game.dir,
                 game.online ? ResendChoice::Missing : ResendChoice::None);
    return true;
}

int OpenGameData(TApplicationAdapter& system, WindowServices& windows, QWidget* parent) {
    TGameSetupServices services = ServicesOf(system);
    // The dialog edits services.Game() directly, and the three staff lists are read by the codes
    // shown.
    TfrmGameData dialog(
        services.Game(),
        {services.StaffNames("B"), services.StaffNames("E"), services.StaffNames("H")}, parent);
    system.TranslateForm(&dialog);
    return windows.RunDialog(dialog);
}

bool OpenPrintDialog(TApplicationAdapter& system, WindowServices& windows, QWidget* parent) {
    return WithPrintDialog(system, windows, parent,
                           [&windows, parent](auto setup, auto actions, auto translate) {
                               reports::TfrmNyomtatasok dialog(std::move(setup), std::move(actions),
                                                               parent, translate);
                               // A false result also comes back when there is no game to print.
                               return windows.RunDialog(dialog) == QDialog::Accepted;
                           });
}

void PrintRosters(TApplicationAdapter& system, WindowServices& windows, QWidget* parent) {
    WithPrintDialog(system, windows, parent, [](auto setup, auto actions, auto) {
        // Presents the rosters without showing the dialog; WithPrintDialog's result is dropped.
        reports::TPrintDialogPresenter(std::move(setup), std::move(actions)).RosterPresentation();
        return true;
    });
}

void PrintWithoutDialog(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                        bool statistics) {
    WithPrintDialog(system, windows, parent, [statistics](auto setup, auto actions, auto) {
        reports::TPrintDialogPresenter presenter(std::move(setup), std::move(actions));
        // statistics picks the box score print; otherwise everything is printed.
        if (statistics)
            presenter.BoxScoreAtOnce();
        else
            presenter.PrintAll();
        return true;
    });
}

} // namespace th::ui
