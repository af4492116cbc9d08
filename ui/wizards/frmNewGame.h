#pragma once

// The new-game wizard window: eight panels over the wizard's presenter.

#include "ui/wizards/NewGamePresenter.h"

#include <QDialog>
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

class EndPanel;
class GameDataForm;
class MinutesPanel;

class TfrmNewGame : public QDialog {
    Q_OBJECT
public:
    TfrmNewGame(TGameSetupServices& services, IConsoleLauncher& console,
                NewGamePresenter::NewPlayerForm newPlayer, NewGamePresenter::PrintFn print,
                std::function<void(QWidget*)> translate, QWidget* parent = nullptr);
    ~TfrmNewGame() override;

    NewGamePresenter& Presenter() { return *presenter_; }
    // Shows the presenter's state.
    void Refresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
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
    };
    QWidget* BuildSchedule();
    QWidget* BuildGameData();
    QWidget* BuildTeam(int side);
    QWidget* BuildStart();
    QWidget* BuildFolder();
    void SetJerseyOn(int side, RosterBox box, QListWidget* list);
    std::string Tr(std::string_view text) { return services_.Translate(text); }

    TGameSetupServices& services_;
    std::function<void(QWidget*)> translate_;
    std::unique_ptr<NewGamePresenter> presenter_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* bbTovabb_ = nullptr;
    QPushButton* bbVissza_ = nullptr;
    QPushButton* bbNyomtatas_ = nullptr;
    QComboBox* cbLiga_ = nullptr;
    QTableWidget* tblMusor_ = nullptr;
    QCheckBox* cbOnline_ = nullptr;
    GameDataForm* gameData_ = nullptr;
    std::array<TeamWidgets, 2> teams_;
    std::array<QListWidget*, 4> startLists_{};
    QListWidget* lbKonyvtarak_ = nullptr;
    QLineEdit* edtKonyvtar_ = nullptr;
    MinutesPanel* minutes_ = nullptr;
    EndPanel* end_ = nullptr;
    bool refreshing_ = false;
};

} // namespace th::ui
