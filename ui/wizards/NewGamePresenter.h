#pragma once

// The new-game wizard without its window: eight steps from a scheduled game to a recorded,
// checked and ended one. The window shows the current step's data and forwards the operator's
// input; every rule lives here.

#include "model/Player.h"
#include "ui/wizards/GameClosing.h"
#include "ui/wizards/GameDataPresenter.h"
#include "ui/wizards/GameSetupServices.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace th {
class TPlayerList;
}

namespace th::ui {

class IConsoleLauncher;

// The three roster boxes of a team.
enum class RosterBox { Players, Starters, Substitutes };

class NewGamePresenter {
public:
    static constexpr int kSteps = 8;

    using GameData = GameDataFields;

    // A new player for the league roster: the player form on a preset row; nullopt on cancel.
    using NewPlayerForm = std::function<std::optional<PlayerRow>(const PlayerRow& preset)>;
    // Print: the rosters (step 5) or the print dialog (step 8).
    using PrintFn = std::function<void(int step)>;

    NewGamePresenter(TGameSetupServices& services, IConsoleLauncher& console, WizardPrompts prompts,
                     NewPlayerForm newPlayer = {}, PrintFn print = {});

    int CurrentStep() const { return step_; }
    bool Finished() const { return finished_; }

    // Step 1: leagues and schedule.
    const std::vector<LeagueItem>& Leagues() const { return leagues_; }
    int LeagueIndex() const { return league_; }
    void SelectLeague(int index);
    const std::vector<ScheduleRow>& Schedule() const { return schedule_; }
    int ScheduleIndex() const { return row_; }
    void SelectScheduleRow(int index) { row_ = index; }
    bool Online() const { return online_; }
    void SetOnline(bool online);

    // Step 2: game data and the combo lists.
    GameData& Data() { return data_; }
    const std::vector<std::string>& RefereeNames() const { return referees_; }
    const std::vector<std::string>& CoachNames() const { return coaches_; }
    const std::vector<std::string>& VenueNames() const { return venues_; }

    // Steps 3 and 4: the club name and the three boxes of a team (side 1 home, 2 away).
    const std::string& ClubName(int side) const { return clubName_[side - 1]; }
    std::vector<std::string> BoxTexts(int side, RosterBox box) const;
    size_t BoxSize(int side, RosterBox box) const;
    void MoveToStarters(int side, size_t index);
    void MoveToSubstitutes(int side, size_t index);
    // Double-click on a "Players" entry: starters first, substitutes when starters is full.
    void PlayerDoubleClicked(int side, size_t index);
    // "<": the entry of the starting or substitute box back to "Players".
    void MoveBack(int side, RosterBox box, size_t index);
    void NewPlayer(int side);
    // The jersey dialog's fields for an entry, and its OK with the entered text.
    std::string EntryName(int side, RosterBox box, size_t index) const;
    std::string EntryJersey(int side, RosterBox box, size_t index) const;
    bool SetJersey(int side, RosterBox box, size_t index, const std::string& entered);

    bool ToStartersEnabled(int side) const;
    // Why next is disabled on a roster step (translated); empty when it is enabled.
    std::string NextBlockedReason() const;
    bool ToSubstitutesEnabled(int side) const;
    bool BackEnabled(int side, RosterBox box) const;

    // Step 6: game folder.
    const std::vector<std::string>& FolderList() const { return folders_; }
    void FolderClicked(size_t index);
    std::string& FolderName() { return folderName_; }

    // Steps 7 and 8.
    GameClosing& Closing() { return closing_; }
    std::string SendData(const ProgressFn& progress) { return closing_.SendData(progress); }
    void Print();

    // Navigation.
    void Next();
    // On the played-time and end steps back reopens the console on the same game: closing the
    // console by mistake (at a quarter break) does not end the game.
    void Back();
    bool NextEnabled() const;
    bool BackEnabled() const { return !finished_ && step_ >= 2; }
    std::string BackCaption() const; // translated "Vissza", or "Back to the console"

    bool PrintVisible() const { return step_ == 5 || step_ == 8; }
    std::string NextCaption() const; // translated "Befejezés" on step 8, "Tovább" else
    // Closing the window: refused on the minutes check with "Use the Next button"; asked first
    // where entries would be lost (steps 2 to 6) or the game left without its end (step 8).
    bool RequestClose();
    // The dialog goes: temporary and dump files away.
    void Closed();

    // Entry text of a player: jersey right-aligned in two, " : ", full name.
    static std::string EntryText(const TPlayer& player);

private:
    struct TeamBoxes {
        std::vector<TPlayer> players;
    };
    void ShowStep();
    bool LeaveStep();
    void EnterTeam(int side);
    TPlayerList& ListOf(int side, RosterBox box);
    const TPlayerList& ListOf(int side, RosterBox box) const;
    TPlayer& Entry(int side, RosterBox box, size_t index);
    const TPlayer& Entry(int side, RosterBox box, size_t index) const;
    bool AcceptIntoTeam(int side, const TPlayer& player);
    std::string Tr(std::string_view text) { return services_.Translate(text); }

    TGameSetupServices& services_;
    IConsoleLauncher& console_;
    WizardPrompts prompts_;
    NewPlayerForm newPlayer_;
    PrintFn print_;
    GameClosing closing_;

    int step_ = 1;
    bool finished_ = false;
    std::vector<LeagueItem> leagues_;
    int league_ = -1;
    std::vector<ScheduleRow> schedule_;
    int row_ = -1;
    bool online_ = false;
    ScheduleRow chosen_;
    GameData data_;
    std::vector<std::string> referees_, coaches_, venues_;
    std::array<std::string, 2> clubName_;
    std::array<TeamBoxes, 2> boxes_;
    // A team's boxes are built once per chosen game: going back keeps the starting fives.
    std::array<bool, 2> teamEntered_{};
    std::vector<std::string> folders_;
    std::string folderName_;
};

} // namespace th::ui
