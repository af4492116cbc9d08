#pragma once

#include "ui/main/MainPresenter.h"
#include "ui/main/WindowServices.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMessageBox;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace th::ui {

class TApplicationAdapter;

// The main window: the hub every other window is opened from. It owns the windows' services
// (message boxes, modal runs) and hands them to every window it opens.
class TfrmTallyhoopMain : public QMainWindow, public IMainView {
    Q_OBJECT
public:
    TfrmTallyhoopMain(TApplicationAdapter& system, std::unique_ptr<WindowServices> windows,
                      QWidget* parent = nullptr);
    ~TfrmTallyhoopMain() override;

    TMainPresenter& Presenter() { return presenter_; }
    TApplicationAdapter& System() { return system_; }
    WindowServices& Windows() { return *windows_; }

    // Start-up up to the running sender; throws when the system cannot start.
    void StartUp();
    // Once shown: version check and game list. False when the program ends for the updater.
    bool AfterShown();

    // The desktop's browser and program start; replaced by tests.
    std::function<bool(const QUrl& url)> openUrl;
    std::function<bool(const QString& program)> startDetached;

    // IMainView
    void TranslateForm() override;
    void ShowOnlineState(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    void ShowMyTeamGames(const std::vector<MyTeamGame>& games) override;
    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool StartProgramAndQuit(const std::filesystem::path& program) override;
    void ShowServerState(const std::string& text) override;
    bool OpenAddress(const std::string& url) override;
    void ShowAddress(const std::string& text, const std::string& url) override;

    bool QuitRequested() const { return quitRequested_; }

private:
    void BuildMenu();
    void SetCaptions();
    QAction* AddItem(QMenu* menu, const char* name, std::function<void()> run);
    // Runs `open`; what it throws is said in an error box.
    void Open(const std::function<void()>& open);
    void OpenPlayerStatistics();
    void OpenProperties();
    void OpenMyTeamPlays();
    void OpenAbout();
    void OpenKeys();
    void ListDoubleClicked();

    TApplicationAdapter& system_;
    std::unique_ptr<WindowServices> windows_;
    TMainPresenter presenter_;
    QTreeWidget* lvMyTeamPlays_ = nullptr;
    QLabel* lblMyTeamPlays_ = nullptr;
    QPushButton* bbOnlineUpdate_ = nullptr;
    QLabel* sbOnline_ = nullptr;
    QLabel* sbServer_ = nullptr;
    QLabel* sbNotice_ = nullptr;
    bool quitRequested_ = false;
};

// The box that gives an address to open by hand (no browser opened it): the address can be
// selected and copied.
std::unique_ptr<QMessageBox> NewAddressBox(QWidget* parent, const QString& title,
                                           const QString& text, const QString& url);

} // namespace th::ui
