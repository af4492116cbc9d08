/*
 * Two small fixed-size dialogs with absolute geometry that share one bottom-right OK/Cancel pair
 * made by AddButtons. OK starts disabled. TfrmSelectList enables it once the list has a current
 * row, and TfrmSelectEventId enables it while the field has text. After the dialog closes, callers
 * read Chosen, the current row (or -1), or Text.
 */
#include "ui/console/frmSelectDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace th::ui {

namespace {

// The bold OK (disabled at first) and Cancel of the selection dialogs, bottom right.
QPushButton* AddButtons(QDialog& d, int width, int height) {
    auto* ok = new QPushButton("OK", &d);
    ok->setObjectName("btnOK");
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);
    ok->setDefault(true);
    ok->setEnabled(false);
    // Both buttons are 78 by 27 and sit 33 pixels above the bottom edge. For a 251 by 348 dialog,
    // OK is at x 79 and Cancel at x 163, both at y 315.
    ok->setGeometry(width - 172, height - 33, 78, 27);
    auto* cancel = new QPushButton(QObject::tr("Cancel"), &d);
    cancel->setObjectName("btnCancel");
    cancel->setGeometry(width - 88, height - 33, 78, 27);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    return ok;
}

} // namespace

TfrmSelectList::TfrmSelectList(const QString& objectName, const QString& caption,
                               const QString& teamCaption, const QString& team,
                               const QString& listCaption, const std::vector<std::string>& items,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(251, 348);
    int top = 8;
    // With a team given, its line takes the top 22 pixels and pushes the list caption and the list
    // down.
    if (!team.isEmpty()) {
        new QLabel(teamCaption + " " + team, this);
        findChildren<QLabel*>().back()->setGeometry(8, top, 235, 16);
        top += 22;
    }
    auto* label = new QLabel(listCaption, this);
    label->setGeometry(8, top, 235, 16);
    list_ = new QListWidget(this);
    list_->setObjectName("lstItems");
    // The list fills what is left above a 42-pixel button strip: with top 8 its height is 348 - 8
    // - 18 - 42 = 280, and with top 30 it is 258.
    list_->setGeometry(8, top + 18, 235, 348 - top - 18 - 42);
    for (const std::string& item : items)
        list_->addItem(QString::fromStdString(item));
    ok_ = AddButtons(*this, 251, 348);
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { ok_->setEnabled(row >= 0); });
    // A double-click accepts at once, with the clicked item as the current row.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TfrmSelectList::Chosen() const {
    return list_->currentRow();
}

TfrmSelectEventId::TfrmSelectEventId(const QString& caption, const QString& fieldCaption,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName("TfrmSelectEventId");
    setWindowTitle(caption);
    setFixedSize(246, 108);
    auto* label = new QLabel(fieldCaption, this);
    label->setGeometry(8, 10, 230, 16);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("edtEventId");
    edit_->setGeometry(8, 30, 230, 24);
    ok_ = AddButtons(*this, 246, 108);
    // Only emptiness is checked here; what was typed is not validated.
    connect(edit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
}

QString TfrmSelectEventId::Text() const {
    return edit_->text();
}

} // namespace th::ui
