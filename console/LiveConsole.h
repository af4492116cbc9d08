#pragma once

#include "console/ConsoleHost.h"
#include "console/ConsoleKeys.h"
#include "console/ConsoleTimer.h"
#include "console/ConsoleView.h"
#include "console/CourtGeometry.h"
#include "console/HitRegions.h"
#include "console/PointerInput.h"
#include "model/ConsoleOperations.h"
#include "model/HistoryTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace th {
class TGame;
class TTeam;
} // namespace th

namespace th::console {

// The console's own settings (read from tallyhoop.ini by the settings object).
struct ConsoleSettings {
    std::string INPUT = "INPUT_SERIALMOUSE";
    bool SYSTEM_MOUSE = false;
    std::string COMPORT = "COM1";
    bool AUTO_SAVE = true;
    int32_t AUTO_SAVE_PERC = 1;
    int32_t LIGHT_SIGNAL_TIMEOUT = 3;
    int32_t EVENTPARAMETER_WAIT_TIMEOUT = 3;
    bool PASSIVE_AI_1_VISIBLE = true;
    bool PASSIVE_AI_2_VISIBLE = true;
    bool PASSIVE_AI_3_VISIBLE = true;
    bool DELETE_DATA_DUMP = true;

    bool SerialMouse() const { return INPUT == "INPUT_SERIALMOUSE"; }
};

// The event filter choices of the history, in dialog order: translator key and event kind.
const std::vector<std::pair<std::string, int32_t>>& EventFilterChoices();

// The live console without its window: hit regions, pointer and keyboard input, the entry flow,
// time controls, the histories and everything it shows, as data. The window renders View() and
// feeds pointer messages, mouse presses and keys; the game model calls back through the console
// operations.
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
    void SetRandomSource(std::function<int(int)> random) { random_ = std::move(random); }

    // The opening steps that are not drawing.
    void Open();
    // First activation of the window.
    void Activate();
    // Closing: false when the operator keeps the console open.
    bool RequestClose();

    // Inputs.
    void PointerDriverMessage(uint32_t lParam, uint32_t wParam);
    void SecondPointer(int x, int y, uint32_t buttons);
    void SystemMouseMove(int x, int y);
    void SystemMousePress(int x, int y, MouseButton button);
    void KeyPress(int key, KeyModifiers mods);
    void KeyRelease(int key, KeyModifiers mods);
    // Lets the console's timers look at the clock.
    void PollTimers();

    // The side actions at a point (the second pointer's release, the system mouse's press).
    void HomeAction(int x, int y, MouseButton button);
    void AwayAction(int x, int y, MouseButton button);
    void SideAction(int side, int x, int y, MouseButton button);

