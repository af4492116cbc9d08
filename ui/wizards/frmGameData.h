#pragma once

// The "Game data" dialog: the game's data and each team's points per period with their sums.

#include "ui/wizards/GameDataForm.h"
#include "ui/wizards/GameDataPresenter.h"

#include <QDialog>
#include <array>

class QLabel;
class QSpinBox;

namespace th::ui {

class TfrmGameData : public QDialog {
    Q_OBJECT
public:
    TfrmGameData(TGame& game, const StaffLists& staff, QWidget* parent = nullptr);
    GameDataPresenter& Presenter() { return presenter_; }

private:
    void ShowSums();
    GameDataPresenter presenter_;
    GameDataForm* form_ = nullptr;
    std::array<QLabel*, 2> sums_{};
};

} // namespace th::ui
