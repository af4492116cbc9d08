// TTeam: recording of operator inputs and the counter changes of events (and their undo).

#include "common/Cp1250.h"
#include "model/Counters.h"
#include "model/EventCounters.h"
#include "model/Game.h"
#include "model/ShootingFigures.h"
#include "model/Team.h"
#include "model/TeamDetail.h"
#include "model/TeamMessages.h"

namespace th {

using team_detail::IsShot;
using team_detail::Num;

// ---- counters ---------------------------------------------------------------------------------

void TTeam::ApplyStatistic(TPlayer& record, int32_t kind, int32_t subKind, int32_t sign,
                           bool playerEvent, int32_t teamSide, bool indirectToRecord) {
    (void)teamSide;
    // Indirect steals skip the counter table. The team total always moves by sign, while the
    // player record moves only when playerEvent and indirectToRecord are both true.
    TTeamTotals& t = Record.Totals;
    if (kind == evIndirectSteal) {
        CheckedAdd(t.IndirectSteals, sign);
        if (playerEvent && indirectToRecord) {
            if (sign > 0)
                record.IncIndirect();
            else
                record.DecIndirect();
        }
        return;
    }
    // Shots need a player.
    if (IsShot(kind) && !playerEvent)
        return;
    // Each change names a team-total member and a player member through pointers to members, and
    // both move by sign × Amount. Recording passes +1 and undo passes −1, so an undo mirrors the
    // recording exactly.
    for (const TCounterChange& c : EventCounterChanges(kind, subKind)) {
        CheckedAdd(t.*c.Total, int64_t(sign) * c.Amount);
        CheckedAdd(record.*c.Player, int64_t(sign) * c.Amount);
    }
}

// Recomputes the player's IBM and the team IBM after each counter change. The team value reads
// Record.Totals, so the two are independent.
void TTeam::RefreshIndexes(TPlayer& record) {
    record.IBM = PlayerIndexValue(record);
    Record.Totals.IBM = TeamIndexValue();
}

void TTeam::RemoveEventStatistics(int32_t side, int32_t playerId, bool fastBreak, bool secondChance,
                                  int32_t subKind, int32_t kind) {
    // Team-credited events are undone against TeamPlayer. The range test relies on the numeric
    // order of the event kinds from evDefensiveRebound to evBlock.
    if (side == sideHomeTeam || side == sideAwayTeam) {
        if ((kind >= evDefensiveRebound && kind <= evBlock) || kind == evTechnicalFoul) {
            ApplyStatistic(TeamPlayer, kind, subKind, -1, false, side, false);
            // TeamFouls never drops below zero here.
            if (kind == evPersonalFoul && TeamFouls > 0)
                Dec(TeamFouls);
        } else if (kind == evIndirectSteal) {
            Dec(Record.Totals.IndirectSteals);
        } else if (kind == evTimeout) {
            // For a time-out, subKind is passed as the period whose latest time-out is removed.
            RemoveTimeout(subKind);
        }
        RefreshIndexes(TeamPlayer);
        KepernyoMezokFeltoltese();
        return;
    }
    // An unknown player id returns before any refresh, so the console is not redrawn.
    TPlayer* player = FindPlayer(playerId);
    if (!player)
        return;
    if (kind != evClockTick && kind != evSubstitution) {
        ApplyStatistic(*player, kind, subKind, -1, true, side, true);
        // A made shot also gives back its fast-break and second-chance points, worth
        // ShotPoints(subKind), using the flags stored with the event.
        if (kind == evShotMade) {
            const int32_t points = ShotPoints(subKind);
            if (fastBreak)
                CheckedAdd(Record.Totals.FastBreakPoints, -points);
            if (secondChance)
                CheckedAdd(Record.Totals.SecondChancePoints, -points);
        }
        if (kind == evPersonalFoul && TeamFouls > 0)
            Dec(TeamFouls);
    }
    RefreshIndexes(*player);
    KepernyoMezokFeltoltese();
    Game.Console().RefreshScore();
}

// Counterpart of RemoveEventStatistics for re-adding an event. It ignores time-outs and does not
// touch fast-break or second-chance points.
void TTeam::AddEventStatistics(int32_t side, int32_t playerId, bool fastBreak, bool secondChance,
                               int32_t subKind, int32_t kind) {
    (void)fastBreak;
    (void)secondChance;
    if (kind == evTimeout)
        return;
    if (side == sideHomeTeam || side == sideAwayTeam) {
        ApplyStatistic(TeamPlayer, kind, subKind, +1, false, side, false);
        if (kind == evPersonalFoul)
            Inc(TeamFouls);
        RefreshIndexes(TeamPlayer);
        KepernyoMezokFeltoltese();
        return;
    }
    TPlayer* player = FindPlayer(playerId);
    if (!player)
        return;
    if (kind != evClockTick && kind != evSubstitution) {
        ApplyStatistic(*player, kind, subKind, +1, true, side, true);
        if (kind == evPersonalFoul)
            Inc(TeamFouls);
    }
    RefreshIndexes(*player);
    KepernyoMezokFeltoltese();
    Game.Console().RefreshScore();
}

// ---- recording --------------------------------------------------------------------------------

void TTeam::Input(int32_t kind, int32_t subKind, int32_t x, int32_t y) {
    // Operator input for this team, with empty team and player codes. ProcessEvent takes y before
    // x.
    ProcessEvent(Side, kind, "", "", "", y, x, subKind);
}

// Acts only while second chance is armed. Each listed kind toggles it off. A missed field goal
// also disarms it, but a missed free throw keeps it armed.
void TTeam::SecondChanceRule(int32_t kind, int32_t subKind) {
    if (!SecondChanceArmed)
        return;
    switch (kind) {
    case evDefensiveRebound:
    case evSteal:
    case evError:
    case evTurnover:
    case evPersonalFoul:
    case evBlock:
    case evTechnicalFoul:
    case evIndirectSteal:
        ToggleSecondChance();
        break;
    case evShotMissed:
        if (subKind != skFreeThrow)
            ToggleSecondChance();
        break;
    default:
        break;
    }
}

void TTeam::ActiveAIPrompt(int32_t kind, int32_t subKind, bool playerEvent) {
    (void)subKind;
    // Maps the kind to a situation code and to the settings group that must be enabled. Kinds left
    // at situation 0 show no prompt.
    int32_t situation = 0;
    int setting = 0;
    switch (kind) {
    case evShotMissed:
        situation = 1;
        setting = 1;
        break;
    case evSteal:
        situation = 21;
        setting = 2;
        break;
    case evTurnover:
        situation = 22;
        setting = 2;
        break;
    case evDrawnFoul:
        // A drawn foul prompts only when a player, not the team, drew it.
        if (playerEvent) {
            situation = 31;
            setting = 3;
        }
        break;
    case evPersonalFoul:
    case evTechnicalFoul:
        situation = 32;
        setting = 3;
        break;
    case evBlock:
        situation = 41;
        setting = 4;
        break;
    case evError:
        situation = 42;
        setting = 4;
        break;
    default:
        break;
    }
    if (situation != 0 && Game.Settings.ActiveAI(setting))
        Game.Console().ShowActiveAIPrompt(situation, Side);
}

void TTeam::RecordStatisticEvent(TGameEvent& ev, int32_t kind, int32_t subKind, int32_t x,
                                 int32_t y) {
    TConsoleOperations& console = Game.Console();
    // Team path: shots are dropped. Any other kind is counted on TeamPlayer, with ev.Side shifted
    // by 2 to mark it as credited to the team.
    if (TeamActor) {
        // Shots need a player: a team shot records nothing.
        if (IsShot(kind))
            return;
        ev.Side = Side + 2;
        // An offensive rebound arms second chance before counting. SecondChanceRule does not list
        // that kind, so it stays armed.
        if (kind == evOffensiveRebound && !SecondChanceArmed)
            ToggleSecondChance();
        ApplyStatistic(TeamPlayer, kind, subKind, +1, false, ev.Side, false);
        if (kind == evPersonalFoul)
            Inc(TeamFouls);
        const std::string caption = TeamEventCaption(kind, ev.GameTime);
        ev.Message = TeamEventMessage(*this, kind, ev.EventID);
        SecondChanceRule(kind, subKind);
        RefreshIndexes(TeamPlayer);
        ev.Caption = caption;
        // Order: the game's history list, the console history entry, then Game.AddEvent.
        Game.HistoryList.Add(ev);
        console.AddHistoryEntry(Side, caption, ev);
        Game.AddEvent(ev);
        ActiveAIPrompt(kind, subKind, false);
        KepernyoMezokFeltoltese();
        console.RefreshScore();
        console.RefreshPassiveAI();
        return;
    }
    // Without a selected court player nothing is recorded, although ProcessEvent still saves.
    TPlayer* player = ActivePlayerRecord();
    if (!player)
        return;
    // Indirect steals by players are recorded only in the Hebrew edition.
    if (kind == evIndirectSteal && Game.Settings.Edition() != TEdition::Hebrew)
        return;
    ev.PlayerID = player->JatekosID;
    ev.PlayerName = TruncateCp1250(player->JatekosNev, kPlayerNameLimit);
    // The caption is built while the flags are still armed, before the made-shot branch clears
    // them, so the shot that uses them shows (FB)/(SC).
    const std::string caption =
        BuildEventCaption(kind, subKind, player->JatekosNev, player->JatekosMezSzam, ev.GameTime,
                          FastBreakArmed != 0, SecondChanceArmed != 0);
    if (kind == evOffensiveRebound && !SecondChanceArmed)
        ToggleSecondChance();
    ApplyStatistic(*player, kind, subKind, +1, true, Side, true);
    if (kind == evPersonalFoul) {
        Inc(TeamFouls);
        // PendingFoul keeps this event id so that SetPendingFoulType can rewrite its type once the
        // console's extra type choices are answered.
        PendingFoul = ev.EventID;
        console.ShowAdditionalTypes(Side);
    }
    if (kind == evShotMade) {
        const int32_t points = ShotPoints(subKind);
        if (FastBreakArmed) {
            ev.FastBreak = 1;
            CheckedAdd(Record.Totals.FastBreakPoints, points);
        }
        if (SecondChanceArmed) {
            ev.SecondChance = 1;
            CheckedAdd(Record.Totals.SecondChancePoints, points);
        }
        // A made free throw leaves both flags armed. Any other made shot clears both and unmarks
        // them on the console.
        if (subKind != skFreeThrow) {
            FastBreakArmed = 0;
            SecondChanceArmed = 0;
            console.MarkChanged(Side, true, false);
            console.MarkChanged(Side, false, false);
        }
    }
    // live = true, so steals, turnovers and fouls carry the "&tipus=0" placeholder.
    std::string message = BuildEventMessage(kind, ev.EventID, player->WebID, y, x, subKind, true);
    SecondChanceRule(kind, subKind);
    RefreshIndexes(*player);
    ev.Caption = caption;
    // Indirect steals return before Game.AddEvent, the active-AI prompt and the refresh calls.
    if (kind == evIndirectSteal) {
        // Shown in the history, never logged or sent.
        Game.HistoryList.Add(ev);
        console.AddHistoryEntry(Side, caption, ev);
        return;
    }
    // The score is appended only to a non-empty message, so kinds without a code are logged with
    // an empty message.
    if (!message.empty())
        message = Game.WithScore(message);
    ev.Message = message;
    Game.HistoryList.Add(ev);
    console.AddHistoryEntry(Side, caption, ev);
    Game.AddEvent(ev);
    ActiveAIPrompt(kind, subKind, true);
    KepernyoMezokFeltoltese();
    console.RefreshScore();
    console.RefreshPassiveAI();
}

void TTeam::ProcessEvent(int32_t side, int32_t kind, const std::string& teamCode,
                         const std::string& outWebId, const std::string& inWebId, int32_t y,
                         int32_t x, int32_t subKind) {
    // Before the clock is started the first time, only the tick gets through.
    if (!(Game.ElapsedUnits > 0 || (Game.ElapsedUnits == 0 && kind == evClockTick)))
        return;
    TConsoleOperations& console = Game.Console();
    console.HideAdditionalTypes(Side);
    // Any new input cancels a pending foul type choice. −1 also makes SetPendingFoulType do
    // nothing.
    PendingFoul = -1;

    // Each accepted input uses up a new event id, even the history navigation kinds that log
    // nothing.
    TGameEvent ev;
    ev.EventID = Game.NextEventId();
    ev.Kind = kind;
    ev.SubKind = subKind;
    ev.Side = side;
    ev.PlayerID = -1;
    ev.GameTime = Game.ElapsedUnits;

    switch (kind) {
    case evHistoryUp:
    case evHistoryDown:
    case evHistoryDelete:
    case evHistoryPageUp:
    case evHistoryPageDown:
        console.HistoryCommand(Side, kind);
        break;
    case evClockTick:
    case evPeriodEnd:
    case evSubstitution:
        if (kind == evClockTick) {
            Game.ClockTick(ev);
        } else if (kind == evPeriodEnd) {
            Game.PeriodEnd(ev);
        } else {
            // Caption format is "in <> out", both names looked up by WebID. Unlike other events,
            // this one is not added to HistoryList.
            ev.Message = TGame::CutMessage(
                Game.Prefix() + "kod=1011&id=" + Num(ev.EventID) +
                "&szkod=" + EncodeValue(Game.GameCode) + "&jatekosbe=" + EncodeValue(inWebId) +
                "&jatekoski=" + EncodeValue(outWebId) + "&csapat=" + EncodeValue(teamCode) +
                Game.TimeStampParam());
            ev.Caption = TruncateCp1250(DisplayName(Game.PlayerNameByWebID(inWebId)) + " " +
                                            Game.Translate("FORM", "<>") + " " +
                                            DisplayName(Game.PlayerNameByWebID(outWebId)),
                                        kCaptionLimit);
            console.AddHistoryEntry(Side, ev.Caption, ev);
        }
        Game.AddEvent(ev);
        // Played times are sent on each tick where ElapsedUnits is a multiple of 8 and at each
        // period end. ElapsedUnits 16 sends, 17 does not.
        if ((kind == evClockTick && Game.ElapsedUnits % 8 == 0) || kind == evPeriodEnd)
            Game.SendPlayedTimes();
        break;
    case evTimeout:
        // The message uses Side before ev.Side is shifted by 2 for the team-credited entry.
        RequestTimeout();
        ev.Caption = TeamEventCaption(evTimeout, ev.GameTime);
        ev.Message = TGame::CutMessage(Game.Prefix() + "kod=2011&id=" + Num(ev.EventID) +
                                       "&szkod=" + EncodeValue(Game.GameCode) +
                                       "&csapat=" + Num(Side) + Game.TimeStampParam());
        ev.Side = Side + 2;
        console.AddHistoryEntry(Side, ev.Caption, ev);
        Game.AddEvent(ev);
        break;
    case evBallPossession:
        ev.Message = TGame::CutMessage(Game.Prefix() + "kod=1050&id=" + Num(ev.EventID) +
                                       "&szkod=" + EncodeValue(Game.GameCode) +
                                       "&csapat=" + Num(Side) + Game.TimeStampParam());
        Game.AddEvent(ev);
        console.ShowBallPossession(Side);
        break;
    case evDefenseMode:
        ev.Message = TGame::CutMessage(
            Game.Prefix() + "kod=9999&tipus=" + Num(subKind) + "&id=" + Num(ev.EventID) +
            "&szkod=" + EncodeValue(Game.GameCode) + "&jatekos=" + EncodeValue(Record.WebID) +
            "&csapat=" + Num(Side) + Game.TimeStampParam());
        Game.AddEvent(ev);
        break;
    default:
        // Other kinds reach RecordStatisticEvent only if they are statistics or shots. Anything
        // else is just saved.
        if (IsStatisticKind(kind) || IsShot(kind))
            RecordStatisticEvent(ev, kind, subKind, x, y);
        break;
    }
    // Saves after every accepted input, including history navigation.
    Game.Save();
}

void TTeam::SetPendingFoulType(int32_t type) {
    // Works only for a positive PendingFoul. After a call it is set to 0, so a second call does
    // nothing.
    if (PendingFoul <= 0)
        return;
    TGameEvent* logged = Game.EventLog.Find(PendingFoul);
    if (!logged)
        return;
    TGameEvent updated;
    {
        // The log entry is edited and copied under the online lock.
        auto lock = Game.LockIfOnline();
        std::string& message = logged->Message;
        // Replaces the first "&tipus=0". The 8 skipped characters are that placeholder's length. A
        // message without it is left as is but still queued again.
        const size_t pos = message.find("&tipus=0");
        if (pos != std::string::npos)
            message = TGame::CutMessage(message.substr(0, pos) + "&tipus=" + Num(type) +
                                        message.substr(pos + 8));
        updated = *logged;
    }
    // The history copy gets the same text so both lists agree.
    if (TGameEvent* shown = Game.HistoryList.Find(PendingFoul))
        shown->Message = updated.Message;
    Game.QueueEvent(updated);
    PendingFoul = 0;
}

} // namespace th
