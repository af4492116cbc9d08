/*
 * Runs the closing steps on the game held by the setup services: the console session, the
 * played-time correction, the end-of-game save and the upload. PlayConsole records the score lines
 * and builds fresh correction rows. ApplyMinutes writes those rows back and builds them itself if
 * PlayConsole has not run.
 */
#include "ui/wizards/GameClosing.h"

#include "data/Messages.h"
#include "model/Game.h"
#include "ui/wizards/ConsoleLauncher.h"

namespace th::ui {

GameClosing::GameClosing(TGameSetupServices& services, IConsoleLauncher& console,
                         WizardPrompts& prompts)
    : services_(services), console_(console), prompts_(prompts) {}

void GameClosing::PlayConsole() {
    // The data lists are loaded before the console opens.
    services_.LoadGameDataLists();
    TGame& game = services_.Game();
    console_.RunConsole(game);
    homeResult_ =
        game.Home().Record.EgyesuletNev + "  " + std::to_string(game.Home().Record.Totals.Points);
    awayResult_ =
        game.Away().Record.EgyesuletNev + "  " + std::to_string(game.Away().Record.Totals.Points);
    // Built after the console returns, so the rows reflect the minutes as played.
    minutes_ = std::make_unique<Rows>(game);
}

void GameClosing::ApplyMinutes() {
    TGame& game = services_.Game();
    if (!minutes_)
        minutes_ = std::make_unique<Rows>(game);
    // A wrong total only warns. The rows are written back anyway.
    if (!minutes_->TotalCorrect(1) || !minutes_->TotalCorrect(2))
        prompts_.error(msgPlayedTimeWrong);
    for (int side = 1; side <= 2; ++side) {
        TTeam& team = game.Team(side);
        for (const Rows::Row& r : minutes_->Rows(side)) {
            TPlayerList& list = r.bench ? team.Bench : team.Court;
            const int32_t i = list.IndexOfId(r.jatekosId);
            // A row whose player is not found in its list is skipped.
            if (i >= 0)
                list[static_cast<size_t>(i)].PlayedTime = Rows::ReadField(r.field);
        }
    }
    game.SendPlayedTimes();
    services_.SaveGame();
}

void GameClosing::EndGame() {
    services_.Game().SendGameEnd();
    services_.SaveGame();
    services_.DeleteEventListFiles();
}

std::string GameClosing::SendData(const ProgressFn& progress) {
    sendResult_ = services_.SendData(progress);
    return sendResult_;
}

} // namespace th::ui
