/*
 * Lets the user join clubs to a league, or players to a league's club, depending on `kind`.
 * Exactly one of `clubs_` and `players_` is created, and every call site picks between them by
 * testing `clubs_`. Combo changes and the ">" / "<" actions only update the presenter. `Show` then
 * refills both combos and both lists from the presenter, reapplies the filter and disables both
 * arrow buttons until an entry is chosen again. Add and remove go through `Change`, which turns a
 * thrown exception into an error box and redraws either way.
 */
#include "ui/masterdata/frmJoin.h"

#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"
#include "ui/main/WindowServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace th::ui {

namespace {

// Each item stores its index in `rows` under `Qt::UserRole`, so a chosen item still maps to the
// presenter's row when the filter hides others. For example, if items 0 and 1 are hidden, the
// first visible item still reports 2.
void FillList(QListWidget* list, const std::vector<KeyedName>& rows) {
    list->clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(rows[i].name), list);
        item->setData(Qt::UserRole, int(i));
    }
}

// The blocker keeps `clear`, `addItem` and `setCurrentIndex` from emitting `currentIndexChanged`.
// Without it, a refill would call the connected lambda, which selects in the presenter and calls
// `Show` again.
void FillNames(QComboBox* combo, const std::vector<KeyedName>& rows, int current) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const KeyedName& r : rows)
        combo->addItem(QString::fromStdString(r.name));
    combo->setCurrentIndex(current);
}

// Returns -1 when no item is current or the current item is hidden by the filter, so a
// filtered-out entry can't be added.
int ChosenRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && !item->isHidden() ? item->data(Qt::UserRole).toInt() : -1;
}

} // namespace

TfrmJoin::TfrmJoin(TApplicationAdapter& system, WindowServices& windows, Kind kind, QWidget* parent)
    : QDialog(parent), windows_(windows), kind_(kind) {
    // Decides which presenter is built, the object names, the labels and whether the club combo
    // exists.
    const bool players = kind == Kind::LeagueClubPlayer;
    setObjectName(players ? "frmNewLigaCsapatJatekos" : "frmNewLigaCsapat");
    setWindowTitle(players ? "League -> Team -> Player joining" : "League -> Team joining");
    if (players)
        players_ = std::make_unique<TLeagueClubPlayerJoinPresenter>(system.DataModule());
    else
        clubs_ = std::make_unique<TLeagueClubJoinPresenter>(system.DataModule());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 12, 12, 12);
    auto label = [this](const char* text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    cmbLiga_ = new QComboBox(this);
    cmbLiga_->setObjectName("cbLiga");
    cmbLiga_->setProperty("tallyhoopNoTranslate", true);
    cmbLiga_->setMinimumContentsLength(30);
    grid->addWidget(label("League", "lblLiga"), 0, 0);
    grid->addWidget(cmbLiga_, 0, 1, 1, 3);
    // The grid row just below the combos: 1 with only the league combo, 2 with the club combo too.
    // The rows beneath are placed relative to it.
    int at = 1;
    if (players) {
        cmbCsapat_ = new QComboBox(this);
        cmbCsapat_->setObjectName("cbCsapat");
        cmbCsapat_->setProperty("tallyhoopNoTranslate", true);
        grid->addWidget(label("Club", "lblCsapat"), 1, 0);
        grid->addWidget(cmbCsapat_, 1, 1, 1, 3);
        at = 2;
    }
    grid->addWidget(label(players ? "Players not in team" : "Temas not in league", "lblOutside"),
                    at, 0, 1, 2);
    grid->addWidget(label(players ? "Players of the team" : "Teams of then league", "lblInside"),
                    at, 3);
    edFilter_ = new QLineEdit(this);
    edFilter_->setObjectName("edFilter");
    edFilter_->setClearButtonEnabled(true);
    grid->addWidget(edFilter_, at + 1, 0, 1, 2);
    lbOutside_ = new QListWidget(this);
    lbOutside_->setObjectName(players ? "lbPlayersNotInTeam" : "lbTeamsNotInLeague");
    lbInside_ = new QListWidget(this);
    lbInside_->setObjectName(players ? "lbPlayersOfTeam" : "lbTeamsOfLeague");
    for (QListWidget* l : {lbOutside_, lbInside_}) {
        l->setProperty("tallyhoopNoTranslate", true);
        l->setMinimumSize(240, 320);
    }
    grid->addWidget(lbOutside_, at + 2, 0, 1, 2);
    // The inside list spans two grid rows, the filter row and the outside list's row, so it lines
    // up with both.
    grid->addWidget(lbInside_, at + 1, 3, 2, 1);
    auto* middle = new QVBoxLayout;
    bbAdd_ = new QPushButton(">", this);
    bbAdd_->setObjectName("bbAdd");
    bbRemove_ = new QPushButton("<", this);
    bbRemove_->setObjectName("bbRemove");
    middle->addStretch(1);
    middle->addWidget(bbAdd_);
    middle->addWidget(bbRemove_);
    middle->addStretch(1);
    grid->addLayout(middle, at + 2, 2);
    auto* bbClose = new QPushButton("&Close", this);
    bbClose->setObjectName("bbClose");
    bbClose->setMinimumHeight(32);
    grid->addWidget(bbClose, at + 3, 3, Qt::AlignRight);
    row->addLayout(grid, 1);

    // After a league change, `Show` refills everything, including the club combo, whose entries
    // come from the presenter.
    connect(cmbLiga_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (clubs_)
            clubs_->SelectLeague(i);
        else
            players_->SelectLeague(i);
        Show();
    });
    if (cmbCsapat_)
        connect(cmbCsapat_, &QComboBox::currentIndexChanged, this, [this](int i) {
            players_->SelectClub(i);
            Show();
        });
    auto add = [this] {
        const int i = ChosenRow(lbOutside_);
        if (i >= 0)
            Change([&] { clubs_ ? clubs_->Add(i) : players_->Add(i); });
    };
    auto remove = [this] {
        const int i = ChosenRow(lbInside_);
        if (i >= 0)
            Change([&] { clubs_ ? clubs_->Remove(i) : players_->Remove(i); });
    };
    connect(bbAdd_, &QPushButton::clicked, this, add);
    connect(bbRemove_, &QPushButton::clicked, this, remove);
    connect(lbOutside_, &QListWidget::itemDoubleClicked, this, add);
    connect(lbInside_, &QListWidget::itemDoubleClicked, this, remove);
    // ">" after choosing on the left, "<" after choosing on the right.
    connect(lbOutside_, &QListWidget::currentRowChanged, this,
            [this](int r) { bbAdd_->setEnabled(r >= 0); });
    connect(lbInside_, &QListWidget::currentRowChanged, this,
            [this](int r) { bbRemove_->setEnabled(r >= 0); });
    connect(edFilter_, &QLineEdit::textChanged, this, &TfrmJoin::ApplyFilter);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);

    system.TranslateForm(this);
    Show();
}

