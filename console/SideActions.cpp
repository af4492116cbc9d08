/*
 * Turns a click on one side of the console into actions on the live console. Left and right clicks
 * first match the point against a copy of the side's hit regions. Action regions go through a
 * table keyed by button and code, and named regions go through name parsing. The court half is
 * then tried for a shot, then the side's fixed areas. Table actions carry a guard that can refuse
 * them while entries are blocked. One click may run several actions where regions, court and areas
 * overlap.
 */
#include "console/SideActions.h"

#include "console/LiveConsole.h"
#include "model/Game.h"

#include <algorithm>

namespace th::console {

namespace {

// When an action refuses to run: never, while entries are blocked, or while entries are blocked
// and the click is the home operator's.
enum class Guard { None, Entries, HomeEntries };

// HomeEntries refuses only home clicks: an away click still runs while entries are blocked.
bool Allowed(const LiveConsole& c, Guard guard, int side) {
    switch (guard) {
    case Guard::Entries:
        return !c.EntriesBlocked();
    case Guard::HomeEntries:
        return side != 1 || !c.EntriesBlocked();
    default:
        return true;
    }
}

// An action gets the side clicked and the code it was found under.
using Run = void (*)(LiveConsole&, int side, int code);

void RecordCode(LiveConsole& c, int side, int code) {
    c.Record(side, code);
}

// The table's code is ignored; the event is recorded with the team's current defense mode as its
// value.
void RecordDefenseMode(LiveConsole& c, int side, int) {
    c.Record(side, evDefenseMode, c.Team(side).DefenseMode);
}

void PlayerFilter(LiveConsole& c, int side, int) {
    c.PlayerFilter(side);
}

void EventFilter(LiveConsole& c, int side, int) {
    c.EventFilter(side);
}

void SelectEventId(LiveConsole& c, int side, int) {
    c.SelectEventId(side);
}

// While the period-end buttons are shown, the clock and next-minute pictures request the period
// end instead of stepping the clock.
void ClockOrPeriodEnd(LiveConsole& c, int side, int) {
    if (c.View().periodEndButtons)
        c.PeriodEndRequest(side);
    else
        c.ClockStep(side);
}

void NextMinuteOrPeriodEnd(LiveConsole& c, int side, int) {
    if (c.View().periodEndButtons)
        c.PeriodEndRequest(side);
    else
        c.NextMinute();
}

// Toggles the orientation: vertical becomes horizontal, anything else becomes vertical.
void TurnCourt(LiveConsole& c) {
    c.SetCourtOrientation(c.Court().Orientation() == coVertical ? coHorizontal : coVertical);
}

// ActionCode runs the first entry whose button and code both match. A code with no entry for that
// button does nothing, so most codes ignore a right click.
struct CodeAction {
    MouseButton button;
    int code;
    Guard guard;
    Run run;
};

// The action codes of the pictures, for both halves.
const CodeAction kCodeActions[] = {
    {MouseButton::Left, evDefensiveRebound, Guard::Entries, RecordCode},
    {MouseButton::Left, evSteal, Guard::Entries, RecordCode},
    {MouseButton::Left, evDrawnFoul, Guard::Entries, RecordCode},
    {MouseButton::Left, evAssist, Guard::Entries, RecordCode},
    {MouseButton::Left, evError, Guard::Entries, RecordCode},
    {MouseButton::Left, evOffensiveRebound, Guard::Entries, RecordCode},
    {MouseButton::Left, evTurnover, Guard::Entries, RecordCode},
    {MouseButton::Left, evPersonalFoul, Guard::Entries, RecordCode},
    {MouseButton::Left, evBlock, Guard::Entries, RecordCode},
    {MouseButton::Left, evTechnicalFoul, Guard::Entries, RecordCode},
    {MouseButton::Left, evIndirectSteal, Guard::Entries, RecordCode},
    {MouseButton::Left, evBallPossession, Guard::Entries, RecordCode},
    {MouseButton::Left, evClockTick, Guard::None, ClockOrPeriodEnd},
    {MouseButton::Left, acNextMinute, Guard::None, NextMinuteOrPeriodEnd},
    {MouseButton::Left, acSave, Guard::None,
     [](LiveConsole& c, int side, int) {
         // The home picture is dead while an auto-save runs.
         if (!(side == 1 && c.AutoSaving))
             c.Game().Save();
     }},
    {MouseButton::Left, acPrint, Guard::None,
     [](LiveConsole& c, int, int) { c.OpenPrintDialog(); }},
    {MouseButton::Left, acPrintAll, Guard::None, [](LiveConsole& c, int, int) { c.PrintAll(); }},
    {MouseButton::Left, evTimeout, Guard::HomeEntries,
     [](LiveConsole& c, int side, int) { c.Timeout(side); }},
    {MouseButton::Left, evHistoryUp, Guard::None, RecordCode},
    {MouseButton::Left, evHistoryDown, Guard::None, RecordCode},
    {MouseButton::Left, evHistoryPageUp, Guard::None, RecordCode},
    {MouseButton::Left, evHistoryPageDown, Guard::None, RecordCode},
    {MouseButton::Left, evHistoryDelete, Guard::Entries, RecordCode},
    {MouseButton::Left, acPlayerFilter, Guard::None, PlayerFilter},
    {MouseButton::Left, acEventFilter, Guard::None, EventFilter},
    {MouseButton::Left, acSelectEventId, Guard::None, SelectEventId},
    {MouseButton::Left, acNextVariableColumn, Guard::None,
     [](LiveConsole& c, int side, int) {
         // The column is advanced first and the side is then refreshed, so the display shows the
         // new column.
         c.Team(side).NextVariableColumn();
         c.RefreshTeam(side);
     }},
    {MouseButton::Left, acTurnCourt, Guard::None, [](LiveConsole& c, int, int) { TurnCourt(c); }},
    {MouseButton::Left, acExit, Guard::None, [](LiveConsole& c, int, int) { c.Exit(); }},
    {MouseButton::Left, evDefenseMode, Guard::HomeEntries, RecordDefenseMode},
    {MouseButton::Right, evDrawnFoul, Guard::Entries,
     [](LiveConsole& c, int side, int) {
         // Records two events, the drawn foul and then a steal, after a single guard check.
         c.Record(side, evDrawnFoul);
         c.Record(side, evSteal);
     }},
    {MouseButton::Right, evTurnover, Guard::Entries,
     [](LiveConsole& c, int side, int) {
         // The panel opens only when the side has an active player, meaning an index of 0 or
         // above.
         if (c.Team(side).ActivePlayer >= 0)
             c.OpenTurnoverPanel(side);
     }},
    {MouseButton::Right, evPersonalFoul, Guard::Entries,
     [](LiveConsole& c, int side, int) { c.Record(side, evPersonalFoul, fsSecondary); }},
};

// A fixed area runs its action with the code it stands for (0 where none).
struct AreaAction {
    // A member pointer into SideAreas, so one table serves the home and away area sets alike.
    Rect SideAreas::*area;
    Guard guard;
    int code;
    Run run;
};

// The fixed areas of a left click, in the order they are checked.
const AreaAction kLeftAreas[] = {
    {&SideAreas::freeThrow, Guard::Entries, 0,
     [](LiveConsole& c, int side, int) { c.FreeThrow(side, true); }},
    {&SideAreas::fastBreak, Guard::Entries, 0,
     [](LiveConsole& c, int side, int) { c.ToggleFastBreak(side); }},
    {&SideAreas::secondChance, Guard::Entries, 0,
     [](LiveConsole& c, int side, int) { c.ToggleSecondChance(side); }},
    {&SideAreas::defensePrevious, Guard::None, 0,
     [](LiveConsole& c, int side, int) { c.Team(side).CycleDefenseMode(-1); }},
    {&SideAreas::defenseEvent, Guard::None, evDefenseMode, RecordDefenseMode},
    {&SideAreas::defenseNext, Guard::None, 0,
     [](LiveConsole& c, int side, int) { c.Team(side).CycleDefenseMode(1); }},
    {&SideAreas::historyPageUp, Guard::None, evHistoryPageUp, RecordCode},
    {&SideAreas::historyUp, Guard::None, evHistoryUp, RecordCode},
    {&SideAreas::historyDown, Guard::None, evHistoryDown, RecordCode},
    {&SideAreas::historyPageDown, Guard::None, evHistoryPageDown, RecordCode},
    {&SideAreas::deleteSelected, Guard::Entries, evHistoryDelete, RecordCode},
    {&SideAreas::playerFilter, Guard::None, acPlayerFilter, PlayerFilter},
    {&SideAreas::eventFilter, Guard::None, acEventFilter, EventFilter},
    {&SideAreas::selectEventId, Guard::None, acSelectEventId, SelectEventId},
};

// The fixed areas of a right click, checked after the court.
const AreaAction kRightAreas[] = {
    {&SideAreas::freeThrow, Guard::Entries, 0,
     [](LiveConsole& c, int side, int) { c.FreeThrow(side, false); }},
    {&SideAreas::deleteLast, Guard::Entries, 0,
     [](LiveConsole& c, int side, int) { c.Team(side).DeleteLastEvent(); }},
};

// Every area that contains the point runs, in table order, each with its own guard; overlapping
// areas all act.
void RunAreas(LiveConsole& c, const SideAreas& areas, int side, int x, int y,
              const AreaAction* begin, const AreaAction* end) {
    for (const AreaAction* a = begin; a != end; ++a)
        if ((areas.*(a->area)).Contains(x, y) && Allowed(c, a->guard, side))
            a->run(c, side, a->code);
}

// "lblHistoryViewCsapat1Label_7" with prefix "lblHistoryViewCsapat" and infix "Label_": team 1,
// number 7. False when the name does not have that shape.
bool ParseName(const std::string& name, const std::string& prefix, const std::string& infix,
               int& team, int& number) {
    // The shortest accepted name is the prefix, one team digit, the infix and one digit. For
    // example, "lblCsapat2JatekosNev_12" with prefix "lblCsapat" and infix "JatekosNev_" gives
    // team 2, number 12. A team digit other than 1 or 2 fails.
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 1 + infix.size() + 1)
        return false;
    const char t = name[prefix.size()];
    if (t != '1' && t != '2')
        return false;
    if (name.compare(prefix.size() + 1, infix.size(), infix) != 0)
        return false;
    const std::string digits = name.substr(prefix.size() + 1 + infix.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return false;
    team = t - '0';
    number = std::stoi(digits);
    return true;
}

bool EndsWithNumber(const std::string& name, const std::string& prefix, int& number) {
    // At least one character must follow the prefix, and all must be digits: "imgHomeTeamFoul3"
    // gives 3, while "imgHomeTeamFoul" and "imgHomeTeamFoulX" fail.
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size())
        return false;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), ::isdigit))
        return false;
    number = std::stoi(digits);
    return true;
}

