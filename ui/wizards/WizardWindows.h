#pragma once

// The windows other parts of the program bring into the game dialogs. The main window sets
// every one at start; a game dialog opened without them is a fault of the program's set-up.

#include "ui/wizards/ConsoleLauncher.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace th {
struct PlayerRow;
}

namespace th::ui {

class TApplicationAdapter;
enum class ResendChoice;

struct GameWindowHooks {
    // The live console window over a game.
    std::function<std::unique_ptr<IConsoleLauncher>(QWidget* parent)> console;
    // The print dialog (step: the wizard's step, 0 from the load dialog).
    std::function<void(QWidget* parent, int step)> print;
    // The player form on a new row; nullopt on cancel.
    std::function<std::optional<PlayerRow>(QWidget* parent, const PlayerRow& preset)> newPlayer;
};
GameWindowHooks& GameWindows();

// Registers the wizard and the load-game dialog as the main window's openers.
void RegisterGameWizards(TApplicationAdapter& system);

// The load-game dialog straight on step 3 with this folder (crash recovery, --continue); with
// `playAtOnce` the game is loaded and the console opened as the dialog appears. Returns the
// dialog's result.
int ContinueGame(TApplicationAdapter& system, QWidget* parent, const std::filesystem::path& dir,
                 ResendChoice resend, bool playAtOnce = false);

// The "Game data" dialog over the current game (from the print dialog); its result.
int OpenGameData(TApplicationAdapter& system, QWidget* parent);

// At start: a game of the save folder that has not ended and was written within the last twelve
// hours is offered ("Continue game CODE?"); yes opens it on step 3 of the load dialog. False
// when there was nothing to offer or the operator said no.
bool OfferUnfinishedGame(TApplicationAdapter& system, QWidget* parent,
                         const std::function<bool(const std::string&)>& ask);

} // namespace th::ui
