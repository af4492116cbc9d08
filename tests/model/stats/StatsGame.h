/*
 * Sets up stats tests with a game whose events go through the real team input path, plus helpers
 * that build log entries directly. TRecordedGame owns the game and a headless console bound to it,
 * and fills both teams with seven players each. Its Player, TeamEvent and Substitute calls select
 * players by jersey before acting and throw when that jersey is not where it must be. MakeEvent,
 * MakeTick and MakeSubstitution only fill event fields and, for ticks and substitutions, a server
 * message that carries the web ids.
 */
#pragma once

#include "console/HeadlessConsole.h"
#include "model/Game.h"
#include "tests/support/TestGames.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace th::stats_test {

using test_support::kServer;

// The short name is the text before the first space; a name without a space is kept whole.
inline TPlayer MakePlayer(int32_t id, const std::string& web, const std::string& name,
                          int32_t jersey, bool starter) {
    TPlayer p = test_support::MakePlayer(id, web, name, jersey);
    p.JatekosRovidNev = name.substr(0, name.find(' '));
    p.Starter = starter ? 1 : 0;
    return p;
}

// A game recorded through the teams' ProcessEvent: home players H0..H6 (ids 100..106, jerseys
// 4..10) and away players A0..A6 (ids 200..206, jerseys 4..10); the first five of each start.
class TRecordedGame {
public:
    // The console is built only after SetUpGame, and the teams are filled only after the game
    // length is set. The default version text is passed through unchanged.
    explicit TRecordedGame(const std::string& version = "{62AF97DF-9FFA-4720-B30C-36725169E2E0}",
                           int32_t gameLength = 10) {
        game = std::make_unique<TGame>();
        test_support::SetUpGame(*game, version, "20261213180000");
        console = std::make_unique<THeadlessConsole>(*game);
        game->SetGameLength(gameLength);
        Fill(game->Home(), "HOME", "H", 100, "Home Club");
        Fill(game->Away(), "AWAY", "A", 200, "Away Club");
    }

    TGame& Game() { return *game; }
    THeadlessConsole& Console() { return *console; }
    TTeam& Team(int32_t side) {
        // Side 2 means the away team; any other value means the home team.
        return side == 2 ? static_cast<TTeam&>(game->Away()) : static_cast<TTeam&>(game->Home());
    }

    void Tick(int n = 1) { test_support::Tick(*game, n); }
    // Ticks until the elapsed time reaches `units`.
    void TickTo(int32_t units) {
        while (game->ElapsedUnits < units)
            Tick();
    }

    // An event of the court player with this jersey.
    void Player(int32_t side, int32_t jersey, int32_t kind, int32_t sub = 0) {
        // The event goes to the selected jersey, so a jersey that is not on court fails the test
        // here instead of going to another player.
        if (!Team(side).SelectJersey(jersey))
            throw std::runtime_error("jersey " + std::to_string(jersey) + " is not on court");
        Team(side).Input(kind, sub, 10, 20);
    }
    void TeamEvent(int32_t side, int32_t kind, int32_t sub = 0) {
        test_support::TeamInput(Team(side), kind, sub);
    }
    void Substitute(int32_t side, int32_t outJersey, int32_t inJersey) {
        TTeam& t = Team(side);
        if (!t.SelectJersey(outJersey))
            throw std::runtime_error("jersey " + std::to_string(outJersey) + " is not on court");
        // The incoming player is found by jersey text; a negative SubstitutionPlayer means no
        // bench player has that jersey.
        t.SetSubstitutionPlayerByText(std::to_string(inJersey));
        if (t.SubstitutionPlayer < 0)
            throw std::runtime_error("jersey " + std::to_string(inJersey) + " is not on the bench");
        t.Substitute();
    }

private:
    static void Fill(TTeam& team, const std::string& name, const std::string& web, int32_t id,
                     const std::string& club) {
        team.Record.EgyesuletNev = club;
        // Each team's web id is its player prefix followed by "T", for example "HT" for home.
        team.Record.WebID = web + "T";
        test_support::AddSevenPlayers(team, id, web, name, true);
    }

    std::unique_ptr<TGame> game;
    std::unique_ptr<THeadlessConsole> console;
};

// An event put straight into the log (and the history list), for hand-built logs.
inline TGameEvent MakeEvent(int32_t id, int32_t kind, int32_t sub, int32_t side, int32_t player,
                            int32_t time) {
    TGameEvent ev;
    ev.EventID = id;
    ev.Kind = kind;
    ev.SubKind = sub;
    ev.Side = side;
    ev.PlayerID = player;
    ev.GameTime = time;
    return ev;
}

// An accepted clock tick (refused ones carry no message).
inline TGameEvent MakeTick(int32_t id, int32_t time) {
    // The player id is -1 because the tick belongs to the game side and not to a player.
    TGameEvent ev = MakeEvent(id, evClockTick, 1, sideGame, -1, time);
    ev.Message = std::string(kServer) + "kod=1100&id=" + std::to_string(id) + "&szkod=G1";
    return ev;
}

inline TGameEvent MakeSubstitution(int32_t id, int32_t side, const std::string& outWeb,
                                   const std::string& inWeb, int32_t time) {
    TGameEvent ev = MakeEvent(id, evSubstitution, 0, side, -1, time);
    // The outgoing and incoming web ids travel only inside the message, under jatekoski and
    // jatekosbe.
    ev.Message = std::string(kServer) + "kod=1011&id=" + std::to_string(id) +
                 "&szkod=G1&jatekosbe=" + inWeb + "&jatekoski=" + outWeb + "&csapat=T&time=1";
    return ev;
}

} // namespace th::stats_test
