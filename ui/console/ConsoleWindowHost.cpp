/*
 * Implements the console's host interface with Qt. Yes/no questions become message boxes, and the
 * set-time, substitutions, selection and key dialogs are built or opened modally over the public
 * parent window, which may be null. User-visible texts go through the translate function given at
 * construction. Changing an event and adding a player are handed to callbacks assigned from
 * outside, and each reports false when its callback is empty.
 */
#include "ui/console/ConsoleWindowHost.h"

#include "console/SetTimeValue.h"
#include "data/Messages.h"
#include "ui/base/QtText.h"
#include "ui/console/frmKeys.h"
#include "ui/console/frmSelectDialogs.h"
#include "ui/console/frmSubstitutions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace th::ui {

namespace {

// The set time field holds only what the value accepts; every editing key (Home, End, Delete,
// Ctrl+A, typing over a selection) works as in any field.
class TimeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Only Acceptable or Invalid is returned, so every intermediate text produced while typing
    // must itself pass AcceptsText, or the keystroke is refused. The cursor position is not used.
    State validate(QString& input, int&) const override {
        return console::SetTimeValue::AcceptsText(input.toStdString()) ? Acceptable : Invalid;
    }
};

} // namespace

// The key is translated before it is shown, and any answer other than Yes counts as no.
bool ConsoleWindowHost::Ask(const std::string& key) {
    return QMessageBox::question(parent, "Tallyhoop", Q(tr_(key)),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool ConsoleWindowHost::ConfirmOvertime() {
    return Ask("Overtime! Are you sure?");
}
bool ConsoleWindowHost::ConfirmPeriodEnd() {
    return Ask("A negyednek tényleg vége?");
}
// The message catalogue's text, as every other closing with unsent messages says it.
bool ConsoleWindowHost::ConfirmCloseWithUnsent() {
    // Unlike Ask, the text comes from msgSendingUnfinished and does not pass through tr_.
    return QMessageBox::question(parent, "Tallyhoop", Q(msgSendingUnfinished),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Edits value in place. The field starts from value.Text(), and its text is copied back and
// normalised both when editing finishes and again on OK, so pressing OK straight after typing
// still stores the normalised text. Cancel returns false, but an editingFinished that fired
// earlier has already changed value.
bool ConsoleWindowHost::RunSetTime(console::SetTimeValue& value) {
    QDialog d(parent);
    d.setObjectName("frmSetTime");
    d.setWindowTitle(Q(tr_("Set time")));
    // The layout and every widget take d as parent, so they are destroyed with this stack dialog
    // when the function returns.
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(Q(tr_("Play time")), &d));
    auto* edit = new QLineEdit(&d);
    edit->setObjectName("edtPlayTime");
    edit->setMaxLength(5);
    // The validator is parented to the edit field, so it lives exactly as long as the field.
    edit->setValidator(new TimeValidator(edit));
    QFont big = edit->font();
    big.setPixelSize(28);
    big.setBold(true);
    edit->setFont(big);
    edit->setText(Q(value.Text()));
    // Opened to be typed over.
    edit->selectAll();
    edit->setFocus();
    layout->addWidget(edit);
    // The console's clock is the operators' own: this only tells the server a time.
    auto* note = new QLabel(
        Q(tr_("Sends this time to the statistics server. The console's clock stays as it is.")),
        &d);
    note->setObjectName("lblSetTimeNote");
    note->setWordWrap(true);
    note->setMinimumWidth(280);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(Q(tr_("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Q(tr_("&Cancel")));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // [&] captures value and edit by reference. This is valid because the dialog, and with it the
    // connection, ends within this function.
    QObject::connect(edit, &QLineEdit::editingFinished, &d, [&] {
        value.SetText(edit->text().toStdString());
        value.Normalise();
        edit->setText(Q(value.Text()));
    });
    // The dialog is fixed to its size hint only after all widgets are added, so it cannot be
    // resized and fits the word-wrapped note at its 280-pixel minimum width.
    d.setFixedSize(d.sizeHint());
    if (d.exec() != QDialog::Accepted)
        return false;
    value.SetText(edit->text().toStdString());
    value.Normalise();
    return true;
}

// The window edits dialog directly; only whether it was accepted is reported.
bool ConsoleWindowHost::RunSubstitutions(console::SubstitutionsEditor& dialog) {
    TfrmSubstitutions window(dialog, tr_, parent);
    return window.exec() == QDialog::Accepted;
}

std::optional<std::string> ConsoleWindowHost::RunSelectEventId() {
    TfrmSelectEventId d(Q(tr_("Select event id")), Q(tr_("Event id")), parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted dialog returns its text even when that text is empty.
    return d.Text().toStdString();
}

std::optional<int> ConsoleWindowHost::RunSelectPlayer(const std::string& teamName,
                                                      const std::vector<std::string>& items) {
    TfrmSelectList d("TfrmSelectPlayer", Q(tr_("Select player")), Q(tr_("Team:")), Q(teamName),
                     Q(tr_("Players:")), items, parent);
    // A dialog accepted with no row chosen (Chosen below 0) counts the same as Cancel.
    if (d.exec() != QDialog::Accepted || d.Chosen() < 0)
        return std::nullopt;
    return d.Chosen();
}

std::optional<int> ConsoleWindowHost::RunSelectEvent(const std::vector<std::string>& items) {
    // Empty strings take the place of the team caption and team name that the player selection
    // passes.
    TfrmSelectList d("TfrmSelectEvent", Q(tr_("Select event")), {}, {}, Q(tr_("Events:")), items,
                     parent);
    if (d.exec() != QDialog::Accepted || d.Chosen() < 0)
        return std::nullopt;
    return d.Chosen();
}

bool ConsoleWindowHost::RunChangeEvent(int side, int eventId) {
    // Without a callback, the change is reported as not made.
    return changeEvent ? changeEvent(side, eventId) : false;
}
bool ConsoleWindowHost::RunAddPlayer(int side) {
    return addPlayer ? addPlayer(side) : false;
}

void ConsoleWindowHost::ShowKeyReference(const console::KeyReference& reference) {
    TfrmKeys d(reference, Q(tr_("Keys")), Q(tr_("&Close")), parent);
    // The result of exec is ignored; the dialog only shows the reference.
    d.exec();
}
} // namespace th::ui
