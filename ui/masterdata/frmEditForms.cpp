/*
 * Builds a generic edit dialog from a TRecordEditPresenter's field list. It makes one check box,
 * combo box or line edit per field and keeps each in checks_, combos_ or edits_ by field name. A
 * combo change goes straight to the presenter's Choose, after which every combo is refilled from
 * it. Texts and checks go back to the presenter only when OK is pressed, just before its Ok. The
 * Edit functions and AskPlayer each make a presenter for one table and run this dialog modally.
 * They return the written row's key, 0 on Cancel or a missing row, or the checked player row.
 */
#include "ui/masterdata/frmEditForms.h"

#include "ui/base/QtText.h"
#include "ui/base/TranslateForm.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"
#include "ui/main/WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace th::ui {

TfrmRecordEdit::TfrmRecordEdit(TApplicationAdapter& system, WindowServices& windows,
                               TRecordEditPresenter& presenter, QWidget* parent)
    : QDialog(parent), windows_(windows), presenter_(presenter) {
    setObjectName(Q(presenter.ObjectName()));
    setWindowTitle(Q(presenter.Caption()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));
    auto* right = new QVBoxLayout;
    right->setContentsMargins(16, 16, 16, 16);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    right->addLayout(form);
    right->addStretch(1);
    row->addLayout(right, 1);

    const auto labels = system.FieldLabels();
    auto addRow = [&](const TEditField& f, QWidget* field) {
        // The label text is looked up by the field's label when it has one, otherwise by its name.
        // A field with no display label shows that field name itself.
        const std::string labelField = f.label.empty() ? f.name : f.label;
        auto it = labels.find(labelField);
        auto* label = new QLabel(Q(it != labels.end() ? it->second : labelField), this);
        label->setObjectName(Q("lbl" + labelField));
        label->setProperty(kNoTranslateProperty, true); // translated as a field label
        label->setBuddy(field);
        form->addRow(label, field);
    };
    using Kind = TEditField::Kind;
    for (const TEditField& f : presenter.Fields()) {
        switch (f.kind) {
        case Kind::Check: {
            auto* c = new QCheckBox(QString::fromUtf8(f.caption.c_str()), this);
            c->setObjectName(Q("cb" + f.name));
            c->setChecked(presenter.Checked(f.name));
            checks_[f.name] = c;
            // A check box gets an empty label cell because its caption is its own text.
            form->addRow(QString(), c);
            break;
        }
        case Kind::Choice: {
            auto* c = new QComboBox(this);
            c->setObjectName(Q("cmb" + f.name));
            c->setProperty(kNoTranslateProperty, true);
            c->setMinimumContentsLength(24);
            combos_[f.name] = c;
            addRow(f, c);
            // showing_ ignores the index changes that ShowChoices fires while it clears and
            // refills the combos. Clearing alone reports -1, which would otherwise reach Choose
            // and clear the chosen entry.
            connect(c, &QComboBox::currentIndexChanged, this, [this, name = f.name](int index) {
                if (showing_)
                    return;
                try {
                    presenter_.Choose(name, index);
                } catch (const std::exception& e) {
                    ShowMessage(e.what());
                }
                // Every combo is redrawn because choosing a league replaces the entries of both
                // club lookups.
                ShowChoices();
            });
            break;
        }
        default: {
            auto* e = new QLineEdit(this);
            e->setObjectName(Q("ed" + f.name));
            e->setReadOnly(f.readOnly);
            if (f.kind == Kind::BirthDate) {
                // The mask takes four, two and two digits, with underscores marking the blanks.
                e->setInputMask("9999. 99. 99.;_");
            } else {
                e->setMaxLength(f.width);
                if (f.kind == Kind::Number)
                    e->setValidator(new QRegularExpressionValidator(
                        QRegularExpression(QString("[0-9]{0,%1}").arg(f.width)), e));
            }
            // Short fields need no more room than their few characters.
            if (f.kind != Kind::Text || f.width <= 5)
                e->setMaximumWidth(f.kind == Kind::BirthDate ? 140 : 90);
            e->setText(Q(presenter.Text(f.name)));
            edits_[f.name] = e;
            addRow(f, e);
            break;
        }
        }
    }
    // The combos are filled only after all of them exist, and showing_ keeps this first fill from
    // calling Choose.
    ShowChoices();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* bbOK = new QPushButton("OK", this);
    bbOK->setObjectName("bbOK");
    bbOK->setDefault(true);
    auto* bbCancel = new QPushButton("&Cancel", this);
    bbCancel->setObjectName("bbCancel");
    for (QPushButton* b : {bbOK, bbCancel}) {
        b->setMinimumSize(90, 32);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    connect(bbOK, &QPushButton::clicked, this, &TfrmRecordEdit::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    system.TranslateForm(this);
    // Tall enough for the side picture's name.
    setMinimumSize(560, 400);
    adjustSize();
}

void TfrmRecordEdit::ShowChoices() {
    showing_ = true;
    for (auto& [name, combo] : combos_) {
        combo->clear();
        for (const KeyedName& n : presenter_.Choices(name))
            combo->addItem(Q(n.name), n.id);
        // An index of -1 leaves the combo blank when nothing is chosen.
        combo->setCurrentIndex(presenter_.Chosen(name));
    }
    showing_ = false;
}

void TfrmRecordEdit::ShowMessage(const std::string& text) {
    windows_.ShowWarning(this, windowTitle(), Q(text));
}

void TfrmRecordEdit::accept() {
    // The typed values reach the presenter only here, so Ok checks exactly what is on screen and
    // Cancel drops it.
    for (auto& [name, edit] : edits_)
        presenter_.SetText(name, edit->text().toStdString());
    for (auto& [name, check] : checks_)
        presenter_.SetChecked(name, check->isChecked());
    try {
        // A failed check or an exception returns without accepting, so the dialog stays open with
        // the typed values.
        if (const std::string* failed = presenter_.Ok()) {
            ShowMessage(*failed);
            return;
        }
    } catch (const std::exception& e) {
        // The database's own words; the row stays as it was.
        ShowMessage(e.what());
        return;
    }
    QDialog::accept();
}

namespace {

int Run(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
        TRecordEditPresenter& presenter) {
    // A row that was to be modified but is gone gives 0 without showing any dialog.
    if (!presenter.Found())
        return 0;
    TfrmRecordEdit form(system, windows, presenter, parent);
    // The key is read after the dialog closes, so a new row reports the key its write produced.
    return windows.RunDialog(form) == QDialog::Accepted ? presenter.Key() : 0;
}

} // namespace

int EditPlayerRow(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                  int jatekosId) {
    TPlayerEditPresenter presenter(system.DataModule(), jatekosId);
    return Run(system, windows, parent, presenter);
}

int EditClub(TApplicationAdapter& system, WindowServices& windows, QWidget* parent, int csapatId) {
    TClubEditPresenter presenter(system.DataModule(), csapatId);
    return Run(system, windows, parent, presenter);
}

int EditLeague(TApplicationAdapter& system, WindowServices& windows, QWidget* parent, int ligaId) {
    TLeagueEditPresenter presenter(system.DataModule(), ligaId);
    return Run(system, windows, parent, presenter);
}

int EditGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent, int id) {
    // The code function is called only for a new game, that is, when id is 0.
    TGameEditPresenter presenter(system.DataModule(), id,
                                 [&system] { return system.NewGameCode(); });
    return Run(system, windows, parent, presenter);
}

std::optional<PlayerRow> AskPlayer(TApplicationAdapter& system, WindowServices& windows,
                                   QWidget* parent, const PlayerRow& preset) {
    // This presenter has no store, so accepting writes nothing. The caller gets the checked row,
    // including any WebID made from the time.
    TPlayerEditPresenter presenter(preset);
    TfrmRecordEdit form(system, windows, presenter, parent);
    if (windows.RunDialog(form) != QDialog::Accepted)
        return std::nullopt;
    return presenter.Row();
}

} // namespace th::ui
