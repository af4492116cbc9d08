/*
 * Routes the console's raw input into LiveConsole operations. The second pointer always acts and
 * hovers for side 1 (home), the system mouse for side 2 and also for side 1 when
 * SystemMouseWorksHome holds. A key release goes first to the console's parameter keys, then to
 * the command table, and only in keyboard mode on to the slot, shot and event keys. Alt and Ctrl
 * set console flags on press that are cleared again on release.
 */
#include "console/ConsoleInput.h"

#include "console/LiveConsole.h"
#include "model/Game.h"

#include <memory>
#include <random>

namespace th::console {

void ConsoleInput::EnsureRandomSource() {
    if (random_)
        return;
    // The engine sits behind a shared_ptr because std::function needs a copyable callable; every
    // copy of random_ then draws from the same engine state. n of 1 or less returns 0 without
    // building a distribution with an empty range.
    auto rng = std::make_shared<std::mt19937>(std::random_device{}());
    random_ = [rng](int n) {
        return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*rng);
    };
}

void ConsoleInput::PointerDriverMessage(uint32_t lParam, uint32_t wParam) {
    const auto m = PointerMessage::FromParams(lParam, wParam);
    SecondPointer(m.x, m.y, m.buttons);
}

void ConsoleInput::SecondPointer(int x, int y, uint32_t buttons) {
    console_.ViewModel().View().pointer = {x, y};
    // Feed yields a button only when the button state amounts to a press, so plain movement just
    // moves the pointer and updates the hover text.
    if (auto run = pointerButtons_.Feed(buttons))
        console_.SideAction(1, x, y, *run);
    Hover(1, x, y);
}

bool ConsoleInput::SystemMouseWorksHome() const {
    const ConsoleSettings& s = console_.Settings();
    return s.SYSTEM_MOUSE || !s.SerialMouse();
}

void ConsoleInput::SystemMouseMove(int x, int y) {
    Hover(2, x, y);
    if (SystemMouseWorksHome())
        Hover(1, x, y);
}

void ConsoleInput::SystemMousePress(int x, int y, MouseButton button) {
    console_.SideAction(2, x, y, button);
    if (SystemMouseWorksHome())
        console_.SideAction(1, x, y, button);
}

void ConsoleInput::Hover(int side, int x, int y) {
    ConsoleViewModel& vm = console_.ViewModel();
    const CourtGeometry& court = console_.Court();
    // Outside every court half the text is set to empty, which clears a value left from an earlier
    // position.
    vm.View().Side(side).shotValue =
        court.InCourtHalf(chAnywhere, x, y) ? vm.ShotValueText(court, x, y) : "";
}

void ConsoleInput::KeyPress(int key, KeyModifiers mods) {
    (void)key;
    // Both flags stay set until the key's release. LockOverride is cleared only after the released
    // key has been handled, so that key still sees it.
    if (mods.alt)
        console_.LockOverride = true;
    if (mods.ctrl)
        console_.SecondChanceHeld = true;
}

void ConsoleInput::KeyRelease(int key, KeyModifiers mods) {
    // SecondChanceHeld is cleared before the key is handled, unlike LockOverride.
    console_.SecondChanceHeld = false;
    if (key == keys::Backtab)
        key = keys::Tab;
    const bool keyboard = !console_.Settings().SerialMouse();
    // A key taken by ParameterKey goes no further. In serial-mouse mode, keys that are not
    // commands are ignored.
    if (!console_.ParameterKey(key)) {
        if (const CommandKey* c = FindCommandKey(key, keyboard))
            Command(*c);
        else if (keyboard)
            KeyboardKey(key, mods);
    }
    console_.LockOverride = false;
}

