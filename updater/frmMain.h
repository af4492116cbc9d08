/*
 * Declares the updater window, which implements IUpdaterView so that the TUpdater it owns through
 * updater_ can report status, progress, versions and messages back to it. A QTimer is also held,
 * and its handler Timer1Timer starts the work.
 */
#pragma once

#include "updater/Updater.h"

#include <QMessageBox>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

// Forward declarations are enough here because the window holds these widgets only through
// pointers.
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace th {

// The updater's window: starts the update check two seconds after it is created.
class TfrmMain : public QWidget, public IUpdaterView {
    Q_OBJECT
public:
    explicit TfrmMain(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Dereferences updater_ without a check, so it is valid only while updater_ holds an updater.
    TUpdater& Updater() { return *updater_; }
    QTimer* Timer1() const { return timer1_; }

    // Shows a modal message box; tests replace it.
    std::function<void(QMessageBox::Icon icon, const QString& text)> showMessage;

    void SetStatus(const std::string& text) override;
    void SetProgress(int position) override;
    void SetInstalledVersion(const std::string& text) override;
    void SetServerVersion(const std::string& text) override;
    void SetCancelEnabled(bool enabled) override;
    void ShowInformation(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void CloseForm() override;
    void KeepAlive() override;

private:
    void Timer1Timer();

    std::unique_ptr<TUpdater> updater_;
    QTimer* timer1_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblInstalledVersion_ = nullptr;
    QLabel* lblLastVersion_ = nullptr;
    QProgressBar* pbProgress_ = nullptr;
    QPushButton* bbCancel_ = nullptr;
};

} // namespace th