    // State.
    const ConsoleView& View() const { return view_; }
    const ConsoleSettings& Settings() const { return settings_; }
    TGame& Game() { return game_; }
    CourtGeometry& Court() { return court_; }
    const RegionTable& HomeRegions() const { return homeRegions_; }
    const std::vector<HitRegion>& AwayButtonRegions() const { return awayButtons_; }
    const KeySlots& Slots(int side) const { return side == 1 ? homeSlots_ : awaySlots_; }
    TEventHistory& History(int side) { return side == 1 || side == 3 ? *home_ : *away_; }
    // Works on histories kept elsewhere (a console that took over from another); before Open.
    void SetHistories(TEventHistory& home, TEventHistory& away) {
        home_ = &home;
        away_ = &away;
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

    // Operations of the console used by the flows and the dialogs.
    void SetCourtOrientation(CourtOrientation o);
    void ResetRowHighlight(int side);
    void RedrawHistory(int side);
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
    void PlayerFilter(int side);
    void EventFilter(int side);
    void SelectEventId(int side);
    void OpenSetTime();
    void OpenSubstitutions();
    void RestartSending();
    // The packet label: set as given, the counts in black (the sender's refresh), or the red
    // request to restart sending after a network error.
    void SetPacketLabel(const std::string& text, bool red);
    void ShowPacketCounts() { SetPacketLabel(PacketCountsText(), false); }
    void ShowSendingStopped() { SetPacketLabel(Tr("Restart data sending!"), true); }
    // The counts the packet label shows.
    std::string PacketCountsText() const;
    // The parameter frame of a team (nothing in the entry flow opens it yet).
    void ShowParameterFrame(int side, int32_t eventId);
    void AutoSave();
    // The shot value text of a point ("Layup", "2 pointer", "3 pointer", "dunk" or empty).
    std::string ShotValueText(int x, int y) const;
    // Row of the player wearing a slot's jersey in a team's table; 0 when none.
    int RowOfSlot(int side, int slot) const;
    // The text of a row's jersey label; empty for an empty row.
    std::string JerseyLabel(int side, int row) const;

    // TConsoleOperations.
    void RefreshTeam(int32_t side) override;
    void RefreshDefense(int32_t side) override;
    void RefreshTeamFouls(int32_t side) override;
    void RefreshScore() override;
    void RefreshPassiveAI() override;
    void ShowActiveAIPrompt(int32_t situation, int32_t side) override;
    void ClearActiveAIPrompts() override;
    void ShowAdditionalTypes(int32_t side) override;
    void HideAdditionalTypes(int32_t side) override;
    void AddHistoryEntry(int32_t side, const std::string& caption,
                         const TGameEvent& event) override;
    void HistoryCommand(int32_t side, int32_t command) override;
    void DeleteLastEvent(int32_t side) override;
    void MarkChanged(int32_t side, bool fastBreak, bool on) override;
    void ShowClock(int32_t minutes, int32_t seconds) override;
    void ShowPeriod(int32_t period) override;
    void SetPeriodEndButtonsVisible(bool visible) override;
    void SetIntermission(bool on) override;
    void ShowBallPossession(int32_t side) override;
    bool ConfirmOvertime() override;
    bool ConfirmPeriodEnd() override;

    // Names of the active AI frames of a situation (side: the team that entered the event).
    static std::vector<std::string> ActiveAIFrameNames(int32_t situation, int32_t side);

private:
    TTeam& TeamOf(int side);
    const TTeam& TeamOf(int side) const;
    void LeftActionCode(int side, int code);
    void RightActionCode(int side, int code);
    void NamedClick(int side, const std::string& name, MouseButton button);
    void HistoryLineClick(int side, int line, MouseButton button);
    void MarkerClick(int side, int line);
    void AdditionalTypeClick(int side, int n);
    void Record(int side, int32_t kind, int32_t subKind = 0);
    void HomeHover(int x, int y);
    void AwayHover(int x, int y);
    bool KeyboardMode() const { return !settings_.SerialMouse(); }
    void KeyboardKey(int key, KeyModifiers mods);
    void ShotKey(int key, bool made);
    bool ParameterKey(int key);
    std::vector<int> CreatedRows(int side) const;
    std::string Tr(const std::string& key) const;

    TGame& game_;
    ConsoleSettings settings_;
    ConsoleHost& host_;
    ConsoleView view_;
    CourtGeometry court_;
    RegionTable homeRegions_{};
    std::vector<HitRegion> awayButtons_;
    SecondPointerButtons pointerButtons_;
    KeySlots homeSlots_{}, awaySlots_{};
    TEventHistory homeHistory_{1};
    TEventHistory awayHistory_{2};
    TEventHistory* home_ = &homeHistory_;
    TEventHistory* away_ = &awayHistory_;
    std::vector<std::pair<std::string, int32_t>> foulTypes_;
    std::function<int(int)> random_;
    ConsoleTimer frameTimer_;
    ConsoleTimer autoSaveTimer_;
    std::array<ConsoleTimer, 2> parameterTimers_;
    std::array<int32_t, 2> parameterEvent_{-1, -1};
};

} // namespace th::console
