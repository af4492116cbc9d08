#pragma once

#include "console/ConsoleHost.h"
#include "console/ConsoleInput.h"
#include "console/ConsoleKeys.h"
#include "console/ConsoleSettings.h"
#include "console/ConsoleTimer.h"
#include "console/ConsoleView.h"
#include "console/ConsoleViewModel.h"
#include "console/CourtGeometry.h"
#include "console/HistoryPanel.h"
#include "console/HitRegions.h"
#include "console/KeyReference.h"
#include "console/PointerInput.h"
#include "console/SideActions.h"
#include "model/ConsoleOperations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace th {
class TGame;
class TTeam;
} // namespace th

namespace th::console {

// The live console without its window: it owns the presenters (input, side actions, history
// panels, view model), the timers and the entry flow, and is the game's console. The window
// renders View() and feeds pointer messages, mouse presses and keys; the game model calls back
// through the console operations.
class LiveConsole : public TConsoleOperations {
public:
    // Attaches itself to the game as its console; detaches when destroyed.
    LiveConsole(TGame& game, ConsoleSettings settings, ConsoleHost& host,
                const ConsoleClock& clock);
    ~LiveConsole() override;
    LiveConsole(const LiveConsole&) = delete;
    LiveConsole& operator=(const LiveConsole&) = delete;

    // Foul types of the reference lists (name, id), shown after a personal foul.
    void SetFoulTypes(std::vector<std::pair<std::string, int32_t>> types) {
        foulTypes_ = std::move(types);
    }
    // Random integer in [0, n) for the shot keys; seeded at opening unless replaced.
    void SetRandomSource(std::function<int(int)> random) {
        input_.SetRandomSource(std::move(random));
    }

    // The opening steps that are not drawing.
    void Open();
    // First activation of the window.
    void Activate();
    // Closing: false when the operator keeps the console open.
    bool RequestClose();

    // Inputs.
    void PointerDriverMessage(uint32_t lParam, uint32_t wParam) {
        input_.PointerDriverMessage(lParam, wParam);
    }
    void SecondPointer(int x, int y, uint32_t buttons) { input_.SecondPointer(x, y, buttons); }
    void SystemMouseMove(int x, int y) { input_.SystemMouseMove(x, y); }
    void SystemMousePress(int x, int y, MouseButton button) {
        input_.SystemMousePress(x, y, button);
    }
    void KeyPress(int key, KeyModifiers mods) { input_.KeyPress(key, mods); }
    void KeyRelease(int key, KeyModifiers mods) { input_.KeyRelease(key, mods); }
    bool SystemMouseWorksHome() const { return input_.SystemMouseWorksHome(); }
    // Lets the console's timers look at the clock.
    void PollTimers();

    // The actions of a side at a point (the second pointer's release, the system mouse's press).
    void SideAction(int side, int x, int y, MouseButton button) {
        actions_.Click(side, x, y, button);
    }

    // State.
    const ConsoleView& View() const { return viewModel_.View(); }
    ConsoleViewModel& ViewModel() { return viewModel_; }
    const ConsoleSettings& Settings() const { return settings_; }
    TGame& Game() { return game_; }
    TTeam& Team(int side);
    CourtGeometry& Court() { return court_; }
    const RegionTable& HomeRegions() const { return homeRegions_; }
    const std::vector<HitRegion>& AwayButtonRegions() const { return awayButtons_; }
    const KeySlots& Slots(int side) const { return side == 1 ? homeSlots_ : awaySlots_; }
    TEventHistory& History(int side) { return Panel(side).History(); }
    // Works on histories kept elsewhere (a console that took over from another); before Open.
    void SetHistories(TEventHistory& home, TEventHistory& away) {
        homePanel_.Use(home);
        awayPanel_.Use(away);
    }

    bool InputLocked = false;
    bool LockOverride = false;
    bool SecondChanceHeld = false;
    bool HomeTurnoverPanelOpen = false;
    bool AwayTurnoverPanelOpen = false;
    int CurrentTeam = -1;
    bool SubstitutionMode = false;
    bool AutoSaving = false;
    bool Activated = false;
    bool Closed = false;
    bool EntriesBlocked() const { return InputLocked && !LockOverride; }

