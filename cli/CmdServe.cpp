// tallyhoop-cli serve: the live page of a saved game folder, read again whenever the folder is
// saved anew (by the program or by a replay), until the command is interrupted.

#include "cli/Command.h"
#include "cli/DataCommandSupport.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "gamefiles/core/GameFolder.h"
#include "live/LivePage.h"
#include "session/InstallFolders.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

namespace th::cli {

namespace {

namespace fs = std::filesystem;

// kUsage is shown in Serve's own usage errors, which all return status 2.
constexpr const char* kUsage = "serve GAMEDIR [--address A] [--port P] [--program-dir DIR]";

// interrupted is set by OnSignal and read by the timer below. It is atomic so that the write from
// the signal handler is seen by the event loop.
std::atomic<bool> interrupted{false};

extern "C" void OnSignal(int) {
    interrupted = true;
}

// The names, sizes and times of the folder's files; nothing while a save is under way.
std::optional<std::string> FolderStamp(const fs::path& dir) {
    std::error_code ec;
    // The journal file's presence is taken as a save under way, so no stamp is made.
    if (fs::exists(dir / kFileSetJournal, ec))
        return std::nullopt;
    // A std::set sorts the lines by name, so the stamp does not depend on directory order. Each
    // line reads "name size time".
    std::set<std::string> lines;
    // If the folder cannot be listed, ec leaves the loop empty and the stamp is the empty string.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        const auto size = entry.file_size(ec);
        const auto time = entry.last_write_time(ec).time_since_epoch().count();
        lines.insert(entry.path().filename().string() + " " + std::to_string(size) + " " +
                     std::to_string(time));
    }
    std::string stamp;
    for (const std::string& line : lines)
        stamp += line + "\n";
    return stamp;
}

// The game as a copy of the folder read it: the folder itself is never written (a reader that
// found a save half done would finish it, under the writer's feet). Nothing when the folder
// changed while it was copied; throws when the copy cannot be read.
std::unique_ptr<TGame> ReadCopy(const fs::path& dir, const TGameSettings& settings,
                                const std::string& stamp) {
    // QTemporaryDir removes its folder when copy goes out of scope at the return.
    QTemporaryDir copy;
    if (!copy.isValid())
        throw std::runtime_error("no temporary folder for a copy of the game");
    const fs::path to = copy.path().toStdString();
    // Only the files named for the folder's game code are copied, and missing ones are skipped.
    // copy_file has no error_code here, so a failed copy throws to the caller.
    const GameFileNames names = GameFilesOf(FindGameCode(dir));
    for (const std::string* name : names.All()) {
        std::error_code ec;
        if (fs::exists(dir / *name, ec))
            fs::copy_file(dir / *name, to / *name, fs::copy_options::overwrite_existing);
    }
    // The stamp is taken again after copying. If it differs, the copy may mix two saves and
    // nullptr is returned so that the caller tries again.
    if (FolderStamp(dir) != stamp)
        return nullptr;
    LoadOptions options;
    // The copy is loaded with ResendMode::Nothing, since serving sends nothing.
    options.resend = ResendMode::Nothing;
    return LoadGameFolder(to, settings, options);
}

bool ParsePort(const std::string& text, int& port) {
    // The whole text must be a decimal int from 0 to 65535. "80x" leaves characters unread, and
    // "-1" parses but fails the range. from_chars takes no "+", so "+80" is refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

int Serve(const std::vector<std::string>& args) {
    std::vector<std::string> folders;
    std::optional<std::string> address, portText;
    fs::path programDir = RunningProgramDir();
    // Each option needs a following word. A trailing "--port" with nothing after it falls into the
    // unknown-or-incomplete branch. Any word not starting with "--" counts as a folder.
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--address" && hasValue)
            address = args[++i];
        else if (args[i] == "--port" && hasValue)
            portText = args[++i];
        else if (args[i] == "--program-dir" && hasValue)
            programDir = args[++i];
        else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "serve: unknown or incomplete option " << args[i]
                      << " (usage: tallyhoop-cli " << kUsage << ")\n";
            return 2;
        } else
            folders.push_back(args[i]);
    }
    // Exactly one folder is accepted, so both none and several are usage errors.
    if (folders.size() != 1) {
        std::cerr << "serve: one game folder is needed (usage: tallyhoop-cli " << kUsage << ")\n";
        return 2;
    }
    const fs::path dir = folders.front();
    if (!fs::is_directory(dir)) {
        std::cerr << "serve: no game folder " << dir.string() << "\n";
        return 2;
    }

