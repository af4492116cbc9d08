#pragma once

// Pieces both game dialogs show: the presenters' prompts as message boxes, the end panel with
// print and send data, and the frame of numbered steps.

#include "ui/wizards/ConsoleLauncher.h"
#include "ui/wizards/GameClosing.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QCloseEvent;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace th {
struct PlayerRow;
}

namespace th::ui {

class MinutesPanel;
class WindowServices;

// The presenter's questions and messages as the windows' boxes over `parent`, captioned in the
// operator's language.
WizardPrompts PromptsOver(WindowServices& windows, QWidget* parent,
                          std::function<std::string(std::string_view)> tr);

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

// The frame both game dialogs share: numbered step pages over Back and Next, the played-time and
// end-of-game steps last, and a close the presenter may refuse.
class GameStepDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the presenter's state.
    virtual void Refresh() = 0;

protected:
    explicit GameStepDialog(QWidget* parent);
    // Lays out a page under its bold caption; the page's layout.
    static QVBoxLayout* CaptionedPage(QWidget* page, const char* caption);
    // Adds the played-time and end-of-game pages after the others, names every page
    // pnlLepes_N and lays the pages out over the buttons: `left` (when named, with its text)
    // at the left, Back and Next at the right. The left button, or null.
    QPushButton* FinishFrame(std::function<std::string(const ProgressFn&)> send,
                             std::function<void()> print, const char* backText,
                             const char* nextText, const char* leftName = nullptr,
                             const char* leftText = nullptr);

    // The presenter's steps.
    virtual bool StepsFinished() const = 0;
    virtual bool RequestClose() = 0;
    virtual void NextStep() = 0; // takes the page's entries first
    virtual void BackStep() = 0;

    // Escape and the window's close button both come here (a close event rejects).
    void reject() override;

    QStackedWidget* pages_ = nullptr;
    MinutesPanel* minutes_ = nullptr;
    EndPanel* end_ = nullptr;
    QPushButton* bbTovabb_ = nullptr;
    QPushButton* bbVissza_ = nullptr;
};

// Runs blocking work (a network request) on a worker thread while the windows keep painting;
// the operator's input waits until it is done. Rethrows the work's exception.
std::string RunKeepingWindowsDrawn(const std::function<std::string()>& work);

} // namespace th::ui
