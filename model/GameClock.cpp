#include "common/Cp1250.h"
#include "model/Counters.h"
#include "model/Game.h"

#include <algorithm>

namespace th {

namespace {

constexpr int32_t kOvertimeUnits = 20;
constexpr int32_t kClockLimit = 400;

std::string Digit(int32_t d) {
    return "imgPerc0" + std::to_string(d);
}

void AddSeconds(TGame::TClockDisplay& d, int32_t elapsed) {
    static const char* tens[] = {"imgMPercTizes0", "imgMPercTizes4", "imgMPercTizes3",
                                 "imgMPercTizes1"};
    static const char* ones[] = {"imgMPerc00", "imgMPerc05", "imgMPerc00", "imgMPerc05"};
    static const char* text[] = {"00", "45", "30", "15"};
    const int32_t r = elapsed % 4;
    d.Pictures.push_back(tens[r]);
    d.Pictures.push_back(ones[r]);
    if (d.Text.size() < 4)
        d.Text += text[r];
}

void AddMinutes(TGame::TClockDisplay& d, int32_t m) {
    if (m >= 10) {
        d.Pictures.push_back("imgTizesPerc10");
        d.Pictures.push_back(Digit(m - 10));
        d.Text = "1" + std::to_string(m - 10);
    } else {
        d.Pictures.push_back(Digit(m));
        d.Text = "0" + std::to_string(m);
    }
}

void ZeroDisplay(TGame::TClockDisplay& d) {
    d.Pictures = {"imgPerc00", "imgMPercTizes0", "imgMPerc00"};
    d.Text = "0000";
}

} // namespace

const std::vector<std::string>& TGame::ClockPictureNames() {
    static const std::vector<std::string> names = {
        "imgTizesPerc10", "imgPerc00",      "imgPerc01",      "imgPerc02",      "imgPerc03",
        "imgPerc04",      "imgPerc05",      "imgPerc06",      "imgPerc07",      "imgPerc08",
        "imgPerc09",      "imgMPercTizes0", "imgMPercTizes1", "imgMPercTizes3", "imgMPercTizes4",
        "imgMPerc00",     "imgMPerc05"};
    return names;
}

TGame::TClockDisplay TGame::ClockDisplayFor(int32_t elapsed) const {
    const int32_t minutes = GameLength();
    const int32_t perQuarter = 4 * minutes;
    const int32_t regulation = RegulationUnits();
    TClockDisplay d;

    const auto periodStart = [&] {
        d.Pictures.clear();
        if (elapsed > 0 && elapsed >= regulation) {
            d.Pictures = {"imgPerc05", "imgMPercTizes0", "imgMPerc00"};
            d.Text = "0500";
            return;
        }
        // Only 10 and 12 minutes are offered; other lengths show their own minutes.
        if (minutes >= 10 && minutes <= 19) {
            d.Pictures = {"imgTizesPerc10", Digit(minutes - 10)};
            d.Text = "1" + std::to_string(minutes - 10) + "00";
        } else {
            d.Pictures = {Digit(std::clamp(minutes, 0, 9))};
            d.Text = "0" + std::to_string(std::clamp(minutes, 0, 9)) + "00";
        }
        d.Pictures.push_back("imgMPercTizes0");
        d.Pictures.push_back("imgMPerc00");
    };

    if (elapsed == 0 || perQuarter <= 0) {
        periodStart();
        return d;
    }
    if (elapsed <= regulation) {
        d.PeriodEndButtons = elapsed > kOvertimeUnits && elapsed % perQuarter == 0;
        const int32_t r = elapsed % perQuarter;
        if (r != 0) {
            AddMinutes(d, minutes - (r - 1) / 4 - 1);
            AddSeconds(d, elapsed);
        } else if (d.PeriodEndButtons) {
            ZeroDisplay(d);
        } else {
            periodStart();
        }
        return d;
    }
    const int32_t r = (elapsed - regulation) % kOvertimeUnits;
    d.PeriodEndButtons = elapsed > kOvertimeUnits && r == 0;
    if (r != 0) {
        AddMinutes(d, 4 - (r - 1) / 4);
        AddSeconds(d, elapsed);
    } else if (d.PeriodEndButtons) {
        ZeroDisplay(d);
    } else {
        periodStart();
    }
    return d;
}

TGame::TClockDisplay TGame::PeriodStartDisplay() const {
    if (ElapsedUnits > 0 && ElapsedUnits >= RegulationUnits())
        return TClockDisplay{{"imgPerc05", "imgMPercTizes0", "imgMPerc00"}, "0500", false};
    return ClockDisplayFor(0);
}

void TGame::ShowClockDisplay(const TClockDisplay& display) {
    TConsoleOperations& console = Console();
    for (const std::string& name : ClockPictureNames())
        console.SetPictureVisible(name, false);
    for (const std::string& name : display.Pictures)
        console.SetPictureVisible(name, true);
    ClockText = display.Text;
}

void TGame::UpdateClockDisplay() {
    const TClockDisplay d = ClockDisplayFor(ElapsedUnits);
    ShowClockDisplay(d);
    Console().SetPeriodEndButtonsVisible(d.PeriodEndButtons);
}

void TGame::ShowQuarterImage() {
    static const char* names[] = {"imgQuarter1", "imgQuarter2", "imgQuarter3", "imgQuarter4",
                                  "imgQuarterOverTime"};
    TConsoleOperations& console = Console();
    for (const char* name : names)
        console.SetPictureVisible(name, false);
    if (CurrentPeriod >= 1)
        console.SetPictureVisible(names[std::min(CurrentPeriod, 5) - 1], true);
}

void TGame::AdvanceToNextMinute() {
    const int32_t ticks = 4 - ElapsedUnits % 4;
    for (int32_t i = 0; i < ticks; ++i)
        Away().ProcessEvent(sideAway, evClockTick, "", "", "", 0, 0, 1);
}

void TGame::ClockTick(TTeam& through, TGameEvent& ev) {
    if (ElapsedUnits >= kClockLimit)
        return;
    const int32_t regulation = RegulationUnits();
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
    ev.Message = CutMessage(Prefix() + "kod=1100&id=" + std::to_string(ev.EventID) +
                            "&szkod=" + EncodeValue(GameCode) +
                            "&ido=" + std::to_string(ElapsedUnits / 4) + TimeStampParam());
    ev.Caption = TruncateCp1250(Translate("FORM", "+15 sec"), kCaptionLimit);
    Console().AddHistoryEntry(sideHome, ev.Caption, ev);
    Console().AddHistoryEntry(sideAway, ev.Caption, ev);
    HistoryList.Add(ev);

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
    through.KepernyoMezokFeltoltese();
}

void TGame::PeriodEnd(TGameEvent& ev) {
    Console().SetIntermission(true);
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
