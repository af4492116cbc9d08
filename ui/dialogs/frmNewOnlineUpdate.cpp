/*
 * Builds the online update dialog and acts as the view of a TOnlineUpdatePresenter, which does the
 * work. The buttons call the presenter. The presenter answers through ShowStatus, ShowProgress,
 * SetButtonsEnabled and ShowError. Its worker thread reaches the dialog through the post function
 * given to the services, which queues each call on the dialog's thread. While the presenter is
 * busy, reject does nothing, so the dialog stays open until the run ends.
 */
#include "ui/dialogs/frmNewOnlineUpdate.h"

#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"
#include "ui/main/WindowServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace th::ui {

TfrmNewOnlineUpdate::TfrmNewOnlineUpdate(TApplicationAdapter& system, WindowServices& windows,
                                         QWidget* parent)
    : QDialog(parent), windows_(windows) {
    setObjectName("frmNewOnlineUpdate");
    setWindowTitle("Online update");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(16, 16, 16, 16);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName("lblStatus");
    lblStatus_->setProperty("tallyhoopNoTranslate", true);
    lblStatus_->setWordWrap(true);
    QFont bold = lblStatus_->font();
    bold.setBold(true);
    lblStatus_->setFont(bold);
    right->addWidget(lblStatus_);
    pbProgress_ = new QProgressBar(this);
    pbProgress_->setObjectName("pbProgress");
    // At rest the bar has an empty 0..1 range. ShowProgress narrows it to 0..0 while busy, which a
    // QProgressBar draws as a busy indicator.
    pbProgress_->setRange(0, 1);
    pbProgress_->setValue(0);
    right->addWidget(pbProgress_);
    right->addStretch(1);
    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setMinimumHeight(36);
        return b;
    };
    bbOnlineUpdate_ = button("Online &Update", "bbOnlineUpdate");
    bbUpdateFromFile_ = button("Update from &file", "bbUpdateFromFile");
    bbCancel_ = button("&Cancel", "bbCancel");
    // Cancel starts disabled, and SetButtonsEnabled always sets it opposite to the other three
    // buttons.
    bbCancel_->setEnabled(false);
    bbClose_ = button("&Close", "bbClose");
    right->addWidget(bbOnlineUpdate_);
    right->addWidget(bbUpdateFromFile_);
    right->addWidget(bbCancel_);
    right->addWidget(bbClose_);
    row->addLayout(right, 1);

    presenter_ = std::make_unique<TOnlineUpdatePresenter>(
        system.OnlineUpdateServicesFor([this](std::function<void()> fn) {
            // The call is queued to this dialog, so a function posted from the worker thread runs
            // later in the dialog's event loop, not on the worker.
            QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
        }),
        *this);

    connect(bbOnlineUpdate_, &QPushButton::clicked, this, [this] { presenter_->RunOnline(); });
    connect(bbUpdateFromFile_, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile();
        // An empty name means the file dialog was cancelled, so no update starts.
        if (!file.isEmpty())
            presenter_->RunFromFile(file.toStdString());
    });
    connect(bbCancel_, &QPushButton::clicked, this, [this] { presenter_->Cancel(); });
    connect(bbClose_, &QPushButton::clicked, this, &QDialog::accept);

    // This runs after every child exists, so all their texts are translated.
    system.TranslateForm(this);
    setFixedSize(480, 430);
}

// The presenter member is destroyed before the QDialog base deletes the child widgets. So the
// presenter's stop-and-wait for its worker happens while the labels and buttons still exist.
TfrmNewOnlineUpdate::~TfrmNewOnlineUpdate() = default;

QString TfrmNewOnlineUpdate::ChooseFile() {
    // As QFileDialog::getOpenFileName builds it, run through the services.
    QFileDialog dialog(this);
    dialog.setObjectName("UpdateFileDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    // value(0) gives an empty string when nothing is selected.
    return windows_.RunDialog(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                                           : QString();
}

void TfrmNewOnlineUpdate::ShowStatus(const std::string& text) {
    lblStatus_->setText(QString::fromStdString(text));
}

void TfrmNewOnlineUpdate::SetButtonsEnabled(bool enabled) {
    for (QPushButton* b : {bbOnlineUpdate_, bbUpdateFromFile_, bbClose_})
        b->setEnabled(enabled);
    bbCancel_->setEnabled(!enabled);
}

void TfrmNewOnlineUpdate::ShowProgress(int done, int total) {
    // Before the text is read the bar only shows that work goes on.
    pbProgress_->setRange(0, total > 0 ? total : (presenter_ && presenter_->Busy() ? 0 : 1));
    pbProgress_->setValue(done);
}

void TfrmNewOnlineUpdate::reject() {
    // Closing waits for the update; Cancel stops it between leagues.
    if (presenter_ && presenter_->Busy())
        return;
    QDialog::reject();
}

void TfrmNewOnlineUpdate::ShowError(const std::string& text) {
    windows_.ShowError(this, windowTitle(), QString::fromStdString(text));
}

void OpenOnlineUpdate(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                      bool startAtOnce) {
    TfrmNewOnlineUpdate dialog(system, windows, parent);
    if (startAtOnce)
        dialog.Presenter().RunOnline(); // before the dialog appears
    windows.RunDialog(dialog);
}

} // namespace th::ui
