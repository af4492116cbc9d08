#pragma once

// The closing steps the new-game wizard and the load-game dialog share: the console run, the
// minutes check with its correction rows, the end of the game and the final upload.

#include "console/PlayedTimeCorrection.h"
#include "ui/wizards/GameSetupServices.h"

#include <functional>
#include <memory>
#include <string>

namespace th::ui {

class IConsoleLauncher;

// The questions and messages a presenter shows; the view puts message boxes behind them.
struct WizardPrompts {
    std::function<bool(const std::string&)> ask;   // Yes/No
    std::function<void(const std::string&)> error; // error box
    std::function<void(const std::string&)> info;  // information box
};

class GameClosing {
public:
    using Rows = console::PlayedTimeCorrection;

    GameClosing(TGameSetupServices& services, IConsoleLauncher& console, WizardPrompts& prompts);

    // Lists, console, then the result labels and fresh correction rows.
    void PlayConsole();
    // The end labels: "name score".
    const std::string& HomeResult() const { return homeResult_; }
    const std::string& AwayResult() const { return awayResult_; }

    // The minutes-correction rows of the game as it stands.
    Rows& Minutes() { return *minutes_; }
    bool HasMinutes() const { return minutes_ != nullptr; }
    // Warns when a total is wrong, then writes every row back, sends the played times, saves.
    void ApplyMinutes();
    // Game-end message, save, temporary files away.
    void EndGame();

    // The final upload; the result line (also kept in LastSendResult).
    std::string SendData(const ProgressFn& progress);
    const std::string& LastSendResult() const { return sendResult_; }

private:
    TGameSetupServices& services_;
    IConsoleLauncher& console_;
    WizardPrompts& prompts_;
    std::unique_ptr<Rows> minutes_;
    std::string homeResult_, awayResult_, sendResult_;
};

} // namespace th::ui
