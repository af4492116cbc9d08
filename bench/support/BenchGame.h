/*
 * Builds a fixed game of at least 2000 log entries by driving both teams through a deterministic
 * sequence of steps, so every benchmark that uses it measures the same log. The constructor sets
 * the Italian edition, jersey ordering and a fixed clock, fills two 12-player rosters, then loops
 * until the log reaches its size. The console is built on the game and kept next to it for the
 * game's whole life.
 */
#pragma once

// A 2000-event game recorded through the teams' ProcessEvent (shots of every kind, rebounds,
// fouls, substitutions, team events, clock ticks), the game the speed targets are measured on.

#include "common/Texts.h"
#include "console/HeadlessConsole.h"
#include "model/Game.h"

#include <memory>
#include <string>

namespace th::bench {

// Every member is filled in the constructor; the object is meant to be built once and then only
// read.
struct TBenchGame {
    // Declared before the console, so it is destroyed after it; the console refers to this game.
    std::unique_ptr<TGame> game = std::make_unique<TGame>();
    std::unique_ptr<THeadlessConsole> console;

    TBenchGame() {
        game->Settings.VERSION = std::string(kVersionItalian); // every column, plus/minus too
        game->Settings.RENDEZES = "RENDEZES_MEZSZAM";
        game->GameCode = "BENCH";
        game->Services.Now = [] { return std::string("20261213180000"); };
        console = std::make_unique<THeadlessConsole>(*game);
        for (int side = 1; side <= 2; ++side) {
            TTeam& team = game->Team(side);
            team.Record.EgyesuletNev = side == 1 ? "Home Club" : "Away Club";
            for (int i = 0; i < 12; ++i) {
                TPlayer p;
                p.JatekosID = side * 100 + i;
                // Gives WebIDs H0 to H11 and A0 to A11; the names repeat them.
                p.WebID = Concat(side == 1 ? "H" : "A", std::to_string(i));
                p.JatekosNev = "Player " + p.WebID;
                p.JatekosMezSzam = 4 + i;
                p.Starter = i < 5;
                if (i < 5)
                    team.AddCourtPlayer(p);
                else
                    team.AddBenchPlayer(p);
            }
        }
        // Indexed by step % 12. Because 12 is even, that index has the parity of the step, and the
        // step's parity also picks the team: home takes only the even slots (made shot, defensive
        // rebound, assist, turnover, offensive rebound, block), away only the odd ones.
        static const int32_t kinds[] = {
            evShotMade, evShotMissed,   evDefensiveRebound, evShotMade,   evAssist, evSteal,
            evTurnover, evPersonalFoul, evOffensiveRebound, evShotMissed, evBlock,  evDrawnFoul};
        static const int32_t shots[] = {skClose, skMidRange, skThree, skFreeThrow, skDunk};
        int step = 0;
        // Counts log entries, not steps, so the last step may take the log past 2000.
        while (game->EventLog.size() < 2000) {
            ++step;
            // The tick is tested first, so a step divisible by both 6 and 23 (such as 138) ticks
            // while ElapsedUnits is below 390; once the clock reaches 390, those steps fall
            // through to the other cases.
            if (step % 6 == 0 && game->ElapsedUnits < 390) {
                game->Away().Input(evClockTick, 1);
                continue;
            }
            TTeam& team = game->Team(1 + step % 2);
            // At step 46 the home team swaps the player in court slot 46 % 5 = 1 for bench slot 46
            // % 7 = 4, assuming seven on the bench.
            if (step % 23 == 0) {
                team.ActivePlayer = step % 5;
                // Taken modulo the current bench size, so the index stays in range.
                team.SubstitutionPlayer = step % static_cast<int>(team.Bench.size());
                team.Substitute();
                continue;
            }
            // Tested after the substitution, so step 391 (17 × 23) substitutes; step 34 gives the
            // home team a rebound credited to the team.
            if (step % 17 == 0) {
                team.ChooseTeamAsActor();
                team.Input(evDefensiveRebound);
                continue;
            }
            // Court slot 1 to 5, set from the step before the input.
            team.SetActivePlayer(1 + step % 5);
            // Since 12 and 5 share no factor, kind and shot kind pair up differently over a
            // 60-step cycle.
            team.Input(kinds[step % 12], shots[step % 5], 10, 20);
        }
    }
};

} // namespace th::bench
