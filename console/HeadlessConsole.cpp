/*
 * Implements the console operations with no window: each operation appends a text line to Calls
 * while RecordCalls is set and updates a few plain fields the tests read, while history operations
 * go to real TEventHistory objects for each side. Construction attaches the console to the game;
 * destruction detaches it only if it is still the attached one. The overtime and period-end
 * questions are answered from fields that are set directly or through Apply, and each question is
 * counted.
 */
#include "console/HeadlessConsole.h"

#include "console/ClockPictures.h"
#include "model/Game.h"

#include <algorithm>

namespace th {

namespace {

std::string Join(const std::string& name, std::initializer_list<int64_t> args) {
    // Join("ShowActiveAIPrompt", {21, 2}) gives "ShowActiveAIPrompt 21 2".
    std::string s = name;
    for (int64_t a : args)
        s.append(" ").append(std::to_string(a));
    return s;
}

} // namespace

THeadlessConsole::THeadlessConsole(TGame& game) : Game(game) {
    Game.AttachConsole(this);
}

THeadlessConsole::~THeadlessConsole() {
    // Checked so that a console attached later is not detached by this one's destruction.
    if (&Game.Console() == this)
        Game.AttachConsole(nullptr);
}

bool THeadlessConsole::Apply(std::string_view key, std::string_view value) {
    if (key == "OVERTIME_ANSWER") {
        // Only exactly "YES" answers yes; any other value answers no.
        OvertimeAnswer = value == "YES";
        return true;
    }
    if (key == "PERIOD_END_ANSWER") {
        PeriodEndAnswer = value == "YES";
        return true;
    }
    return false;
}

void THeadlessConsole::Record(std::string call) {
    // While recording is off, calls are dropped, not kept for later.
    if (RecordCalls)
        Calls.push_back(std::move(call));
}

bool THeadlessConsole::Called(const std::string& call) const {
    return std::find(Calls.begin(), Calls.end(), call) != Calls.end();
}

void THeadlessConsole::RefreshTeam(int32_t side) {
    Record(Join("RefreshTeam", {side}));
}
void THeadlessConsole::RefreshDefense(int32_t side) {
    Record(Join("RefreshDefense", {side}));
}
void THeadlessConsole::RefreshTeamFouls(int32_t side) {
    Record(Join("RefreshTeamFouls", {side}));
}
void THeadlessConsole::RefreshScore() {
    Record("RefreshScore");
}
void THeadlessConsole::RefreshPassiveAI() {
    Record("RefreshPassiveAI");
}

void THeadlessConsole::ShowActiveAIPrompt(int32_t situation, int32_t side) {
    Record(Join("ShowActiveAIPrompt", {situation, side}));
}
void THeadlessConsole::ClearActiveAIPrompts() {
    Record("ClearActiveAIPrompts");
}

void THeadlessConsole::ShowAdditionalTypes(int32_t side) {
    Record(Join("ShowAdditionalTypes", {side}));
    // Index 0 is unused; other sides are still recorded but stored nowhere, so side 3 is not
    // mapped to home here as History does.
    if (side == 1 || side == 2)
        AdditionalTypesShown[side] = true;
}
void THeadlessConsole::HideAdditionalTypes(int32_t side) {
    Record(Join("HideAdditionalTypes", {side}));
    if (side == 1 || side == 2)
        AdditionalTypesShown[side] = false;
}

void THeadlessConsole::AddHistoryEntry(int32_t side, const std::string& caption,
                                       const TGameEvent& event) {
    Record(Join("AddHistoryEntry", {side, event.EventID}));
    // The translated "sec" and "min" texts go into the history entry.
    History(side).AddHistoryEntry(caption, event, Game.Translate("FORM", "sec"),
                                  Game.Translate("FORM", "min"));
}

void THeadlessConsole::HistoryCommand(int32_t side, int32_t command) {
    Record(Join("HistoryCommand", {side, command}));
    // The delete command removes the selected event from the game and team; every other command
    // moves within the history.
    if (command == evHistoryDelete)
        History(side).DeleteSelectedHistoryEvent(Game, Game.Team(side));
    else
        History(side).Move(command);
}

void THeadlessConsole::DeleteLastEvent(int32_t side) {
    Record(Join("DeleteLastEvent", {side}));
    History(side).DeleteLastEvent(Game, Game.Team(side));
}

void THeadlessConsole::MarkChanged(int32_t side, bool fastBreak, bool on) {
    Record(Join(fastBreak ? "FastBreak" : "SecondChance", {side, on ? 1 : 0}));
}

void THeadlessConsole::ShowClock(int32_t minutes, int32_t seconds) {
    // Clock and period calls are not recorded; only the set of visible pictures changes.
    ShowClockPictures(VisiblePictures, minutes, seconds);
}

void THeadlessConsole::ShowPeriod(int32_t period) {
    ShowPeriodPicture(VisiblePictures, period);
}

void THeadlessConsole::SetPeriodEndButtonsVisible(bool visible) {
    PeriodEndButtons = visible;
}

void THeadlessConsole::SetIntermission(bool on) {
    // Only a change is recorded, so repeating the same state leaves a single line.
    if (on != Intermission)
        Record(Join("Intermission", {on ? 1 : 0}));
    Intermission = on;
}

void THeadlessConsole::ShowBallPossession(int32_t side) {
    Record(Join("ShowBallPossession", {side}));
    BallPossession = side;
}

bool THeadlessConsole::ConfirmOvertime() {
    // The count lets tests check how often the operator would have been asked.
    ++OvertimeQuestions;
    Record("ConfirmOvertime");
    return OvertimeAnswer;
}

bool THeadlessConsole::ConfirmPeriodEnd() {
    ++PeriodEndQuestions;
    Record("ConfirmPeriodEnd");
    return PeriodEndAnswer;
}

} // namespace th
