#pragma once

// The live console window as the game dialogs open it: modal over the program's game, with the
// program's settings, its translator and the other windows it calls.

#include "console/LiveConsole.h"
#include "ui/wizards/ConsoleLauncher.h"

#include <functional>
#include <string>

class QWidget;

namespace th {
class TfrmProperties;
}

namespace th::ui {

class TApplicationAdapter;
class TfrmTallyhoopScreenNew;
class WindowServices;

// The console's share of the settings file.
console::ConsoleSettings ConsoleSettingsOf(const TfrmProperties& properties);

// The print work the console starts, each over the console window.
struct ConsolePrinting {
    std::function<bool(QWidget* parent)> dialog;     // the print dialog; true for OK
    std::function<void(QWidget* parent)> all;        // print all, the dialog not shown
    std::function<void(QWidget* parent)> statistics; // the direct statistics print
};

class TConsoleWindowLauncher : public IConsoleLauncher {
public:
    TConsoleWindowLauncher(TApplicationAdapter& system, WindowServices& windows,
                           ConsolePrinting printing)
        : system_(system), windows_(windows), printing_(std::move(printing)) {}
    void RunConsole(TGame& game) override;

    // The console window open now, if any (the main window turns its packet label red).
    static TfrmTallyhoopScreenNew* Open();
    // The sender's counts changed: the open console's packet label follows.
    static void PacketsChanged();
    // Sending stopped after a network error (and the save then tried failed when
    // `saveProblem` says so): the open console shows it. False when no console is open.
    static bool NetworkError(const std::string& saveProblem);
    // Sending will try again by itself: the open console's red label says when (`text`).
    static void Reconnecting(bool active, const std::string& text);

private:
    TApplicationAdapter& system_;
    WindowServices& windows_;
    ConsolePrinting printing_;
};

} // namespace th::ui
