/*
 * Runs the live scoring console of a game: it owns the view model and its view, one history panel
 * per side, the input handlers and five timers, and turns clicks and keys into events recorded on
 * the teams. The game is bound to this console on construction and unbound on destruction only if
 * still bound to it. Open must run before use: it resets state, restores the histories, assigns
 * player keys, builds the hit regions and starts auto-save, while RequestClose stops the timers
 * and saves. Timers fire only from PollTimers, so the host must call it regularly.
 */
#include "console/LiveConsole.h"

#include "console/SetTimeValue.h"
#include "console/SubstitutionsEditor.h"
#include "model/Game.h"

#include <algorithm>

namespace th::console {

LiveConsole::LiveConsole(TGame& game, ConsoleSettings settings, ConsoleHost& host,
                         const ConsoleClock& clock)
    : game_(game), settings_(std::move(settings)), host_(host), viewModel_(game_, settings_),
      view_(viewModel_.View()), homePanel_(game_, 1, host_, view_.home),
      awayPanel_(game_, 2, host_, view_.away), input_(*this), actions_(*this), frameTimer_(clock),
      keyMarkTimer_(clock),
      autoSaveTimer_(clock), parameterTimers_{ConsoleTimer(clock), ConsoleTimer(clock)} {
    // Each handler runs inside its timer's Poll; the frame and key-mark handlers stop their own
    // timer, so each fires once per start.
    frameTimer_.SetHandler([this] { ClearActiveAIPrompts(); });
    keyMarkTimer_.SetHandler([this] { HideKeyWithoutPlayer(); });
    autoSaveTimer_.SetHandler([this] { AutoSave(); });
    for (int i = 0; i < 2; ++i)
        parameterTimers_[i].SetHandler([this, i] {
            parameterTimers_[i].Stop();
            view_.Side(i + 1).parameterFrameVisible = false;
        });
    // Registers this console with the game so model code can call back into it.
    game_.AttachConsole(this);
}

LiveConsole::~LiveConsole() {
    // Detaches only while the game still points here, so a console destroyed after another one has
    // attached does not unbind the newer one.
    if (&game_.Console() == this)
        game_.AttachConsole(nullptr);
}

TTeam& LiveConsole::Team(int side) {
    return game_.Team(SideIndex(side));
}

std::string LiveConsole::Tr(const std::string& key) const {
    // Every console text is looked up in the "FORM" section of the game's translations.
    return game_.Translate("FORM", key);
}

// ---------------------------------------------------------------------------------------------
// Opening, activation, closing

void LiveConsole::Open() {
    input_.EnsureRandomSource();
    view_.activeAIFrames.clear();
    frameTimer_.Stop();
    // Clears the lock, auto-save and activation flags so a reopened console starts unlocked and
    // Activate can run again; CurrentTeam -1 means no team is chosen.
    InputLocked = LockOverride = AutoSaving = Activated = false;
    CurrentTeam = -1;
    // Rebuilds the fixed home regions first; AddHomeRowRegions adds the row labels at the end of
    // Open.
    homeRegions_ = BuildFixedHomeRegions();
    view_.home.teamName = game_.Home().Record.EgyesuletNev;
    view_.away.teamName = game_.Away().Record.EgyesuletNev;
    view_.home.score = view_.away.score = "00";
    // A game that was recorded before (loaded, or continued after a crash) shows its histories.
    for (int side = 1; side <= 2; ++side)
        History(side) = TEventHistory(History(side).Side);
    // RestoreHistories refills the histories just emptied, each keeping its Side; selections are
    // cleared before the nine lines of each side are drawn.
    game_.RestoreHistories();
    History(1).SelectedEvent = History(2).SelectedEvent = -1;
    RedrawHistory(1);
    RedrawHistory(2);
    if (settings_.SerialMouse()) {
        // A driver that cannot start leaves only the second pointer dead.
        try {
            // The flag is set before the driver starts and stays set if it throws; the exception
            // is swallowed so opening goes on.
            view_.secondPointer = true;
            host_.StartPointerDriver(settings_.COMPORT);
        } catch (...) {
        }
    }
    // Settings are in seconds and minutes; widening to int64_t before multiplying keeps the
    // millisecond value from overflowing int, e.g. AUTO_SAVE_PERC 5 gives 300000 ms.
    frameTimer_.SetInterval(int64_t{settings_.LIGHT_SIGNAL_TIMEOUT} * 1000);
    keyMarkTimer_.SetInterval(int64_t{settings_.LIGHT_SIGNAL_TIMEOUT} * 1000);
    if (settings_.AUTO_SAVE) {
        autoSaveTimer_.SetInterval(int64_t{settings_.AUTO_SAVE_PERC} * 60000);
        autoSaveTimer_.Start();
    }
    game_.Started = 0;
    // Court players come before bench players in each jersey list, and AssignKeySlots turns each
    // list into that team's key slots.
    std::vector<int> jerseys[2];
    for (int s = 1; s <= 2; ++s) {
        for (const auto& e : Team(s).Court)
            jerseys[s - 1].push_back(e.Player.JatekosMezSzam);
        for (const auto& e : Team(s).Bench)
            jerseys[s - 1].push_back(e.Player.JatekosMezSzam);
    }
    homeSlots_ = AssignKeySlots(jerseys[0]);
    awaySlots_ = AssignKeySlots(jerseys[1]);
    HideKeyWithoutPlayer();
    SetSubstitutionMode(false);
    view_.home.shotValue.clear();
    view_.away.shotValue.clear();
    view_.passiveCaptions = {settings_.PASSIVE_AI_1_VISIBLE, settings_.PASSIVE_AI_2_VISIBLE,
                             settings_.PASSIVE_AI_3_VISIBLE};
    for (auto& t : parameterTimers_)
        t.SetInterval(int64_t{settings_.EVENTPARAMETER_WAIT_TIMEOUT} * 1000);
    view_.home.parameterFrameVisible = view_.away.parameterFrameVisible = false;
    RefreshPassiveAI();
    SetCourtOrientation(coVertical);
    if (game_.Settings.DATA_DUMP)
        host_.WriteDataDumps();
    RefreshTeam(1);
    RefreshTeam(2);
    // Adds the home row labels to the fixed table rebuilt above, while the away list is rebuilt
    // whole; both depend on how many players are on court.
    AddHomeRowRegions(homeRegions_, CreatedRows(1));
    awayButtons_ = BuildAwayButtons(CreatedRows(2));
    // Only the home turnover panel is closed here.
    CloseTurnoverPanel(1);
}

void LiveConsole::Activate() {
    // A second call does nothing until Open clears Activated.
    if (Activated)
        return;
    Activated = true;
    if (game_.Online)
        game_.SendStatusMessage(evConsoleActive);
    // The clock, the period picture and an interval the game was left in.
    game_.RestoreClockDisplay();
}

bool LiveConsole::RequestClose() {
    bool waiting = false;
    if (game_.Online) {
        // The lock, when taken, is held only while the send queue is read.
        auto lock = game_.LockIfOnline();
        waiting = !game_.SendQueue.empty();
    }
    // Declining leaves everything running and returns false; otherwise the pointer driver and all
    // timers stop before the final save.
    if (waiting && !host_.ConfirmCloseWithUnsent())
        return false;
    host_.StopPointerDriver();
    frameTimer_.Stop();
    keyMarkTimer_.Stop();
    autoSaveTimer_.Stop();
    for (auto& t : parameterTimers_)
        t.Stop();
    game_.Save();
    if (game_.Settings.DELETE_DATA_DUMP)
        host_.DeleteDataDumps();
    Closed = true;
    return true;
}

std::vector<int> LiveConsole::CreatedRows(int side) {
    std::vector<int> rows;
    // Court rows go up to the number on court, capped at five, and bench rows 6..15 are always
    // listed: with three on court the result is 1, 2, 3, 6..15.
    const int court = static_cast<int>(std::min<size_t>(Team(side).Court.size(), 5));
    for (int r = 1; r <= court; ++r)
        rows.push_back(r);
    for (int r = 6; r <= 15; ++r)
        rows.push_back(r);
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Parameter frames and timers

bool LiveConsole::ParameterKey(int key) {
    // Home accepts '1'..'4' and away '5'..'8', and only a side with a visible frame is tried, home
    // first. The key's digit becomes the event's SubEvent ('6' gives 6). Once a side matches, the
    // key is consumed and the frame closed even if the event is no longer in the log.
    for (int side = 1; side <= 2; ++side) {
        if (!view_.Side(side).parameterFrameVisible)
            continue;
        const int first = side == 1 ? '1' : '5';
        if (key < first || key > first + 3)
            continue;
        parameterTimers_[side - 1].Stop();
        view_.Side(side).parameterFrameVisible = false;
        if (TGameEvent* ev = game_.EventLog.Find(parameterEvent_[side - 1])) {
            ev->SubEvent = key - '0';
            if (game_.Services.EventLogChanged)
                game_.Services.EventLogChanged(game_);
        }
        return true;
    }
    return false;
}

void LiveConsole::ShowParameterFrame(int side, int32_t eventId) {
    const int s = SideIndex(side);
    // One pending event per side: a new frame replaces the previous id and restarts that side's
    // timer.
    parameterEvent_[s - 1] = eventId;
    view_.Side(s).parameterFrameVisible = true;
    parameterTimers_[s - 1].Start();
}

void LiveConsole::PollTimers() {
    frameTimer_.Poll();
    keyMarkTimer_.Poll();
    autoSaveTimer_.Poll();
    for (auto& t : parameterTimers_)
        t.Poll();
}

// ---------------------------------------------------------------------------------------------
// Entry flow

void LiveConsole::Record(int side, int32_t kind, int32_t subKind) {
    Team(side).Input(kind, subKind);
}

void LiveConsole::SetSubstitutionMode(bool on) {
    SubstitutionMode = on;
    view_.substitution = on;
}

void LiveConsole::ShowNotOnCourt(bool on) {
    view_.notOnCourt = on;
}

void LiveConsole::SelectRow(int side, int row, MouseButton button) {
    TTeam& t = Team(side);
    // Rows are matched to players by label text: the name when ordering by name, the jersey
    // otherwise.
    const bool byName = game_.Settings.OrderByName();
    const RowLabels& labels = view_.Side(side).rows[row];
    const std::string text = byName ? labels.name : labels.jersey;
    if (button == MouseButton::Left) {
        // Rows up to 5 make the labelled player active and light that row.
        if (row <= 5) {
            t.SetActivePlayerByText(text);
            ResetRowHighlight(side);
            view_.Side(side).highlightedRow = row;
            return;
        }
        const size_t benchIndex = static_cast<size_t>(row - 6);
        // A bench click substitutes only when a player is active, the pointer is the serial mouse
        // or substitution mode is on, and the row holds a bench player; the team is then redrawn
        // and substitution mode ends.
        if (t.ActivePlayer >= 0 && (settings_.SerialMouse() || SubstitutionMode) &&
            benchIndex < t.Bench.size()) {
            t.SetSubstitutionPlayerByText(text);
            t.Substitute();
            RefreshTeam(side);
            ResetRowHighlight(side);
            SetSubstitutionMode(false);
        }
    } else if (button == MouseButton::Right) {
        // A right click on an empty home bench row offers to add a player, and the team is redrawn
        // only if the dialog reports true.
        if (side == 1 && row >= 6 && static_cast<size_t>(row - 6) >= t.Bench.size() &&
            host_.RunAddPlayer(side))
            RefreshTeam(side);
    }
}

void LiveConsole::SelectTeamRow(int side) {
    ResetRowHighlight(side);
    Team(side).ChooseTeamAsActor();
    view_.Side(side).highlightedRow = 0;
}

void LiveConsole::ResetRowHighlight(int side) {
    view_.Side(side).highlightedRow = -1;
}

void LiveConsole::OpenTurnoverPanel(int side) {
    view_.Side(side).turnoverPanelOpen = true;
    InputLocked = true;
    LockOverride = true;
    if (SideIndex(side) == 1)
        HomeTurnoverPanelOpen = true;
    else
        AwayTurnoverPanelOpen = true;
}

void LiveConsole::CloseTurnoverPanel(int side) {
    view_.Side(side).turnoverPanelOpen = false;
    if (SideIndex(side) == 1)
        HomeTurnoverPanelOpen = false;
    else
        AwayTurnoverPanelOpen = false;
}

void LiveConsole::ToggleFastBreak(int side) {
    Team(side).ToggleFastBreak();
}
void LiveConsole::ToggleSecondChance(int side) {
    Team(side).ToggleSecondChance();
}

void LiveConsole::Shot(int side, int x, int y, MouseButton button) {
    TTeam& t = Team(side);
    // The right button records a miss; left and middle record a made shot.
    const bool made = button != MouseButton::Right;
    ShotMarker& marker = made ? view_.Side(side).made : view_.Side(side).missed;
    // With no active player the marker of that kind is hidden and nothing is recorded.
    if (t.ActivePlayer < 0) {
        marker.visible = false;
        return;
    }
    // The marker is centred on the clamped point: a made marker at (400, 300) gets top-left (396,
    // 296), a missed one (395, 295).
    const ScreenPoint p = court_.ClampMarker(x, y);
    const int half = made ? 4 : 5;
    marker.topLeft = {p.x - half, p.y - half};
    marker.visible = true;
    // With the second-chance key held, the offensive rebound is recorded before the shot.
    if (SecondChanceHeld)
        Record(side, evOffensiveRebound);
    const int subKind = ShotSubKind(court_.ShotKindAt(x, y));
    // A point outside every shot zone (sub-kind 0) records no shot; the marker stays shown with
    // eventId -1, so later deletions never hide it.
    marker.eventId = -1;
    if (subKind != 0) {
        const CourtPoint c = court_.ToCourtCoordinates(x, y);
        // The log size before the call tells whether ProcessEvent added an event; only then is its
        // id tied to the marker.
        const size_t logged = game_.EventLog.size();
        t.ProcessEvent(t.Side, made ? evShotMade : evShotMissed, "", "", "", c.along, c.across,
                       subKind);
        if (game_.EventLog.size() > logged)
            marker.eventId = game_.EventLog.back().EventID;
    }
    // The middle button also records a steal after the made shot.
    if (button == MouseButton::Middle)
        Record(side, evSteal);
}

void LiveConsole::FreeThrow(int side, bool made) {
    if (Team(side).ActivePlayer < 0)
        return;
    Record(side, made ? evShotMade : evShotMissed, skFreeThrow);
}

void LiveConsole::PeriodEndRequest(int side) {
    if (ConfirmPeriodEnd())
        Record(side, evPeriodEnd);
}

void LiveConsole::ClockStep(int side) {
    Record(side, evClockTick, 1);
}

void LiveConsole::NextMinute() {
    game_.AdvanceToNextMinute();
}

void LiveConsole::Timeout(int side) {
    // The current period goes in as the timeout's sub-kind.
    Record(side, evTimeout, game_.CurrentPeriod);
}

void LiveConsole::OpenPrintDialog() {
    // Online is read once, so sending comes back on and the closing message is sent whenever they
    // were paused, whatever Online becomes meanwhile.
    const bool online = game_.Online;
    if (online) {
        game_.SendStatusMessage(evDialogOpened);
        host_.SetSendingEnabled(false);
    }
    // Data dumps are rewritten only when the dialog returns true.
    if (host_.RunPrintDialog())
        host_.WriteDataDumps();
    if (online) {
        host_.SetSendingEnabled(true);
        game_.SendStatusMessage(evDialogClosed);
    }
}

// Like OpenPrintDialog without the status messages: sending is off only while work runs, and only
// when online.
template <class Work> void LiveConsole::WithSendingPaused(Work work) {
    const bool online = game_.Online;
    if (online)
        host_.SetSendingEnabled(false);
    work();
    if (online)
        host_.SetSendingEnabled(true);
}

void LiveConsole::PrintAll() {
    WithSendingPaused([this] { host_.PrintAll(); });
}

void LiveConsole::PrintStatistics() {
    WithSendingPaused([this] { host_.PrintStatistics(); });
}

void LiveConsole::Exit() {
    game_.Save();
    host_.ExitProgram();
}

void LiveConsole::AutoSave() {
    // Busy disables both save pictures and sets AutoSaving for the length of the save; its
    // destructor restores them even if Save throws.
    struct Busy {
        LiveConsole& c;
        explicit Busy(LiveConsole& console) : c(console) {
            c.AutoSaving = true;
            c.view_.home.savePictureEnabled = c.view_.away.savePictureEnabled = false;
        }
        ~Busy() {
            c.view_.home.savePictureEnabled = c.view_.away.savePictureEnabled = true;
            c.AutoSaving = false;
        }
    } busy(*this);
    game_.Save();
}

void LiveConsole::RestartSending() {
    // Acts only when online with sending switched off: the packet label is cleared before sending
    // resumes, then the counts are shown.
    if (!game_.Online || host_.SendingEnabled())
        return;
    SetPacketLabel("", false);
    host_.SetSendingEnabled(true);
    ShowPacketCounts();
}

void LiveConsole::OpenSetTime() {
    SetTimeValue value(game_.ClockText, game_.GameLength());
    if (!host_.RunSetTime(value))
        return;
    value.Normalise(); // OK leaves the field first
    game_.SendSetTime(value.MessageTime());
}

void LiveConsole::OpenSubstitutions() {
    SubstitutionsEditor dialog(game_.Home(), game_.Away(), homeSlots_, awaySlots_);
    // Changes are applied only when the dialog returned true and its OK state allowed it;
    // selections and row highlights are cleared either way.
    if (host_.RunSubstitutions(dialog) && dialog.OkEnabled())
        dialog.Apply();
    game_.Home().ClearSelection();
    game_.Away().ClearSelection();
    ResetRowHighlight(1);
    ResetRowHighlight(2);
}

void LiveConsole::ShowKeyReference() {
    host_.ShowKeyReference(BuildKeyReference());
}

KeyReference LiveConsole::BuildKeyReference() const {
    // Only keyed slots that map to a row (row > 0) are listed, each as its key and "jersey name"
    // from the view's row labels.
    std::array<PlayerKeyList, 2> players;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= kKeyedSlots; ++slot)
            if (const int row = RowOfSlot(side, slot); row > 0) {
                const RowLabels& r = view_.Side(side).rows[static_cast<size_t>(row)];
                players[static_cast<size_t>(side - 1)].emplace_back(KeyOfSlot(side, slot),
                                                                    r.jersey + " " + r.name);
            }
    KeyReferenceInput input;
    // The serial mouse counts as mouse mode, so the reference then shows function keys only;
    // players points to a local that outlives the call.
    input.keyboardMode = !settings_.SerialMouse();
    input.players = &players;
    input.translate = [this](const std::string& key) { return Tr(key); };
    return console::BuildKeyReference(input);
}

void LiveConsole::ShowKeyWithoutPlayer(int side) {
    // The mark says the key did nothing; the row lit shows who is still selected.
    const TTeam& t = Team(side);
    // Lights the still-selected actor: active player index 2 lights row 3, the team as actor row
    // 0, nobody -1.
    view_.Side(side).highlightedRow = t.ActivePlayer >= 0 ? t.ActivePlayer + 1
                                      : t.TeamActor       ? 0
                                                          : -1;
    view_.keyWithoutPlayer = true;
    keyMarkTimer_.Start();
}

void LiveConsole::HideKeyWithoutPlayer() {
    view_.keyWithoutPlayer = false;
    keyMarkTimer_.Stop();
}

void LiveConsole::RefreshTeam(int32_t side) {
    viewModel_.RefreshTeam(side);
    RefreshRowKeys(side);
}

void LiveConsole::RefreshRowKeys(int side) {
    auto& keys = view_.Side(side).rowKeys;
    // All caps are cleared first, so with the serial mouse no row shows a key.
    keys.fill("");
    if (settings_.SerialMouse())
        return;
    for (int slot = 1; slot <= kKeyedSlots; ++slot)
        if (const int row = RowOfSlot(side, slot); row > 0)
            keys[static_cast<size_t>(row)] = KeyCap(KeyOfSlot(side, slot));
}

void LiveConsole::HistoryCommand(int32_t side, int32_t command) {
    Panel(side).Command(command);
    // Only deletion can remove the event behind a shot marker, so only then are the markers
    // checked.
    if (command == evHistoryDelete)
        HideDeletedShotMarkers(side);
}

void LiveConsole::DeleteLastEvent(int32_t side) {
    Panel(side).DeleteLastEvent();
    HideDeletedShotMarkers(side);
}

void LiveConsole::HideDeletedShotMarkers(int side) {
    // A marker is hidden when its event id is no longer in the log; markers with id -1 are left
    // alone.
    for (ShotMarker* m : {&view_.Side(side).made, &view_.Side(side).missed})
        if (m->visible && m->eventId != -1 && !game_.EventLog.Find(m->eventId))
            m->visible = false;
}

void LiveConsole::SetCourtOrientation(CourtOrientation o) {
    // Marker positions are screen points of the old orientation, so both sides' markers are hidden
    // before the court turns.
    for (SideView* s : {&view_.home, &view_.away}) {
        s->made.visible = false;
        s->missed.visible = false;
    }
    court_.SetOrientation(o);
    view_.orientation = o;
}

void LiveConsole::HistoryLineClick(int side, int line, MouseButton button) {
    // LineClick returns true when the change dialog corrected an event, and only then is the team
    // redrawn.
    if (Panel(side).LineClick(line, button))
        RefreshTeam(side);
}

void LiveConsole::AdditionalTypeClick(int side, int n) {
    // Only labels 1..6 that are visible count; choosing one sets the team's pending foul type and
    // then calls HideAdditionalTypes.
    if (n < 1 || n > 6)
        return;
    const AdditionalTypeLabel& label = view_.Side(side).additionalTypes[n - 1];
    if (!label.visible)
        return;
    Team(side).SetPendingFoulType(label.typeId);
    HideAdditionalTypes(side);
}

// ---------------------------------------------------------------------------------------------
// Console operations called by the model

void LiveConsole::ShowActiveAIPrompt(int32_t situation, int32_t side) {
    // The frame timer starts only when the view model showed frames, and its handler clears them
    // after the light-signal timeout.
    if (viewModel_.ShowActiveAIFrames(situation, side))
        frameTimer_.Start();
}

void LiveConsole::ClearActiveAIPrompts() {
    view_.activeAIFrames.clear();
    frameTimer_.Stop();
}

void LiveConsole::SetPeriodEndButtonsVisible(bool visible) {
    view_.periodEndButtons = visible;
}

void LiveConsole::SetIntermission(bool on) {
    // An intermission locks input as well as flagging the view.
    InputLocked = on;
    view_.intermission = on;
}

bool LiveConsole::ConfirmOvertime() {
    return host_.ConfirmOvertime();
}
bool LiveConsole::ConfirmPeriodEnd() {
    return host_.ConfirmPeriodEnd();
}

} // namespace th::console
