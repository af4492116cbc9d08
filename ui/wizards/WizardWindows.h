#pragma once

// The game windows: the new-game wizard, the load-game dialog, the game data and the print
// dialog over the program's game, each with the windows it opens in turn (the live console,
// the player form, the print dialog) built where it is opened.

#include <filesystem>
#include <string>

class QWidget;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;
enum class ResendChoice;

// The new-game wizard; its result.
int OpenNewGameWizard(TApplicationAdapter& system, WindowServices& windows, QWidget* parent);
// The load-game dialog on its list of saved games; its result.
int OpenLoadGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent);

// The load-game dialog straight on step 3 with this folder (crash recovery, --continue); with
// `playAtOnce` the game is loaded and the console opened as the dialog appears. Returns the
// dialog's result.
int ContinueGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                 const std::filesystem::path& dir, ResendChoice resend, bool playAtOnce = false);

// At start: a game of the save folder that has not ended and was written within the last twelve
// hours is offered ("Continue game CODE?"); yes opens it on step 3 of the load dialog. False
// when there was nothing to offer or the operator said no.
bool OfferUnfinishedGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent);

// The "Game data" dialog over the current game (from the print dialog); its result.
int OpenGameData(TApplicationAdapter& system, WindowServices& windows, QWidget* parent);

// The print dialog over the program's game: previews and prints, the spreadsheet exports, the
// game data and played time dialogs. True when the operator left it with OK.
bool OpenPrintDialog(TApplicationAdapter& system, WindowServices& windows, QWidget* parent);
// The print dialog's print-all (or, with `statistics`, its direct box score print) without
// showing the dialog: what the console's print-all picture and F12 start.
void PrintWithoutDialog(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                        bool statistics);
// The roster presentation of the game (the new-game wizard's print on its fifth step).
void PrintRosters(TApplicationAdapter& system, WindowServices& windows, QWidget* parent);

} // namespace th::ui
