#pragma once

#include "console/HeadlessConsole.h"
#include "model/Game.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace th::test {

inline constexpr const char* kServer = "http://srv/income/index.phtml?";
inline constexpr const char* kNow = "20260102030405";

inline TPlayer MakePlayer(int32_t id, const std::string& web, const std::string& name,
                          int32_t jersey) {
    TPlayer p;
    p.JatekosID = id;
    p.WebID = web;
    p.JatekosNev = name;
    p.JatekosMezSzam = jersey;
    return p;
}

// A game of two teams with five on court and two on the bench each, English edition, a fixed
// clock and a headless console.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(std::string(kVersionEnglish)); }

    void Build(const std::string& version) {
        console.reset();
        game = std::make_unique<TGame>();
        game->Settings.VERSION = version;
        game->Settings.SERVER_NAME = kServer;
        game->Settings.RENDEZES = "RENDEZES_MEZSZAM";
        game->GameCode = "G1";
        game->Services.Now = [] { return std::string(kNow); };
        game->Services.SaveGame = [this](TGame&) { ++saves; };
        console = std::make_unique<THeadlessConsole>(*game);
        TTeam& h = game->Home();
        h.Record.WebID = "HT";
        h.Record.CsapatID = 10;
        h.Record.EgyesuletNev = "Home Club";
        for (int i = 0; i < 7; ++i) {
            TPlayer p = MakePlayer(100 + i, "h" + std::to_string(i),
                                   "HOME" + std::to_string(i) + " Player", 4 + i);
            if (i < 5) {
                p.Starter = 1;
                h.AddCourtPlayer(p);
            } else {
                h.AddBenchPlayer(p);
            }
        }
        TTeam& a = game->Away();
        a.Record.WebID = "AT";
        a.Record.CsapatID = 20;
        a.Record.EgyesuletNev = "Away Club";
        for (int i = 0; i < 7; ++i) {
            TPlayer p = MakePlayer(200 + i, "a" + std::to_string(i),
                                   "AWAY" + std::to_string(i) + " Player", 4 + i);
            if (i < 5) {
                p.Starter = 1;
                a.AddCourtPlayer(p);
            } else {
                a.AddBenchPlayer(p);
            }
        }
    }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            game->Away().Input(evClockTick, 1);
    }

    // Selects the player with this jersey on court and enters an event for him.
    void PlayerInput(TTeam& team, int32_t jersey, int32_t kind, int32_t sub = 0, int32_t x = 0,
                     int32_t y = 0) {
        ASSERT_TRUE(team.SelectJersey(jersey));
        team.Input(kind, sub, x, y);
    }

    void TeamInput(TTeam& team, int32_t kind, int32_t sub = 0) {
        team.ChooseTeamAsActor();
        team.Input(kind, sub);
    }

    TPlayer& CourtPlayer(TTeam& team, int32_t jersey) {
        for (auto& e : team.Court)
            if (e.Player.JatekosMezSzam == jersey)
                return e.Player;
        throw std::runtime_error("no such player");
    }

    const TGameEvent& LastLogged() const { return game->EventLog.back(); }

    std::unique_ptr<TGame> game;
    std::unique_ptr<THeadlessConsole> console;
    int saves = 0;
};

} // namespace th::test