// An action may rebuild the region table, so a click is matched against a copy.
std::vector<HitRegion> RegionsOf(const LiveConsole& c, int side) {
    // Home copies the fixed table; away takes the button list the console returns.
    return side == 1 ? std::vector<HitRegion>(c.HomeRegions().begin(), c.HomeRegions().end())
                     : c.AwayButtonRegions();
}

} // namespace

// Every click first hides the not-on-court notice. A middle click only shoots, and only inside the
// side's court half while entries are not blocked.
void SideActions::Click(int side, int x, int y, MouseButton button) {
    console_.ShowNotOnCourt(false);
    if (button == MouseButton::Left) {
        LeftClick(side, x, y);
    } else if (button == MouseButton::Right) {
        RightClick(side, x, y);
    } else {
        if (console_.Court().InCourtHalf(side == 1 ? chHome : chAway, x, y) &&
            !console_.EntriesBlocked())
            console_.Shot(side, x, y, MouseButton::Middle);
    }
}

void SideActions::LeftClick(int side, int x, int y) {
    LiveConsole& c = console_;
    const bool home = side == 1;
    // With the side's turnover panel open, a click inside it records a turnover for each panel
    // button under the point, possibly none. It then clears the input lock, sets the override and
    // closes the panel, and nothing else on the screen is reached.
    if (home ? c.HomeTurnoverPanelOpen : c.AwayTurnoverPanelOpen) {
        if ((home ? kHomeTurnoverPanel : kAwayTurnoverPanel).Contains(x, y)) {
            for (const TurnoverButton& b : home ? HomeTurnoverButtons() : AwayTurnoverButtons())
                if (b.bounds.Contains(x, y))
                    c.Record(side, evTurnover, b.subCode);
            c.InputLocked = false;
            c.LockOverride = true;
            c.CloseTurnoverPanel(side);
            return;
        }
        // The home pointer stays on its open panel; the away mouse goes on to the screen.
        if (home)
            return;
    }
    // Every matching region runs, not only the first. Action regions go through the code table
    // with the left button, and named regions go through NamedClick.
    for (const HitRegion& r : RegionsOf(c, side)) {
        if (r.kind == rkEmpty || !r.bounds.Contains(x, y))
            continue;
        if (r.kind == rkAction)
            ActionCode(side, r.action, MouseButton::Left);
        else
            NamedClick(r.name, MouseButton::Left);
    }
    // The shot comes after the regions, so a region that also covers the court acts first.
    if (c.Court().InCourtHalf(home ? chHome : chAway, x, y) && !c.EntriesBlocked())
        c.Shot(side, x, y, MouseButton::Left);
    const SideAreas& areas = home ? HomeAreas() : AwayAreas();
    RunAreas(c, areas, side, x, y, std::begin(kLeftAreas), std::end(kLeftAreas));
    // The turn-court areas are checked last and have no guard.
    if (areas.turnCourt1.Contains(x, y) || areas.turnCourt2.Contains(x, y))
        TurnCourt(c);
}

