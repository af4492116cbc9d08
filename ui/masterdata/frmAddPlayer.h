#pragma once

#include "ui/masterdata/AddPlayerPresenter.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;

// "Add Player": the console opens it for one team during a game.
class TfrmAddPlayer : public QDialog {
    Q_OBJECT
public:
    TfrmAddPlayer(TApplicationAdapter& system, WindowServices& windows, TTeam& team,
                  QWidget* parent = nullptr);

    TAddPlayerPresenter& Presenter() { return presenter_; }

    void accept() override;

private:
    void Show();
    void Move();
    void NewPlayer();
    void ShowMessage(const std::string& text);

    TApplicationAdapter& system_;
    WindowServices& windows_;
    TTeam& team_;
    TAddPlayerPresenter presenter_;
    QListWidget* lbStarting_ = nullptr;
    QListWidget* lbSubstitutes_ = nullptr;
    QListWidget* lbPlayers_ = nullptr;
    QPushButton* bbMove_ = nullptr;
};

// The console's entry: adds players of the team's league roster to its bench. True on OK.
bool AddPlayersDuringGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                          TTeam& team);

} // namespace th::ui