void ConsoleInput::Command(const CommandKey& command) {
    LiveConsole& c = console_;
    if (command.waitsForSubstitution && c.SubstitutionMode)
        return;
    if (command.blockable && c.EntriesBlocked())
        return;
    switch (command.command) {
    case KeyCommand::KeyReference:
        c.ShowKeyReference();
        break;
    case KeyCommand::PrintStatistics:
        c.PrintStatistics();
        break;
    case KeyCommand::SetTime:
        c.OpenSetTime();
        break;
    case KeyCommand::Substitutions:
        c.OpenSubstitutions();
        break;
    case KeyCommand::SubstitutionMode:
        c.SetSubstitutionMode(!c.SubstitutionMode);
        break;
    case KeyCommand::ClockStep:
        // While the period-end buttons are shown, F4 asks for the end of the period instead of
        // stepping the clock, and F3 does nothing.
        if (!c.View().periodEndButtons)
            c.ClockStep(2);
        else
            c.PeriodEndRequest(2);
        break;
    case KeyCommand::NextMinute:
        if (!c.View().periodEndButtons)
            c.NextMinute();
        break;
    case KeyCommand::HomeTeamRow:
    case KeyCommand::AwayTeamRow: {
        const int side = command.command == KeyCommand::HomeTeamRow ? 1 : 2;
        c.SelectTeamRow(side);
        c.CurrentTeam = side;
        break;
    }
    case KeyCommand::HomeTimeout:
        c.Timeout(1);
        break;
    case KeyCommand::AwayTimeout:
        c.Timeout(2);
        break;
    case KeyCommand::DeleteHome:
        c.Record(1, evHistoryDelete);
        c.Record(1, evHistoryUp);
        break;
    case KeyCommand::DeleteAway:
        c.Record(2, evHistoryDelete);
        break;
    }
}

// Keyboard mode: one operator enters both teams; the command keys are in the command table.
void ConsoleInput::KeyboardKey(int key, KeyModifiers mods) {
    LiveConsole& c = console_;
    // The two teams' slot key tables share no key, so a slot key matches at most one side. It
    // makes that side current and clears the other side's selection and row highlight.
    for (int side = 1; side <= 2; ++side) {
        const int slot = SlotOfKey(side, key);
        if (slot == 0)
            continue;
        c.CurrentTeam = side;
        c.Team(3 - side).ClearSelection();
        c.ResetRowHighlight(3 - side);
        const int row = c.RowOfSlot(side, slot);
        if (row == 0) {
            c.ShowKeyWithoutPlayer(side);
            return;
        }
        c.HideKeyWithoutPlayer();
        // A row of 6 or more while the team has no active player (ActivePlayer below 0) turns
        // substitution mode off and shows the not-on-court notice instead of selecting the row.
        if (row >= 6 && c.Team(side).ActivePlayer < 0) {
            c.SetSubstitutionMode(false);
            c.ShowNotOnCourt(true);
            return;
        }
        c.SelectRow(side, row, MouseButton::Left);
        return;
    }
    if (c.SubstitutionMode || c.EntriesBlocked())
        return;
    // Shot and event keys need a current team of 1 or 2; a shot key is checked before an event
    // key.
    if (c.CurrentTeam == 1 || c.CurrentTeam == 2) {
        if (FindShotKey(key)) {
            ShotKey(key, mods.shift);
            c.ResetRowHighlight(c.CurrentTeam);
        } else if (const EventKey* e = FindEventKey(key)) {
            if (e->kind == 0)
                c.ToggleFastBreak(c.CurrentTeam);
            else
                c.Record(c.CurrentTeam, e->kind);
            c.ResetRowHighlight(c.CurrentTeam);
        }
    }
}

// A shot key clicks the court at the key's spot, scattered a little where the key says so.
void ConsoleInput::ShotKey(int key, bool made) {
    // The caller has already found the key with FindShotKey, so s is not null here.
    const console::ShotKey* s = FindShotKey(key);
    const bool vertical = console_.Court().Orientation() == coVertical;
    const int side = console_.CurrentTeam;
    const int* base = side == 1 ? (vertical ? s->homeVertical : s->homeHorizontal)
                                : (vertical ? s->awayVertical : s->awayHorizontal);
    int x = base[0], y = base[1];
    // random_ must have been set by SetRandomSource or EnsureRandomSource. random_(20) lies in
    // 0..19, so each coordinate moves by -9..10; for example a base x of 590 with a draw of 3
    // becomes 597.
    if (s->randomOffset) {
        x += 10 - random_(20);
        y += 10 - random_(20);
    }
    // Shift (made) clicks with the left button, a missed shot with the right one.
    console_.SideAction(side, x, y, made ? MouseButton::Left : MouseButton::Right);
}

} // namespace th::console
