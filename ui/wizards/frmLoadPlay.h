/*
 * Declares the load dialog that connects LoadGamePresenter to GameStepDialog's step hooks.
 * StepsFinished, RequestClose, NextStep and BackStep each forward directly to the presenter, and
 * Refresh redraws the current panel from the presenter's state.
 */
#pragma once

// The load-game window: five panels (the second never shown) over the load presenter.

#include "ui/wizards/LoadGamePresenter.h"
#include "ui/wizards/WizardParts.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace th::ui {

class WindowServices;

class TfrmLoadPlay : public GameStepDialog {
    Q_OBJECT
public:
    TfrmLoadPlay(TGameSetupServices& services, IConsoleLauncher& console,
                 LoadGamePresenter::PrintFn print, WindowServices& windows,
                 std::function<void(QWidget*)> translate, QWidget* parent = nullptr);
    ~TfrmLoadPlay() override;

    LoadGamePresenter& Presenter() { return *presenter_; }
    void Refresh() override;

protected:
    bool StepsFinished() const override { return presenter_->Finished(); }
    bool RequestClose() override { return presenter_->RequestClose(); }
    void NextStep() override { presenter_->Next(); }
    void BackStep() override { presenter_->Back(); }

private:
    TGameSetupServices& services_;
    // Created in the constructor body. Every override and Presenter() dereference it without a
    // check.
    std::unique_ptr<LoadGamePresenter> presenter_;
    QTableWidget* grid_ = nullptr;
    QCheckBox* cbOnline_ = nullptr;
    QRadioButton* rbAll_ = nullptr;
    QRadioButton* rbMissing_ = nullptr;
    QLineEdit* edtKonyvtar_ = nullptr;
    // True only while Refresh runs. Signal handlers test it so they ignore changes made by Refresh
    // itself.
    bool refreshing_ = false;
};

} // namespace th::ui
