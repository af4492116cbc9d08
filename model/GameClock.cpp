/*
 * Turns the count of elapsed 15-second units into the console's countdown clock and opens and
 * closes periods. ClockDisplayFor does the computing without touching the console.
 * UpdateClockDisplay, RestoreClockDisplay and PeriodStartDisplay pass its results to
 * ShowClockDisplay, which also keeps the text in ClockText. ClockTick raises ElapsedUnits and
 * records a "+15 sec" event in both histories and HistoryList. It opens the next period once
 * PeriodsEnded has caught up with CurrentPeriod, and PeriodEnd raises PeriodsEnded, so a period
 * stays open from a tick until the next PeriodEnd.
 */
#include "common/Cp1250.h"
#include "common/Texts.h"
#include "model/Counters.h"
#include "model/Game.h"

#include <algorithm>

namespace th {

namespace {

// Overtime periods are 20 units, five minutes; at or below this elapsed count a zero remainder
// shows the period start rather than 00:00.
constexpr int32_t kOvertimeUnits = 20;
constexpr int32_t kClockLimit = 400;

// The index is elapsed % 4, so elapsed 5 gives 45; the text is appended only while shorter than
// four characters, that is right after the two minute digits.
void AddSeconds(TGame::TClockDisplay& d, int32_t elapsed) {
    // The clock counts down: a quarter-minute past the minute shows 45 seconds.
    static const int32_t seconds[] = {0, 45, 30, 15};
    static const char* text[] = {"00", "45", "30", "15"};
    const int32_t r = elapsed % 4;
    d.Seconds = seconds[r];
    if (d.Text.size() < 4)
        d.Text += text[r];
}

void AddMinutes(TGame::TClockDisplay& d, int32_t m) {
    d.Minutes = m;
    d.Text = m >= 10 ? Concat("1", std::to_string(m - 10)) : Concat("0", std::to_string(m));
}

void ZeroDisplay(TGame::TClockDisplay& d) {
    d.Minutes = 0;
    d.Seconds = 0;
    d.Text = "0000";
}

} // namespace

// Worked case with 10-minute periods, inside regulation: elapsed 1 gives r 1, minutes 10 - 0 - 1 =
// 9 and seconds 45, "0945"; elapsed 4 gives "0900"; elapsed 40 gives r 0 and, being above 20,
// "0000" with the period-end buttons.
TGame::TClockDisplay TGame::ClockDisplayFor(int32_t elapsed) const {
    const int32_t minutes = GameLength();
    const int32_t perQuarter = 4 * minutes;
    const int32_t regulation = RegulationUnits();
    TClockDisplay d;

    const auto periodStart = [&] {
        d.Seconds = 0;
        // Once regulation is used up, the next period is overtime and starts at 5:00.
        if (elapsed > 0 && elapsed >= regulation) {
            d.Minutes = 5;
            d.Text = "0500";
            return;
        }
        // Only 10 and 12 minutes are offered; other lengths show their own minutes.
        if (minutes >= 10 && minutes <= 19) {
            d.Minutes = minutes;
            d.Text = Concat("1", std::to_string(minutes - 10), "00");
        } else {
            d.Minutes = std::clamp(minutes, 0, 9);
            d.Text = Concat("0", std::to_string(d.Minutes), "00");
        }
    };

    if (elapsed == 0 || perQuarter <= 0) {
        periodStart();
        return d;
    }
    // r: units into the running period of `periodMinutes` minutes.
    const auto show = [&](int32_t r, int32_t periodMinutes) {
        d.PeriodEndButtons = elapsed > kOvertimeUnits && r == 0;
        if (r != 0) {
            AddMinutes(d, periodMinutes - (r - 1) / 4 - 1);
            AddSeconds(d, elapsed);
        } else if (d.PeriodEndButtons) {
            ZeroDisplay(d);
        } else {
            periodStart();
        }
        return d;
    };
    // At exactly the regulation count the regular remainder still applies; beyond it each 20-unit
    // overtime counts down from five minutes, so regulation + 1 shows 4 minutes.
    if (elapsed <= regulation)
        return show(elapsed % perQuarter, minutes);
    return show((elapsed - regulation) % kOvertimeUnits, 5);
}

TGame::TClockDisplay TGame::PeriodStartDisplay() const {
    if (ElapsedUnits > 0 && ElapsedUnits >= RegulationUnits())
        return TClockDisplay{5, 0, "0500", false};
    return ClockDisplayFor(0);
}

void TGame::ShowClockDisplay(const TClockDisplay& display) {
    Console().ShowClock(display.Minutes, display.Seconds);
    ClockText = display.Text;
}

void TGame::UpdateClockDisplay() {
    const TClockDisplay d = ClockDisplayFor(ElapsedUnits);
    ShowClockDisplay(d);
    Console().SetPeriodEndButtonsVisible(d.PeriodEndButtons);
}

void TGame::ShowQuarterImage() {
    Console().ShowPeriod(CurrentPeriod >= 1 ? std::min(CurrentPeriod, 5) : 0);
}

// After a period end (and before the next tick) the clock shows the start of the next period.
void TGame::RestoreClockDisplay() {
    UpdateClockDisplay();
    ShowQuarterImage();
    // A positive CurrentPeriod equal to PeriodsEnded means a period was closed and no tick has
    // opened the next, so the clock is overridden with the next period's start and intermission
    // turns on.
    if (CurrentPeriod > 0 && PeriodsEnded == CurrentPeriod) {
        TClockDisplay d = ClockDisplayFor(0);
        if (ElapsedUnits >= RegulationUnits())
            d = TClockDisplay{5, 0, "0500", false};
        Console().SetPeriodEndButtonsVisible(false);
        ShowClockDisplay(d);
        Console().SetIntermission(true);
    }
}

void TGame::RestoreHistories() {
    for (const TGameEvent& ev : HistoryList) {
        const int32_t side = TeamSideOf(ev.Side);
        if (side != 0)
            Console().AddHistoryEntry(side, ev.Caption, ev);
    }
}

void TGame::AdvanceToNextMinute() {
    // Ticks up to the next whole minute: at 5 units 3 ticks reach 8; on a minute boundary such as
    // 8 a full 4 ticks reach 12.
    const int32_t ticks = 4 - ElapsedUnits % 4;
    for (int32_t i = 0; i < ticks; ++i)
        Away().ProcessEvent(sideAway, evClockTick, "", "", "", 0, 0, 1);
}

void TGame::ClockTick(TGameEvent& ev) {
    if (ElapsedUnits >= kClockLimit)
        return;
    const int32_t regulation = RegulationUnits();
    // A tick that would start overtime, at the regulation count and every 20 units after it, needs
    // the operator's confirmation; refusing leaves the event and clock unchanged.
    if (ElapsedUnits == regulation ||
        (ElapsedUnits > regulation && (ElapsedUnits - regulation) % kOvertimeUnits == 0)) {
        if (!Console().ConfirmOvertime())
            return;
    }
    ev.Side = sideGame;
    if (!Started) {
        if (Services.DeleteTemporaryFiles)
            Services.DeleteTemporaryFiles(*this);
        SendRosters();
        Started = 1;
    }
    Console().SetIntermission(false);
    Inc(ElapsedUnits);
    Home().CreditPlayedTime();
    Away().CreditPlayedTime();
    UpdateClockDisplay();

    ev.SubKind = 1;
    // ido is the whole minutes elapsed after the increment, e.g. 6 units give 1.
    ev.Message = CutMessage(Prefix() + "kod=1100&id=" + std::to_string(ev.EventID) +
                            "&szkod=" + EncodeValue(GameCode) +
                            "&ido=" + std::to_string(ElapsedUnits / 4) + TimeStampParam());
    ev.Caption = TruncateCp1250(Translate("FORM", "+15 sec"), kCaptionLimit);
    Console().AddHistoryEntry(sideHome, ev.Caption, ev);
    Console().AddHistoryEntry(sideAway, ev.Caption, ev);
    HistoryList.Add(ev);

    // When PeriodsEnded has caught up with CurrentPeriod, as after a PeriodEnd, this tick opens
    // the next period; team fouls reset only for periods 1 to 4.
    if (PeriodsEnded == CurrentPeriod) {
        Inc(CurrentPeriod);
        ShowQuarterImage();
        if (CurrentPeriod <= 4) {
            for (TTeam* team : {static_cast<TTeam*>(&Home()), static_cast<TTeam*>(&Away())}) {
                team->TeamFouls = 0;
                team->KepernyoMezokFeltolteseTeamFoul();
            }
        }
    }
    // Both teams' played times moved, whichever side entered the tick.
    Home().KepernyoMezokFeltoltese();
    Away().KepernyoMezokFeltoltese();
}

void TGame::PeriodEnd(TGameEvent& ev) {
    Console().SetIntermission(true);
    // CurrentPeriod is left alone, so jr reports the period just ended and the next ClockTick
    // opens the following one.
    Inc(PeriodsEnded);
    // Back to the start of a period: clock-step buttons, full period on the clock.
    Console().SetPeriodEndButtonsVisible(false);
    ShowClockDisplay(PeriodStartDisplay());

    ev.Message = CutMessage(Prefix() + "kod=1101&id=" + std::to_string(ev.EventID) +
                            "&szkod=" + EncodeValue(GameCode) +
                            "&jr=" + std::to_string(CurrentPeriod) + TimeStampParam());
    if (Services.PeriodEnded)
        Services.PeriodEnded(*this, CurrentPeriod);
    Console().ShowBallPossession(0);
}

} // namespace th
