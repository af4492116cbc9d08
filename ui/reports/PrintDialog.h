#pragma once

#include "reports/PrintDialogPresenter.h"

#include <QDialog>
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
    TfrmNyomtatasok(TPrintDialogPresenter::TSetup setup, TPrintDialogActions actions,
                    QWidget* parent = nullptr);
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
