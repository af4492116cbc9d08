#pragma once

// A game recorded through the model, for the game-folder tests and the benchmark.

#include "model/Game.h"

#include <memory>
#include <string>

namespace th::sample {

inline TGameSettings Settings() {
    TGameSettings s;
    s.VERSION = std::string(kVersionEnglish);
    s.SERVER_NAME = "http://stats.example/income/index.phtml?";
    s.RENDEZES = "RENDEZES_MEZSZAM";
    s.CREATE_TEMP_DATA_FILES = false;
    s.DATA_DUMP = false;
    return s;
}

inline void AddTeam(TTeam& team, int32_t id, const std::string& web, const std::string& name) {
    team.Record.CsapatID = id;
    team.Record.WebID = web;
    team.Record.EgyesuletNev = name;
    team.Record.EgyesuletRovidNev = name.substr(0, 3);
    for (int i = 0; i < 8; ++i) {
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

// A new game with rosters and game information, clock not started.
inline std::unique_ptr<TGame> NewGame(const std::string& code = "TST1") {
    auto g = std::make_unique<TGame>(Settings());
    g->Services.Now = [] { return std::string("20261213190000"); };
    g->GameCode = code;
    g->Online = 1;
    g->Crowd = 850;
    g->Referee1 = "Ref \xC3\x81"
                  "d\xC3\xA1m"; // Ádám
    g->Referee2 = "Ref Two";
    g->Referee3 = "Ref Three";
    g->HomeCoach = "Home Coach";
    g->AwayCoach = "Away Coach";
    g->Stadium = "Sportcsarnok";
    g->Date = "2026.12.13";
    g->Time = "19:00";
    g->Income = 12000;
    AddTeam(g->Home(), 1, "HOME", "Kiss & Co");
    AddTeam(g->Away(), 2, "AWAY", "Vend\xC3\xA9g SE"); // Vendég
    return g;
}

// One input of a repeating pattern: ticks, shots of every kind, rebounds, fouls with types, team
// events, substitutions and time-outs, so the log holds events of many kinds.
inline void Step(TGame& g, int i) {
    TTeam& t = (i % 2) ? static_cast<TTeam&>(g.Away()) : static_cast<TTeam&>(g.Home());
    static const int32_t shots[] = {skClose, skMidRange, skThree, skFreeThrow, skDunk};
    switch (i % 12) {
    case 0:
    case 7:
        t.ProcessEvent(t.Side, evClockTick, "", "", "", 0, 0, 1);
        break;
    case 1:
    case 4:
    case 8:
        t.SelectJersey(4 + i % 5);
        t.Input(evShotMade, shots[(i / 12) % 5], 100 + i % 50, 50 + i % 40);
        break;
    case 2:
    case 9:
        t.SelectJersey(4 + (i + 1) % 5);
        t.Input(evShotMissed, shots[(i / 7) % 5], 120, 60);
        break;
    case 3:
        t.SelectJersey(5);
        t.Input(evPersonalFoul, 0);
        t.SetPendingFoulType(2);
        break;
    case 5:
        t.ChooseTeamAsActor();
        t.Input(evDefensiveRebound);
        break;
    case 6:
        t.SelectJersey(6);
        t.Input(evSteal);
        break;
    case 10:
        if ((i / 12) % 4 == 0)
            t.ProcessEvent(t.Side, evTimeout, "", "", "", 0, 0, g.CurrentPeriod);
        else
            t.Input(evTurnover, 5);
        break;
    case 11:
        // Swap the first court player with the first bench player.
        t.ActivePlayer = 0;
        t.SubstitutionPlayer = 0;
        t.TeamActor = 0;
        t.Substitute();
        break;
    }
}

// A started game whose event log holds at least `events` events.
inline std::unique_ptr<TGame> GameWithEvents(size_t events, const std::string& code = "TST1") {
    auto g = NewGame(code);
    for (int i = 0; g->EventLog.size() < events; ++i)
        Step(*g, i);
    return g;
}

} // namespace th::sample
