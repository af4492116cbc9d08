#pragma once

// The load-game dialog without its window: choose a saved game, load it with the chosen resend,
// continue it on the console, check the minutes and end it.

#include "ui/wizards/GameClosing.h"
#include "ui/wizards/GameSetupServices.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace th::ui {

class LoadGamePresenter {
public:
    using PrintFn = std::function<void()>;

    LoadGamePresenter(TGameSetupServices& services, IConsoleLauncher& console,
                      WizardPrompts prompts, PrintFn print = {});

    int CurrentStep() const { return step_; }
    bool Finished() const { return finished_; }

    // Step 1.
    const std::vector<SavedGameRow>& Rows() const { return rows_; }
    void Refresh();
    int SelectedRow() const { return selected_; }
    void SelectRow(int index) { selected_ = index; }
    bool Online() const { return online_; }
    // Ticking the box enables the two choices and picks "Resend the missing data".
    void SetOnline(bool online);
    bool ResendEnabled() const { return online_; }
    ResendChoice Resend() const { return online_ ? resend_ : ResendChoice::None; }
    void SetResend(ResendChoice choice) { resend_ = choice; }

    // Step 3: the folder about to be loaded.
    const std::filesystem::path& Folder() const { return folder_; }
    // Straight to step 3 with a folder (crash recovery, --continue).
    void StartAt(const std::filesystem::path& folder, ResendChoice resend);

    // Steps 4 and 5.
    GameClosing& Closing() { return closing_; }
    std::string SendData(const ProgressFn& progress) { return closing_.SendData(progress); }
    void Print() {
        if (print_)
            print_();
    }

    void Next();
    // Steps 2 and 3 go back to the list; the played-time and end steps reopen the console on
    // the same game, so that closing it by mistake does not end the game.
    void Back();
    bool BackEnabled() const { return !finished_ && step_ >= 2; }
    std::string BackCaption() const; // translated "&Back", or "Back to the console"
    bool PrintVisible() const { return step_ == 5; }
    std::string NextCaption() const;
    // Refused on the played-time step; asked first on the end step (the game stays unended).
    bool RequestClose();
    void Closed();

private:
    bool LeaveStep();
    std::string Tr(std::string_view text) { return services_.Translate(text); }

    TGameSetupServices& services_;
    IConsoleLauncher& console_;
    WizardPrompts prompts_;
    PrintFn print_;
    GameClosing closing_;

    int step_ = 1;
    bool finished_ = false;
    std::vector<SavedGameRow> rows_;
    int selected_ = -1;
    bool online_ = false;
    ResendChoice resend_ = ResendChoice::Missing;
    std::filesystem::path folder_;
};

} // namespace th::ui
