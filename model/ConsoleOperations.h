#pragma once

#include "model/GameEvent.h"

#include <cstdint>
#include <string>

namespace th {

// What the game model asks of the live console. Sides are 1 home and 2 away. Every operation
// has a do-nothing default except the operator questions.
class TConsoleOperations {
public:
    virtual ~TConsoleOperations() = default;

    // KepernyoMezokFeltoltese of a team: rows, team row, score label, defense, team fouls.
    virtual void RefreshTeam(int32_t side) { (void)side; }
    // KepernyoMezokFeltolteseDefense.
    virtual void RefreshDefense(int32_t side) { (void)side; }
    // KepernyoMezokFeltolteseTeamFoul.
    virtual void RefreshTeamFouls(int32_t side) { (void)side; }
    virtual void RefreshScore() {}
    virtual void RefreshPassiveAI() {}

    // Active AI prompts: situations 1, 21, 22, 31, 32, 41, 42 raised after an event of `side`.
    virtual void ShowActiveAIPrompt(int32_t situation, int32_t side) {
        (void)situation;
        (void)side;
    }
    virtual void ClearActiveAIPrompts() {}
    // Foul-type choices after a personal foul of a player.
    virtual void ShowAdditionalTypes(int32_t side) { (void)side; }
    virtual void HideAdditionalTypes(int32_t side) { (void)side; }

    // A line for a recorded event of `side` (clock ticks come for both sides).
    virtual void AddHistoryEntry(int32_t side, const std::string& caption,
                                 const TGameEvent& event) {
        (void)side;
        (void)caption;
        (void)event;
    }
    // History commands 1010, 1011, 1016 (delete the selected event), 1024, 1025.
    virtual void HistoryCommand(int32_t side, int32_t command) {
        (void)side;
        (void)command;
    }

    // DeleteLastEvent of a team: the console keeps the histories.
    virtual void DeleteLastEvent(int32_t side) { (void)side; }

    // The team's fast-break or second-chance mark switched (label red when on, black when off).
    virtual void MarkChanged(int32_t side, bool fastBreak, bool on) {
        (void)side;
        (void)fastBreak;
        (void)on;
    }

    // The game clock shows minutes:seconds (seconds 0, 15, 30 or 45).
    virtual void ShowClock(int32_t minutes, int32_t seconds) {
        (void)minutes;
        (void)seconds;
    }
    // The period indicator: 0 none, 1 to 4 the quarter, 5 overtime.
    virtual void ShowPeriod(int32_t period) { (void)period; }
    // The period-end buttons of both teams shown (clock-step buttons hidden) or the reverse.
    virtual void SetPeriodEndButtonsVisible(bool visible) { (void)visible; }
    // Intermission: events blocked and the "Intermission" label shown, or both cleared.
    virtual void SetIntermission(bool on) { (void)on; }
    // Ball possession: side 1 or 2 coloured and the other grey; 0 both grey.
    virtual void ShowBallPossession(int32_t side) { (void)side; }

    // "Overtime! Are you sure?" before a tick that opens an overtime period.
    virtual bool ConfirmOvertime() = 0;
    // "A negyednek tényleg vége?" asked by the console before it ends a period.
    virtual bool ConfirmPeriodEnd() = 0;
};

} // namespace th
