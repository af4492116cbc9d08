/*
 * Shows a dialog for a game's data and per-period points, backed by a GameDataPresenter over that
 * game. The shared form shows the presenter's data. Each spin box writes its value straight into
 * the presenter and refreshes both sums. OK copies the form's fields into the presenter before
 * calling Ok; Cancel only rejects.
 */
#include "ui/wizards/frmGameData.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace th::ui {

TfrmGameData::TfrmGameData(TGame& game, const StaffLists& staff, QWidget* parent)
    : QDialog(parent), presenter_(game) {
    setObjectName("frmGameData");
    setWindowTitle("Game data");
    auto* v = new QVBoxLayout(this);
    form_ = new GameDataForm(staff, this);
    form_->Show(presenter_.Data());
    v->addWidget(form_);

    auto* g = new QGridLayout;
    // Column 0 holds the team labels, columns 1 to kPeriods the periods, and column kPeriods+1 the
    // sums, so row 0 carries only the period numbers.
    for (int p = 1; p <= GameDataPresenter::kPeriods; ++p)
        g->addWidget(new QLabel(QString::number(p), this), 0, p, Qt::AlignCenter);
    for (int side = 1; side <= 2; ++side) {
        g->addWidget(new QLabel(side == 1 ? "Home team" : "Away team", this), side, 0);
        for (int p = 1; p <= GameDataPresenter::kPeriods; ++p) {
            auto* ud = new QSpinBox(this);
            ud->setObjectName(QString("udPont_%1_%2").arg(side).arg(p));
            ud->setRange(0, 999);
            // The value is set before the signal is connected, so filling in the stored points
            // does not call SetPoints.
            ud->setValue(presenter_.Points(side, p));
            connect(ud, &QSpinBox::valueChanged, this, [this, side, p](int value) {
                presenter_.SetPoints(side, p, value);
                ShowSums();
            });
            g->addWidget(ud, side, p);
        }
        auto* sum = new QLabel(this);
        sum->setObjectName(QString("lblOsszeg_%1").arg(side));
        sum->setProperty("tallyhoopNoTranslate", true);
        sum->setMinimumWidth(40);
        // Sides count from 1: the home sum goes to slot 0 and the away sum to slot 1.
        sums_[static_cast<size_t>(side - 1)] = sum;
        g->addWidget(sum, side, GameDataPresenter::kPeriods + 1);
    }
    v->addLayout(g);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("bbOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("bbCancel");
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The form's fields must reach the presenter before Ok runs, since Ok works on
        // presenter_.Data().
        presenter_.Data() = form_->Read();
        presenter_.Ok();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No valueChanged fired while the boxes were filled, so the sums are shown once here.
    ShowSums();
}

void TfrmGameData::ShowSums() {
    for (int side = 1; side <= 2; ++side)
        sums_[static_cast<size_t>(side - 1)]->setText(QString::number(presenter_.Sum(side)));
}

} // namespace th::ui
