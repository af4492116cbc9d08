// Tallyhoop: the program the operator starts at the table.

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

constexpr const char* kUsage =
    "Usage: Tallyhoop [options]\n"
    "Records the statistics of a basketball game live.\n"
    "\n"
    "Options:\n"
    "  --help              Shows these options and ends.\n"
    "  --version           Shows the program version and ends.\n"
    "  --data-dir DIR      Keeps settings, master data and games in DIR instead of the\n"
    "                      program folder (or the user's data folder when that is read-only).\n"
    "  --splash-wait MS    How long the start picture stays at least (default 1000).\n"
    "  --quit-when-shown   Ends as soon as the main window is shown (start-up timing).\n"
    "  --continue GAMEDIR  Continues the game saved in GAMEDIR on the live console, then\n"
    "                      checks its minutes and ends it.\n"
    "  --resend WHAT       With --continue: sends again all, missing (default) or none of\n"
    "                      the game's messages.\n";

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    int splashWaitMs = 1000;
    bool quitWhenShown = false;
    th::ui::AdapterOptions options;
    std::string continueDir;
    auto resend = th::ui::ResendChoice::Missing;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("Tallyhoop %s\n", th::ProgramVersionText().c_str());
            return 0;
        }
        if (arg == "--quit-when-shown") {
            quitWhenShown = true;
        } else if (arg == "--continue" && i + 1 < argc) {
            continueDir = argv[++i];
        } else if (arg == "--resend" && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value != "all" && value != "missing" && value != "none") {
                std::fprintf(stderr, "Tallyhoop: --resend wants all, missing or none\n");
                return 2;
            }
            resend = value == "all"    ? th::ui::ResendChoice::All
                     : value == "none" ? th::ui::ResendChoice::None
                                       : th::ui::ResendChoice::Missing;
        } else if ((arg == "--data-dir" || arg == "--splash-wait") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--data-dir") {
                options.dataDir = value;
            } else {
                char* end = nullptr;
                const long ms = std::strtol(value.c_str(), &end, 10);
                if (!end || *end || ms < 0 || ms > 60000) {
                    std::fprintf(stderr, "Tallyhoop: --splash-wait wants 0 to 60000 ms\n");
                    return 2;
                }
                splashWaitMs = int(ms);
            }
        } else {
            std::fprintf(stderr, "Tallyhoop: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (!continueDir.empty()) {
        try {
            th::ui::CheckGameFolder(continueDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Tallyhoop: %s\n", e.what());
            return 2;
        }
    }
    if (!HasDisplay()) {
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
    while (shown.elapsed() < splashWaitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    th::ui::TApplicationAdapter system(options);
    th::ui::UseProgramWindows(system);
    std::unique_ptr<th::ui::TfrmTallyhoopMain> window;
    try {
        window = std::make_unique<th::ui::TfrmTallyhoopMain>(system);
        window->StartUp();
    } catch (const std::exception& e) {
        splash.reset();
        QMessageBox::critical(
            nullptr, "Tallyhoop",
            QString::fromUtf8("Tallyhoop cannot start: %1").arg(QString::fromStdString(e.what())));
        return 1;
    }
    splash.reset();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->showMaximized();

    if (quitWhenShown) {
        // Runs once the window's show and first paint are through.
        QTimer::singleShot(0, &app, [] {
            std::puts("main window shown");
            std::fflush(stdout);
            QApplication::quit();
        });
    } else {
        QTimer::singleShot(0, window.get(), [&window, &system, continueDir, resend] {
            if (!window->AfterShown())
                return; // the updater takes over; the event loop is ending
            if (!continueDir.empty()) {
                th::ui::ContinueGame(system, window.get(), continueDir, resend, true);
                return;
            }
            th::ui::OfferUnfinishedGame(system, window.get(), [&window](const std::string& q) {
                return window->askYesNo(QString::fromStdString(q));
            });
        });
    }
    const int rc = app.exec();
    window.reset(); // sender, then the application object
    return rc;
}
