/*
 * Builds the updater's window and lets it act as the TUpdater's view. Each view call updates a
 * label, the progress bar or the Cancel button, or shows a modal message box. The constructor lays
 * out the widgets, reads the settings and creates the updater. It then starts a single-shot
 * two-second timer whose handler runs CheckForUpdate, so the update begins only after the event
 * loop runs.
 */
#include "updater/frmMain.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace th {
namespace {

// A basketball, drawn rather than shipped as a file.
QPixmap BallPicture() {
    // A 96-pixel square filled with transparency, so only the drawn ball is opaque.
    QPixmap pix(96, 96);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(232, 118, 34));
    p.setPen(QPen(QColor(40, 20, 10), 3));
    QRectF ball(6, 6, 84, 84);
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(48, 6), QPointF(48, 90));
    p.drawLine(QPointF(6, 48), QPointF(90, 48));
    // Qt arc angles are in sixteenths of a degree. Each arc's rectangle lies half outside the
    // pixmap, so only its inner curve crosses the ball as a seam.
    p.drawArc(QRectF(-30, 14, 60, 68), -60 * 16, 120 * 16);
    p.drawArc(QRectF(66, 14, 60, 68), 120 * 16, 120 * 16);
    return pix;
}

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The object name lets the widget be found with findChild.
    label->setObjectName(name);
    return label;
}

} // namespace

TfrmMain::TfrmMain(const std::filesystem::path& programFolder, QWidget* parent) : QWidget(parent) {
    setObjectName("frmMain");
    setWindowTitle(QString::fromUtf8("Applicazione di aggiornamento"));

    auto* imgLogo = NamedLabel("imgLogo", {}, this);
    imgLogo->setPixmap(BallPicture());
    imgLogo->setAlignment(Qt::AlignTop);

    auto* lblInfo = NamedLabel(
        "lblInfo",
        QString::fromUtf8("Lìoperazione aggiornerà la versione di Tallyhoop se necessario."), this);
    lblStatus_ = NamedLabel("lblStatus", {}, this);
    lblInstalledVersion_ = NamedLabel("lblInstalledVersion", {}, this);
    lblLastVersion_ = NamedLabel("lblLastVersion", {}, this);

    auto* grid = new QGridLayout;
    grid->addWidget(NamedLabel("lblStatusCaption", "Stato:", this), 0, 0);
    grid->addWidget(lblStatus_, 0, 1);
    grid->addWidget(NamedLabel("lblInstalledCaption", "Versione installata:", this), 1, 0);
    grid->addWidget(lblInstalledVersion_, 1, 1);
    grid->addWidget(NamedLabel("lblLastCaption", "Ultima versione:", this), 2, 0);
    grid->addWidget(lblLastVersion_, 2, 1);
    grid->setColumnStretch(1, 1);

    pbProgress_ = new QProgressBar(this);
    pbProgress_->setObjectName("pbProgress");
    // A range of 0 to 10 matches the positions the updater sends: 2, 5, 8 and 10.
    pbProgress_->setRange(0, 10);
    pbProgress_->setValue(0);
    pbProgress_->setTextVisible(false);

    bbCancel_ = new QPushButton("Annulla", this);
    bbCancel_->setObjectName("bbCancel");
    // Cancel only closes the window; the updater turns it off while files are being replaced.
    connect(bbCancel_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbCancel_);

    auto* right = new QVBoxLayout;
    right->addWidget(lblInfo);
    right->addLayout(grid);
    right->addWidget(pbProgress_);
    right->addLayout(buttons);

    auto* main = new QHBoxLayout(this);
    main->addWidget(imgLogo);
    main->addLayout(right, 1);
    setMinimumWidth(460);

    showMessage = [this](QMessageBox::Icon icon, const QString& text) {
        QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
        // exec() runs the box as a modal dialog and returns once the user clicks OK.
        box.exec();
    };

    // Reads the update address and key once, as the window is made.
    updater_ =
        std::make_unique<TUpdater>(programFolder, TUpdateSettings::Read(programFolder), *this);

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(2000);
    // Single shot, so the check runs once. The delay lets the window appear before the blocking
    // work starts.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    timer1_->start();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::Timer1Timer() {
    timer1_->stop();
    // CheckForUpdate blocks until the run ends; meanwhile only KeepAlive lets the window repaint.
    updater_->CheckForUpdate();
}

void TfrmMain::SetStatus(const std::string& text) {
    lblStatus_->setText(QString::fromStdString(text));
}

void TfrmMain::SetProgress(int position) {
    pbProgress_->setValue(position);
}

void TfrmMain::SetInstalledVersion(const std::string& text) {
    lblInstalledVersion_->setText(QString::fromStdString(text));
}

void TfrmMain::SetServerVersion(const std::string& text) {
    lblLastVersion_->setText(QString::fromStdString(text));
}

void TfrmMain::SetCancelEnabled(bool enabled) {
    bbCancel_->setEnabled(enabled);
}

void TfrmMain::ShowInformation(const std::string& text) {
    showMessage(QMessageBox::Information, QString::fromStdString(text));
}

void TfrmMain::ShowError(const std::string& text) {
    showMessage(QMessageBox::Critical, QString::fromStdString(text));
}

void TfrmMain::CloseForm() {
    close();
}

void TfrmMain::KeepAlive() {
    // Repaint only: a click on Cancel in the middle of a download must wait for its end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace th
