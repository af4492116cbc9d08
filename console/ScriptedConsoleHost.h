#pragma once

#include "console/ConsoleHost.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace th::console {

// A console host without windows: questions and dialogs are answered from queued answers (an
// empty queue cancels), and every call is logged. Used by the tests and the replay tool.
class ScriptedConsoleHost : public ConsoleHost {
public:
    bool OvertimeAnswer = true;
    bool PeriodEndAnswer = true;
    bool CloseAnswer = true;
    // Texts typed into "Set time" and confirmed with OK; nullopt cancels.
    std::deque<std::optional<std::string>> SetTimeInputs;
    std::deque<std::optional<std::string>> SelectEventIdInputs;
    std::deque<std::optional<int>> SelectPlayerInputs;
    std::deque<std::optional<int>> SelectEventInputs;
    std::function<bool(SubstitutionsEditor&)> Substitutions;
    std::function<bool(int side, int eventId)> ChangeEvent;
    std::function<bool(int side)> AddPlayer;
    bool PrintDialogAnswer = false;
    bool Sending = true;
    bool ExitRequested = false;
    std::vector<std::string> Calls;
    // Items of the last selection dialog.
    std::vector<std::string> LastItems;

    bool Called(const std::string& call) const;

    bool ConfirmOvertime() override;
    bool ConfirmPeriodEnd() override;
    bool ConfirmCloseWithUnsent() override;
    bool RunSetTime(SetTimeValue& value) override;
    bool RunSubstitutions(SubstitutionsEditor& dialog) override;
    std::optional<std::string> RunSelectEventId() override;
    std::optional<int> RunSelectPlayer(const std::string& teamName,
                                       const std::vector<std::string>& items) override;
    std::optional<int> RunSelectEvent(const std::vector<std::string>& items) override;
    bool RunChangeEvent(int side, int eventId) override;
    bool RunAddPlayer(int side) override;
    bool RunPrintDialog() override;
    void PrintAll() override;
    void PrintStatistics() override;
    void WriteDataDumps() override;
    void DeleteDataDumps() override;
    bool SendingEnabled() const override { return Sending; }
    void SetSendingEnabled(bool enabled) override;
    void StartPointerDriver(const std::string& comPort) override;
    void StopPointerDriver() override;
    void ExitProgram() override;
    void ShowKeyReference(const KeyReference& reference) override;
    // The reference the last F1 showed.
    KeyReference LastKeyReference;
};

} // namespace th::console
