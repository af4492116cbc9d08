#pragma once

// The load-game window: five panels (the second never shown) over the load presenter.

#include "ui/wizards/LoadGamePresenter.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace th::ui {

class EndPanel;
class MinutesPanel;

class TfrmLoadPlay : public QDialog {
    Q_OBJECT
public:
    TfrmLoadPlay(TGameSetupServices& services, IConsoleLauncher& console,
                 LoadGamePresenter::PrintFn print, std::function<void(QWidget*)> translate,
                 QWidget* parent = nullptr);
    ~TfrmLoadPlay() override;

    LoadGamePresenter& Presenter() { return *presenter_; }
    void Refresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    TGameSetupServices& services_;
    std::unique_ptr<LoadGamePresenter> presenter_;
    QStackedWidget* pages_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* cbOnline_ = nullptr;
    QRadioButton* rbAll_ = nullptr;
    QRadioButton* rbMissing_ = nullptr;
    QLineEdit* edtKonyvtar_ = nullptr;
    MinutesPanel* minutes_ = nullptr;
    EndPanel* end_ = nullptr;
    QPushButton* bbTovabb_ = nullptr;
    QPushButton* bbVissza_ = nullptr;
    bool refreshing_ = false;
};

} // namespace th::ui