TfrmJoin::~TfrmJoin() = default;

// For clubs these are the clubs not in the league; for players, the players not in the team.
const std::vector<KeyedName>& TfrmJoin::Outside() const {
    return clubs_ ? clubs_->NotInLeague() : players_->NotInTeam();
}

const std::vector<KeyedName>& TfrmJoin::Inside() const {
    return clubs_ ? clubs_->InLeague() : players_->InTeam();
}

// The combos' current indexes come from the presenter, so its selection and the screen stay the
// same after any change.
void TfrmJoin::Show() {
    FillNames(cmbLiga_, clubs_ ? clubs_->Leagues() : players_->Leagues(),
              clubs_ ? clubs_->League() : players_->League());
    if (cmbCsapat_)
        FillNames(cmbCsapat_, players_->Clubs(), players_->Club());
    FillList(lbOutside_, Outside());
    FillList(lbInside_, Inside());
    ApplyFilter();
    // Refilling the lists drops the current item, so both arrows wait for a new choice.
    bbAdd_->setEnabled(false);
    bbRemove_->setEnabled(false);
}

// A case-insensitive substring match on the outside list only. Empty text matches every item, so
// clearing the box shows them all.
void TfrmJoin::ApplyFilter() {
    const QString text = edFilter_->text();
    for (int r = 0; r < lbOutside_->count(); ++r)
        lbOutside_->item(r)->setHidden(
            !lbOutside_->item(r)->text().contains(text, Qt::CaseInsensitive));
}

// `Show` runs after success and after failure alike, so the lists always match the presenter's
// state.
void TfrmJoin::Change(const std::function<void()>& change) {
    try {
        change();
    } catch (const std::exception& e) {
        windows_.ShowError(this, windowTitle(), QString::fromStdString(e.what()));
    }
    Show();
}

} // namespace th::ui
