#pragma once

// The windows the main window opens that live in other parts of the program. Each part
// registers its opener at start; a window not registered yet is reported in one line.

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace th::ui {

enum class TWindow {
    NewGameWizard,
    LoadGame,
    PlayerStatistics,
    OnlineUpdate,
    LeagueList,
    ClubList,
    PlayerList,
    GameList,
    LeagueTeamJoin,
    LeagueTeamPlayerJoin,
};

struct OpenRequest {
    QWidget* parent = nullptr;
    std::string gameCode;     // the list row's game code (new game wizard)
    bool startAtOnce = false; // the online update starts as the dialog opens
};

class TWindowOpeners {
public:
    using Opener = std::function<void(const OpenRequest&)>;

    static TWindowOpeners& Instance();

    void Register(TWindow window, Opener opener);
    void Unregister(TWindow window);
    bool Has(TWindow window) const;
    // Opens the window (modally); false when no opener is registered.
    bool Open(TWindow window, const OpenRequest& request) const;

private:
    std::map<TWindow, Opener> openers_;
};

} // namespace th::ui
