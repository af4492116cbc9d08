/*
 * Declares the new-game wizard that connects NewGamePresenter to GameStepDialog's step hooks.
 * StepsFinished, RequestClose and BackStep forward directly to the presenter. NextStep is defined
 * in the source because it first copies form input into the presenter. Each Build method creates
 * one page with its widgets and signal wiring, and Refresh redraws the current page from the
 * presenter.
 */
#pragma once

// The new-game wizard window: eight panels over the wizard's presenter.

#include "ui/wizards/NewGamePresenter.h"
#include "ui/wizards/WizardParts.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace th::ui {

class GameDataForm;
class WindowServices;

class TfrmNewGame : public GameStepDialog {
    Q_OBJECT
public:
    TfrmNewGame(TGameSetupServices& services, IConsoleLauncher& console,
                NewGamePresenter::NewPlayerForm newPlayer, NewGamePresenter::PrintFn print,
                WindowServices& windows, std::function<void(QWidget*)> translate,
                QWidget* parent = nullptr);
    ~TfrmNewGame() override;

    NewGamePresenter& Presenter() { return *presenter_; }
    void Refresh() override;

protected:
    bool StepsFinished() const override { return presenter_->Finished(); }
    bool RequestClose() override { return presenter_->RequestClose(); }
    void NextStep() override;
    void BackStep() override { presenter_->Back(); }

private:
    // The widgets of one roster step. teams_[0] serves side 1 (home) and teams_[1] serves side 2
    // (away).
    struct TeamWidgets {
        QLabel* club = nullptr;
        QListWidget* players = nullptr;
        QListWidget* starters = nullptr;
        QListWidget* subs = nullptr;
        QPushButton* toStarters = nullptr;
        QPushButton* toSubs = nullptr;
        QPushButton* backStarters = nullptr;
        QPushButton* backSubs = nullptr;
        QPushButton* newPlayer = nullptr;
        QLabel* nextHint = nullptr;
    };
    QWidget* BuildSchedule();
    QWidget* BuildGameData();
    QWidget* BuildTeam(int side);
    QWidget* BuildStart();
    QWidget* BuildFolder();
    void SetJerseyOn(int side, RosterBox box, QListWidget* list);
    // Translates through the setup services. Used for presenter prompts, the minutes page and
    // context-menu text.
    std::string Tr(std::string_view text) { return services_.Translate(text); }

    TGameSetupServices& services_;
    WindowServices& windows_;
    // Stored rather than used only in the constructor, because SetJerseyOn passes it on to the
    // jersey dialog.
    std::function<void(QWidget*)> translate_;
    std::unique_ptr<NewGamePresenter> presenter_;
    QPushButton* bbNyomtatas_ = nullptr;
    QComboBox* cbLiga_ = nullptr;
    QTableWidget* tblMusor_ = nullptr;
    QCheckBox* cbOnline_ = nullptr;
    GameDataForm* gameData_ = nullptr;
    std::array<TeamWidgets, 2> teams_;
    // Filled in the order home starters, home substitutes, away starters, away substitutes.
    std::array<QListWidget*, 4> startLists_{};
    QListWidget* lbKonyvtarak_ = nullptr;
    QLineEdit* edtKonyvtar_ = nullptr;
    // Set only while Refresh runs, so handlers can ignore the signals it causes.
    bool refreshing_ = false;
};

} // namespace th::ui
