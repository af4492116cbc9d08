/*
 * Runs the load-game dialog's steps without a window. Step 1 lists the saved games, step 3 loads
 * the chosen folder and starts the console, step 4 applies the played minutes, and step 5 ends the
 * game. Step 2 is only passed through. LeaveStep does the work of leaving a step, and Next
 * advances only when it succeeds. The end steps are delegated to the GameClosing member, which
 * shares the services, console and prompts.
 */
#include "ui/wizards/LoadGamePresenter.h"

#include "data/Messages.h"
#include "model/Game.h"

namespace th::ui {

LoadGamePresenter::LoadGamePresenter(TGameSetupServices& services, IConsoleLauncher& console,
                                     WizardPrompts prompts, PrintFn print)
    : services_(services), console_(console), prompts_(std::move(prompts)),
      print_(std::move(print)), closing_(services_, console_, prompts_) {
    Refresh();
}

void LoadGamePresenter::Refresh() {
    rows_ = ListSavedGames(services_.SaveDir());
    // The first row is preselected. An empty list gives -1, which step 1 refuses.
    selected_ = rows_.empty() ? -1 : 0;
}

void LoadGamePresenter::SetOnline(bool online) {
    online_ = online;
    // Each change of the box resets the choice to Missing. While offline, Resend() reports None
    // whatever is stored.
    resend_ = ResendChoice::Missing;
}

void LoadGamePresenter::StartAt(const std::filesystem::path& folder, ResendChoice resend) {
    // None means offline; any other choice is kept as the resend for the load.
    online_ = resend != ResendChoice::None;
    resend_ = online_ ? resend : ResendChoice::Missing;
    services_.ResetGame();
    services_.SetSendingEnabled(online_);
    folder_ = folder;
    // The next Next runs the step 3 load on this folder, skipping the list.
    step_ = 3;
}

bool LoadGamePresenter::LeaveStep() {
    switch (step_) {
    case 1: {
        // SelectRow accepts any index, so the range is checked here.
        if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size())) {
            prompts_.error(Tr("Choose a saved game."));
            return false;
        }
        const SavedGameRow& row = rows_[static_cast<size_t>(selected_)];
        if (!row.problem.empty()) {
            prompts_.error(Tr("This game folder cannot be read:") + "\n" + row.problem);
            return false;
        }
        services_.ResetGame();
        // Declining the offline warning stays on step 1; the game has already been reset by then.
        if (!online_) {
            if (!prompts_.ask(msgNotOnlineConfirm))
                return false;
            services_.SetSendingEnabled(false);
        }
        folder_ = services_.SaveDir() / row.folder;
        // Next then adds one, so a successful step 1 lands on step 3.
        step_ = 2; // never shown: Next goes on to step 3
        return true;
    }
    case 3: {
        // All or nothing: a folder that fails to load leaves a fresh game behind.
        services_.ResetGame();
        try {
            // Taken before reading: the folder may hold another program's save in progress.
            services_.SetGameDir(folder_);
            // If the load fails after the lock succeeds, the catch resets the game again so no
            // half-read game remains.
            services_.LoadGame(folder_, Resend());
        } catch (const std::exception& e) { // names the file, or the program recording it
            services_.ResetGame();
            // Returning false keeps Next from incrementing, so the user is back on the list.
            step_ = 1;
            prompts_.error(Tr("The game could not be loaded.") + "\n" + e.what());
            return false;
        }
        // After a successful load, the event list files are deleted and sending is enabled before
        // the console opens on the game.
        services_.DeleteEventListFiles();
        services_.SetSendingEnabled(true);
        closing_.PlayConsole();
        return true;
    }
    case 4:
        closing_.ApplyMinutes();
        return true;
    case 5:
        closing_.EndGame();
        // Returning false keeps the step at 5. finished_ then makes Next do nothing and lets the
        // window close without asking.
        finished_ = true;
        return false;
    default:
        return true;
    }
}

void LoadGamePresenter::Next() {
    if (finished_ || !LeaveStep())
        return;
    ++step_;
}

void LoadGamePresenter::Back() {
    if (!BackEnabled())
        return;
    // From steps 4 and 5 the console reopens and the step becomes 4; from steps 2 and 3 the list
    // is shown again.
    if (step_ >= 4) {
        closing_.PlayConsole();
        step_ = 4;
        return;
    }
    step_ = 1;
}

std::string LoadGamePresenter::BackCaption() const {
    // Tr is not const because Translate is not, hence the cast.
    return const_cast<LoadGamePresenter*>(this)->Tr(step_ >= 4 ? "Back to the console" : "&Back");
}

std::string LoadGamePresenter::NextCaption() const {
    return const_cast<LoadGamePresenter*>(this)->Tr(step_ == 5 ? "Befejezés" : "Tovább");
}

bool LoadGamePresenter::RequestClose() {
    if (finished_)
        return true;
    if (step_ == 4) {
        prompts_.info(Tr("Use the Next button"));
        return false;
    }
    if (step_ == 5)
        return prompts_.ask(
            Tr("Close without ending the game? It can be continued with Load game."));
    return true;
}

void LoadGamePresenter::Closed() {
    // Runs on every close, whatever step the dialog reached.
    services_.DeleteTemporaryFiles();
}

} // namespace th::ui