    // argc and argv are static because QCoreApplication keeps references to them, and they must
    // outlive the application.
    static int argc = 1;
    static char name[] = "tallyhoop-cli";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // An existing application is reused; app owns only one made here.
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    TfrmProperties properties;
    properties.Load(programDir / "tallyhoop.ini", VolumeSerialText());
    live::LivePageSettings settings = live::LivePageSettingsFrom(properties);
    // The live page is switched on here whatever the settings file says.
    settings.Enabled = true;
    if (address)
        settings.Address = *address;
    // The port is parsed straight into settings.Port. A bad value ends with status 2 before any
    // game is read.
    if (portText && !ParsePort(*portText, settings.Port)) {
        std::cerr << "serve: --port takes a number from 0 to 65535, not " << *portText << "\n";
        return 2;
    }
    OptionalTranslator texts = OpenTranslator(programDir, "serve", "texts");
    TTranslator* translator = texts.translator.get();
    const std::string language = properties.Language;
    // The translator pointer and the language are captured by value. With no translator, the text
    // comes back unchanged; texts keeps the translator alive until Serve returns.
    live::TranslateFn translate = [translator, language](std::string_view type,
                                                         std::string_view text) {
        return translator ? translator->Translate(type, language, text) : std::string(text);
    };

    const TGameSettings gameSettings = properties.ToGameSettings();
    std::unique_ptr<TGame> game;
    std::optional<std::string> loaded;
    try {
        // Up to 20 tries, 100 ms apart, about two seconds in all. A try fails while a save is
        // under way or when the folder changed during the copy.
        for (int attempt = 0; attempt < 20 && !game; ++attempt) {
            loaded = FolderStamp(dir);
            if (loaded)
                game = ReadCopy(dir, gameSettings, *loaded);
            if (!game)
                QThread::msleep(100);
        }
        // This throw lands in the catch below, so constant saving is reported like an unreadable
        // folder, with status 2.
        if (!game)
            throw std::runtime_error("the folder is being saved all the time");
    } catch (const std::exception& e) {
        std::cerr << "serve: cannot read the game folder: " << e.what() << "\n";
        return 2;
    }

    live::LivePage page(*game, settings, translate);
    std::string error;
    // A failed Start returns status 1 with the page's own error text.
    if (!page.Start(&error)) {
        std::cerr << "serve: " << error << "\n";
        return 1;
    }
    std::cout << "serving " << dir.string() << " on http://"
              << (settings.Address.find(':') != std::string::npos ? "[" + settings.Address + "]"
                                                                  : settings.Address)
              << ":" << page.Port() << "/" << std::endl;

    // A new save of the folder is read and served; a folder that cannot be read is said once
    // and the last good game stays.
    std::string lastProblem;
    QTimer watch;
    // The folder is polled every 200 ms.
    watch.setInterval(200);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The signal handler only sets the flag; the timer turns it into quit() inside the event
        // loop.
        if (interrupted) {
            QCoreApplication::quit();
            return;
        }
        const std::optional<std::string> stamp = FolderStamp(dir);
        // A save under way (no stamp), or a stamp already loaded, waits for the next tick.
        if (!stamp || stamp == loaded)
            return;
        try {
            std::unique_ptr<TGame> fresh = ReadCopy(dir, gameSettings, *stamp);
            // The folder changed during the copy; loaded stays as it was, so the next tick tries
            // again.
            if (!fresh)
                return;
            // The page is switched to the fresh game before the move frees the old one.
            page.ReplaceGame(*fresh);
            game = std::move(fresh);
            loaded = stamp;
            lastProblem.clear();
        } catch (const std::exception& e) {
            // The failing stamp is recorded so the same broken state is not read on every tick.
            // The message is printed again only when its text changes.
            loaded = stamp;
            if (lastProblem != e.what())
                std::cerr << "serve: the game folder cannot be read again (" << e.what()
                          << "); the last good state is served\n";
            lastProblem = e.what();
        }
    });
    watch.start();
    // The handlers are installed just before the event loop starts, so Ctrl+C or SIGTERM ends the
    // loop through the timer.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    QCoreApplication::exec();
    // The page is stopped once the event loop has returned.
    page.Stop();
    return 0;
}

// The table's parsed words handed to the command's own reading of them.
int ServeCommand(const CommandArgs& a) {
    // The command table's parsed values are turned back into words: the folder first, then each
    // option that was given with its value. Serve then reads them with its own loop.
    std::vector<std::string> args{a.Operand(0)};
    for (const char* option : {"--address", "--port", "--program-dir"})
        if (const auto value = a.Value(option)) {
            args.emplace_back(option);
            args.push_back(*value);
        }
    return Serve(args);
}

} // namespace

TH_CLI_COMMAND(
    serve,
    {.name = "serve",
     .order = 95,
     .summary = "serves a saved game as the live page on the local network",
     .description = "Serves the game of GAMEDIR as the program's live page does while the "
                    "console is open: the scoreboard, both box scores, the events and the shots "
                    "for browsers, read again while the folder changes. Ends with Ctrl+C.",
     .operands = {{"GAMEDIR", "the saved game folder"}},
     .options = {{.name = "--address",
                  .value = "A",
                  .help = "the address to listen on (default the LIVE_PAGE_ADDRESS setting)"},
                 {.name = "--port",
                  .value = "P",
                  .help = "the port, 0 for any free one (default the LIVE_PAGE_PORT setting)"},
                 {.name = "--program-dir",
                  .value = "DIR",
                  .help = "the installation whose settings and texts are used"}},
     .run = ServeCommand});

} // namespace th::cli
