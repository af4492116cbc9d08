/*
 * Shows a list of games, read by the caller, in a read-only six-column grid beside the side
 * picture, with one row per game in list order and one button that closes the dialog. The grid is
 * filled first, then the form is translated, and only then are the column widths fitted, so they
 * match the translated headers.
 */
#include "ui/main/frmMyTeamPlays.h"

#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace th::ui {

TfrmMyTeamPlays::TfrmMyTeamPlays(TApplicationAdapter& system, const std::vector<MyTeamGame>& games,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmMyTeamPlays");
    setWindowTitle("My Team plays");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(8, 8, 8, 8);
    // The row count comes from the list up front; an empty list gives a grid with headers and no
    // rows.
    auto* grid = new QTableWidget(int(games.size()), 6, this);
    grid->setObjectName("grdMyTeamPlays");
    grid->setHorizontalHeaderLabels(
        {"Hazai csapat", "Vendég csapat", "Date", "Nap", "Time", "M kód"});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    for (int r = 0; r < int(games.size()); ++r) {
        const MyTeamGame& g = games[r];
        // Cells follow the header order; unlike the main window's list this grid also shows the
        // Nap field.
        const std::string cells[] = {g.HazaiCsapatNev, g.VendegCsapatNev, g.Datum, g.Nap, g.Ora,
                                     g.MerkozesKod};
        for (int c = 0; c < 6; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
    right->addWidget(grid, 1);

    auto* bbClose = new QPushButton(QString::fromUtf8("Kilépés"), this);
    bbClose->setObjectName("bbClose");
    // The button accepts the dialog; the main window does not read the result.
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbClose);
    right->addLayout(buttons);
    row->addLayout(right, 1);

    system.TranslateForm(this);
    // Widths are fitted after translation so they fit the translated header texts; the last column
    // then takes the width that is left.
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    setFixedSize(743, 390);
}

} // namespace th::ui
