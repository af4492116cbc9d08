#pragma once

// A whole game as operators record it: four quarters of ten minutes, ten players a team, about
// 640 events from about 800 inputs: clock ticks, shots of every kind with rebounds and assists,
// fouls with their types, steals, turnovers, blocks, substitutions, time-outs, now and then a
// deletion or a correction, and the period ends.

#include "model/Game.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace th::bench {

class RealisticGame {
public:
    // `sender`: a sender takes the queued messages off every few inputs (a game online); without
    // it the queue keeps every message, as a game recorded offline or replayed does.
    explicit RealisticGame(bool sender) : sender_(sender) {
        TGameSettings s;
        s.VERSION = std::string(kVersionEnglish);
        s.SERVER_NAME = "http://stats.example/income/index.phtml?";
        s.RENDEZES = "RENDEZES_MEZSZAM";
        s.CREATE_TEMP_DATA_FILES = false;
        s.DATA_DUMP = false;
        game = std::make_unique<TGame>(s);
        game->Services.Now = [] { return std::string("20261213190000"); };
        game->GameCode = "REAL1";
        game->Online = 1;
        game->Crowd = 1250;
        game->Referee1 = "Kov\xC3\xA1"
                         "cs P\xC3\xA9ter";
        game->HomeCoach = "Home Coach";
        game->AwayCoach = "Away Coach";
        game->Stadium = "Sportcsarnok";
        game->Date = "2026.12.13";
        game->Time = "19:00";
        AddTeam(game->Home(), 1, "HOME", "Kiss & Co");
        AddTeam(game->Away(), 2, "AWAY", "Vend\xC3\xA9g SE");
        game->SetGameLength(10);
    }

    // Plays the whole game; the game saves through its services after every input.
    void Play() {
        for (int period = 1; period <= 4; ++period) {
            for (int tick = 0; tick < 40; ++tick) {
                const int actions = 1 + static_cast<int>(Next(3));
                for (int a = 0; a < actions; ++a)
                    Action();
                Team(1 + static_cast<int>(Next(2)))
                    .ProcessEvent(1, evClockTick, "", "", "", 0, 0, 1);
                Acknowledge();
            }
            Team(1).ProcessEvent(1, evPeriodEnd, "", "", "", 0, 0, 0);
        }
    }

    std::unique_ptr<TGame> game;

private:
    static void AddTeam(TTeam& team, int32_t id, const std::string& web, const std::string& name) {
        team.Record.CsapatID = id;
        team.Record.WebID = web;
        team.Record.EgyesuletNev = name;
        team.Record.EgyesuletRovidNev = name.substr(0, 3);
        for (int i = 0; i < 10; ++i) {
            TPlayer p;
            p.JatekosID = id * 100 + i;
            p.CsapatID = id;
            p.WebID = web + "P" + std::to_string(i);
            p.JatekosNev = "Player" + std::to_string(i) + " " + name;
            p.JatekosMezSzam = 4 + i;
            p.Starter = i < 5 ? 1 : 0;
            if (i < 5)
                team.AddCourtPlayer(p);
            else
                team.AddBenchPlayer(p);
        }
    }

    uint32_t Next(uint32_t n) {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 16) % n;
    }

    TTeam& Team(int side) { return game->Team(side); }

    void Player(TTeam& t) { t.SetActivePlayer(1 + static_cast<int32_t>(Next(5))); }

    void Acknowledge() {
        if (sender_ && Next(3) == 0) {
            auto lock = game->LockIfOnline();
            game->SendQueue.RemoveFirst(game->SendQueue.size());
        }
    }

    void Action() {
        const int side = 1 + static_cast<int>(Next(2));
        TTeam& t = Team(side);
        TTeam& other = Team(3 - side);
        static const int32_t shots[] = {skClose, skMidRange, skThree, skFreeThrow, skDunk};
        const uint32_t r = Next(100);
        const int32_t x = 20 + static_cast<int32_t>(Next(400));
        const int32_t y = 20 + static_cast<int32_t>(Next(300));
        if (r < 30) {
            Player(t);
            t.Input(evShotMade, shots[Next(5)], x, y);
            if (Next(2) == 0) {
                Player(t);
                t.Input(evAssist);
            }
        } else if (r < 62) {
            Player(t);
            t.Input(evShotMissed, shots[Next(5)], x, y);
            TTeam& rebounder = Next(3) == 0 ? t : other;
            if (Next(6) == 0)
                rebounder.ChooseTeamAsActor();
            else
                Player(rebounder);
            rebounder.Input(&rebounder == &t ? evOffensiveRebound : evDefensiveRebound);
        } else if (r < 74) {
            Player(t);
            t.Input(evPersonalFoul, 0);
            t.SetPendingFoulType(1 + static_cast<int32_t>(Next(4)));
            game->Save();
            Player(other);
            other.Input(evDrawnFoul);
        } else if (r < 80) {
            Player(t);
            t.Input(evSteal);
        } else if (r < 86) {
            Player(t);
            t.Input(evTurnover, 1 + static_cast<int32_t>(Next(9)));
        } else if (r < 89) {
            Player(t);
            t.Input(evBlock);
        } else if (r < 95) {
            t.ActivePlayer = static_cast<int32_t>(Next(5));
            t.SubstitutionPlayer =
                static_cast<int32_t>(Next(static_cast<uint32_t>(t.Bench.size())));
            t.TeamActor = 0;
            t.Substitute();
        } else if (r < 97) {
            t.ProcessEvent(side, evTimeout, "", "", "", 0, 0, game->CurrentPeriod);
        } else if (r < 98) {
            t.DeleteLastEvent();
        } else {
            // A correction of a recent event: its sub-event digit.
            if (game->EventLog.size() > 10) {
                TGameEvent ev = *std::prev(game->EventLog.end(), 1 + Next(10));
                ev.SubEvent = 1 + static_cast<int32_t>(Next(8));
                game->ReplaceEvent(ev);
                game->Save();
            }
        }
    }

    bool sender_;
    uint32_t seed_ = 20261213;
};

} // namespace th::bench
