#pragma once

// Pieces both game dialogs show: message boxes behind the presenters' prompts, the end panel
// with print and send data, the console launcher until the console window exists, and the
// plain new-player form.

#include "ui/wizards/ConsoleLauncher.h"
#include "ui/wizards/GameClosing.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace th {
struct PlayerRow;
}

namespace th::ui {

WizardPrompts MessageBoxPrompts(QWidget* parent, std::function<std::string(std::string_view)> tr);
// The prompts the game dialogs use; tests answer them without message boxes.
using PromptsFactory =
    std::function<WizardPrompts(QWidget* parent, std::function<std::string(std::string_view)> tr)>;
extern PromptsFactory g_wizardPrompts;

// Both teams' names and scores, "Print" and "Send data" with a progress line.
class EndPanel : public QWidget {
    Q_OBJECT
public:
    EndPanel(std::function<std::string(const ProgressFn&)> send, std::function<void()> print,
             QWidget* parent = nullptr);
    void Show(const std::string& home, const std::string& away);
    QPushButton* SendButton() const { return bbSend_; }
    QLabel* ResultLine() const { return lblResult_; }

private:
    void Send();
    std::function<std::string(const ProgressFn&)> send_;
    QLabel* lblHome_ = nullptr;
    QLabel* lblAway_ = nullptr;
    QLabel* lblResult_ = nullptr;
    QPushButton* bbSend_ = nullptr;
};

// Tells in one line that the live console window is not part of this program yet.
class PendingConsoleLauncher : public IConsoleLauncher {
public:
    explicit PendingConsoleLauncher(QWidget* parent) : parent_(parent) {}
    void RunConsole(TGame& game) override;

private:
    QWidget* parent_;
};

// The plain player form for a new roster player.
std::optional<PlayerRow> AskNewPlayer(QWidget* parent, const PlayerRow& preset,
                                      const std::function<void(QWidget*)>& translate);

// Runs blocking work (a network request) on a worker thread while the windows keep painting;
// the operator's input waits until it is done. Rethrows the work's exception.
std::string RunKeepingWindowsDrawn(const std::function<std::string()>& work);

// "Not there yet" for a feature another window brings.
void ShowNotThereYet(QWidget* parent, const std::string& what);

} // namespace th::ui
