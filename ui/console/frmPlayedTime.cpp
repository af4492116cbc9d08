/*
 * Shows and edits both teams' played times through a PlayedTimeCorrection object. MinutesPanel
 * keeps only a pointer to that object, set by Show, and builds one line per player per side from
 * it. Each up or down button steps its row through the correction, then reads back that row's text
 * and recomputes both totals. TfrmPlayedTime owns the correction, built from the game, and gives
 * it to a panel. OK accepts only when the correction reports Ok; otherwise the wrong-total message
 * goes to the replaceable `error` callback and the dialog stays open.
 */
#include "ui/console/frmPlayedTime.h"

#include "data/Messages.h"
#include "ui/base/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace th::ui {

// Array index 0 is the home column and 1 the away column. Everywhere else sides are numbered 1 and
// 2 and mapped to index side - 1.
MinutesPanel::MinutesPanel(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    for (int side = 0; side < 2; ++side) {
        auto* column = new QVBoxLayout;
        auto* area = new QScrollArea(this);
        area->setObjectName(side == 0 ? "sbHazai" : "sbVendeg");
        area->setWidgetResizable(true);
        auto* inner = new QWidget(area);
        boxes_[side] = new QVBoxLayout(inner);
        boxes_[side]->setSpacing(2);
        area->setWidget(inner);
        column->addWidget(area, 1);
        totals_[side] = new QLabel(this);
        totals_[side]->setObjectName(side == 0 ? "lblHazaiOssz" : "lblVendegOssz");
        totals_[side]->setProperty("tallyhoopNoTranslate", true);
        totals_[side]->setAutoFillBackground(true);
        totals_[side]->setMargin(4);
        column->addWidget(totals_[side]);
        row->addLayout(column, 1);
    }
}

void MinutesPanel::Show(console::PlayedTimeCorrection& rows,
                        const std::function<std::string(std::string_view)>& tr) {
    // Only the pointer is kept, so the correction must outlive the panel. Show must run before any
    // button or UpdateTotals is used, because `rows_` starts null.
    rows_ = &rows;
    for (int side = 1; side <= 2; ++side)
        Fill(side);
    totals_[0]->setToolTip(Q(tr("Home team total mins")));
    totals_[1]->setToolTip(Q(tr("Away team total mins")));
    // The translated caption is kept as a dynamic property so that UpdateTotals can rebuild the
    // label text without the translator.
    totals_[0]->setProperty("caption", Q(tr("Home team total mins")));
    totals_[1]->setProperty("caption", Q(tr("Away team total mins")));
    UpdateTotals();
}

void MinutesPanel::Fill(int side) {
    QVBoxLayout* box = boxes_[side - 1];
    // Clears earlier lines so that Fill can run again on the same box. The trailing stretch item
    // has no widget, and deleting its null widget does nothing.
    while (QLayoutItem* item = box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto& rows = rows_->Rows(side);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* line = new QWidget;
        line->setObjectName(Q(rows[i].rowName));
        line->setFixedHeight(30);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(2, 0, 2, 0);
        auto* name = new QLabel(Q(rows[i].playerName), line);
        name->setProperty("tallyhoopNoTranslate", true);
        auto* field = new QLabel(Q(rows[i].field), line);
        field->setObjectName("edtPerc");
        field->setProperty("tallyhoopNoTranslate", true);
        field->setFrameShape(QFrame::StyledPanel);
        field->setMinimumWidth(56);
        field->setAlignment(Qt::AlignCenter);
        auto* up = new QToolButton(line);
        up->setObjectName("udUp");
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(line);
        down->setObjectName("udDown");
        down->setArrowType(Qt::DownArrow);
        h->addWidget(name, 1);
        h->addWidget(field);
        h->addWidget(up);
        h->addWidget(down);
        // `i` is captured by value, and the row is looked up again after Up or Down. The field
        // therefore shows the correction's new text, not a stale copy.
        connect(up, &QToolButton::clicked, this, [this, side, i, field] {
            rows_->Up(side, i);
            field->setText(Q(rows_->Rows(side)[i].field));
            UpdateTotals();
        });
        connect(down, &QToolButton::clicked, this, [this, side, i, field] {
            rows_->Down(side, i);
            field->setText(Q(rows_->Rows(side)[i].field));
            UpdateTotals();
        });
        box->addWidget(line);
    }
    // The stretch after the last line keeps the lines packed at the top of the scroll area.
    box->addStretch(1);
}

void MinutesPanel::UpdateTotals() {
    for (int side = 1; side <= 2; ++side) {
        QLabel* l = totals_[side - 1];
        // The text is the stored caption plus the correction's total, for example "Home team total
        // mins: " followed by TotalText(1).
        l->setText(l->property("caption").toString() + ": " + Q(rows_->TotalText(side)));
        QPalette pal = l->palette();
        // The background is white when TotalCorrect holds and yellow otherwise. The text is forced
        // to black so that it stays readable on either background.
        pal.setColor(QPalette::Window, rows_->TotalCorrect(side) ? Qt::white : Qt::yellow);
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
    }
}

TfrmPlayedTime::TfrmPlayedTime(TGame& game, const Translate& tr, QWidget* parent)
    : QDialog(parent), rows_(game) {
    setObjectName("TfrmPlayedTime");
    setWindowTitle(Q(tr("Set played time")));
    error = [this](const std::string& text) {
        QMessageBox::critical(this, windowTitle(), Q(text));
    };
    auto* v = new QVBoxLayout(this);
    auto* panel = new MinutesPanel(this);
    panel->Show(rows_, tr);
    v->addWidget(panel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(Q(tr("&OK")), this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(Q(tr("&Cancel")), this);
    cancel->setObjectName("btnCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // A failed Ok check leaves the dialog open, so the user can keep correcting.
        if (!rows_.Ok()) {
            error(msgPlayedTimeWrong);
            return;
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 520);
}

} // namespace th::ui
