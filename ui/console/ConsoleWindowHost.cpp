#include "ui/console/ConsoleWindowHost.h"

#include "console/SetTimeValue.h"
#include "ui/console/frmSubstitutions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace th::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The set time field: only the keys the value accepts reach it.
class TimeEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString t = e->text();
        const bool editing = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left ||
                             e->key() == Qt::Key_Right || e->key() == Qt::Key_Tab;
        if (editing || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
            (t.size() == 1 && console::SetTimeValue::AcceptsKey(t[0].toLatin1())))
            QLineEdit::keyPressEvent(e);
    }
};

} // namespace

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
bool ConsoleWindowHost::ConfirmCloseWithUnsent() {
    return Ask("There are unsent messages. Close anyway?");
}

bool ConsoleWindowHost::RunSetTime(console::SetTimeValue& value) {
    QDialog d(parent);
    d.setObjectName("frmSetTime");
    d.setWindowTitle(Q(tr_("Set time")));
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(Q(tr_("Play time")), &d));
    auto* edit = new TimeEdit(&d);
    edit->setObjectName("edtPlayTime");
    edit->setMaxLength(5);
    QFont big = edit->font();
    big.setPixelSize(28);
    big.setBold(true);
    edit->setFont(big);
    edit->setText(Q(value.Text()));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(edit, &QLineEdit::editingFinished, &d, [&] {
        value.SetText(edit->text().toStdString());
        value.Normalise();
        edit->setText(Q(value.Text()));
    });
    d.setFixedSize(d.sizeHint());
    if (d.exec() != QDialog::Accepted)
        return false;
    value.SetText(edit->text().toStdString());
    value.Normalise();
    return true;
}

bool ConsoleWindowHost::RunSubstitutions(console::SubstitutionsEditor& dialog) {
    TfrmSubstitutions window(dialog, tr_, parent);
    return window.exec() == QDialog::Accepted;
}

std::optional<std::string> ConsoleWindowHost::RunSelectEventId() {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, Q(tr_("Select event id")),
                                               Q(tr_("Event id")), QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

std::optional<int> ConsoleWindowHost::Choose(const std::string& caption, const std::string& label,
                                             const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& i : items)
        list << Q(i);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, Q(caption), Q(label), list, 0, false, &ok);
    if (!ok || list.isEmpty())
        return std::nullopt;
    return static_cast<int>(list.indexOf(chosen));
}

std::optional<int> ConsoleWindowHost::RunSelectPlayer(const std::string& teamName,
                                                      const std::vector<std::string>& items) {
    return Choose(tr_("Select player"), teamName, items);
}

std::optional<int> ConsoleWindowHost::RunSelectEvent(const std::vector<std::string>& items) {
    return Choose(tr_("Select event"), tr_("Event"), items);
}

bool ConsoleWindowHost::RunChangeEvent(int side, int eventId) {
    return changeEvent ? changeEvent(side, eventId) : false;
}
bool ConsoleWindowHost::RunAddPlayer(int side) {
    return addPlayer ? addPlayer(side) : false;
}
bool ConsoleWindowHost::RunPrintDialog() {
    return printDialog ? printDialog() : false;
}
void ConsoleWindowHost::PrintAll() {
    if (printAll)
        printAll();
}
void ConsoleWindowHost::PrintStatistics() {
    if (printStatistics)
        printStatistics();
}
void ConsoleWindowHost::WriteDataDumps() {
    if (writeDataDumps)
        writeDataDumps();
}
void ConsoleWindowHost::DeleteDataDumps() {
    if (deleteDataDumps)
        deleteDataDumps();
}
bool ConsoleWindowHost::SendingEnabled() const {
    return sendingEnabled ? sendingEnabled() : true;
}
void ConsoleWindowHost::SetSendingEnabled(bool enabled) {
    if (setSendingEnabled)
        setSendingEnabled(enabled);
}
void ConsoleWindowHost::ExitProgram() {
    if (exitProgram)
        exitProgram();
}

} // namespace th::ui
