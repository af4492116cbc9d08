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

// The console's share of the settings file.
console::ConsoleSettings ConsoleSettingsOf(const TfrmProperties& properties);

class TConsoleWindowLauncher : public IConsoleLauncher {
public:
    TConsoleWindowLauncher(TApplicationAdapter& system, QWidget* parent)
        : system_(system), parent_(parent) {}
    void RunConsole(TGame& game) override;

    // The print dialog the console opens; the program sets it at start.
    static inline std::function<bool(QWidget* parent)> printDialog;

    // The console window open now, if any (the main window turns its packet label red).
    static TfrmTallyhoopScreenNew* Open();

private:
    TApplicationAdapter& system_;
    QWidget* parent_;
};

} // namespace th::ui
