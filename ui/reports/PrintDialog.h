#pragma once

#include "reports/PrintDialogPresenter.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace th::reports {

// TfrmNyomtatasok: the print dialog. A thin view over TPrintDialogPresenter; the control names
// are the object names.
class TfrmNyomtatasok : public QDialog {
public:
    // `translateForm` translates the window's captions once it is built (the translator's
    // form translation); the drop-down texts come translated from the presenter.
    TfrmNyomtatasok(TPrintDialogPresenter::TSetup setup, TPrintDialogActions actions,
                    QWidget* parent = nullptr,
                    const std::function<void(QWidget*)>& translateForm = {});
    ~TfrmNyomtatasok() override;

    TPrintDialogPresenter& Presenter() { return *presenter_; }

private:
    void ShowFilters();

    std::unique_ptr<TPrintDialogPresenter> presenter_;
    std::map<TPrintChoice, QRadioButton*> radios_;
    QComboBox* teamFilter_ = nullptr;
    QComboBox* playerFilter_ = nullptr;
};

} // namespace th::reports