void SideActions::RightClick(int side, int x, int y) {
    LiveConsole& c = console_;
    const bool home = side == 1;
    // One copy serves both passes, so the named-label pass sees the same regions even if an action
    // in the first pass rebuilt the table.
    const std::vector<HitRegion> regions = RegionsOf(c, side);
    for (const HitRegion& r : regions)
        if (r.kind == rkAction && r.bounds.Contains(x, y))
            ActionCode(side, r.action, MouseButton::Right);
    if (c.Court().InCourtHalf(home ? chHome : chAway, x, y) && !c.EntriesBlocked())
        c.Shot(side, x, y, MouseButton::Right);
    RunAreas(c, home ? HomeAreas() : AwayAreas(), side, x, y, std::begin(kRightAreas),
             std::end(kRightAreas));
    // Named labels act last on a right click, after the court and the right-click areas, while the
    // left path handles them together with the action regions.
    for (const HitRegion& r : regions)
        if (r.kind == rkNamedLabel && r.bounds.Contains(x, y))
            NamedClick(r.name, MouseButton::Right);
}

// The guard is checked only for the matching entry; a refused action still ends the search.
void SideActions::ActionCode(int side, int code, MouseButton button) {
    for (const CodeAction& a : kCodeActions)
        if (a.button == button && a.code == code) {
            if (Allowed(console_, a.guard, side))
                a.run(console_, side, code);
            return;
        }
}

