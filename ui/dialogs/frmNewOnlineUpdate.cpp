#include "ui/dialogs/frmNewOnlineUpdate.h"

#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowOpeners.h"
#include "ui/main/WindowParts.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace th::ui {

namespace {

void KeepResponsive() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TfrmNewOnlineUpdate::TfrmNewOnlineUpdate(TApplicationAdapter& system, QWidget* parent)
    : QDialog(parent) {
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
    right->addStretch(1);
    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setMinimumHeight(36);
        return b;
    };
    bbOnlineUpdate_ = button("Online &Update", "bbOnlineUpdate");
    bbUpdateFromFile_ = button("Update from &file", "bbUpdateFromFile");
    bbClose_ = button("&Close", "bbClose");
    right->addWidget(bbOnlineUpdate_);
    right->addWidget(bbUpdateFromFile_);
    right->addWidget(bbClose_);
    row->addLayout(right, 1);

    presenter_ = std::make_unique<TOnlineUpdatePresenter>(
        system.OnlineUpdateServicesFor(KeepResponsive), *this);

    chooseFile = [this] { return QFileDialog::getOpenFileName(this); };
    showError = [this](const QString& text) {
        QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
    };
    connect(bbOnlineUpdate_, &QPushButton::clicked, this, [this] { presenter_->RunOnline(); });
    connect(bbUpdateFromFile_, &QPushButton::clicked, this, [this] {
        const QString file = chooseFile();
        if (!file.isEmpty())
            presenter_->RunFromFile(file.toStdString());
    });
    connect(bbClose_, &QPushButton::clicked, this, &QDialog::accept);

    system.TranslateForm(this);
    setFixedSize(480, 390);
}

TfrmNewOnlineUpdate::~TfrmNewOnlineUpdate() = default;

void TfrmNewOnlineUpdate::ShowStatus(const std::string& text) {
    lblStatus_->setText(QString::fromStdString(text));
    KeepResponsive();
}

void TfrmNewOnlineUpdate::SetButtonsEnabled(bool enabled) {
    for (QPushButton* b : {bbOnlineUpdate_, bbUpdateFromFile_, bbClose_})
        b->setEnabled(enabled);
}

void TfrmNewOnlineUpdate::ShowError(const std::string& text) {
    showError(QString::fromStdString(text));
}

void RegisterOnlineUpdateDialog(TApplicationAdapter& system) {
    TWindowOpeners::Instance().Register(TWindow::OnlineUpdate, [&system](const OpenRequest& r) {
        TfrmNewOnlineUpdate dialog(system, r.parent);
        if (r.startAtOnce)
            dialog.Presenter().RunOnline(); // before the dialog appears
        g_runDialog(dialog);
    });
}

} // namespace th::ui
