#pragma once

#include "ui/main/MainPresenter.h"
#include "ui/main/WindowOpeners.h"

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

// The main window: the hub every other window is opened from.
class TfrmTallyhoopMain : public QMainWindow, public IMainView {
    Q_OBJECT
public:
    explicit TfrmTallyhoopMain(TApplicationAdapter& system, QWidget* parent = nullptr);
    ~TfrmTallyhoopMain() override;

    TMainPresenter& Presenter() { return presenter_; }
    TApplicationAdapter& System() { return system_; }

    // Start-up up to the running sender; throws when the system cannot start.
    void StartUp();
    // Once shown: version check and game list. False when the program ends for the updater.
    bool AfterShown();

    // Replaced by tests.
    std::function<bool(const QString& text)> askYesNo;
    std::function<void(const QString& text)> showError;
    std::function<void(const QString& text)> showInformation;
    std::function<bool(const QUrl& url)> openUrl;
    std::function<void(const QString& text, const QString& url)> showAddress;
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
    void Open(TWindow window, const QAction* item, OpenRequest request = {});
    void OpenProperties();
    void OpenMyTeamPlays();
    void OpenAbout();
    void OpenKeys();
    void ListDoubleClicked();

    TApplicationAdapter& system_;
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

// The real windows the game dialogs open (the console, the player form); the program sets
// them at start, tests put fakes in their place.
void UseProgramWindows(TApplicationAdapter& system);

// The print dialog over the program's game: previews and prints, the spreadsheet exports, the
// game data and played time dialogs. True when the operator left it with OK.
bool OpenPrintDialog(TApplicationAdapter& system, QWidget* parent);
// The print dialog's print-all (or, with `statistics`, its direct box score print) without
// showing the dialog: what the console's print-all picture and F12 start.
void PrintWithoutDialog(TApplicationAdapter& system, QWidget* parent, bool statistics);
// The roster presentation of the game (the new-game wizard's print on its fifth step).
void PrintRosters(TApplicationAdapter& system, QWidget* parent);

} // namespace th::ui
