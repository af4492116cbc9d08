/*
 * Lays out the game's date, time, crowd, income, three referees, two coaches and venue as a
 * labelled two-column grid, and moves them to and from GameDataFields. Show puts a record's text
 * into the controls. Read returns each control's trimmed text, so anything typed into an editable
 * combo counts even when it is not one of the staff list items.
 */
#include "ui/wizards/GameDataForm.h"

#include "ui/base/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace th::ui {

namespace {

// Builds an editable combo filled from a staff list and flagged tallyhoopNoTranslate.
QComboBox* Combo(const QString& name, const std::vector<std::string>& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setProperty("tallyhoopNoTranslate", true);
    for (const auto& i : items)
        c->addItem(Q(i));
    // Clears the edit text so a new form reads as empty rather than as the first list entry.
    c->setCurrentText("");
    return c;
}

// Reads the edit text, not the selected item, with surrounding spaces trimmed. A blank combo gives
// an empty string.
std::string Text(const QComboBox* c) {
    return c->currentText().trimmed().toStdString();
}

std::string Text(const QLineEdit* e) {
    return e->text().trimmed().toStdString();
}

} // namespace

GameDataForm::GameDataForm(const StaffLists& staff, QWidget* parent) : QWidget(parent) {
    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setProperty("tallyhoopNoTranslate", true);
        return e;
    };
    edtDatum_ = field("edtDatum");
    edtIdo_ = field("edtIdo");
    edtNezok_ = field("edtNezoszam");
    edtBevetel_ = field("edtBevetel");
    // Crowd and takings take digits only.
    for (QLineEdit* e : {edtNezok_, edtBevetel_})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), e));
    // Named cbBiro1 to cbBiro3. Index i matches referees[i] in Show and Read.
    for (int i = 0; i < 3; ++i)
        cbBiro_[static_cast<size_t>(i)] =
            Combo(QString("cbBiro%1").arg(i + 1), staff.referees, this);
    cbHazaiEdzo_ = Combo("cbHazaiEdzo", staff.coaches, this);
    cbVendegEdzo_ = Combo("cbVendegEdzo", staff.coaches, this);
    cbHelyszin_ = Combo("cbHelyszin", staff.venues, this);
    // Each pair is a label and its widget, and the order here sets the grid's row order.
    const std::vector<std::pair<const char*, QWidget*>> rows = {
        {"Date", edtDatum_},           {"Time", edtIdo_},
        {"Crowd", edtNezok_},          {"Income", edtBevetel_},
        {"Referee 1", cbBiro_[0]},     {"Referee 2", cbBiro_[1]},
        {"Referee 3", cbBiro_[2]},     {"Home coach", cbHazaiEdzo_},
        {"Away coach", cbVendegEdzo_}, {"Venue", cbHelyszin_}};
    auto* g = new QGridLayout(this);
    // Zero margins so the grid lines up with whatever page embeds it.
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    for (const auto& [label, w] : rows) {
        g->addWidget(new QLabel(label, this), r, 0);
        g->addWidget(w, r, 1);
        ++r;
    }
    g->setColumnStretch(1, 1);
}

void GameDataForm::Show(const GameDataFields& d) {
    // Text is set as given. The digits-only validators do not check text set this way.
    edtDatum_->setText(Q(d.date));
    edtIdo_->setText(Q(d.time));
    edtNezok_->setText(Q(d.crowd));
    edtBevetel_->setText(Q(d.income));
    for (size_t i = 0; i < 3; ++i)
        cbBiro_[i]->setCurrentText(Q(d.referees[i]));
    cbHazaiEdzo_->setCurrentText(Q(d.homeCoach));
    cbVendegEdzo_->setCurrentText(Q(d.awayCoach));
    cbHelyszin_->setCurrentText(Q(d.venue));
}

GameDataFields GameDataForm::Read() const {
    GameDataFields d;
    d.date = Text(edtDatum_);
    d.time = Text(edtIdo_);
    d.crowd = Text(edtNezok_);
    d.income = Text(edtBevetel_);
    for (size_t i = 0; i < 3; ++i)
        d.referees[i] = Text(cbBiro_[i]);
    d.homeCoach = Text(cbHazaiEdzo_);
    d.awayCoach = Text(cbVendegEdzo_);
    d.venue = Text(cbHelyszin_);
    return d;
}

} // namespace th::ui
