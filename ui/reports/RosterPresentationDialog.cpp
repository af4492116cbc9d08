/*
 * Builds a two-column dialog, home and away, each a scrolling group box with one row per roster
 * entry: a label with jersey and name and a line edit holding the entry's note. The edits are kept
 * per side in entry order. On OK, accept writes each edit's text back through SetNote by that same
 * index, calls Apply, and only then closes the dialog.
 */
#include "ui/reports/RosterPresentationDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace th::reports {

namespace {
constexpr int kFrameHeight = 30;
}

TfrmRosterPresentation::TfrmRosterPresentation(TRosterPresentation& rosters, QWidget* parent)
    : QDialog(parent), rosters_(rosters) {
    setObjectName("frmRosterPresentation");
    setWindowTitle("Roster Presentation");
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    // Side 1 is home and side 2 away, matching Entries and Notes.
    for (int32_t side : {1, 2}) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(side == 1 ? "sbHome" : "sbAway");
        scroll->setWidgetResizable(true);
        auto* box = new QGroupBox(side == 1 ? "Home Team" : "Away Team");
        scroll->setWidget(box);
        const auto& entries = rosters.Entries(side);
        // The rows are placed by hand rather than by a layout, so the box needs an explicit height
        // for the scroll area to scroll: 12 entries give 12 * 30 + 24 = 384 pixels.
        box->setMinimumHeight(static_cast<int>(entries.size()) * kFrameHeight + 24);
        auto& notes = side == 1 ? homeNotes_ : awayNotes_;
        for (size_t i = 0; i < entries.size(); ++i) {
            const TRosterEntry& e = entries[i];
            auto* frame = new QWidget(box);
            // Entry 3 of the home side, for example, is named "frameHome_03".
            frame->setObjectName(QString("%1%2")
                                     .arg(side == 1 ? "frameHome_" : "frameAway_")
                                     .arg(static_cast<int>(i), 2, 10, QLatin1Char('0')));
            frame->setGeometry(4, 20 + static_cast<int>(i) * kFrameHeight, 420, kFrameHeight);
            // Without a jersey only the name shows; otherwise the jersey, two spaces and the name.
            auto* label = new QLabel(
                QString::fromStdString(e.Jersey.empty() ? e.Name : e.Jersey + "  " + e.Name),
                frame);
            label->setObjectName("lblName");
            label->setGeometry(2, 5, 170, 20);
            // Entries that are not players are shown in bold.
            if (e.Kind != TRosterEntry::Player) {
                QFont f = label->font();
                f.setBold(true);
                label->setFont(f);
            }
            auto* edit = new QLineEdit(QString::fromStdString(e.Note), frame);
            edit->setObjectName("edNote");
            // The edit accepts at most kNoteLimit characters.
            edit->setMaxLength(static_cast<int>(kNoteLimit));
            edit->setGeometry(176, 3, 240, 24);
            // Index i here equals index i in the side's entries, which accept relies on when it
            // calls SetNote.
            notes.push_back(edit);
        }
        columns->addWidget(scroll);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Every note is written back, changed or not, before Apply; then the dialog closes as Accepted.
void TfrmRosterPresentation::accept() {
    for (int32_t side : {1, 2}) {
        const auto& notes = Notes(side);
        for (size_t i = 0; i < notes.size(); ++i)
            rosters_.SetNote(side, i, notes[i]->text().toStdString());
    }
    rosters_.Apply();
    QDialog::accept();
}

} // namespace th::reports
