/*
 * Asks for a player's new jersey number. The name and the old number sit in disabled fields, and
 * only the new-number field takes input. Ask builds the dialog, lets the caller translate it and
 * runs it through the window services. It returns the trimmed text on OK, or nothing on Cancel or
 * close.
 */
#include "ui/dialogs/frmUjMezszam.h"

#include "ui/main/WindowServices.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace th::ui {

TfrmUjMezszam::TfrmUjMezszam(const std::string& name, const std::string& oldJersey, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmUjMezszam");
    setWindowTitle("Jersey number");
    setFixedSize(276, 155);
    auto* form = new QFormLayout;
    auto field = [this](const char* objectName, const std::string& text, bool enabled) {
        auto* e = new QLineEdit(QString::fromStdString(text), this);
        e->setObjectName(objectName);
        e->setEnabled(enabled);
        e->setProperty("tallyhoopNoTranslate", true);
        return e;
    };
    auto* edtNev = field("edtNev", name, false);
    auto* edtRegi = field("edtRegiMezszam", oldJersey, false);
    edtUj_ = field("edtUjMezszam", "", true);
    edtUj_->setMaxLength(2);
    // The whole text must match, so "", "7" and "07" are accepted while "123" or "a" are refused.
    // OK can therefore hand back an empty string.
    edtUj_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), edtUj_));
    auto label = [this](const char* text, const char* objectName) {
        auto* l = new QLabel(text, this);
        l->setObjectName(objectName);
        return l;
    };
    form->addRow(label("Name", "lblNev"), edtNev);
    form->addRow(label("Old jersay", "lblRegiMezszam"), edtRegi);
    form->addRow(label("New jersay", "lblUjMezszam"), edtUj_);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("bbOK");
    // As the default button, it is pressed by Enter in the field.
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("bbCancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    edtUj_->setFocus();
}

std::string TfrmUjMezszam::NewJersey() const {
    return edtUj_->text().trimmed().toStdString();
}

std::optional<std::string> TfrmUjMezszam::Ask(WindowServices& windows, QWidget* parent,
                                              const std::string& name, const std::string& oldJersey,
                                              const std::function<void(QWidget*)>& translate) {
    TfrmUjMezszam dialog(name, oldJersey, parent);
    // An empty translate function leaves the English texts as they were built.
    if (translate)
        translate(&dialog);
    if (windows.RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.NewJersey();
}

} // namespace th::ui
