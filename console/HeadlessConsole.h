#pragma once

#include "model/ConsoleOperations.h"
#include "model/HistoryTable.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace th {

class TGame;

// A console without a window: it records every call, keeps both histories and answers the two
// operator questions from OVERTIME_ANSWER and PERIOD_END_ANSWER. Used by the command-line tool
// and the tests.
class THeadlessConsole : public TConsoleOperations {
public:
    // Attaches itself to the game; detaches when destroyed.
    explicit THeadlessConsole(TGame& game);
    ~THeadlessConsole() override;

    bool OvertimeAnswer = true;
    bool PeriodEndAnswer = true;
    // OVERTIME_ANSWER / PERIOD_END_ANSWER: "YES" or "NO". False for other keys.
    bool Apply(std::string_view key, std::string_view value);

    // Every call as text, e.g. "RefreshTeam 1", "ShowActiveAIPrompt 21 2", while RecordCalls.
    std::vector<std::string> Calls;
    bool RecordCalls = true;
    std::set<std::string> VisiblePictures;
    bool PeriodEndButtons = false;
    bool Intermission = false;
    int32_t BallPossession = 0;
    bool AdditionalTypesShown[3] = {false, false, false};
    int32_t OvertimeQuestions = 0;
    int32_t PeriodEndQuestions = 0;

    TEventHistory& History(int32_t side) {
        return side == 1 || side == 3 ? HomeHistory : AwayHistory;
    }
    TEventHistory HomeHistory{1};
    TEventHistory AwayHistory{2};

    // The whole call log since the last Clear, and whether a call was made.
    bool Called(const std::string& call) const;
    void ClearCalls() { Calls.clear(); }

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

private:
    void Record(std::string call);
    TGame& Game;
};

} // namespace th