    // Operations of the console used by the input, the actions and the dialogs.
    void Record(int side, int32_t kind, int32_t subKind = 0);
    void SetCourtOrientation(CourtOrientation o);
    void SetSubstitutionMode(bool on);
    void ShowNotOnCourt(bool on);
    void ResetRowHighlight(int side);
    void RedrawHistory(int side) { Panel(side).Redraw(); }
    void SelectRow(int side, int row, MouseButton button);
    void SelectTeamRow(int side);
    void OpenTurnoverPanel(int side);
    void CloseTurnoverPanel(int side);
    void ToggleFastBreak(int side);
    void ToggleSecondChance(int side);
    void Shot(int side, int x, int y, MouseButton button);
    void FreeThrow(int side, bool made);
    void PeriodEndRequest(int side);
    void ClockStep(int side);
    void NextMinute();
    void Timeout(int side);
    void OpenPrintDialog();
    void PrintAll();
    void PrintStatistics();
    void Exit();
    void HistoryLineClick(int side, int line, MouseButton button);
    void MarkerClick(int side, int line) { Panel(side).MarkerClick(line); }
    void PlayerFilter(int side) { Panel(side).PlayerFilter(); }
    void EventFilter(int side) { Panel(side).EventFilter(); }
    void SelectEventId(int side) { Panel(side).SelectEventId(); }
    void AdditionalTypeClick(int side, int n);
    void OpenSetTime();
    void OpenSubstitutions();
    void RestartSending();
    // The key reference (F1), with the players behind the keys in keyboard mode.
    void ShowKeyReference();
    KeyReference BuildKeyReference() const;
    // A player key with nobody behind it: a brief mark says so (the selection stays).
    void ShowKeyWithoutPlayer(int side);
    void HideKeyWithoutPlayer();
    // The packet label: set as given, the counts in black (the sender's refresh), or the red
    // request to restart sending after a network error.
    void SetPacketLabel(const std::string& text, bool red) { viewModel_.SetPacketLabel(text, red); }
    void ShowPacketCounts() { SetPacketLabel(PacketCountsText(), false); }
    void ShowSendingStopped() { SetPacketLabel(Tr("Restart data sending!"), true); }
    // The counts the packet label shows.
    std::string PacketCountsText() const { return viewModel_.PacketCountsText(); }
    // The parameter frame of a team (nothing in the entry flow opens it yet).
    void ShowParameterFrame(int side, int32_t eventId);
    // A digit key answering an open parameter frame; false when no frame took it.
    bool ParameterKey(int key);
    void AutoSave();
    // The shot value text of a point ("Layup", "2 pointer", "3 pointer", "dunk" or empty).
    std::string ShotValueText(int x, int y) const { return viewModel_.ShotValueText(court_, x, y); }
    // Row of the player wearing a slot's jersey in a team's table; 0 when none.
    int RowOfSlot(int side, int slot) const {
        return viewModel_.RowOfSlot(side, slot, Slots(side));
    }
    // The text of a row's jersey label; empty for an empty row.
    std::string JerseyLabel(int side, int row) const { return viewModel_.JerseyLabel(side, row); }

    // TConsoleOperations.
    void RefreshTeam(int32_t side) override;
    void RefreshDefense(int32_t side) override { viewModel_.RefreshDefense(side); }
    void RefreshTeamFouls(int32_t side) override { viewModel_.RefreshTeamFouls(side); }
    void RefreshScore() override { viewModel_.RefreshScore(); }
    void RefreshPassiveAI() override { viewModel_.RefreshPassiveAI(); }
    void ShowActiveAIPrompt(int32_t situation, int32_t side) override;
    void ClearActiveAIPrompts() override;
    void ShowAdditionalTypes(int32_t side) override {
        viewModel_.ShowAdditionalTypes(side, foulTypes_);
    }
    void HideAdditionalTypes(int32_t side) override { viewModel_.HideAdditionalTypes(side); }
    void AddHistoryEntry(int32_t side, const std::string& caption,
                         const TGameEvent& event) override {
        Panel(side).AddEntry(caption, event);
    }
    void HistoryCommand(int32_t side, int32_t command) override;
    void DeleteLastEvent(int32_t side) override;
    void MarkChanged(int32_t side, bool fastBreak, bool on) override {
        viewModel_.MarkChanged(side, fastBreak, on);
    }
    void ShowClock(int32_t minutes, int32_t seconds) override {
        viewModel_.ShowClock(minutes, seconds);
    }
    void ShowPeriod(int32_t period) override { viewModel_.ShowPeriod(period); }
    void SetPeriodEndButtonsVisible(bool visible) override;
    void SetIntermission(bool on) override;
    void ShowBallPossession(int32_t side) override { viewModel_.ShowBallPossession(side); }
    bool ConfirmOvertime() override;
    bool ConfirmPeriodEnd() override;

    // Names of the active AI frames of a situation (side: the team that entered the event).
    static std::vector<std::string> ActiveAIFrameNames(int32_t situation, int32_t side) {
        return ConsoleViewModel::ActiveAIFrameNames(situation, side);
    }

private:
    HistoryPanel& Panel(int side) { return SideIndex(side) == 1 ? homePanel_ : awayPanel_; }
    std::vector<int> CreatedRows(int side);
    // The keys beside the rows (keyboard mode).
    void RefreshRowKeys(int side);
    // A shot marker whose shot left the game log (deleted) leaves the court.
    void HideDeletedShotMarkers(int side);
    std::string Tr(const std::string& key) const;
    // Runs print work with sending paused while the game is online.
    template <class Work> void WithSendingPaused(Work work);

    TGame& game_;
    ConsoleSettings settings_;
    ConsoleHost& host_;
    ConsoleViewModel viewModel_;
    ConsoleView& view_; // the view model's view
    HistoryPanel homePanel_;
    HistoryPanel awayPanel_;
    ConsoleInput input_;
    SideActions actions_;
    CourtGeometry court_;
    RegionTable homeRegions_{};
    std::vector<HitRegion> awayButtons_;
    KeySlots homeSlots_{}, awaySlots_{};
    std::vector<std::pair<std::string, int32_t>> foulTypes_;
    ConsoleTimer frameTimer_;
    ConsoleTimer keyMarkTimer_;
    ConsoleTimer autoSaveTimer_;
    std::array<ConsoleTimer, 2> parameterTimers_;
    std::array<int32_t, 2> parameterEvent_{-1, -1};
};

} // namespace th::console
