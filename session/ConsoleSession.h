#pragma once

#include "console/ConsoleHost.h"
#include "console/ConsoleSettings.h"
#include "console/ConsoleTimer.h"
#include "console/LiveConsole.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace th {

class TGame;
class TTallyhoopApplication;
namespace dumps {
class TGameDumps;
}

// What the console needs from the program around it beyond its dialogs. Every hook is
// required: a session is not built with one missing, so no caller can forget one silently.
struct ConsoleSessionHooks {
    std::function<bool()> printDialog;     // the print dialog "Stats", modal; true for OK
    std::function<void()> printAll;        // the print dialog's print-all, not shown
    std::function<void()> printStatistics; // the direct statistics print (F12)
    std::function<bool()> sendingEnabled;  // the main window's sending switch
    std::function<void(bool)> setSendingEnabled;
    std::function<void()> exitProgram; // the exit picture, after the game was saved
};

// The live console opened on a game, the same for the window and for the replay: the reference
// lists, the dump files, printing, the sending switch, the packet counts and the problems of
// files written around the game all reach it from here. `dialogs` answers the questions and
// opens the small dialogs (real windows, or a script).
class ConsoleSession : private console::ConsoleHost {
public:
    // `app` gives the reference lists and the dump writers; without one (a bare replay) there
    // are neither. Throws std::invalid_argument naming a missing hook.
    ConsoleSession(TGame& game, TTallyhoopApplication* app, console::ConsoleSettings settings,
                   console::ConsoleHost& dialogs, const console::ConsoleClock& clock,
                   ConsoleSessionHooks hooks);
    ~ConsoleSession() override;
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    console::LiveConsole& Console() { return *console_; }

    // Replaces the reference list's foul types (a replay script may name its own).
    void SetFoulTypes(std::vector<std::pair<std::string, int32_t>> types);
    // Opens the console: its opening steps, then the state of the game it takes over (histories,
    // clock, period picture, an interval).
    void Open();

    // The sender's refresh: the packet label shows the counts (unless it asks for a restart).
    void PacketsChanged();
    // Sending stopped and tries again by itself: the red label asks for the restart and says
    // when the next try comes; a click still restarts at once.
    void Reconnecting(const std::string& when);
    // A file written around the game (a dump file, the temporary data) failed: said once on the
    // console, recording goes on.
    void FileProblem(const std::string& message);
    // The game folder could not be saved / was saved again: the console keeps a lasting
    // "not saved" state in between.
    void SaveFailed(const std::string& message);
    void SaveSucceeded();

private:
    bool ConfirmOvertime() override { return dialogs_.ConfirmOvertime(); }
    bool ConfirmPeriodEnd() override { return dialogs_.ConfirmPeriodEnd(); }
    bool ConfirmCloseWithUnsent() override { return dialogs_.ConfirmCloseWithUnsent(); }
    bool RunSetTime(console::SetTimeValue& value) override { return dialogs_.RunSetTime(value); }
    bool RunSubstitutions(console::SubstitutionsEditor& dialog) override {
        return dialogs_.RunSubstitutions(dialog);
    }
    std::optional<std::string> RunSelectEventId() override { return dialogs_.RunSelectEventId(); }
    std::optional<int> RunSelectPlayer(const std::string& teamName,
                                       const std::vector<std::string>& items) override {
        return dialogs_.RunSelectPlayer(teamName, items);
    }
    std::optional<int> RunSelectEvent(const std::vector<std::string>& items) override {
        return dialogs_.RunSelectEvent(items);
    }
    bool RunChangeEvent(int side, int eventId) override {
        return dialogs_.RunChangeEvent(side, eventId);
    }
    bool RunAddPlayer(int side) override { return dialogs_.RunAddPlayer(side); }
    void ShowKeyReference(const console::KeyReference& reference) override {
        dialogs_.ShowKeyReference(reference);
    }
    void StartPointerDriver(const std::string& comPort) override {
        dialogs_.StartPointerDriver(comPort);
    }
    void StopPointerDriver() override { dialogs_.StopPointerDriver(); }

    bool RunPrintDialog() override;
    void PrintAll() override { hooks_.printAll(); }
    void PrintStatistics() override { hooks_.printStatistics(); }
    void WriteDataDumps() override;
    void DeleteDataDumps() override;
    bool SendingEnabled() const override { return hooks_.sendingEnabled(); }
    void SetSendingEnabled(bool enabled) override { hooks_.setSendingEnabled(enabled); }
    void ExitProgram() override { hooks_.exitProgram(); }

    TGame& game_;
    TTallyhoopApplication* app_;
    dumps::TGameDumps* dumps_;
    console::ConsoleHost& dialogs_;
    ConsoleSessionHooks hooks_;
    std::function<void(const std::string&)> previousFileProblem_;
    std::unique_ptr<console::LiveConsole> console_;
};

} // namespace th
