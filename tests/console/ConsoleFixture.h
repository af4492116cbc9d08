#pragma once

#include "common/Texts.h"
#include "console/LiveConsole.h"
#include "console/ScriptedConsoleHost.h"
#include "model/Game.h"
#include "tests/support/TestGames.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace th::console::testing {

// A game with two rosters and a console on it, driven with the operators' points and keys.
// Home: on court 4 Anna, 5 Bela, 6 Csaba, 7 Dani, 8 Erno (rows 1..5 in name order); bench 9..15
// and 23. Away: on court 4..8, bench 9..12.
class ConsoleTest : public ::testing::Test {
protected:
    TGame game;
    ScriptedConsoleHost host;
    ManualConsoleClock clock;
    ConsoleSettings settings;
    std::unique_ptr<LiveConsole> console;
    int saves = 0;
    std::vector<int> randomDraws; // the random source answers from here, then 10

    static TPlayer MakePlayer(int id, int jersey, const std::string& name) {
        return test_support::MakePlayer(id, Concat("W", std::to_string(id)), name, jersey);
    }

    void SetUp() override {
        game.GameCode = "G1";
        game.Home().Record.EgyesuletNev = "Home Club";
        game.Home().Record.WebID = "HC";
        game.Away().Record.EgyesuletNev = "Away Club";
        game.Away().Record.WebID = "AC";
        const char* homeCourt[] = {"Anna A", "Bela B", "Csaba C", "Dani D", "Erno E"};
        for (int i = 0; i < 5; ++i)
            game.Home().AddCourtPlayer(MakePlayer(100 + i, 4 + i, homeCourt[i]));
        const char* homeBench[] = {"Feri F",  "Geza G",   "Hugo H", "Imre I",
                                   "Jozsi J", "Karoly K", "Laci L", "Mate M"};
        const int homeBenchJerseys[] = {9, 10, 11, 12, 13, 14, 15, 23};
        for (int i = 0; i < 8; ++i)
            game.Home().AddBenchPlayer(MakePlayer(110 + i, homeBenchJerseys[i], homeBench[i]));
        const char* awayCourt[] = {"Nandor N", "Oszkar O", "Peter P", "Robi R", "Sanyi S"};
        for (int i = 0; i < 5; ++i)
            game.Away().AddCourtPlayer(MakePlayer(200 + i, 4 + i, awayCourt[i]));
        const char* awayBench[] = {"Tibi T", "Ubul U", "Vili V", "Zoli Z"};
        for (int i = 0; i < 4; ++i)
            game.Away().AddBenchPlayer(MakePlayer(210 + i, 9 + i, awayBench[i]));
        game.Home().DefenseModes = game.Away().DefenseModes = {{"Man", 1}, {"Zone", 2}};
        game.Services.SaveGame = [this](TGame&) { ++saves; };
    }

    void Open() {
        console = std::make_unique<LiveConsole>(game, settings, host, clock);
        console->SetFoulTypes({{"Shooting", 1}, {"Offensive", 2}, {"Unsportsmanlike", 3}});
        console->SetRandomSource([this](int n) {
            if (randomDraws.empty())
                return 10 % n;
            const int v = randomDraws.front();
            randomDraws.erase(randomDraws.begin());
            return v;
        });
        console->Open();
        console->Activate();
    }

    // Second pointer: press and release at the same point.
    void Click(int x, int y, uint32_t buttons = pbLeft) {
        console->SecondPointer(x, y, buttons);
        console->SecondPointer(x, y, 0);
    }
    void RightClick(int x, int y) { Click(x, y, pbRight); }
    void MiddleClick(int x, int y) { Click(x, y, pbMiddle); }
    // System mouse press.
    void Mouse(int x, int y, MouseButton b = MouseButton::Left) {
        console->SystemMousePress(x, y, b);
    }
    void Key(int key, KeyModifiers mods = {}) {
        console->KeyPress(key, mods);
        console->KeyRelease(key, mods);
    }
    void Wait(int64_t ms) {
        clock.Advance(ms);
        console->PollTimers();
    }

    // Home pointer points.
    static constexpr int kHomeTickX = 225, kHomeTickY = 200;
    void HomeTick() { Click(kHomeTickX, kHomeTickY); }
    static int RowY(int row) { return (row <= 5 ? 288 + 18 * row : 307 + 18 * row) + 5; }
    void SelectHomeRow(int row) { Click(50, RowY(row)); }
    // Away name labels through the system mouse.
    void SelectAwayRow(int row) { Mouse(760, (row <= 5 ? 5 + 18 * row : 23 + 18 * row) + 5); }

    TPlayer& HomeCourt(int jersey) { return Find(game.Home(), jersey); }
    TPlayer& AwayCourt(int jersey) { return Find(game.Away(), jersey); }
    static TPlayer& Find(TTeam& t, int jersey) {
        return test_support::PlayerWithJersey(t, jersey, true);
    }

    // Kinds of the logged events after the first n, in order.
    std::vector<int> KindsSince(size_t n) const {
        std::vector<int> v;
        size_t i = 0;
        for (const auto& e : game.EventLog)
            if (i++ >= n)
                v.push_back(e.Kind);
        return v;
    }
    const TGameEvent& LastLogged() const { return game.EventLog.back(); }
    // The last logged event that is not a played-time message (those follow period ends).
    const TGameEvent& LastInput() const {
        const TGameEvent* last = nullptr;
        for (const auto& e : game.EventLog)
            if (e.Kind != evPlayedTimes)
                last = &e;
        return *last;
    }
};

} // namespace th::console::testing
