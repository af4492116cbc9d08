#pragma once

// Games for the model, statistics, report and console tests: players, rosters and the inputs
// an operator makes.

#include "model/Game.h"

#include <stdexcept>
#include <string>

namespace th::test_support {

inline constexpr const char* kServer = "http://srv/income/index.phtml?";

inline TPlayer MakePlayer(int32_t id, const std::string& web, const std::string& name,
                          int32_t jersey) {
    TPlayer p;
    p.JatekosID = id;
    p.WebID = web;
    p.JatekosNev = name;
    p.JatekosMezSzam = jersey;
    return p;
}

// The settings, code and clock of a recorded game: game code "G1", jersey order.
inline void SetUpGame(TGame& game, const std::string& version, const std::string& now) {
    game.Settings.VERSION = version;
    game.Settings.SERVER_NAME = kServer;
    game.Settings.RENDEZES = "RENDEZES_MEZSZAM";
    game.GameCode = "G1";
    game.Services.Now = [now] { return now; };
}

// Seven players: ids firstId.., WebIDs web0.., names "<name>0 Player".., jerseys 4..10; the
// first five start on court, the last two sit on the bench. With `shortNames` each has the
// first word of the name as its short name.
inline void AddSevenPlayers(TTeam& team, int32_t firstId, const std::string& web,
                            const std::string& name, bool shortNames) {
    for (int i = 0; i < 7; ++i) {
        TPlayer p = MakePlayer(firstId + i, web + std::to_string(i),
                               name + std::to_string(i) + " Player", 4 + i);
        if (shortNames)
            p.JatekosRovidNev = p.JatekosNev.substr(0, p.JatekosNev.find(' '));
        if (i < 5) {
            p.Starter = 1;
            team.AddCourtPlayer(p);
        } else {
            team.AddBenchPlayer(p);
        }
    }
}

// Clock ticks entered on the away side, as the operators do.
inline void Tick(TGame& game, int n = 1) {
    for (int i = 0; i < n; ++i)
        game.Away().Input(evClockTick, 1);
}

// An event of the team itself.
inline void TeamInput(TTeam& team, int32_t kind, int32_t sub = 0) {
    team.ChooseTeamAsActor();
    team.Input(kind, sub);
}

// The player wearing a jersey on court (and on the bench with `benchToo`).
inline TPlayer& PlayerWithJersey(TTeam& team, int32_t jersey, bool benchToo = false) {
    for (auto& e : team.Court)
        if (e.Player.JatekosMezSzam == jersey)
            return e.Player;
    if (benchToo)
        for (auto& e : team.Bench)
            if (e.Player.JatekosMezSzam == jersey)
                return e.Player;
    throw std::runtime_error("no such player");
}

} // namespace th::test_support
