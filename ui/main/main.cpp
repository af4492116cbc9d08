// Tallyhoop: the program the operator starts at the table.

#include "common/CommandLine.h"
#include "common/DesktopSession.h"
#include "common/Texts.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/frmSplash.h"
#include "ui/main/frmTallyhoopMain.h"
#include "ui/wizards/GameSetupServices.h"
#include "ui/wizards/WizardWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

// Built once on first call as a function-local static and read by the parser on each run. The
// `choices` lambda supplies the three texts `--resend` may take.
const th::CommandSyntax& Syntax() {
    static const th::CommandSyntax syntax{
        .program = "Tallyhoop",
        .description = "Records the statistics of a basketball game live, courtside: two "
                       "operators enter every event on one console, the game is saved after "
                       "every input and sent live to the statistics server.",
        .options = {{.name = "--version", .help = "shows the program version and ends"},
                    {.name = "--data-dir",
                     .value = "DIR",
                     .help = "keeps settings, master data and games in DIR instead of the program "
                             "folder (or the user's data folder when that is read-only)"},
                    {.name = "--splash-wait",
                     .value = "MS",
                     .help =
                         "how long the start picture stays at least, 0 to 60000 (default 1000)"},
                    {.name = "--quit-when-shown",
                     .help = "ends as soon as the main window is shown (start-up timing)"},
                    {.name = "--continue",
                     .value = "GAMEDIR",
                     .help = "continues the game saved in GAMEDIR on the live console, then checks "
                             "its minutes and ends it"},
                    {.name = "--resend",
                     .value = "WHAT",
                     .help =
                         "with --continue: which of the game's messages are sent again (default "
                         "missing)",
                     .choices =
                         [] {
                             return std::vector<std::string>{"all", "missing", "none"};
                         }}},
        .footer = "Exit status: 0 done, 1 the program could not start, 2 bad usage or bad input "
                  "(unknown option, unreadable game folder, no display).\n"};
    return syntax;
}

} // namespace

int main(int argc, char** argv) {
    th::EnsureRuntimeDir();
    th::CommandArgs args;
    // A set status means the program ends here with that status, before any check below or any
    // window.
    if (const auto status = th::ParseProgramCommandLine(Syntax(), argc, argv, args))
        return *status;
    int splashWaitMs = 1000;
    if (const auto value = args.Value("--splash-wait")) {
        char* end = nullptr;
        // strtol alone is not enough: it returns 0 for an empty text, and it stops at the first
        // non-digit. So the empty value and any trailing characters are refused by hand. For
        // example, "1500ms" leaves `end` at "m" and ends with status 2. "1500" passes the range
        // check and becomes 1500.
        const long ms = std::strtol(value->c_str(), &end, 10);
        if (value->empty() || !end || *end || ms < 0 || ms > 60000) {
            std::fprintf(stderr, "Tallyhoop: --splash-wait wants 0 to 60000 ms\n");
            return 2;
        }
        splashWaitMs = int(ms);
    }
    const bool quitWhenShown = args.Has("--quit-when-shown");
    th::ui::AdapterOptions options;
    if (const auto dir = args.Value("--data-dir"))
        options.dataDir = *dir;
    const std::string continueDir = args.Value("--continue").value_or("");
    const std::string resendText = args.Value("--resend").value_or("missing");
    // Any text other than "all" or "none" becomes Missing, and so does the default "missing".
    const auto resend = resendText == "all"    ? th::ui::ResendChoice::All
                        : resendText == "none" ? th::ui::ResendChoice::None
                                               : th::ui::ResendChoice::Missing;
    // The game folder is checked before the display and before QApplication. An unreadable folder
    // therefore gives status 2 without any window appearing.
    if (!continueDir.empty()) {
        try {
            th::ui::CheckGameFolder(continueDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Tallyhoop: %s\n", e.what());
            return 2;
        }
    }
    // Checked before QApplication is built, so a missing display ends with the footer's status 2
    // and a hint on stderr.
    if (!th::HasDisplay()) {
        std::fputs("Tallyhoop needs a display: run it on the desktop, or without one as "
                   "xvfb-run ./run.sh\n",
                   stderr);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Tallyhoop");
    QApplication::setApplicationVersion(QString::fromStdString(th::ProgramVersionText()));

    // The start picture in the language of the settings about to be read.
    th::ui::LoadStartPictures();
    auto splash = std::make_unique<th::ui::TfrmSplash>();
    splash->ShowNow();
    QElapsedTimer shown;
    shown.start();
    // Keeps the start picture painted for at least `splashWaitMs`. Each pass handles events for up
    // to 20 ms and then sleeps 10 ms. With 0 the loop does not run. The adapter is built only
    // after this wait.
    while (shown.elapsed() < splashWaitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    th::ui::TApplicationAdapter system(options);
    std::unique_ptr<th::ui::TfrmTallyhoopMain> window;
    try {
        window = std::make_unique<th::ui::TfrmTallyhoopMain>(
            system, std::make_unique<th::ui::ModalWindows>());
        window->StartUp();
    } catch (const std::exception& e) {
        splash.reset();
        QMessageBox::critical(
            nullptr, "Tallyhoop",
            QString::fromUtf8("Tallyhoop cannot start: %1").arg(QString::fromStdString(e.what())));
        return 1;
    }
    splash.reset();
    // The window is centred on the primary screen's free area before it is maximized. When it is
    // later restored, it appears centred.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->showMaximized();

    if (quitWhenShown) {
        // Runs once the window's show and first paint are through.
        QTimer::singleShot(0, &app, [] {
            std::puts("main window shown");
            // Flushed so the line is written at once, also when stdout is a pipe.
            std::fflush(stdout);
            QApplication::quit();
        });
    } else {
        // `window` and `system` are captured by reference. That holds because both live in main
        // until after `app.exec()` returns. `continueDir` and `resend` are copied. The window is
        // the timer's context, so the call is dropped if the window is gone first.
        QTimer::singleShot(0, window.get(), [&window, &system, continueDir, resend] {
            if (!window->AfterShown())
                return; // the updater takes over; the event loop is ending
            // `--continue` replaces the offer of an unfinished game: exactly one of the two runs.
            if (!continueDir.empty()) {
                th::ui::ContinueGame(system, window->Windows(), window.get(), continueDir, resend,
                                     true);
                return;
            }
            th::ui::OfferUnfinishedGame(system, window->Windows(), window.get());
        });
    }
    const int rc = app.exec();
    window.reset(); // sender, then the application object
    return rc;
}