// The name shapes are tried in this order, and only the first match acts. Several branches act on
// the left button only, so a right click on them does nothing. Row and history-line clicks pass
// the button on.
void SideActions::NamedClick(const std::string& name, MouseButton button) {
    LiveConsole& c = console_;
    int team = 0, n = 0;
    const bool left = button == MouseButton::Left;
    // "lblCsapat1JatekosNev_4" selects row 4 of team 1 with the clicked button.
    if (ParseName(name, "lblCsapat", "JatekosNev_", team, n)) {
        c.SelectRow(team, n, button);
    } else if (name == "lblCsapat1CsapatP" || name == "lblCsapat2CsapatP") {
        // Index 9 is the team digit, just after "lblCsapat", so "lblCsapat2CsapatP" selects team
        // 2.
        if (left)
            c.SelectTeamRow(name[9] - '0');
    } else if (ParseName(name, "lblHistoryViewCsapat", "Label_", team, n)) {
        c.HistoryLineClick(team, n, button);
    } else if (ParseName(name, "imgHistoryViewCsapat", "Image_", team, n)) {
        if (left)
            c.MarkerClick(team, n);
    } else if (EndsWithNumber(name, "lblHomeTeamAdditionalType", n)) {
        if (left)
            c.AdditionalTypeClick(1, n);
    } else if (EndsWithNumber(name, "lblAwayTeamAdditionalType", n)) {
        if (left)
            c.AdditionalTypeClick(2, n);
    } else if (EndsWithNumber(name, "imgHomeTeamFoul", n)) {
        // The print dialog opens only when the view shows at least that many team-foul pictures:
        // with 3 shown, "imgHomeTeamFoul3" opens it and "imgHomeTeamFoul4" does not.
        if (left && c.View().home.teamFoulPictures >= n)
            c.OpenPrintDialog();
    } else if (EndsWithNumber(name, "imgAwayTeamFoul", n)) {
        if (left && c.View().away.teamFoulPictures >= n)
            c.OpenPrintDialog();
    } else if (name == "lblPackets") {
        if (left)
            c.RestartSending();
    } else if (name == "lblAwayFastBreak") {
        if (left)
            c.ToggleFastBreak(2);
    } else if (name == "lblAwaySecondChance") {
        if (left)
            c.ToggleSecondChance(2);
    }
}

} // namespace th::console
