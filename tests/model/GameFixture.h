#pragma once

#include "console/HeadlessConsole.h"
#include "model/Game.h"
#include "tests/support/TestGames.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace th::test {

using test_support::kServer;
using test_support::MakePlayer;
inline constexpr const char* kNow = "20260102030405";

// A game of two teams with five on court and two on the bench each, English edition, a fixed
// clock and a headless console.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(std::string(kVersionEnglish)); }

    void Build(const std::string& version) {
        console.reset();
        game = std::make_unique<TGame>();
        test_support::SetUpGame(*game, version, kNow);
        game->Services.SaveGame = [this](TGame&) { ++saves; };
        console = std::make_unique<THeadlessConsole>(*game);
        TTeam& h = game->Home();
        h.Record.WebID = "HT";
        h.Record.CsapatID = 10;
        h.Record.EgyesuletNev = "Home Club";
        test_support::AddSevenPlayers(h, 100, "h", "HOME", false);
        TTeam& a = game->Away();
        a.Record.WebID = "AT";
        a.Record.CsapatID = 20;
        a.Record.EgyesuletNev = "Away Club";
        test_support::AddSevenPlayers(a, 200, "a", "AWAY", false);
    }

    void Tick(int n = 1) { test_support::Tick(*game, n); }

    // Selects the player with this jersey on court and enters an event for him.
    void PlayerInput(TTeam& team, int32_t jersey, int32_t kind, int32_t sub = 0, int32_t x = 0,
                     int32_t y = 0) {
        ASSERT_TRUE(team.SelectJersey(jersey));
        team.Input(kind, sub, x, y);
    }

    void TeamInput(TTeam& team, int32_t kind, int32_t sub = 0) {
        test_support::TeamInput(team, kind, sub);
    }

    TPlayer& CourtPlayer(TTeam& team, int32_t jersey) {
        return test_support::PlayerWithJersey(team, jersey);
    }

    const TGameEvent& LastLogged() const { return game->EventLog.back(); }

    std::unique_ptr<TGame> game;
    std::unique_ptr<THeadlessConsole> console;
    int saves = 0;
};

} // namespace th::test
