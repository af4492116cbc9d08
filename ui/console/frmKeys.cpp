/*
 * Builds the key reference dialog from a list of sections, each a bold title followed by rows of
 * keys and their meanings. The constructor picks one of two grids for each section, and AddSection
 * appends the section below whatever that grid already holds, using that grid's running row
 * counter. With three or more sections, the first two and the last go into the left grid and the
 * middle ones into the right. Otherwise every section goes into one column, and the unused grid is
 * deleted.
 */
#include "ui/console/frmKeys.h"

#include "ui/base/QtText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace th::ui {

namespace {

// `row` is both read and written: it ends one past the last row used, so the next section sent to
// the same grid starts below this one. A first section with three rows puts its title at row 0 and
// its rows at 1 to 3, and leaves `row` at 4.
void AddSection(QGridLayout* grid, int& row, const console::KeyReferenceSection& section,
                QWidget* parent) {
    auto* title = new QLabel(Q(section.title), parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Only sections after the first in a grid get an 8-pixel spacer row above their title.
    if (row > 0)
        grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(title, row++, 0, 1, 2);
    for (const console::KeyReferenceRow& r : section.rows) {
        auto* keys = new QLabel(Q(r.keys), parent);
        keys->setObjectName("lblKey");
        keys->setFont(bold);
        keys->setStyleSheet("color: rgb(0, 60, 140)");
        // Key caps read left to right in every language.
        keys->setLayoutDirection(Qt::LeftToRight);
        // Whole lines: the dialog grows to the longest text rather than wrapping it.
        auto* text = new QLabel(Q(r.text), parent);
        grid->addWidget(keys, row, 0, Qt::AlignTop);
        grid->addWidget(text, row++, 1, Qt::AlignTop);
    }
}

} // namespace

TfrmKeys::TfrmKeys(const console::KeyReference& reference, const QString& caption,
                   const QString& closeCaption, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmKeys");
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    layout->addLayout(columns);
    // The player sections and the shots on the left, the rest on the right: about even.
    QGridLayout* grids[2] = {new QGridLayout, new QGridLayout};
    int rows[2] = {0, 0};
    for (QGridLayout* g : grids) {
        g->setHorizontalSpacing(12);
        g->setVerticalSpacing(2);
        g->setColumnStretch(1, 1);
    }
    const bool twoColumns = reference.size() > 2;
    for (size_t i = 0; i < reference.size(); ++i) {
        const bool players = twoColumns && i < 2;
        const bool shots = twoColumns && i + 1 == reference.size();
        // With five sections, indices 0 and 1 (players) and 4 (last) go left, and 2 and 3 go
        // right. With two sections, both go left.
        const int column = !twoColumns || players || shots ? 0 : 1;
        AddSection(grids[column], rows[column], reference[i], this);
    }
    for (int c = 0; c < (twoColumns ? 2 : 1); ++c) {
        // A stretch row after the last used row keeps the sections packed at the top of the
        // column.
        grids[c]->setRowStretch(rows[c], 1);
        columns->addLayout(grids[c], 1);
    }
    // In the single-column case the second grid was never added to a layout, so nothing owns it
    // and it is deleted here.
    if (!twoColumns)
        delete grids[1];
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(closeCaption);
    buttons->button(QDialogButtonBox::Close)->setObjectName("bbClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(twoColumns ? 760 : 420);
}

} // namespace th::ui
