#pragma once

// How the wizard and the load-game dialog open the live console: one modal call that returns
// when the operator closes it. The window program gives the console window; tests give a fake
// that records inputs through the game.

namespace th {
class TGame;
}

namespace th::ui {

class IConsoleLauncher {
public:
    virtual ~IConsoleLauncher() = default;
    // Shows the console over `game` until it closes.
    virtual void RunConsole(TGame& game) = 0;
};

} // namespace th::ui
