#pragma once

#include "ui/dialogs/OnlineUpdatePresenter.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;

// "Online update": refreshes the master data from the server or from a file.
class TfrmNewOnlineUpdate : public QDialog, public IOnlineUpdateView {
    Q_OBJECT
public:
    TfrmNewOnlineUpdate(TApplicationAdapter& system, WindowServices& windows,
                        QWidget* parent = nullptr);
    ~TfrmNewOnlineUpdate() override;

    TOnlineUpdatePresenter& Presenter() { return *presenter_; }

    void ShowStatus(const std::string& text) override;
    void SetButtonsEnabled(bool enabled) override;
    void ShowError(const std::string& text) override;
    void ShowProgress(int done, int total) override;
    void reject() override;

private:
    // The file an update is read from (a file dialog "UpdateFileDialog" run through the window
    // services); empty when cancelled.
    QString ChooseFile();

    WindowServices& windows_;
    std::unique_ptr<TOnlineUpdatePresenter> presenter_;
    QLabel* lblStatus_ = nullptr;
    QPushButton* bbOnlineUpdate_ = nullptr;
    QPushButton* bbUpdateFromFile_ = nullptr;
    QPushButton* bbCancel_ = nullptr;
    QPushButton* bbClose_ = nullptr;
    QProgressBar* pbProgress_ = nullptr;
};

// Runs the dialog modally; with `startAtOnce` (the main window's button) the update from the
// server starts before it appears, else (the menu) it waits for the operator.
void OpenOnlineUpdate(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                      bool startAtOnce);

} // namespace th::ui
