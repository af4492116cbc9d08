/*
 * Builds the widgets both game dialogs share. A subclass of GameStepDialog creates pages_ and
 * fills it with its own steps, then calls FinishFrame, which appends the played-time and end
 * pages, numbers every page and wires Next and Back to the subclass's NextStep and BackStep, each
 * followed by Refresh. reject sends every close through RequestClose. EndPanel runs the send
 * function it was given and shows each progress line as it arrives. RunKeepingWindowsDrawn moves
 * blocking work onto a worker thread while this thread keeps painting.
 */
#include "ui/wizards/WizardParts.h"

#include "data/DataModule.h"
#include "ui/base/QtText.h"
#include "ui/console/frmPlayedTime.h"
#include "ui/main/WindowServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <thread>

namespace th::ui {

GameStepDialog::GameStepDialog(QWidget* parent) : QDialog(parent) {}

// The bold caption becomes the page's first widget; callers add their own widgets below it through
// the returned layout.
QVBoxLayout* GameStepDialog::CaptionedPage(QWidget* page, const char* caption) {
    auto* v = new QVBoxLayout(page);
    auto* l = new QLabel(caption, page);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    v->addWidget(l);
    return v;
}

QPushButton* GameStepDialog::FinishFrame(std::function<std::string(const ProgressFn&)> send,
                                         std::function<void()> print, const char* backText,
                                         const char* nextText, const char* leftName,
                                         const char* leftText) {
    // pages_ must already exist and hold the subclass's own pages. The two pages added here always
    // land last: with six own pages they become pnlLepes_7 and pnlLepes_8.
    auto* minutesPage = new QWidget;
    QVBoxLayout* v = CaptionedPage(minutesPage, "Played time");
    minutes_ = new MinutesPanel(minutesPage);
    v->addWidget(minutes_, 1);
    pages_->addWidget(minutesPage);
    auto* endPage = new QWidget;
    v = CaptionedPage(endPage, "End of the game");
    end_ = new EndPanel(std::move(send), std::move(print), endPage);
    v->addWidget(end_, 1);
    pages_->addWidget(endPage);
    // Names count from 1 in stack order, so a page's number is its position in pages_.
    for (int i = 0; i < pages_->count(); ++i)
        pages_->widget(i)->setObjectName(QString("pnlLepes_%1").arg(i + 1));

    bbVissza_ = new QPushButton(backText, this);
    bbVissza_->setObjectName("bbVissza");
    bbTovabb_ = new QPushButton(nextText, this);
    bbTovabb_->setObjectName("bbTovabb");
    // As the default button, Next is pressed by Enter on any page.
    bbTovabb_->setDefault(true);
    QPushButton* left = nullptr;
    auto* buttons = new QHBoxLayout;
    // Without leftName no left button is made, leftText is not read, and null is returned.
    if (leftName) {
        left = new QPushButton(leftText, this);
        left->setObjectName(leftName);
        buttons->addWidget(left);
    }
    buttons->addStretch(1);
    buttons->addWidget(bbVissza_);
    buttons->addWidget(bbTovabb_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(pages_, 1);
    all->addLayout(buttons);

    connect(bbTovabb_, &QPushButton::clicked, this, [this] {
        // Next is disabled before the step runs, so a second click cannot start NextStep again
        // while it is still working.
        bbTovabb_->setEnabled(false);
        NextStep();
        // Once the steps are finished the dialog is accepted and no Refresh follows; otherwise
        // Refresh shows the presenter's new state.
        if (StepsFinished()) {
            accept();
            return;
        }
        Refresh();
    });
    connect(bbVissza_, &QPushButton::clicked, this, [this] {
        BackStep();
        Refresh();
    });
    return left;
}

// Closing is always allowed after the last step. Before that, RequestClose decides, and a false
// keeps the dialog open.
void GameStepDialog::reject() {
    if (StepsFinished() || RequestClose())
        QDialog::reject();
}

WizardPrompts PromptsOver(WindowServices& windows, QWidget* parent,
                          std::function<std::string(std::string_view)> tr) {
    WizardPrompts p;
    // Each lambda holds windows by reference, so the WindowServices must outlive the returned
    // prompts. parent and tr are copied, and every caption passes through tr.
    p.ask = [&windows, parent, tr](const std::string& q) {
        return windows.Ask(parent, Q(tr("Confirm")), Q(q));
    };
    p.error = [&windows, parent, tr](const std::string& e) {
        windows.ShowError(parent, Q(tr("Error")), Q(e));
    };
    p.info = [&windows, parent, tr](const std::string& i) {
        windows.ShowInformation(parent, Q(tr("Information")), Q(i));
    };
    return p;
}

EndPanel::EndPanel(std::function<std::string(const ProgressFn&)> send, std::function<void()> print,
                   QWidget* parent)
    : QWidget(parent), send_(std::move(send)) {
    auto* v = new QVBoxLayout(this);
    QFont big = font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblHome_ = new QLabel(this);
    lblHome_->setObjectName("lblHazaiEredmeny");
    lblAway_ = new QLabel(this);
    lblAway_->setObjectName("lblVendegEredmeny");
    for (QLabel* l : {lblHome_, lblAway_}) {
        l->setFont(big);
        // Their text is set at run time by Show, and they carry the same tallyhoopNoTranslate
        // property as the result line.
        l->setProperty("tallyhoopNoTranslate", true);
        v->addWidget(l);
    }
    v->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* bbPrint = new QPushButton("Nyomtatás", this);
    bbPrint->setObjectName("bbNyomtatasVege");
    bbSend_ = new QPushButton("Send data", this);
    bbSend_->setObjectName("bbAdatKuldes");
    buttons->addWidget(bbPrint);
    buttons->addWidget(bbSend_);
    buttons->addStretch(1);
    v->addLayout(buttons);
    lblResult_ = new QLabel(this);
    lblResult_->setObjectName("lblKuldesEredmeny");
    lblResult_->setProperty("tallyhoopNoTranslate", true);
    lblResult_->setWordWrap(true);
    v->addWidget(lblResult_);
    // print is captured by value; when it is empty the button does nothing.
    connect(bbPrint, &QPushButton::clicked, this, [print] {
        if (print)
            print();
    });
    connect(bbSend_, &QPushButton::clicked, this, &EndPanel::Send);
}

void EndPanel::Show(const std::string& home, const std::string& away) {
    lblHome_->setText(Q(home));
    lblAway_->setText(Q(away));
}

void EndPanel::Send() {
    // The button stays disabled while send_ runs. Its progress callback processes events without
    // user input, so each line gets painted while clicks wait. The returned result then replaces
    // the last progress line.
    bbSend_->setEnabled(false);
    const std::string result = send_([this](const std::string& line) {
        lblResult_->setText(Q(line));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    lblResult_->setText(Q(result));
    bbSend_->setEnabled(true);
}

std::string RunKeepingWindowsDrawn(const std::function<std::string()>& work) {
    std::string result;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    // The worker captures everything by reference. This holds because the function joins it before
    // any local goes out of scope.
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            // The exception is kept and rethrown on the calling thread after the join, so callers
            // see it as if the work had run there.
            error = std::current_exception();
        }
        // done is set only after result or error is written, so the loop below sees a finished
        // value once it stops.
        done = true;
    });
    // Calls the work makes onto this thread (the sender's dispatcher) are served here too.
    while (!done) {
        // Events are processed for up to 20 ms with user input excluded, then the thread sleeps 10
        // ms so the loop does not spin.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The join is needed even though done is set: destroying a joinable std::thread terminates the
    // program.
    worker.join();
    if (error)
        std::rethrow_exception(error);
    return result;
}

} // namespace th::ui
